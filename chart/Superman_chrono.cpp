// Derived computations on a chart's moment: the solar return, the chronocrator numbers and the
// nearest eclipse.
#include <algorithm>
#include <cmath>

#include "LocalMoments.h"
#include "Superman.h"

namespace {

// The return is refined until the Sun is within 1/28800 degree (an eighth of an arcsecond).
constexpr double ReturnTolerance = 1.0 / 28800.0;
// Each step moves by the remaining arc (the Sun moves about a degree a day), so a handful of
// steps suffice; the bound keeps a failing ephemeris from looping for ever.
constexpr int ReturnMaxSteps = 50;

}  // namespace

TMomentRec TManModel::SolarReturn(const TMomentRec& Moment) const {
    TMomentRec result = Moment;
    const TChartRec* natal = Chart(0);
    if (!natal) return result;
    const TChartObject& sun = *natal->Object(101);
    double jd = natal->Moment.JD + (Moment.Year - natal->Moment.Year) * 365.242206;
    if (sun.Longitude >= 0) {
        double d = 0.0;
        for (int step = 0; step < ReturnMaxSteps; ++step) {
            jd -= d;
            TBodyPos p{};
            GetKoord(sun.EngineBody, p, jd);
            if (p.Lon < 0) break;
            d = p.Lon - sun.Longitude;
            if (d < -180.0)
                d += 360.0;
            else if (d > 180.0)
                d -= 360.0;
            if (std::fabs(d) < ReturnTolerance) break;
        }
    }
    result.JD = jd;
    return result;
}

TChronoNumbers TManModel::ChronoNumbers(int Row) const {
    TChronoNumbers r;
    const TChartRec* c = Chart(Row);
    const TChartRec* zero = Chart(0);
    const TChartRec* natal = Chart(1);
    if (!c || !zero || !natal) return r;
    // The birth place's zone for the return's date; the stored place itself stays as entered.
    TPlaceRec place = zero->Place;
    TMomentRec q = SolarReturn(c->Moment);
    orvex::LocalizeMoment(q, place, Setup_.Zones);
    int y = q.Year - natal->Moment.Year;
    // The return of that year is still to come: the year of life began with last year's return.
    if (q.JD - 0.5 / 86400.0 > c->Moment.JD) {
        TMomentRec previous = c->Moment;
        previous.Year = q.Year - 1;
        q = SolarReturn(previous);
        orvex::LocalizeMoment(q, place, Setup_.Zones);
        --y;
    }
    if (y < 0) y = -y - 1;
    r.YearOfLife = y + 1;
    const int m = y % 210;
    struct Span { int Last, Body; };
    static const Span bodies[] = {{6, 102},   {13, 103},  {20, 104},  {34, 101},
                                  {48, 105},  {62, 106},  {83, 107},  {104, 112},
                                  {125, 108}, {153, 109}, {181, 110}, {209, 111}};
    for (const Span& s : bodies)
        if (m <= s.Last) {
            r.CycleBody = s.Body;
            break;
        }
    const int k = m % 14;
    if (k == 8)
        r.Cycle14 = 108;
    else if (k == 11)
        r.Cycle14 = (y % 28 == 11) ? 211 : 311;
    else
        r.Cycle14 = k;
    const int rr = y % 24;
    if (rr < 12) {
        r.Cycle24A = 11 - rr;
        r.Cycle24B = rr;
    } else {
        r.Cycle24A = rr - 12;
        r.Cycle24B = 23 - rr;
    }
    r.Cycle5 = static_cast<uint8_t>(y % 5);
    const double days = std::trunc(c->Moment.JD - q.JD);
    const int e = std::isfinite(days) ? static_cast<int>(days) : 0;
    r.Month30 = std::min(e / 30, 11);
    r.Day14 = e % 14;
    return r;
}

void TManModel::NextEclipse(int Row, TMomentRec& Moment, QString& Glyph) const {
    Glyph.clear();
    const TChartRec* c = Chart(Row);
    if (!c) return;
    double when = 0.0;
    int32_t kind = 0;
    if (!GetInEclipse(when, kind, c->Moment.JD, 3.0)) return;
    Glyph = QString(QChar(kind == 1 ? 0xA8 : 0xA9));
    Julian_Data(c->Moment.Calendar, Moment, when + c->Place.TimeZone / 24.0);
}

TMomentRec TManModel::DayMoment(int Row) const {
    const TChartRec* c = Chart(Row);
    if (!c) return TMomentRec{};
    if (c->Moment.Calendar == 1) {
        TMomentRec m{};
        Julian_Data(1, m, c->Moment.JD);
        return m;
    }
    return c->Moment;
}
