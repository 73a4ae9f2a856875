#include "CardChartSet.h"

#include <cmath>

#include "DerivedCharts.h"
#include "EventInput.h"

namespace orvex {

namespace {

bool EnterChart(TManModel& m, int row, const TCardChart& c) {
    m.Chart(row)->Derived.ReturnBody = c.ReturnBody;  // read when the chart is computed
    return EnterEvent(m, row, c.Kind, c.Event);
}

}  // namespace

TCardChart CardChartOfModel(const TChartRec& c) {
    TCardChart chart;
    chart.Kind = c.Kind;
    chart.Event = EventOfChart(c);
    const TTechnique technique = TechniqueOfKind(c.Kind);
    if (technique == TTechnique::BodyReturn) chart.ReturnBody = c.Derived.ReturnBody;
    // A return's moment is the one found; cast again from it, a return sought "at or after" could
    // land on the next pass. The target typed, with its own zone, gives the same chart again.
    if (technique != TTechnique::Transit && c.Derived.HasTarget) {
        const TMomentRec& t = c.Derived.Target;
        TCardEvent& e = chart.Event;
        e.Year = t.Year;
        e.Month = t.Month;
        e.Day = t.Day;
        e.Hour = t.Hour;
        e.Minute = t.Minute;
        e.Second = t.Second;
        e.Calendar = t.Calendar;
        // The target's zone: the place's zone may have been changed for the date found.
        const double zone = (julday(t) - t.JD) * 24.0;
        if (std::abs(zone - e.Zone) > 1e-6) e.Zone = std::round(zone * 3600.0) / 3600.0;
    }
    return chart;
}

TCardSet CardSetOfModel(const TManModel& m) {
    TCardSet set;
    for (int row = 1; row <= m.VisibleChartCount(); ++row)
        if (const TChartRec* c = m.Chart(row)) set.Charts.push_back(CardChartOfModel(*c));
    set.LunarRing = m.HasLunarRing();
    set.AspectMode = m.AspectMode;
    return set;
}

bool EnterCardSet(TManModel& m, const TCardSet& set) {
    if (set.Charts.empty()) return false;
    m.RemoveExtraCharts();
    if (m.HasLunarRing() != set.LunarRing) m.SetViewFlags(m.ViewFlags ^ 8);
    m.SetNodeFlags(1, set.Charts.front().Event.NodeFlags);
    if (!EnterChart(m, 1, set.Charts.front())) return false;
    for (size_t i = 1; i < set.Charts.size(); ++i)
        if (!AddCardChart(m, set.Charts[i])) return false;
    if (set.AspectMode) m.SetAspectMode(set.AspectMode);
    else if (m.VisibleChartCount() > 1) m.SetAspectMode((m.AspectMode & ~1) | 4);
    return true;
}

bool AddCardChart(TManModel& m, const TCardChart& c) {
    if (!m.AddChart(c.Kind)) return false;
    const int row = m.VisibleChartCount();
    m.Chart(row)->AspectsOn = true;
    return EnterChart(m, row, c);
}

}  // namespace orvex
