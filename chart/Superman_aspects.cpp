// The aspect search: which objects of a chart take part, the orb rule, the search within one
// chart and between two charts, and duplicate suppression.
#include <algorithm>
#include <cmath>

#include "Superman.h"

void TManModel::RebuildAspectObjects(int Row) {
    TChartRec* c = Chart(Row);
    if (!c) return;
    c->AspectObjects.clear();
    NoteChart(Row);
    for (int id = ObjectIds::FirstBody; id <= ObjectIds::LastBody; ++id) {
        const TChartObject* o = c->Object(id);
        if (o->InAspects && o->Visible) c->AspectObjects.push_back(id);
    }
    if (c->HousesMode == 2)
        for (const TChartObject& o : c->Cusps)
            if (o.InAspects) c->AspectObjects.push_back(o.Id);
    for (int id = ObjectIds::FirstPoint; id <= ObjectIds::LastPoint; ++id) {
        const TChartObject* o = c->Object(id);
        if (o->InAspects && o->Visible) c->AspectObjects.push_back(id);
    }
    if (Row == 1)
        for (const TLotDef& lot : Lots)
            if (lot.InAspects && lot.Visible) c->AspectObjects.push_back(lot.Id);
}

void TManModel::RebuildAllAspectObjects() {
    const TChangeScope scope(*this);
    for (int r = 1; r <= VisibleChartCount(); ++r) RebuildAspectObjects(r);
}

double TManModel::AspectOrb(int Index, int Column, int CategoryA, int CategoryB, int Variant) const {
    if (Index < 0 || Index >= int(AspectDefs.size()) || Column < 0 || Column > 11 ||
        CategoryA < 0 || CategoryA > 11 || CategoryB < 0 || CategoryB > 11 || Variant < 0 ||
        Variant > 1)
        return 0.0;
    const TOrbTable& t = AspectDefs[Index].Orbs;
    const double oA = t[Column][CategoryA][Variant] / 60.0;
    const double oB = t[Column][CategoryB][Variant] / 60.0;
    // Two bodies share the mean orb; with a cusp or a lot the smaller one counts.
    if (CategoryA < 5 && CategoryB < 5) return (oA + oB) / 2.0;
    return std::min(oA, oB);
}

int TManModel::FindAspect(int Column, const TChartObject& A, const TChartObject& B) const {
    if (A.Longitude < 0 || B.Longitude < 0) return -1;
    double d = std::fabs(A.Longitude - B.Longitude);
    if (d > 180.0) d = 360.0 - d;
    for (int k = 0; k < int(AspectDefs.size()); ++k) {
        const TAspectDef& def = AspectDefs[k];
        if (!def.Visible) continue;
        const double orb = AspectOrb(k, Column, A.Category, B.Category, 0);
        if (std::fabs(d - def.Angle) <= orb) return def.Number;
    }
    return -1;
}

bool TManModel::AspectExists(int FromIndex, int IdA, int RowB, int IdB, int RowA) const {
    for (int k = std::max(FromIndex, 0); k < int(Aspects.size()); ++k) {
        const TRealAspect& a = Aspects[k];
        if ((a.IdA == IdA && a.RowA == RowA && a.IdB == IdB && a.RowB == RowB) ||
            (a.IdA == IdB && a.RowA == RowB && a.IdB == IdA && a.RowB == RowA))
            return true;
    }
    return false;
}

void TManModel::CollectAspects(int Column, int RowA, int RowB) {
    const TChartRec* a = Chart(RowA);
    const TChartRec* b = Chart(RowB);
    if (!a || !b) return;
    NoteAspects();
    const int start = int(Aspects.size());
    // The lists hold ids; look each object up once, not once per pair.
    const auto resolve = [this](int row, const std::vector<int>& ids) {
        std::vector<const TChartObject*> out;
        out.reserve(ids.size());
        for (int id : ids)
            if (const TChartObject* o = ObjectOf(row, id)) out.push_back(o);
        return out;
    };
    const std::vector<const TChartObject*> listA = resolve(RowA, a->AspectObjects);
    const std::vector<const TChartObject*> listB = RowA == RowB ? listA : resolve(RowB, b->AspectObjects);
    for (const TChartObject* oa : listA) {
        for (const TChartObject* ob : listB) {
            if (RowA == RowB && oa == ob) continue;
            const int n = FindAspect(Column, *oa, *ob);
            if (n < 0) continue;
            if (AspectExists(start, oa->Id, RowB, ob->Id, RowA)) continue;
            TRealAspect asp;
            asp.AspectNo = n;
            asp.IdA = oa->Id;
            asp.RowA = RowA;
            asp.IdB = ob->Id;
            asp.RowB = RowB;
            Aspects.push_back(asp);
        }
    }
}

void TManModel::RecomputeAspects() {
    const TChangeScope scope(*this);
    Aspects.clear();
    NoteAspects();
    if (AspectMode & kAspectsChartOne) CollectAspects(0, 1, 1);
    if (AspectMode & kAspectsFurtherCharts)
        for (int r = 2; r <= VisibleChartCount(); ++r)
            if (const TChartRec* c = Chart(r); c && c->AspectsOn) CollectAspects(0, r, r);
    if (AspectMode & kAspectsChartOneWithFurther)
        for (int r = 2; r <= VisibleChartCount(); ++r)
            if (const TChartRec* c = Chart(r); c && c->AspectsOn)
                CollectAspects(AspectColumnOfKind(c->Kind), 1, r);
}

bool TManModel::AspectVisible(int Number) const {
    for (const TAspectDef& d : AspectDefs)
        if (d.Number == Number) return d.Visible;
    return false;
}

void TManModel::SetAspectVisible(int Number, bool Value) {
    for (TAspectDef& d : AspectDefs)
        if (d.Number == Number) d.Visible = Value;
}

void TManModel::SetAspectMode(int Flags) {
    if (Flags == AspectMode) return;
    const TChangeScope scope(*this);
    AspectMode = Flags;
    RecomputeAspects();
}
