// The PNG files of the pictures read back by Qt's own PNG reader (libpng): the same pixels and
// resolution as the image written, and files no larger than Qt's encoder makes of the same
// wheels.
#include <QBuffer>
#include <QImage>

#include <cstdint>

#include <gtest/gtest.h>

#include "GlyphFont.h"
#include "PngEncoder.h"
#include "WheelPicture.h"
#include "print_fixture.h"

namespace {

using namespace orvex;

QByteArray Encode(const QImage& image) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WritePng(image, buffer));
    return buffer.data();
}

QImage Decode(const QByteArray& png) { return QImage::fromData(png, "PNG"); }

using PngWheel = TPrintFixture;

TEST_F(PngWheel, DecodesToTheRenderedPixelsAndStaysWithinTheSizeOfQtsEncoder) {
    for (int charts : {1, 7}) {
        if (charts == 7) AddSixCharts();
        const QImage image = WheelImage(*Model, QSize(800, 800), GlyphFont::Font(Model->AstroFontSize), Qt::lightGray);
        ASSERT_EQ(image.format(), QImage::Format_RGB32);
        const QByteArray png = Encode(image);
        const QImage back = Decode(png);
        ASSERT_FALSE(back.isNull()) << charts << " charts";
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image) << charts << " charts";
        EXPECT_EQ(back.dotsPerMeterX(), image.dotsPerMeterX());

        // Qt's encoder at the compression the program used before, for the same pixels.
        QBuffer qt;
        qt.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&qt, "PNG", 60));
        EXPECT_LE(double(png.size()), 1.5 * double(qt.data().size())) << charts << " charts";
    }
}

TEST(PngEncoder, KeepsEveryPixelOfOddSizesAlphaAndNoise) {
    EnsureGuiApp();
    std::uint32_t seed = 12345;
    const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    struct Row {
        const char* what;
        QImage image;
    };
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(QColor(1, 2, 3));
    QImage alpha(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < alpha.height(); ++y)
        for (int x = 0; x < alpha.width(); ++x) alpha.setPixel(x, y, qRgba(40 * x, 80 * y, 7, (x * 60 + y * 20) & 0xFF));
    // Noise does not compress: its data spans several IDAT chunks.
    QImage noise(300, 301, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, next() | 0xFF000000u);
    noise.setDotsPerMeterX(3780);
    noise.setDotsPerMeterY(5000);
    QImage grey(7, 2, QImage::Format_Grayscale8);
    grey.fill(200);
    // One colour: the data is runs through every band of codes.
    QImage flat(1500, 1100, QImage::Format_RGB32);
    flat.fill(QColor(250, 240, 230));
    // Noise over a flat half, with alpha: stored blocks, then coded ones.
    QImage halves(300, 400, QImage::Format_ARGB32);
    halves.fill(qRgba(10, 20, 30, 128));
    for (int y = 0; y < halves.height() / 2; ++y)
        for (int x = 0; x < halves.width(); ++x) halves.setPixel(x, y, next());
    const Row rows[] = {{"1 x 1", one}, {"alpha", alpha},   {"noise", noise},
                        {"grey", grey}, {"one colour", flat}, {"alpha noise over flat", halves}};
    for (const Row& r : rows) {
        const QByteArray png = Encode(r.image);
        const QImage back = Decode(png);
        ASSERT_FALSE(back.isNull()) << r.what;
        const QImage::Format f = r.image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
        EXPECT_EQ(back.convertToFormat(f), r.image.convertToFormat(f)) << r.what;
        EXPECT_EQ(back.hasAlphaChannel(), r.image.hasAlphaChannel()) << r.what;
        EXPECT_EQ(back.dotsPerMeterX(), r.image.dotsPerMeterX()) << r.what;
        EXPECT_EQ(back.dotsPerMeterY(), r.image.dotsPerMeterY()) << r.what;
    }
    EXPECT_GT(Encode(noise).count("IDAT"), 1);
}

TEST(PngEncoder, FailsForANullImageAndADeviceThatRefusesData) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(WritePng(QImage(), buffer));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(WritePng(image, readOnly));
}

}  // namespace
