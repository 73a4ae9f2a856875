// What the card file accepts: the ranges of the event data dialog and of the chart model.
#include <cmath>

#include "Calendar.h"
#include "CardRecords.h"

namespace orvex {

namespace {

bool InRange(double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; }

}  // namespace

QString CheckCardEvent(const TCardEvent& e) {
    if (e.Year < -9999 || e.Year > 9999) return QStringLiteral("неверный год %1").arg(e.Year);
    if (e.Month < 1 || e.Month > 12) return QStringLiteral("неверный месяц %1").arg(e.Month);
    if (e.Calendar != 0 && e.Calendar != 1) return QStringLiteral("неверный стиль календаря");
    if (e.Day < 1 || e.Day > DaysInMonth(e.Year, e.Month, e.Calendar))
        return QStringLiteral("в этом месяце нет %1-го числа").arg(e.Day);
    // Hour 24 and minute or second 60 are accepted as the event data dialog accepts them.
    if (e.Hour < 0 || e.Hour > 24 || e.Minute < 0 || e.Minute > 60 || e.Second < 0 || e.Second > 60)
        return QStringLiteral("неверное время %1:%2:%3").arg(e.Hour).arg(e.Minute).arg(e.Second);
    if (!InRange(e.Zone, -24.0, 24.0)) return QStringLiteral("неверная поясная поправка");
    if (!InRange(e.Latitude, -90.0, 90.0)) return QStringLiteral("неверная широта");
    if (!InRange(e.Longitude, -180.0, 180.0)) return QStringLiteral("неверная долгота");
    if (e.Sex != 0 && e.Sex != 1) return QStringLiteral("неверный пол");
    if (e.HouseSystem < 1 || e.HouseSystem > 11) return QStringLiteral("неверная система домов %1").arg(e.HouseSystem);
    if (e.NodeFlags < 0 || e.NodeFlags > 3) return QStringLiteral("неверный вариант узлов %1").arg(e.NodeFlags);
    return {};
}

QString CheckCardSet(const TCardSet& s) {
    const int limit = s.LunarRing ? MaxCardCharts - 1 : MaxCardCharts;
    if (s.Charts.empty()) return QStringLiteral("Нельзя сохранить пустой набор карт");
    if (int(s.Charts.size()) > limit)
        return QStringLiteral("В наборе %1 карт, а можно не более %2").arg(s.Charts.size()).arg(limit);
    if (s.AspectMode < 0 || s.AspectMode > 7) return QStringLiteral("Неверный режим аспектов %1").arg(s.AspectMode);
    for (size_t i = 0; i < s.Charts.size(); ++i) {
        const TCardChart& c = s.Charts[i];
        if (c.Kind < 1 || c.Kind > 13)
            return QStringLiteral("Карта %1: неверный вид карты %2").arg(i + 1).arg(c.Kind);
        if (c.ReturnBody != 0 && (c.ReturnBody < 101 || c.ReturnBody > 120))
            return QStringLiteral("Карта %1: неверное тело возвращения %2").arg(i + 1).arg(c.ReturnBody);
        if (const QString why = CheckCardEvent(c.Event); !why.isEmpty())
            return QStringLiteral("Карта %1: %2").arg(i + 1).arg(why);
    }
    return {};
}

}  // namespace orvex
