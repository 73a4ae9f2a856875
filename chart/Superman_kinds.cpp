// Chart kinds, their names and aspect columns, and object lookup inside a chart record.
#include "Superman.h"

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

}  // namespace

QString ChartKindName(int Kind) {
    if (Kind < 1 || Kind > 13) return {};
    return QString::fromUtf8(KindNames[Kind - 1]);
}

int AspectColumnOfKind(int Kind) {
    if (Kind < 1 || Kind > 14) return 0;
    return KindColumns[Kind - 1];
}

TChartObject* TChartRec::Object(int Id) {
    if (Id >= ObjectIds::FirstBody && Id <= ObjectIds::LastPoint) return &Objects[Id - ObjectIds::FirstBody];
    if (Id >= ObjectIds::FirstCusp && Id <= ObjectIds::LastCusp) return &Cusps[Id - ObjectIds::FirstCusp];
    return nullptr;
}

const TChartObject* TChartRec::Object(int Id) const {
    return const_cast<TChartRec*>(this)->Object(Id);
}
