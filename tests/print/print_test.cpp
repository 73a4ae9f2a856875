// The chart page and the files of the wheel, read back as a user's tools read them: the PDF by
// the poppler tools (text, fonts, pages, pixels), the SVG as XML.
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QXmlStreamReader>

#include <cmath>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "ChartExport.h"
#include "ChartPage.h"
#include "Colors.h"
#include "GlyphFont.h"
#include "WheelGeometry.h"
#include "print_fixture.h"

namespace {

using namespace orvex;

// Text of the PDF as pdftotext reads it, lines joined.
QString PdfText(const QString& pdf) {
    return QString::fromUtf8(TPrintFixture::Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
}

QString PdfInfo(const QString& pdf) { return QString::fromUtf8(TPrintFixture::Run(QStringLiteral("pdfinfo"), {pdf})); }

using PdfPage = TPrintFixture;

TEST_F(PdfPage, HoldsTheEventDataAndEveryPositionOnOnePageWithTheBandColour) {
    const QString pdf = File("natal.pdf");
    QString error;
    ASSERT_TRUE(WriteChartPdf(*Model, pdf, {}, error)) << error.toStdString();
    EXPECT_TRUE(PdfInfo(pdf).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));

    const QString text = PdfText(pdf);
    for (const QString& s : {QStringLiteral("Анна Петрова"), QStringLiteral("14.06.1985"), QStringLiteral("09:30:00"),
                             QStringLiteral("Москва"), QStringLiteral("55°45' с.ш."), QStringLiteral("37°37' в.д."),
                             QStringLiteral("новый стиль"), QStringLiteral("+04:00"), HouseSystemName(2)})
        EXPECT_TRUE(text.contains(s)) << s.toStdString();
    int bodies = 0;
    for (const TPositionRow& r : PositionRows(*Model, 1)) {
        if (r.Heading) continue;
        EXPECT_TRUE(text.contains(r.Position)) << r.Name.toStdString() << " " << r.Position.toStdString();
        ++bodies;
    }
    EXPECT_GE(bodies, 10 + 12);  // at least the ten planets and the twelve cusps

    // Every font, the glyph fonts too, is embedded.
    const QStringList fonts = QString::fromUtf8(Run(QStringLiteral("pdffonts"), {pdf})).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& f : fonts) EXPECT_TRUE(f.contains(QLatin1String(" yes "))) << f.toStdString();

    // Rendered at 72 pixels per inch, the zodiac band has the band colour mid-way in every sign.
    Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                     QStringLiteral("-singlefile"), pdf, File("natal")});
    const QImage img(File("natal.png"));
    ASSERT_FALSE(img.isNull());
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    const double scale = 1200.0 / ScreenDpi();
    const QRect paint = layout.paintRectPixels(1200);
    const TChartPage page(*Model, QSizeF(paint.width() / scale, paint.height() / scale));
    const TRectI& w = page.WheelRect();
    const TWheelGeometry g = ComputeRadii(w.Right - w.Left, w.Bottom - w.Top, Model->ChartCount);
    const double toPx = 72.0 / ScreenDpi(), margin = 15 / 25.4 * 72;
    const QColor band = ToQColor(std::uint32_t(Model->Colors.ColorKantik));
    for (int sign = 0; sign < 12; ++sign) {
        const double a = ScreenAngle(sign * 30 + 5, Model->Rotation, Model->ViewFlags) * kDegToRad;
        const double r = (g.OuterRadius + g.RingRadius[g.ChartCount]) / 2.0;
        const QPoint p(int(margin + (w.Left + g.CenterX + r * std::cos(a)) * toPx),
                       int(margin + (w.Top + g.CenterY + r * std::sin(a)) * toPx));
        const QColor c = img.pixelColor(p);
        EXPECT_LE(std::abs(c.red() - band.red()) + std::abs(c.green() - band.green()) + std::abs(c.blue() - band.blue()), 24)
            << "sign " << sign << " at " << p.x() << ", " << p.y() << ": " << c.name().toStdString();
    }
}

TEST_F(PdfPage, PrintedThroughAPrinterOnLetterLandscapeWithSevenCharts) {
    AddSixCharts();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(File("seven.pdf"));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Landscape);
    ASSERT_TRUE(PrintChartPage(printer, *Model));
    const QString info = PdfInfo(File("seven.pdf"));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    EXPECT_TRUE(info.contains(QStringLiteral("792 x 612 pts"))) << info.toStdString();
    const QString text = PdfText(File("seven.pdf"));
    for (int k = 1; k <= 7; ++k) {
        EXPECT_TRUE(text.contains(Model->ChartDateText(k))) << "chart " << k;
        EXPECT_TRUE(text.contains(ChartEventDetails(*Model, k).left(25))) << "chart " << k;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Минск")));
}

TEST(PageAspectWidth, ProportionalFollowsTheScreenFixedIsPrinterPixels) {
    struct Row {
        TLineWidths widths;
        double dpi, expected;
    };
    const Row rows[] = {
        {{2, 5, false}, 1200, 2},        // the screen's width, widened by the page's scale
        {{2, 5, true}, 1200, 5 * 0.08},  // five printer pixels of 1/1200 inch in 1/96 inch units
        {{2, 5, true}, 96, 5},
    };
    for (const Row& r : rows) EXPECT_DOUBLE_EQ(PageAspectWidth(r.widths, r.dpi, 96), r.expected);
}

using SvgWheel = TPrintFixture;

TEST_F(SvgWheel, GlyphsAreTextAndAspectLinesHaveTheirWidthsAndColours) {
    Model->SetLineWidths({3, 1, false});
    ASSERT_FALSE(Model->Aspects.empty());
    QString error;
    ASSERT_TRUE(WriteWheelSvg(*Model, File("wheel.svg"), QSize(800, 800), error)) << error.toStdString();
    QFile f(File("wheel.svg"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    std::set<QString> texts;
    std::set<std::pair<QString, QString>> strokes;  // (colour, width) of groups that draw lines
    std::vector<std::pair<QString, QString>> groups;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("g"))
            groups.emplace_back(xml.attributes().value("stroke").toString(), xml.attributes().value("stroke-width").toString());
        if (xml.isEndElement() && xml.name() == QLatin1String("g")) groups.pop_back();
        if (xml.isStartElement() && xml.name() == QLatin1String("polyline") && !groups.empty()) strokes.insert(groups.back());
        if (xml.isStartElement() && xml.name() == QLatin1String("text")) texts.insert(xml.readElementText().trimmed());
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    for (int i = 0; i < 12; ++i) {
        const QString glyph = GlyphFont::ToUnicode(GlyphFont::CodeText(GlyphFont::SignCode(i)));
        EXPECT_TRUE(texts.count(glyph)) << "sign " << i;
    }
    for (const TChartObject& o : Model->Chart(1)->Objects)
        if (o.Visible && o.Longitude >= 0) EXPECT_TRUE(texts.count(GlyphFont::ToUnicode(o.Symbol))) << "object " << o.Id;
    for (const TRealAspect& a : Model->Aspects) {
        const QColor c = ToQColor(std::uint32_t(Model->AspectDefs.at(a.AspectNo).Color));
        EXPECT_TRUE(strokes.count({c.name(), QStringLiteral("3")})) << "aspect " << a.AspectNo << " " << c.name().toStdString();
    }
}

}  // namespace
