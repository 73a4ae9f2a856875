// The wheel drawn from a copy of the chart set into any target (an image, a printed page, a
// vector file) at that target's own size. The copy is laid out for the target alone, so the
// layout fields of the model's records, which the screen hit-tests, stay as they are.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>

#include "Superman.h"
#include "WheelGeometry.h"

// Lays out every visible chart of Set for a wheel in Rect (Set.WheelRect becomes Rect) and
// sets the aspects' line ends, measuring text with Font on Device. Returns the geometry.
TWheelGeometry LayoutWheelCopy(TChartSet& Set, const TRectI& Rect, const QFont& Font, const QPaintDevice* Device);

// Lays out the copy Set for Rect and draws it with p. Coordinates are p's logical units;
// AspectWidth is the pen width of the aspect lines in those units.
void DrawWheelCopy(TChartSet Set, QPainter& p, const TRectI& Rect, const QFont& Font, double AspectWidth);

// The wheel of Set alone in an image of the given size on a Background fill, laid out in Rect
// (WheelImageRect of the size when Rect is empty); aspect lines WMon wide as on screen.
QImage WheelImage(const TChartSet& Set, QSize Size, const QFont& Font, QColor Background, TRectI Rect = {});

// Every character the wheel of Set may draw, glyph codes translated: the digits, the sign and
// star glyphs, and the labels of every chart's bodies, points and cusps and of the lots, with
// their motion marks.
QString WheelCharacters(const TChartSet& Set);

// The wheel rectangle for a picture of that size: the largest centred square that leaves room
// around the zodiac band for the house labels and the cusp marks.
TRectI WheelImageRect(int Width, int Height);
