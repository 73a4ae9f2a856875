// Chart kinds, their names and aspect columns, house system names, and object lookup inside a
// chart record.
#include "Superman.h"

#include <cmath>

namespace {

// Names of kinds 1..13; the lunar-station ring (14) has none.
const char* const KindNames[13] = {
    "Гороскоп рождения",          "Транзит",
    "Символическая прогрессия",   "Транзитная прогрессия",
    "Кармическая прогрессия",     "Соляр",
    "Малый соляр",                "Террар",
    "Лунар",                      "Обращения",
    "Дирекция от MC (первичная)", "Дирекция от Asc (вторичная)",
    "Профекция"};

// Orb column of the aspects between chart 1 and a chart of kind 1..14.
const int KindColumns[14] = {0, 1, 2, 3, 9, 4, 5, 6, 7, 8, 10, 10, 11, 1};

// Names of house systems 1..11.
const char* const HouseSystemNames[11] = {"Кох",     "Плацид",  "Джамасп",     "Медицинский",
                                          "Порфирий", "Кампано", "Региомонтан", "Алькабиси",
                                          "Морен",   "Равнодомная от Asc", "Равнодомная от МС"};

}  // namespace

QString ChartKindName(int Kind) {
    if (Kind < 1 || Kind > 13) return {};
    return QString::fromUtf8(KindNames[Kind - 1]);
}

int AspectColumnOfKind(int Kind) {
    if (Kind < 1 || Kind > 14) return 0;
    return KindColumns[Kind - 1];
}

QString HouseSystemName(int System) {
    if (System < 1 || System > 11) return {};
    return QString::fromUtf8(HouseSystemNames[System - 1]);
}

QString HouseSystemTitle(const TChartRec& c) {
    QString name = HouseSystemName(c.HouseSystem);
    if ((c.HouseSystem == 1 || c.HouseSystem == 2) && std::fabs(c.Place.Latitude) >= 90.0 - ekliptic(c.Moment.JD))
        name += QStringLiteral(" (Порфирий: полярная широта)");
    return name;
}

TChartObject* TChartRec::Object(int Id) {
    if (Id >= ObjectIds::FirstBody && Id <= ObjectIds::LastPoint) return &Objects[Id - ObjectIds::FirstBody];
    if (Id >= ObjectIds::FirstCusp && Id <= ObjectIds::LastCusp) return &Cusps[Id - ObjectIds::FirstCusp];
    return nullptr;
}

const TChartObject* TChartRec::Object(int Id) const {
    return const_cast<TChartRec*>(this)->Object(Id);
}
