// The chart set's look-ups: rows, lots and the values that drawing, the information windows
// and the dialogs read.
#include "Superman.h"

#include "Angles.h"

TChartRec* TChartSet::Chart(int Row) {
    if (Row < 0 || Row > MaxChartRow) return nullptr;
    return Charts[Row] ? &*Charts[Row] : nullptr;
}

const TChartRec* TChartSet::Chart(int Row) const {
    if (Row < 0 || Row > MaxChartRow) return nullptr;
    return Charts[Row] ? &*Charts[Row] : nullptr;
}

int TChartSet::VisibleChartCount() const {
    return HasLunarRing() ? ChartCount - 1 : ChartCount;
}

bool TChartSet::HasLunarRing() const { return (ViewFlags & kViewLunarRing) != 0; }

TLotDef* TChartSet::Lot(int Id) {
    for (TLotDef& l : Lots)
        if (l.Id == Id) return &l;
    return nullptr;
}

const TLotDef* TChartSet::Lot(int Id) const {
    return const_cast<TChartSet*>(this)->Lot(Id);
}

const TChartObject* TChartSet::ObjectOf(int Row, int Id) const {
    if (Id >= ObjectIds::FirstLot && Id <= ObjectIds::LastLot) return Lot(Id);
    const TChartRec* c = Chart(Row);
    return c ? c->Object(Id) : nullptr;
}

double TChartSet::GetObjectValue(int Row, int Id, int What) const {
    if (Row < 0) return -1.0;
    const TChartRec* c = Chart(Row % 10);
    const bool isStar = Id >= ObjectIds::FirstStar && Id <= ObjectIds::LastStar;
    const TStarRec* star = nullptr;
    if (isStar && c && Id - ObjectIds::FirstStar < int(c->Stars.size()))
        star = &c->Stars[Id - ObjectIds::FirstStar];
    const bool isBody = Id >= ObjectIds::FirstBody && Id <= ObjectIds::LastBody;
    switch (What) {
    case 1:
        if ((Id >= ObjectIds::FirstBody && Id <= ObjectIds::LastPoint) ||
            (Id >= ObjectIds::FirstCusp && Id <= ObjectIds::LastCusp))
            return c ? c->Object(Id)->Longitude : -1.0;
        if (Id >= 213 && Id <= 224) return HousePoint(Row % 10, Id - 12, 1);
        if (Id >= 225 && Id <= 236) return HousePoint(Row % 10, Id - 24, 2);
        if (isStar) return star ? star->Longitude : -1.0;
        if (Id >= ObjectIds::FirstLot && Id <= ObjectIds::LastLot) {
            const TLotDef* lot = Lot(Id);
            return lot ? lot->Longitude : -1.0;
        }
        return -1.0;
    case 2:
        if (isBody) return c ? c->Object(Id)->Declination : -1.0;
        if (isStar) return star ? star->Declination : -1.0;
        return 0.0;
    case 8:
        if (isBody) return c ? c->Object(Id)->Latitude : -1.0;
        if (isStar) return star ? star->Latitude : -1.0;
        return 0.0;
    case 4:
        if (isBody) return c ? c->Object(Id)->Speed : -1.0;
        return 0.0;
    default:
        return -1.0;
    }
}

double TChartSet::HousePoint(int Row, int Cusp, int Part) const {
    const TChartRec* c = Chart(Row);
    if (!c || c->HousesMode != 2 || Cusp < ObjectIds::FirstCusp || Cusp > ObjectIds::LastCusp)
        return -1.0;
    const int n = Cusp - ObjectIds::FirstCusp;           // 0..11
    const int q = ((n % 6) < 3) ? (n < 6 ? 0 : 6) : (n < 6 ? 3 : 9);  // first cusp of the triad
    auto cusp = [c](int k) { return c->Cusps[k % 12].Longitude; };
    auto arc = [](double from, double to) {
        double d = to - from;
        orvex::NormalizeDegrees(d);
        return d > 180.0 ? d - 360.0 : d;
    };
    const double p = arc(cusp(q), cusp(q + 1));
    const double qq = arc(cusp(q + 1), cusp(q + 2));
    const double r = arc(cusp(q + 2), cusp(q + 3));
    const double h = p + qq + r;
    if (h == 0.0) return -1.0;
    const double f = (Part == 1 ? p : p + qq) / h;
    const double sizes[3] = {p, qq, r};
    double x = cusp(n) + f * sizes[n % 3];
    orvex::NormalizeDegrees(x);
    return x;
}
