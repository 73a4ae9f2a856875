// Derived charts in the model: which technique a kind uses, filling a chart record from the
// radix by that technique, its title words and its JSON.
#include <cmath>

#include <QJsonArray>

#include "Angles.h"
#include "DerivedCharts.h"
#include "LocalMoments.h"
#include "Superman.h"

namespace orvex {

namespace {

constexpr double DegToRad = 0.017453292519943295769;

// Declination of an ecliptic point (longitude, latitude) at obliquity eps, all in degrees.
double DeclinationOf(double lon, double lat, double eps) {
    const double s = std::sin(lat * DegToRad) * std::cos(eps * DegToRad) +
                     std::cos(lat * DegToRad) * std::sin(eps * DegToRad) * std::sin(lon * DegToRad);
    return std::asin(std::clamp(s, -1.0, 1.0)) / DegToRad;
}

double Advanced(double lon, double arc) {
    if (lon < 0) return lon;  // not available stays not available
    lon += arc;
    NormalizeDegrees(lon);
    return lon;
}

// Kinds 3 and 13: the radix turned by the arc. Cusps are the radix's, in this chart's house
// system; the moment stays the target.
void ApplyArc(TManModel& m, TChartRec& c, const TChartRec& radix, double arc) {
    const double eps = ekliptic(radix.Moment.JD);
    for (int id = ObjectIds::FirstBody; id <= ObjectIds::LastPoint; ++id) {
        const TChartObject& from = *radix.Object(id);
        TChartObject& to = *c.Object(id);
        to.Longitude = Advanced(from.Longitude, arc);
        to.Latitude = from.Latitude;
        to.Declination = to.Longitude < 0 ? 0.0 : DeclinationOf(to.Longitude, from.Latitude, eps);
        to.Speed = from.Speed;
        to.Motion = from.Motion;
        to.DrawLongitude = to.Longitude;
    }
    for (int id = ObjectIds::FirstCusp; id <= ObjectIds::LastCusp; ++id) {
        TChartObject& to = *c.Object(id);
        to.Longitude = Advanced(GetHouse(radix.Place, id, c.HouseSystem, radix.Moment.JD), arc);
        to.DrawLongitude = to.Longitude;
    }
    c.Night = radix.Night;
    for (const TLotDef& lot : m.Lots)
        if (lot.Longitude >= 0) c.Derived.Lots.emplace_back(lot.Id, Advanced(lot.Longitude, arc));
}

// Kinds 6, 9, 10: the sky at the return for the chart's place; the moment becomes the return's,
// in local time of the place on that date.
void ApplyReturn(TManModel& m, int Row, TChartRec& c, const TCrossing& x) {
    c.Derived.Pass = x.Pass;
    c.Derived.PassCount = x.PassCount;
    TMomentRec q = c.Derived.Target;
    q.JD = x.JD;
    LocalizeMoment(q, c.Place, m.Setup().Zones);
    c.Moment = q;
    m.ComputePositions(Row, x.JD);
    m.ComputeDayNight(Row);
}

const char* TechniqueKey(TTechnique t) {
    switch (t) {
    case TTechnique::SymbolicArc: return "symbolicProgression";
    case TTechnique::Profection: return "profection";
    case TTechnique::SolarReturn: return "solarReturn";
    case TTechnique::LunarReturn: return "lunarReturn";
    case TTechnique::BodyReturn: return "bodyReturn";
    case TTechnique::Transit: break;
    }
    return "transit";
}

}  // namespace

TTechnique TechniqueOfKind(int Kind) {
    switch (Kind) {
    case 3: return TTechnique::SymbolicArc;
    case 6: return TTechnique::SolarReturn;
    case 9: return TTechnique::LunarReturn;
    case 10: return TTechnique::BodyReturn;
    case 13: return TTechnique::Profection;
    default: return TTechnique::Transit;
    }
}

bool KindComputedAsTransit(int Kind) {
    return Kind >= 3 && Kind <= 13 && TechniqueOfKind(Kind) == TTechnique::Transit;
}

bool ComputeDerivedChart(TManModel& Model, int Row) {
    TChartRec* c = Model.Chart(Row);
    if (!c) return false;
    TDerivedInfo& d = c->Derived;
    if (!d.HasTarget) {
        d.Target = c->Moment;
        d.HasTarget = true;
    }
    d.Applied = false;
    d.Error.clear();
    d.ComputedJD = d.Target.JD;
    d.FullYears = 0;
    d.Arc = 0.0;
    d.Pass = d.PassCount = 0;
    d.Lots.clear();
    const TTechnique t = TechniqueOfKind(c->Kind);
    if (t == TTechnique::Transit) return false;
    c->Moment = d.Target;

    const TChartRec* radix = Model.Chart(1);
    if (Row < 2 || !radix || radix->Kind != KindNatal) {
        d.Error = QStringLiteral("Эта карта строится от натальной карты, а карты 1 вида «%1» нет")
                      .arg(ChartKindName(KindNatal));
        return false;
    }
    const TChartObject& sun = *radix->Object(101);
    if (t == TTechnique::SymbolicArc || t == TTechnique::Profection) {
        const TLifeYears y = YearsOfLife(sun.EngineBody, sun.Longitude, radix->Moment.JD, d.Target.JD);
        if (!y.Ok) {
            d.Error = y.Error;
            return false;
        }
        d.FullYears = y.Full;
        d.Arc = t == TTechnique::SymbolicArc ? SymbolicArc(y) : ProfectionArc(y);
        ApplyArc(Model, *c, *radix, d.Arc);
        d.Applied = true;
        return true;
    }

    const int id = t == TTechnique::SolarReturn ? 101 : t == TTechnique::LunarReturn ? 102 : d.ReturnBody;
    if (id < 101 || id > LastReturnBody || (t == TTechnique::BodyReturn && id < FirstReturnBody)) {
        d.Error = QStringLiteral("Не выбрано тело для обращения (%1..%2)").arg(FirstReturnBody).arg(LastReturnBody);
        return false;
    }
    const double radixLon = radix->Object(id)->Longitude;
    if (radixLon < 0) {
        d.Error = QStringLiteral("В натальной карте нет положения тела «%1»").arg(Model.ObjectName(id));
        return false;
    }
    const int body = c->Object(id)->EngineBody;
    const TCrossing x = t == TTechnique::SolarReturn ? SolarReturnNearest(body, radixLon, d.Target.JD)
                                                     : ReturnAtOrAfter(id, body, radixLon, d.Target.JD);
    if (!x.Found) {
        d.Error = x.Error;
        return false;
    }
    d.ComputedJD = x.JD;
    ApplyReturn(Model, Row, *c, x);
    d.Applied = true;
    return true;
}

void SetReturnBody(TManModel& Model, int Row, int Body) {
    TChartRec* c = Model.Chart(Row);
    if (!c) return;
    c->Derived.ReturnBody = Body;
    if (TechniqueOfKind(c->Kind) == TTechnique::BodyReturn) Model.RecomputeChart(Row);
}

QString DerivedTitleSuffix(const TChartRec& Chart, const QString& BodyName) {
    const TDerivedInfo& d = Chart.Derived;
    if (KindComputedAsTransit(Chart.Kind) || (TechniqueOfKind(Chart.Kind) != TTechnique::Transit && !d.Applied))
        return QStringLiteral(" (как транзит)");
    if (TechniqueOfKind(Chart.Kind) == TTechnique::BodyReturn)
        return QStringLiteral(": %1, проход %2 из %3").arg(BodyName).arg(d.Pass).arg(d.PassCount);
    return {};
}

QJsonObject DerivedChartJson(const TChartRec& Chart) {
    const TDerivedInfo& d = Chart.Derived;
    const TTechnique t = d.Applied ? TechniqueOfKind(Chart.Kind) : TTechnique::Transit;
    const bool asTransit = KindComputedAsTransit(Chart.Kind) || TechniqueOfKind(Chart.Kind) != t;
    QJsonObject o{{"technique", TechniqueKey(t)},
                  {"asTransit", asTransit},
                  {"targetJdUT", d.HasTarget ? d.Target.JD : Chart.Moment.JD},
                  {"computedJdUT", d.Applied ? d.ComputedJD : Chart.Moment.JD}};
    if (!d.Error.isEmpty()) o["error"] = d.Error;
    if (t == TTechnique::SymbolicArc || t == TTechnique::Profection) {
        o["fullYears"] = d.FullYears;
        o["arc"] = d.Arc;
        QJsonArray lots;
        for (const auto& [id, lon] : d.Lots) lots.append(QJsonObject{{"id", id}, {"longitude", lon}});
        o["lots"] = lots;
    }
    if (t == TTechnique::SolarReturn || t == TTechnique::LunarReturn || t == TTechnique::BodyReturn) {
        o["body"] = t == TTechnique::SolarReturn ? 101 : t == TTechnique::LunarReturn ? 102 : d.ReturnBody;
        o["pass"] = d.Pass;
        o["passes"] = d.PassCount;
    }
    return o;
}

}  // namespace orvex
