#include "Texts.h"

#include <cmath>

#include "Angles.h"
#include "ShortText.h"

namespace orvex {

namespace {

// A tenth of an arcsecond in degrees: fractions up to this are shown as whole degrees.
constexpr double TenthArcsecond = 2.7777777777777778e-05;

QString WholeText(double v) {
    // Whole part of a non-negative finite value, also beyond the int range.
    return QString::number(std::trunc(v), 'f', 0);
}

}  // namespace

int SignGlyphCode(int sign) {
    static constexpr int codes[12] = {0x8C, 0x81, 0x82, 0x83, 0x84, 0x85,
                                      0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B};
    return codes[((sign % 12) + 12) % 12];
}

QString TwoDigits(int n) {
    QString s = QString::number(n);
    if (s.size() == 1) s.prepend('0');
    return s.left(2);
}

QString TimeText(const TMomentRec& m) {
    return TwoDigits(m.Hour) + ':' + TwoDigits(m.Minute) + ':' + TwoDigits(m.Second);
}

QString DateText(const TMomentRec& m) {
    QString s = TwoDigits(m.Day) + '.' + TwoDigits(m.Month) + '.';
    if (m.Year > 0) s += QString::number(m.Year);
    else s += QString::number(1 - static_cast<qint64>(m.Year)) + QStringLiteral("(до н.э.)");
    if (m.Calendar == 1) s += QStringLiteral("(с.стиль)");
    return s;
}

QString DateTimeText(const TMomentRec& m) {
    return DateText(m) + "  " + QString::number(m.Hour) + ':' + QString::number(m.Minute);
}

QString DegreeText(double x) {
    if (!std::isfinite(x)) return QString();
    const double a = std::fabs(x);
    double whole = std::trunc(a);
    const double f = a - whole;
    QString tail;
    if (f > TenthArcsecond) {
        double b = (f + TenthArcsecond) * 60.0;
        // A fraction within a tenth of an arcsecond of the next degree rounds up to it.
        if (b >= 60.0) {
            whole += 1.0;
            b -= 60.0;
        }
        const double minutes = std::trunc(b);
        tail = QString::number(static_cast<int>(minutes)) + '\'' +
               QString::number(static_cast<int>(std::trunc((b - minutes) * 60.0)));
    }
    return (x < 0 ? QStringLiteral("-") : QString()) + WholeText(whole) + QChar(0x00B0) + tail;
}

QString PositionText(double x, bool zodiac) {
    NormalizeDegrees(x);
    int a = static_cast<int>(std::trunc(x));
    double b = (x - a) * 60.0 + 1.0 / 120.0;
    // Half a second before the next degree rounds up to it (and 360 comes round to 0).
    if (b >= 60.0) {
        a = (a + 1) % 360;
        b -= 60.0;
    }
    const QString head = zodiac ? TwoDigits(a % 30) + QChar(0x00B0) + QChar(SignGlyphCode(a / 30))
                                : QString::number(a) + QChar(0x00B0);
    const int minutes = static_cast<int>(std::trunc(b));
    const int seconds = static_cast<int>(std::trunc((b - minutes) * 60.0));
    return head + TwoDigits(minutes) + '\'' + TwoDigits(seconds) + '"';
}

QString SplitFirst(QChar separator, QString& text) {
    const qsizetype i = text.indexOf(separator);
    if (i < 0) return text;
    const QString head = text.left(i);
    text.remove(0, i + 1);
    return head;
}

bool ParseStarName(const QString& text, QString& name, int& starClass) {
    const qsizetype comma = text.indexOf(',');
    if (comma < 0) {
        name.clear();
        starClass = -1;
        return false;
    }
    name = LeftCodePoints(QStringView(text).left(comma), 20);
    const QString rest = LeftCodePoints(QStringView(text).mid(comma + 1), 80).trimmed();
    bool ok = false;
    const int v = rest.toInt(&ok, 10);
    starClass = ok ? v : -1;
    return ok;
}

}  // namespace orvex
