#include "ValueCells.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

#include "Angles.h"
#include "Colors.h"
#include "GlyphFont.h"
#include "Texts.h"

namespace {

// Text with its top-left corner at (x, y) in the given colour; glyph codes become symbols.
void TextAt(QPainter& p, int x, int y, const QString& text, const QColor& color) {
    const QPen pen = p.pen();
    p.setPen(color);
    p.drawText(x, y + QFontMetrics(p.font(), p.device()).ascent(), GlyphFont::ToUnicode(text));
    p.setPen(pen);
}

}  // namespace

QString LongitudeCellText(double lon) {
    return lon >= 0 ? orvex::PositionText(lon, true) : QStringLiteral("-- -- --");
}

QString LatitudeCellText(double v) {
    // A value that is no angle at all shows as zero rather than as garbage.
    const double a = std::isfinite(v) && std::fabs(v) < 1e6 ? std::fabs(v) : 0.0;
    int degrees = int(a);
    int minutes = int((a - degrees) * 60 + 0.5);
    // Rounding may reach a whole degree: 12°59.6' is 13°00', never 12°60'.
    if (minutes >= 60) {
        minutes -= 60;
        degrees += 1;
    }
    return orvex::TwoDigits(degrees) + QStringLiteral("°") + orvex::TwoDigits(minutes) + QStringLiteral("'") +
           (v >= 0 ? QStringLiteral("С") : QStringLiteral("Ю"));
}

TSpeedCellText SpeedCellText(double v) {
    TSpeedCellText t;
    t.Text = orvex::PositionText(std::fabs(v), false);
    if (t.Text.size() == 8) t.Text.prepend(QLatin1Char('0'));  // one-digit degrees line up
    t.Negative = !(v >= 0);
    if (t.Negative) t.Text.prepend(QLatin1Char('-'));
    return t;
}

THouseDegree HouseDegreeOf(const TManModel& m, int code, int chart) {
    THouseDegree r;
    const TChartRec* c = m.Chart(chart % 10);
    const double lon = m.GetObjectValue(chart, code, 1);
    if (!c || c->HousesMode != 2 || !(lon >= 0) || !std::isfinite(lon)) return r;
    // The house whose arc from its cusp to the next one holds the longitude; with degenerate
    // cusps (two equal) the nearest cusp behind the object decides.
    double best = 360.0;
    for (int i = 0; i < 12; ++i) {
        const double from = c->Cusps[i].Longitude;
        if (!(from >= 0)) return r;
        double span = c->Cusps[(i + 1) % 12].Longitude - from;
        double d = lon - from;
        orvex::NormalizeDegrees(span);
        orvex::NormalizeDegrees(d);
        if (d < span) return THouseDegree{i + 1, d};
        if (d < best) {
            best = d;
            r = THouseDegree{i + 1, d};
        }
    }
    return r;
}

QString HouseDegreeCellText(const THouseDegree& v) {
    static const char* const Roman[12] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    if (v.House < 1 || v.House > 12) return {};
    QString number = QString::number(v.Distance, 'f', 2);
    if (number.indexOf(QLatin1Char('.')) == 1) number.prepend(QLatin1Char('0'));  // two-digit degrees line up
    number.replace(QLatin1Char('.'), QLatin1Char(','));
    return QStringLiteral(" ") + number + QStringLiteral("° ") + QLatin1String(Roman[v.House - 1]);
}

void DrawLongitudeCell(QPainter& p, const TManModel& m, int x, bool colour, bool ruler, int code, int chart, int y) {
    const double lon = m.GetObjectValue(chart, code, 1);
    const QString text = LongitudeCellText(lon);
    const int degree = std::isfinite(lon) && std::fabs(lon) < 1e6 ? int(lon) : -1;
    const QColor color = colour ? ToQColor(std::uint32_t(orvex::DegreeColour(degree))) : QColor(Qt::black);
    TextAt(p, x, y, text, color);
    if (!ruler || lon < 0) return;
    const QFontMetrics fm(p.font(), p.device());
    const QString shown = GlyphFont::ToUnicode(text);
    const int rulerId = orvex::DegreeRuler(degree);
    const TChartRec* rec = m.Chart(chart % 10);
    const TChartObject* body = rec ? rec->Object(rulerId) : nullptr;
    const QString glyph = body ? body->Symbol : GlyphFont::CodeText(GlyphFont::ObjectCode(rulerId));
    const QFont saved = p.font();
    QFont small = saved;
    small.setPointSize(std::max(1, int(saved.pointSize() * 0.7)));
    p.setFont(small);
    TextAt(p, x + fm.horizontalAdvance(shown), y + fm.height() / 4, QStringLiteral("(") + glyph + QStringLiteral(")"),
           Qt::black);
    p.setFont(saved);
}

void DrawLatitudeCell(QPainter& p, const TManModel& m, int x, int what, int code, int chart, int y) {
    QFont f = p.font();
    f.setFamily(m.FontName);
    p.setFont(f);
    TextAt(p, x, y, LatitudeCellText(m.GetObjectValue(chart, code, what)), p.pen().color());
}

void DrawSpeedCell(QPainter& p, const TManModel& m, int x, int code, int chart, int y) {
    DrawSpeedValueCell(p, x, m.GetObjectValue(chart, code, 4), y);
}

void DrawSpeedValueCell(QPainter& p, int x, double value, int y) {
    const TSpeedCellText t = SpeedCellText(value);
    if (t.Negative) x -= QFontMetrics(p.font(), p.device()).horizontalAdvance(QLatin1Char('-'));
    TextAt(p, x, y, t.Text, p.pen().color());
}

void DrawHouseDegreeCell(QPainter& p, const TManModel& m, int x, int code, int chart, int y) {
    QFont f = p.font();
    f.setFamily(m.FontName);
    p.setFont(f);
    TextAt(p, x, y, HouseDegreeCellText(HouseDegreeOf(m, code, chart)), p.pen().color());
}
