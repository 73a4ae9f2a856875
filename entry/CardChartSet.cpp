#include "CardChartSet.h"

#include "EventInput.h"

namespace orvex {

TCardSet CardSetOfModel(const TManModel& m) {
    TCardSet set;
    for (int row = 1; row <= m.VisibleChartCount(); ++row)
        if (const TChartRec* c = m.Chart(row)) {
            TCardChart chart;
            chart.Kind = c->Kind;
            chart.Event = EventOfChart(*c);
            set.Charts.push_back(chart);
        }
    set.LunarRing = m.HasLunarRing();
    set.AspectMode = m.AspectMode;
    return set;
}

bool EnterCardSet(TManModel& m, const TCardSet& set) {
    if (set.Charts.empty()) return false;
    m.RemoveExtraCharts();
    if (m.HasLunarRing() != set.LunarRing) m.SetViewFlags(m.ViewFlags ^ 8);
    m.SetNodeFlags(1, set.Charts.front().Event.NodeFlags);
    if (!EnterEvent(m, 1, set.Charts.front().Kind, set.Charts.front().Event)) return false;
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
    return EnterEvent(m, row, c.Kind, c.Event);
}

}  // namespace orvex
