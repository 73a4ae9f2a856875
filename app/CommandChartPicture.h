// "orvex chart ... --png FILE [--size WxH] --svg FILE --pdf FILE [--paper A4|Letter]
// [--landscape]": the chart set of the headless command drawn into files by the same renderer
// as the window, without a window (Qt's offscreen platform serves the fonts).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "ChartExport.h"
#include "CommandChart.h"

namespace orvex {

struct TPictureArgs {
    QString Png, Svg, Pdf;  // empty: not asked for
    int Width = 800;        // size of the PNG and SVG pictures
    int Height = 800;
    TPdfOptions PdfPage;    // paper and orientation of the PDF
};

// Takes the picture options out of the arguments; Out stays empty when no file is asked for.
// False with a Russian message for a missing file name, a bad size or paper, or a paper option
// without --pdf.
bool TakePictureArgs(QStringList& Args, std::optional<TPictureArgs>& Out, QString& Error);

// Computes the charts with a chart model of that setup, prints the JSON like the command without a
// picture, and writes every file asked for. False with a message in Error; a file that could
// not be written is left as it was.
bool RunChartPictures(const TChartArgs& Args, const TPictureArgs& Pictures, const TManSetup& Setup, TMyCity* Db,
                      QString& Error);

// Lines of the command's help about the pictures.
QString ChartPictureHelp();

}  // namespace orvex
