#include "WheelGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

double RingFactor(int chartCount) {
    switch (chartCount) {
    case 1: return 0.2;
    case 2: return 0.125;
    case 3: return 0.1;
    case 4: return 0.0875;
    case 5: return 0.08;
    case 6: return 0.075;
    default: return 0.07142;
    }
}

TWheelGeometry ComputeRadii(int width, int height, int chartCount) {
    TWheelGeometry g;
    // A rectangle turned inside out by a bad settings file gives an empty wheel, not negative radii.
    const int s = std::max(0, std::min(width, height));
    const int p = s / 2;
    const int count = std::clamp(chartCount, 0, 7);
    g.ChartCount = count;
    g.CenterX = p;
    g.CenterY = p;
    g.OuterRadius = p - int(p * 0.06);
    const double e = RingFactor(count);
    g.RingRadius[count] = p - int(p * 0.125);
    for (int i = 0; i < count; ++i) g.RingRadius[i] = p - int(p * (e * (count - i) + 0.125));
    return g;
}

double ScreenAngle(double longitude, double rotation, int viewFlags) {
    const double a = longitude - rotation;
    return (viewFlags & kViewMirrored) ? -a : a;
}

QPoint TruncPoint(int cx, int cy, double r, double angleDeg) {
    const double a = angleDeg * kDegToRad;
    return {cx + int(r * std::cos(a)), cy + int(r * std::sin(a))};
}

QPoint RoundPoint(int cx, int cy, double r, double angleDeg) {
    const double a = angleDeg * kDegToRad;
    return {cx + int(r * std::cos(a) + 0.5), cy + int(r * std::sin(a) + 0.5)};
}

std::vector<int> TickAngles(int step, int skipMultiple, double rotation, bool mirrored) {
    std::vector<int> out;
    if (step <= 0) return out;
    const int rot = int(rotation);
    for (int v = step; v <= 360; v += step) {
        if (skipMultiple != 0 && v % skipMultiple == 0) continue;
        int w = mirrored ? rot - v : v - rot;
        w = ((w % 360) + 360) % 360;
        out.push_back(w);
    }
    return out;
}

QPoint TickPoint(int cx, int cy, double r, int angleDeg) {
    const double a = angleDeg * kDegToRad;
    return {cx + int(r * std::cos(a)), cy + int(r * std::sin(a) + 0.5)};
}

double FoldedDistance(double a, double b) {
    double d = std::fabs(a - b);
    if (d > 180.0) d = 360.0 - d;
    return d;
}

std::vector<std::pair<int, int>> SpreadPlacements(const std::vector<double>& lon) {
    std::vector<std::pair<int, int>> out;
    const int count = int(lon.size());
    int j = 0;
    while (j < count) {
        const int d = j + 1 < count ? j + 1 : 0;
        out.emplace_back(j, 1);
        if (FoldedDistance(lon[d], lon[j]) >= kSpreadDistance) {
            j += 1;
        } else {
            out.emplace_back(d, 2);
            j += 2;
        }
    }
    return out;
}

std::vector<int> SpreadLevels(const std::vector<double>& lon) {
    std::vector<int> levels(lon.size(), 0);
    for (const auto& [i, level] : SpreadPlacements(lon)) levels[i] = level;
    return levels;
}

std::vector<QLine> DashedSegments(int x1, int y1, int mode, int x2, int y2) {
    std::vector<QLine> out;
    if (mode == kLineSolid) {
        out.emplace_back(x1, y1, x2, y2);
        return out;
    }
    if (mode != kLineDashed) return out;
    const std::int64_t dx = std::int64_t(x2) - x1;
    const std::int64_t dy = std::int64_t(y2) - y1;
    // The squares are summed in floating point: with ends from a broken settings file the
    // integer sum would overflow.
    const double len = std::sqrt(double(dx) * double(dx) + double(dy) * double(dy));
    if (len == 0.0) return out;
    const double f = len / kDashPeriod;
    const std::int64_t n = std::int64_t(f);
    // Aspect lines stay inside the wheel; a line so long that its dashes would take ages is
    // drawn in one stroke instead.
    if (n > 100000) {
        out.emplace_back(x1, y1, x2, y2);
        return out;
    }
    const double sx = double(dx) / f, sy = double(dy) / f;
    const double ddx = sx * 8 / 15, ddy = sy * 8 / 15;
    QPoint cur(x1, y1);
    for (std::int64_t i = 0; i < n; ++i) {
        const QPoint end(x1 + int(sx * double(i) + ddx), y1 + int(sy * double(i) + ddy));
        out.emplace_back(cur, end);
        cur = QPoint(x1 + int(sx * double(i + 1)), y1 + int(sy * double(i + 1)));
    }
    out.emplace_back(cur, QPoint(x2, y2));
    return out;
}
