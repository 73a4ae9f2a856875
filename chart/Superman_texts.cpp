// Texts of a chart for captions and the information windows.
#include <cmath>

#include "Superman.h"
#include "Texts.h"

namespace {

const char* const WeekdayNames[7] = {"понедельник", "вторник", "среда",      "четверг",
                                     "пятница",     "суббота", "воскресенье"};

}  // namespace

QString TManModel::ChartTitle(int Row) const {
    const TChartRec* c = Chart(Row);
    if (!c) return {};
    // Characters, not UTF-16 units: one character outside the BMP is still one character.
    const QString suffix = orvex::DerivedTitleSuffix(*c, ObjectName(c->Derived.ReturnBody));
    if (c->Topic.toUcs4().size() < 2) return ChartKindName(c->Kind) + suffix;
    return c->Topic + suffix;
}

QString TManModel::ChartFamily(int Row) const {
    const TChartRec* c = Chart(Row);
    return c ? c->Family : QString();
}

QString TManModel::ChartDateText(int Row) const {
    const TChartRec* c = Chart(Row);
    return c ? orvex::DateText(c->Moment) : QString();
}

QString TManModel::ChartTimeText(int Row) const {
    const TChartRec* c = Chart(Row);
    return c ? orvex::TimeText(c->Moment) : QString();
}

QString TManModel::ChartCaption(int Row) const {
    if (!Chart(Row)) return {};
    return ChartTitle(Row) + QStringLiteral(" - ") + ChartFamily(Row) + QStringLiteral(" ") +
           ChartDateText(Row) + QStringLiteral("  ") + ChartTimeText(Row);
}

QString TManModel::WeekdayText(int Row) const {
    const TChartRec* c = Chart(Row);
    if (!c) return {};
    const int d = day_of_week(c->Moment.JD + c->Place.TimeZone / 24.0);
    if (d < 0 || d > 6) return {};
    return QString::fromUtf8(WeekdayNames[d]);
}

QString TManModel::SolarDayText(int Row) const {
    const TChartRec* c = Chart(Row);
    if (!c) return {};
    return QString::number(SolarDay(DayMoment(Row), c->Place)) + QStringLiteral(" солн.день");
}

QString TManModel::LunarDayText(int Row) const {
    const TChartRec* c = Chart(Row);
    if (!c) return {};
    return QString::number(MoonDay(DayMoment(Row), c->Place)) + QStringLiteral(" лун.день");
}

QString WithinSignText(double Longitude) {
    double x = Longitude;
    // Unavailable or out-of-range values are shown as they are reduced, never looped on.
    if (x >= 30.0 && x < 360.0 * 1e6) x = std::fmod(x, 30.0);
    return orvex::PositionText(x, false);
}

QString TManModel::ObjectPositionText(const TChartObject& Object) const {
    return WithinSignText(Object.Longitude) + QStringLiteral(" ") + ObjectName(Object.Id);
}
