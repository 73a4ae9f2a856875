#include "MomentStep.h"

#include <algorithm>
#include <cmath>

#include <QRegularExpression>

#include "Calendar.h"
#include "LocalMoments.h"
#include "ShortText.h"

namespace orvex {

namespace {

// Floor division and its remainder in 0..d-1, for steps back past midnight or January.
long long FloorDiv(long long a, long long d) { return a / d - ((a % d != 0) && ((a < 0) != (d < 0))); }
long long FloorMod(long long a, long long d) { return a - FloorDiv(a, d) * d; }

// The Russian noun after a number: 1 минута, 2 минуты, 5 минут.
QString Plural(int n, const char* one, const char* few, const char* many) {
    const int n10 = n % 10, n100 = n % 100;
    if (n10 == 1 && n100 != 11) return QString::fromUtf8(one);
    if (n10 >= 2 && n10 <= 4 && (n100 < 12 || n100 > 14)) return QString::fromUtf8(few);
    return QString::fromUtf8(many);
}

// The date Days days after the moment's date, in its calendar. The engine's day count at noon is
// a whole number, so the date comes back exactly.
void AddDays(TMomentRec& m, long long days) {
    TMomentRec noon = m;
    noon.Hour = 12;
    noon.Minute = 0;
    noon.Second = 0;
    noon.Time = 12.0;
    const double jd = std::round(julday(noon)) + double(days);
    TMomentRec d{};
    Julian_Data(m.Calendar, d, jd);
    m.Year = d.Year;
    m.Month = d.Month;
    m.Day = d.Day;
}

void AddMonths(TMomentRec& m, long long months) {
    const long long total = (long long)m.Year * 12 + (m.Month - 1) + months;
    // Years far beyond the ephemeris are refused by the caller; clamp so that they still fit.
    m.Year = int(std::clamp<long long>(FloorDiv(total, 12), -1000000, 1000000));
    m.Month = uint16_t(FloorMod(total, 12) + 1);
    m.Day = uint16_t(std::min<int>(m.Day, DaysInMonth(m.Year, m.Month, m.Calendar)));
}

}  // namespace

QString MomentStepText(const TMomentStep& s) {
    const int n = s.Amount;
    QString unit;
    switch (s.Unit) {
    case TStepUnit::Minute: unit = Plural(n, "минута", "минуты", "минут"); break;
    case TStepUnit::Hour: unit = Plural(n, "час", "часа", "часов"); break;
    case TStepUnit::Day: unit = Plural(n, "день", "дня", "дней"); break;
    case TStepUnit::Month: unit = Plural(n, "месяц", "месяца", "месяцев"); break;
    case TStepUnit::Year: unit = Plural(n, "год", "года", "лет"); break;
    }
    return QString::number(n) + QLatin1Char(' ') + unit;
}

std::optional<TMomentStep> ParseMomentStep(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^(\\d{1,6})(m|h|d|mo|y)$"));
    const auto m = re.match(text.trimmed().toLower());
    if (!m.hasMatch()) return std::nullopt;
    const int n = m.captured(1).toInt();
    if (n < 1 || n > 100000) return std::nullopt;
    const QString u = m.captured(2);
    TMomentStep s{n, TStepUnit::Minute};
    if (u == QLatin1String("h")) s.Unit = TStepUnit::Hour;
    else if (u == QLatin1String("d")) s.Unit = TStepUnit::Day;
    else if (u == QLatin1String("mo")) s.Unit = TStepUnit::Month;
    else if (u == QLatin1String("y")) s.Unit = TStepUnit::Year;
    return s;
}

TMomentRec StepCivil(const TMomentRec& moment, const TMomentStep& step, int count) {
    TMomentRec m = moment;
    const long long n = (long long)step.Amount * count;
    switch (step.Unit) {
    case TStepUnit::Minute:
    case TStepUnit::Hour: {
        const long long seconds = (long long)m.Hour * 3600 + m.Minute * 60 + m.Second +
                                  n * (step.Unit == TStepUnit::Hour ? 3600 : 60);
        AddDays(m, FloorDiv(seconds, 86400));
        const long long s = FloorMod(seconds, 86400);
        m.Hour = uint16_t(s / 3600);
        m.Minute = uint16_t(s / 60 % 60);
        m.Second = uint16_t(s % 60);
        break;
    }
    case TStepUnit::Day: AddDays(m, n); break;
    case TStepUnit::Month: AddMonths(m, n); break;
    case TStepUnit::Year: AddMonths(m, n * 12); break;
    }
    DecimalTime(m);
    return m;
}

bool StepChartMoment(TManModel& model, int row, const TMomentStep& step, int count, QString* error) {
    const auto fail = [error](const QString& text) {
        if (error) *error = text;
        return false;
    };
    const TChartRec* c = model.Chart(row);
    if (!c || row < 1 || row > model.VisibleChartCount()) return fail(QStringLiteral("Нет карты %1").arg(row));
    const TMomentRec next = StepCivil(c->Moment, step, count);
    if (next.Year < FirstEphemerisYear || next.Year > LastEphemerisYear)
        return fail(QStringLiteral("Дата вне диапазона эфемерид (годы от %1 до %2)")
                        .arg(FirstEphemerisYear)
                        .arg(LastEphemerisYear));
    double zone = c->Place.TimeZone;
    const TZoneSource* zones = model.Setup().Zones;
    const std::optional<double> was = ZoneForDate(c->Place, c->Moment.Year, c->Moment.Month, c->Moment.Day, zones);
    // The event data dialog keeps zones to the whole minute: a zone within half a minute of the
    // database's is the database's.
    if (was && std::fabs(*was - zone) < 0.5 / 60.0)
        if (const std::optional<double> now = ZoneForDate(c->Place, next.Year, next.Month, next.Day, zones)) zone = *now;
    // Copies: the record is rewritten by SetChartData.
    const TPlaceRec place = c->Place;
    const QString topic = c->Topic;
    model.SetChartData(row, c->Kind, next.Year, next.Month, next.Day, next.Hour, next.Minute, next.Second,
                       next.Calendar, place.Latitude, place.Longitude, zone, ShortTextString(place.Name), topic,
                       c->Gender);
    model.RecomputeOtherCharts(row);
    return true;
}

}  // namespace orvex
