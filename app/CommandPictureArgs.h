// The picture options of "orvex chart": --png FILE [--size WxH], --svg FILE, --pdf FILE
// [--paper A4|Letter] [--landscape], read as plain values. Reading them needs no painting code,
// so that a command line with a wrong option fails before the window libraries are loaded.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "PaperOptions.h"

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

// Lines of the command's help about the pictures.
QString ChartPictureHelp();

}  // namespace orvex
