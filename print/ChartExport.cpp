/*
 * Writes the chart to PNG, SVG or PDF files. Each writer passes a drawing lambda to
 * WriteWholeFile, which supplies the output device and fills Error. Both wheel writers draw with
 * the glyph font at the model's astro font size. The PDF writer sets up the page and leaves the
 * content to PrintChartPage.
 */
#include "ChartExport.h"

#include <QImage>
#include <utility>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "ChartPage.h"
#include "GlyphFont.h"
#include "PngEncoder.h"
#include "WheelPicture.h"
#include "WholeFile.h"

namespace orvex {

namespace {

// Margins of a PDF page made without a print dialog.
constexpr double kPdfMarginMm = 15.0;

QFont WheelFont(const TManModel& m) { return GlyphFont::Font(m.AstroFontSize); }

}  // namespace

bool WriteWheelPng(const TManModel& Model, const QString& Path, QSize Size, QColor Background, QString& Error) {
    // The image is rendered before the file is opened and is then moved into the encoder.
    QImage image = WheelImage(Model, Size, WheelFont(Model), Background);
    return WriteWholeFile(Path, [&](QIODevice& out) { return WritePng(std::move(image), out); }, Error);
}

bool WriteWheelSvg(const TManModel& Model, const QString& Path, QSize Size, QString& Error) {
    return WriteWholeFile(Path, [&](QIODevice& out) {
        QSvgGenerator svg;
        svg.setOutputDevice(&out);
        svg.setSize(Size);
        // A view box equal to the size makes one SVG unit one pixel of the given size.
        svg.setViewBox(QRect(QPoint(0, 0), Size));
        // Screen resolution: fonts in points come out the size the picture and the window show.
        svg.setResolution(int(ScreenDpi()));
        svg.setTitle(Model.ChartCaption(1));
        QPainter p;
        // If the painter cannot start, nothing is drawn and the write reports failure.
        if (!p.begin(&svg)) return false;
        // WheelImageRect places the wheel within the picture's width and height.
        DrawWheelCopy(Model, p, WheelImageRect(Size.width(), Size.height()), WheelFont(Model), Model.LineWidths.WMon);
        // The result of end() is returned, so a failed finish is also reported.
        return p.end();
    }, Error);
}

bool WriteChartPdf(const TManModel& Model, const QString& Path, const TPdfOptions& Options, QString& Error) {
    return WriteWholeFile(Path, [&](QIODevice& out) {
        QPdfWriter pdf(&out);
        pdf.setCreator(QStringLiteral("Orvex"));
        pdf.setTitle(Model.ChartCaption(1));
        // Letter paper only when it is asked for, otherwise A4; each side gets a 15 mm margin.
        pdf.setPageLayout(QPageLayout(QPageSize(Options.Paper == TPaper::Letter ? QPageSize::Letter : QPageSize::A4),
                                      Options.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                                      QPageLayout::Millimeter));
        // The page's success becomes the write's result.
        return PrintChartPage(pdf, Model);
    }, Error);
}

}  // namespace orvex
