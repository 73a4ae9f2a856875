// The chart set written to files: the wheel alone as a PNG picture or an SVG drawing, and the
// chart page as a PDF document, each through the wheel's one renderer and each written whole
// or not at all (a temporary file renamed at the end). Errors come back as Russian texts.
#pragma once

#include <QColor>
#include <QSize>
#include <QString>

#include "PaperOptions.h"

class TManModel;

namespace orvex {

// The wheel alone in a picture of that size on the given background, as the window draws it.
bool WriteWheelPng(const TManModel& Model, const QString& Path, QSize Size, QColor Background, QString& Error);
// The wheel alone as an SVG drawing of that size in screen pixels; glyphs and texts stay text.
bool WriteWheelSvg(const TManModel& Model, const QString& Path, QSize Size, QString& Error);
// The chart page as a one-page PDF document, as printing makes it; glyphs and texts stay text
// with their fonts embedded.
bool WriteChartPdf(const TManModel& Model, const QString& Path, const TPdfOptions& Options, QString& Error);

}  // namespace orvex
