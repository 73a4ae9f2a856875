// "orvex chart ... --png FILE [--size WxH] --svg FILE --pdf FILE [--paper A4|Letter]
// [--landscape]": the chart set of the headless command drawn into files by the same renderer
// as the window, without a window (Qt's offscreen platform serves the fonts).
#pragma once

#include <QString>

#include "CommandChart.h"
#include "CommandPictureArgs.h"

namespace orvex {

// Computes the charts with a chart model of that setup, prints the JSON like the command without a
// picture, and writes every file asked for. False with a message in Error; a file that could
// not be written is left as it was.
bool RunChartPictures(const TChartArgs& Args, const TPictureArgs& Pictures, const TManSetup& Setup, TMyCity* Db,
                      QString& Error);

}  // namespace orvex
