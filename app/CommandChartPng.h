// "orvex chart ... --png FILE [--size WxH]": the chart set of the headless command drawn into
// a picture by the same renderer as the window, on Qt's offscreen platform.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "CommandChart.h"

namespace orvex {

struct TPngArgs {
    QString File;
    int Width = 800;
    int Height = 800;
};

// Takes "--png FILE" and "--size WxH" out of the arguments; Out stays empty without --png.
// False with a Russian message for a missing file name or a bad size.
bool TakePngArgs(QStringList& Args, std::optional<TPngArgs>& Out, QString& Error);

// The wheel rectangle for a picture of that size: the largest centred square that leaves room
// around the zodiac band for the house labels and the cusp marks.
TRectI PngWheelRect(int Width, int Height);

// Computes the charts with a chart model of that setup, prints the JSON like the
// command without a picture, and writes the PNG. False with a message in Error.
bool RunChartPng(const TChartArgs& Args, const TPngArgs& Png, const TManSetup& Setup, TMyCity* Db, QString& Error);

// Lines of the command's help about the picture.
QString ChartPngHelp();

}  // namespace orvex
