#include "WheelHitTest.h"

#include <cmath>
#include <cstdlib>

#include "ShortText.h"

namespace {

// Left and top edges belong to a rectangle, right and bottom do not.
bool Contains(const TRectI& r, int x, int y) { return r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom; }

bool IsChartRing(const TManModel& m, int ring) { return ring >= 1 && ring <= m.VisibleChartCount(); }

QString Cut(const QString& text) { return orvex::LeftCodePoints(text, kHintLength); }

// The label's rectangle widened to the right by its width, where a motion mark may stand.
TRectI LabelArea(const TRectI& r) {
    TRectI a = r;
    a.Right += r.Right - r.Left;
    return a;
}

}  // namespace

int RingAt(const TWheelGeometry& g, int x, int y) {
    const double dx = std::abs(double(x) - g.CenterX);
    const double dy = std::abs(double(y) - g.CenterY);
    const double d = std::trunc(std::sqrt(dx * dx + dy * dy));
    if (d >= g.OuterRadius) return -1;
    for (int k = 0; k <= g.ChartCount; ++k)
        if (d < g.RingRadius[k]) return k;
    return g.ChartCount + 1;
}

const TChartObject* ObjectAt(const TManModel& m, int ring, int x, int y) {
    if (ring == -1) {
        // House labels stand outside the wheel for chart 1 only, and only while it has houses.
        const TChartRec* c = m.Chart(1);
        if (!c || c->HousesMode != 2) return nullptr;
        for (const TChartObject& cusp : c->Cusps)
            if (Contains(cusp.LabelRect, x, y)) return &cusp;
        return nullptr;
    }
    if (!IsChartRing(m, ring)) return nullptr;
    const TChartRec* c = m.Chart(ring);
    if (!c) return nullptr;
    for (int id = ObjectIds::FirstBody; id <= ObjectIds::LastPoint; ++id) {
        const TChartObject& o = *c->Object(id);
        if (o.Visible && o.Longitude >= 0 && Contains(o.LabelRect, x, y)) return &o;
    }
    if (ring == 1)
        for (const auto& lot : m.Lots)
            if (lot.Visible && lot.Longitude >= 0 && Contains(lot.LabelRect, x, y)) return &lot;
    return nullptr;
}

TChartObject* ObjectAt(TManModel& m, int ring, int x, int y) {
    return const_cast<TChartObject*>(ObjectAt(static_cast<const TManModel&>(m), ring, x, y));
}

std::vector<const TStarRec*> StarsAt(const TManModel& m, int ring, int x, int y) {
    std::vector<const TStarRec*> out;
    if (!m.ShowStars || !IsChartRing(m, ring)) return out;
    if (const TChartRec* c = m.Chart(ring))
        for (const TStarRec& s : c->Stars)
            if (Contains(s.LabelRect, x, y)) out.push_back(&s);
    return out;
}

QString HintAt(const TManModel& m, const TWheelGeometry& g, int x, int y) {
    const int ring = RingAt(g, x, y);
    if (const TChartObject* o = ObjectAt(m, ring, x, y)) return Cut(m.ObjectPositionText(*o));
    QString text;
    for (const TStarRec* s : StarsAt(m, ring, x, y)) {
        if (text.size() > 2) text += QStringLiteral(", ");
        text += s->Name + QLatin1Char(' ') + WithinSignText(s->Longitude);
    }
    text = Cut(text);
    if (text.size() < 2 && IsChartRing(m, ring)) text = Cut(m.ChartCaption(ring));
    return text;
}

int ChartMenuRingAt(const TManModel& m, const TWheelGeometry& g, int x, int y) {
    const int ring = RingAt(g, x, y);
    if (!IsChartRing(m, ring) || ObjectAt(m, ring, x, y) || !StarsAt(m, ring, x, y).empty()) return 0;
    return ring;
}

// ---- dragging a label ----

TChartObject* TLabelDrag::Label(TManModel& m) const {
    if (Id_ >= ObjectIds::FirstLot && Id_ <= ObjectIds::LastLot) return m.Lot(Id_);
    TChartRec* c = m.Chart(Row_);
    return c ? c->Object(Id_) : nullptr;
}

bool TLabelDrag::Press(TManModel& m, const TWheelGeometry& g, int x, int y) {
    Release();
    const int ring = RingAt(g, x, y);
    const TChartObject* o = ObjectAt(m, ring, x, y);
    if (!o) return false;
    Dragging_ = true;
    Ring_ = ring;
    Row_ = ring == -1 ? 1 : ring;  // house labels outside the wheel are chart 1's
    Id_ = o->Id;
    PressX_ = x;
    PressY_ = y;
    OffsetX_ = x - o->LabelRect.Left;
    OffsetY_ = y - o->LabelRect.Top;
    return true;
}

TLabelDrag::TMove TLabelDrag::Move(TManModel& m, const TWheelGeometry& g, int x, int y, int threshold) {
    if (!Dragging_) return TMove::None;
    TChartObject* o = Label(m);
    if (!o) {
        Release();
        return TMove::None;
    }
    if (!Started_) {
        if (std::abs(x - PressX_) + std::abs(y - PressY_) < threshold) return TMove::Pending;
        Started_ = true;
    }
    if (RingAt(g, x, y) != Ring_) return TMove::Refused;
    TRectI& r = o->LabelRect;
    Before = LabelArea(r);
    const int w = r.Right - r.Left, h = r.Bottom - r.Top;
    r.Left = x - OffsetX_;
    r.Top = y - OffsetY_;
    r.Right = r.Left + w;
    r.Bottom = r.Top + h;
    After = LabelArea(r);
    return TMove::Moved;
}

void TLabelDrag::Release() {
    Dragging_ = false;
    Started_ = false;
}
