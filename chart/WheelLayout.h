// Screen layout of one chart of the wheel: where each glyph, dot, star mark, house label and
// cusp line goes. Written into the layout fields of the chart's records, which drawing and
// hit-testing then read.
#pragma once

#include <QFontMetrics>

#include "Superman.h"
#include "WheelGeometry.h"

// Lays out chart Row (1 .. geometry's ChartCount) measuring text with the given metrics of the
// glyph font. D is the ratio of the target's horizontal resolution to the screen's (1 on
// screen); it scales the dots.
void LayoutWheelChart(TChartSet& Set, int Row, const TWheelGeometry& Geometry,
                      const QFontMetrics& Metrics, double D = 1.0);

// Screen end points of an aspect line: each object's longitude just inside the aspect disc.
void ComputeAspectLineEnds(const TChartSet& Set, const TWheelGeometry& Geometry, TRealAspect& Aspect);
