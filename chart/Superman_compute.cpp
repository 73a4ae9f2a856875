// Computation of a chart: bodies and points with their motion marks, house cusps, day or night,
// the lots, the wheel rotation, and the value look-ups GetObjectValue and HousePoint.
#include <cmath>

#include "Angles.h"
#include "LocalMoments.h"
#include "Superman.h"

namespace {

// Below this daily motion (1/600 degree per day) a body is marked stationary.
constexpr double StationarySpeed = 1.0 / 600.0;

void StorePosition(TChartObject& o, const TBodyPos& p) {
    o.Longitude = p.Lon;
    o.Latitude = p.Lat;
    o.Declination = p.Decl;
    o.Speed = p.Speed;
}

void CopyPosition(const TChartObject& from, TChartObject& to) {
    to.Longitude = from.Longitude;
    to.Latitude = from.Latitude;
    to.Declination = from.Declination;
    to.Speed = from.Speed;
}

}  // namespace

char MotionMarkOf(int Id, double Longitude, double Speed, double SunLongitude) {
    if (Id == 111)
        return (Longitude >= 0 && SunLongitude >= 0 && orvex::ArcDistance(Longitude, SunLongitude) > 100.0)
                   ? 'R'
                   : ' ';
    if (Longitude < 0) return ' ';
    if (std::fabs(Speed) < StationarySpeed) return 'S';
    return Speed < 0 ? 'R' : ' ';
}

void TManModel::RecomputeChart(int Row) {
    TChartRec* c = Chart(Row);
    if (!c) return;
    const TChangeScope scope(*this);
    NoteChart(Row);
    // Derived kinds are computed from the radix by their technique; the others, and a technique
    // that fails, for the chart's own moment and place as a transit is.
    if (c->Kind >= KindNatal && c->Kind < KindLunarRing && !orvex::ComputeDerivedChart(*this, Row)) {
        ComputePositions(Row, c->Moment.JD);
        ComputeDayNight(Row);
        if (c->Kind == KindNatal) ComputeLots(Row);
    }
    UpdateRotation();
    ComputeStars(Row);
    RecomputeAspects();
}

void TManModel::ComputePositions(int Row, double JD) {
    TChartRec* c = Chart(Row);
    if (!c) return;
    const TChangeScope scope(*this);
    NoteChart(Row);
    for (int id = ObjectIds::FirstBody; id <= ObjectIds::LastBody; ++id) ComputeBody(Row, id, JD);
    TChartRec* zero = (Row == 1 && c->Kind == KindNatal) ? Chart(0) : nullptr;
    for (int id = ObjectIds::FirstPoint; id <= ObjectIds::LastPoint; ++id) {
        TChartObject& o = *c->Object(id);
        TBodyPos p{};
        GetKoord(o.EngineBody, p, JD);
        StorePosition(o, p);
        o.DrawLongitude = o.Longitude;
        if (zero) CopyPosition(o, *zero->Object(id));
        o.Motion = MotionMarkOf(id, o.Longitude, o.Speed, -1.0);
    }
    if (zero) NoteChart(0);
    for (int id = ObjectIds::FirstCusp; id <= ObjectIds::LastCusp; ++id) {
        TChartObject& o = *c->Object(id);
        o.Longitude = GetHouse(c->Place, id, c->HouseSystem, JD);
        o.DrawLongitude = o.Longitude;
        if (zero) CopyPosition(o, *zero->Object(id));
    }
}

void TManModel::ComputeBody(int Row, int Id, double JD) {
    TChartRec* c = Chart(Row);
    if (!c) return;
    TChartObject* o = c->Object(Id);
    if (!o || Id > ObjectIds::LastBody) return;
    TBodyPos p{};
    GetKoord(o->EngineBody, p, JD);
    StorePosition(*o, p);
    // The opposite node; an unavailable node stays unavailable.
    if (Id == 114 && o->Longitude >= 0) {
        o->Longitude += 180.0;
        orvex::NormalizeDegrees(o->Longitude);
    }
    o->Motion = MotionMarkOf(Id, o->Longitude, o->Speed, c->Object(101)->Longitude);
    o->DrawLongitude = o->Longitude;
    NoteChart(Row);
    if (Row == 1 && c->Kind == KindNatal)
        if (TChartRec* zero = Chart(0)) {
            CopyPosition(*o, *zero->Object(Id));
            NoteChart(0);
        }
}

void TManModel::ComputeDayNight(int Row) {
    TChartRec* c = Chart(Row);
    if (!c) return;
    c->Night = orvex::IsNight(c->Moment, c->Place);
    NoteChart(Row);
}

void TManModel::ComputeLots(int Row) {
    const TChartRec* c = Chart(Row);
    // The lots belong to chart 1 (and its copy in row 0): a further natal chart must not
    // overwrite them with its own positions.
    if (!c || c->Kind != KindNatal || Row > 1) return;
    const TChangeScope scope(*this);
    NoteChart(Row);
    if (Row == 0) NoteChart(1);  // the lots are drawn with chart 1
    // A body, point or lot that could not be computed for this date (longitude -1) makes the
    // lot built from it unavailable too, rather than a number built from the marker.
    auto unavailable = [&](int id) {
        const bool object = id >= ObjectIds::FirstBody && id <= ObjectIds::LastPoint;
        const TLotDef* other = (id >= ObjectIds::FirstLot && id <= ObjectIds::LastLot) ? Lot(id) : nullptr;
        return (object && c->Object(id)->Longitude < 0) || (other && other->Longitude < 0);
    };
    for (TLotDef& lot : Lots) {
        const int base = (lot.ByGender && c->Gender == 1) ? 3 : 0;
        if (unavailable(lot.Refs[base]) || unavailable(lot.Refs[base + 1]) || unavailable(lot.Refs[base + 2])) {
            lot.Longitude = lot.DrawLongitude = -1.0;
            continue;
        }
        const double a = GetObjectValue(Row, lot.Refs[base], 1);
        const double b = GetObjectValue(Row, lot.Refs[base + 1], 1);
        const double cc = GetObjectValue(Row, lot.Refs[base + 2], 1);
        double lon = c->Night ? a + cc - b : a + b - cc;
        orvex::NormalizeDegrees(lon);
        lot.Longitude = lon;
        lot.DrawLongitude = lon;
    }
}

void TManModel::UpdateRotation() {
    double r = 0.0;
    const TChartRec* ref = Chart(ReferenceChart);
    if ((ViewFlags & kViewAlignAsc) && ref && ref->HousesMode == 2) r = ref->Object(201)->Longitude;
    if (ViewFlags & kViewStartLeft) r += 180.0;
    orvex::NormalizeDegrees(r);
    if (r == Rotation) return;
    Rotation = r;
    NoteView();
}

void TManModel::RecomputeOtherCharts(int EditedRow) {
    const TChangeScope scope(*this);
    if (EditedRow == 1 && VisibleChartCount() > 1) {
        for (int r = 2; r <= VisibleChartCount(); ++r) {
            const TChartRec* c = Chart(r);
            if (c && c->Kind != KindTransit) RecomputeChart(r);
        }
    }
    RecomputeAspects();
}
