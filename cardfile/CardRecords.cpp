// Comparing saved sets and carrying stored details over to a set that replaces them.
#include <vector>

#include "CardRecords.h"

namespace orvex {

namespace {

bool SameEvent(const TCardEvent& a, const TCardEvent& b) {
    return a.Name == b.Name && a.Sex == b.Sex && a.Topic == b.Topic && a.Year == b.Year && a.Month == b.Month &&
           a.Day == b.Day && a.Hour == b.Hour && a.Minute == b.Minute && a.Second == b.Second &&
           a.Calendar == b.Calendar && a.Zone == b.Zone && a.Place == b.Place && a.Latitude == b.Latitude &&
           a.Longitude == b.Longitude && a.HouseSystem == b.HouseSystem && a.HousesOn == b.HousesOn &&
           a.NodeFlags == b.NodeFlags;
}

}  // namespace

bool SameCardCharts(const TCardSet& A, const TCardSet& B) {
    if (A.Charts.size() != B.Charts.size() || A.LunarRing != B.LunarRing || A.AspectMode != B.AspectMode)
        return false;
    for (size_t i = 0; i < A.Charts.size(); ++i) {
        const TCardChart &a = A.Charts[i], &b = B.Charts[i];
        if (a.Kind != b.Kind || a.ReturnBody != b.ReturnBody || !SameEvent(a.Event, b.Event)) return false;
    }
    return true;
}

void KeepStoredEvents(TCardSet& Set, const TCardSet& Stored) {
    const size_t n = Stored.Charts.size();
    std::vector<bool> used(n, false), sameName(Set.Charts.size(), false);
    std::vector<int> from(Set.Charts.size(), -1);
    // The same person first: a ring moved or removed does not hand its notes to another one.
    for (size_t i = 0; i < Set.Charts.size(); ++i)
        for (size_t k = 0; k < n; ++k)
            if (!used[k] && Stored.Charts[k].Event.Name == Set.Charts[i].Event.Name) {
                used[k] = sameName[i] = true;
                from[i] = int(k);
                break;
            }
    for (size_t i = 0; i < Set.Charts.size(); ++i)
        if (from[i] < 0 && i < n && !used[i]) {
            used[i] = true;
            from[i] = int(i);
        }
    for (size_t i = 0; i < Set.Charts.size(); ++i) {
        if (from[i] < 0) continue;
        const TCardEvent& old = Stored.Charts[size_t(from[i])].Event;
        TCardEvent& e = Set.Charts[i].Event;
        e.Notes = old.Notes;
        // A renamed chart gets an event of its own: the stored one may belong to other sets too.
        if (sameName[i]) {
            e.Id = old.Id;
            e.Created = old.Created;
        }
    }
}

}  // namespace orvex
