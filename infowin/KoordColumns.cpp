#include "KoordColumns.h"

#include "Superman.h"

namespace Koord {

namespace {

// Mean speeds in degrees per day of bodies 101..116: direct, retrograde.
const double MeanSpeeds[16][2] = {
    {0.9864456, 0.0},          {13.57583945, 0.0},      {1.1010195, -0.6929564}, {0.6307056, -0.3169835},
    {0.395646, -0.2010384},    {0.121242, -0.0683087},  {0.0671677, -0.0415346}, {0.03278725, -0.0219405},
    {0.02118515, -0.0142207},  {0.0202923, -0.0141506}, {0.0012627, 0.0},        {0.0738085, -0.040318},
    {0.0179156, -0.126355},    {0.0179156, -0.126355},  {0.11141735, 0.0},       {0.140814, 0.0}};

}  // namespace

bool IsKind(int Kind) { return Kind == Planets || Kind == Houses || Kind == OtherObjects || Kind == Stars; }

int RowCount(const TManModel& Model, int Kind, int Chart) {
    switch (Kind) {
    case Planets: return 16;
    case Houses: return 12;
    case OtherObjects: return 4;
    case Stars: {
        const TChartRec* c = Model.Chart(Chart);
        return c ? int(c->Stars.size()) : 0;
    }
    default: return 0;
    }
}

int RowObjectCode(int Kind, int Row) {
    switch (Kind) {
    case Planets: return ObjectIds::FirstBody + Row;
    case Houses: return ObjectIds::FirstCusp + Row;
    case OtherObjects: return ObjectIds::FirstPoint + Row;
    case Stars: return ObjectIds::FirstStar + Row;
    default: return 0;
    }
}

std::vector<TColumn> Columns(int Kind, int Flags) {
    std::vector<TColumn> c;
    if (Kind == Houses) {
        c.push_back(TColumn::Position);
        if (Flags & FlagDeclination) c.push_back(TColumn::SecondThird);
        if (Flags & FlagLatitude) c.push_back(TColumn::ThirdThird);
        if (Flags & FlagSpeed) c.push_back(TColumn::Top);
        if (Flags & FlagHouseDegree) c.push_back(TColumn::Bottom);
        return c;
    }
    if (Kind == Planets || Kind == OtherObjects) c.push_back(TColumn::Mark);
    c.push_back(TColumn::Position);
    if (Flags & FlagDeclination) c.push_back(TColumn::Declination);
    if (Flags & FlagLatitude) c.push_back(TColumn::Latitude);
    if ((Flags & FlagSpeed) && Kind != Stars) {  // stars have no speed
        c.push_back(TColumn::Speed);
        c.push_back(TColumn::MeanSpeed);
    }
    if (Flags & FlagHouseDegree) c.push_back(TColumn::HouseDegree);
    return c;
}

QString Caption(const TManModel& Model, int Kind, int Flags, int Chart) {
    QString s;
    switch (Kind) {
    case Planets: s = QStringLiteral("Планеты"); break;
    case Houses: {
        const TChartRec* c = Model.Chart(Chart);
        s = HouseSystemName(c ? c->HouseSystem : 0);
        break;
    }
    case OtherObjects: return QStringLiteral("Др.объекты");
    case Stars: s = QStringLiteral("Звезды - ") + QString::number(RowCount(Model, Kind, Chart)); break;
    default: return {};
    }
    if (!(Flags & (FlagDeclination | FlagSpeed | FlagLatitude | FlagHouseDegree))) return s;
    s += QStringLiteral(" : ");
    const bool h = Kind == Houses;
    if (Flags & FlagDeclination) s += h ? QStringLiteral("вторая треть - ") : QStringLiteral("склонение-");
    if (Flags & FlagLatitude) s += h ? QStringLiteral("третья треть - ") : QStringLiteral("широта-");
    if (Flags & FlagSpeed) s += h ? QStringLiteral("вершина - ") : QStringLiteral("скорость-ср.скор.-");
    if (Flags & FlagHouseDegree) s += h ? QStringLiteral("подошва") : QStringLiteral("градус дома");
    return s;
}

double MeanSpeed(int Code, double Speed) {
    if (Code < ObjectIds::FirstBody || Code > ObjectIds::LastBody) return 0.0;
    return MeanSpeeds[Code - ObjectIds::FirstBody][Speed >= 0 ? 0 : 1];
}

}  // namespace Koord
