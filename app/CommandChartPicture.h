// "orvex chart ... --png FILE [--size WxH] --svg FILE --pdf FILE [--paper A4|Letter]
// [--landscape]": the chart set of the headless command drawn into files by the same renderer
// as the window, without a window (Qt's offscreen platform serves the fonts).
#pragma once

#include <QString>

#include "CommandChart.h"
#include "CommandPictureArgs.h"

namespace orvex {

// Draws the computed charts into every file asked for (the JSON is the command's). False with a
// message in Error; a file that could not be written is left as it was.
bool DrawChartPictures(const TManModel& Model, const TPictureArgs& Pictures, QString& Error);

}  // namespace orvex
