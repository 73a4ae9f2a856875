// What lies under a point of the wheel: the ring, the label of an object, cusp or lot, the star
// marks; the hint shown there, whether the chart popup menu opens there, and moving a label by
// dragging it. Plain code over the layout fields of the model's records: points are relative to
// the wheel rectangle's top-left corner, answers are ring numbers and records. The widget only
// turns its mouse events into these calls.
#pragma once

#include <QString>
#include <vector>

#include "Superman.h"
#include "WheelGeometry.h"

// Ring under the point: 0 the aspect disc, 1 .. ChartCount the chart rings from the inside out
// (the lunar-station ring, when present, is the last of them), ChartCount + 1 the zodiac band,
// -1 anything from the band's outer edge on.
int RingAt(const TWheelGeometry& Geometry, int x, int y);

// The object, cusp or lot whose label is drawn at the point, or nullptr. Outside the wheel
// (ring -1) chart 1's house labels; in a chart ring its shown bodies and points, and in ring 1
// also the shown lots. Labels that are not drawn (hidden objects, positions not available, house
// labels of a chart without houses) are never hit.
TChartObject* ObjectAt(TManModel& Model, int Ring, int x, int y);
const TChartObject* ObjectAt(const TManModel& Model, int Ring, int x, int y);

// The star marks of chart Ring under the point, in the chart's order; none when stars are not
// shown or Ring is not a chart ring.
std::vector<const TStarRec*> StarsAt(const TManModel& Model, int Ring, int x, int y);

// Hints are cut to this many characters.
inline constexpr int kHintLength = 80;

// The hint at the point: an object's position in its sign and name; else the names and positions
// of the star marks there, joined by ", "; else, in a chart ring, the chart's caption. Empty
// where nothing is to be said (the aspect disc, the zodiac band, the lunar-station ring).
QString HintAt(const TManModel& Model, const TWheelGeometry& Geometry, int x, int y);

// The chart whose popup menu a right click at the point opens (1 .. VisibleChartCount), or 0:
// no menu on a label or a star mark, nor outside the chart rings.
int ChartMenuRingAt(const TManModel& Model, const TWheelGeometry& Geometry, int x, int y);

// A label moved with the left button held. The label is found again by its chart and id at each
// step, so a chart set changed meanwhile ends the drag instead of moving a freed record.
class TLabelDrag {
public:
    enum class TMove {
        None,     // no drag under way, or its label is gone
        Pending,  // the pointer has not yet moved the drag threshold away from the press
        Refused,  // the pointer is in another ring: nothing moved
        Moved,    // the label follows the pointer
    };

    // Left button down: picks the label under the point. False where there is none.
    bool Press(TManModel& Model, const TWheelGeometry& Geometry, int x, int y);
    // Pointer moved with the button held. Threshold is the platform's drag distance (Manhattan
    // length from the press) before the label starts to move. After Moved, Before and After hold
    // the label's old and new areas, widened to the right by its width to cover a motion mark.
    TMove Move(TManModel& Model, const TWheelGeometry& Geometry, int x, int y, int Threshold);
    // Left button up.
    void Release();

    bool Dragging() const { return Dragging_; }
    int Ring() const { return Ring_; }
    int Row() const { return Row_; }
    int Id() const { return Id_; }
    TRectI Before, After;

private:
    TChartObject* Label(TManModel& Model) const;

    bool Dragging_ = false;
    bool Started_ = false;
    int Ring_ = 0, Row_ = 0, Id_ = 0;
    int PressX_ = 0, PressY_ = 0;
    int OffsetX_ = 0, OffsetY_ = 0;
};
