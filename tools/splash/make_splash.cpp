// Draws the splash picture "astrologer.JPG": a wheel of the shipped settings, drawn by the
// program's own renderer, with room at the top for the name the splash window writes over it and
// the program's purpose at the bottom.
//   orvex_make_splash OUTPUT.JPG DATA_DIR
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

#include "IniFile.h"
#include "SupermanWidget.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: orvex_make_splash OUTPUT.JPG DATA_DIR\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString data = QString::fromLocal8Bit(argv[2]);
    QTemporaryDir config;
    for (const char* name : {"vaz50.ini", "aspects5.ini"})
        QFile::copy(QDir(data).filePath(QStringLiteral("defaults/") + QLatin1String(name)),
                    QDir(config.path()).filePath(QLatin1String(name)));
    {
        // Without the stars the small wheel stays readable.
        orvex::IniFile ini(QDir(config.path()).filePath(QStringLiteral("vaz50.ini")));
        ini.WriteBool(QStringLiteral("Main"), QStringLiteral("SV"), false);
    }

    constexpr int W = 357, H = 373, Top = 54, Side = 290;
    TManSetup setup;
    setup.ConfigDir = config.path();
    setup.DataDir = data;
    setup.ScreenWidth = W;
    setup.Now = QDateTime(QDate(2026, 3, 20), QTime(12, 0, 0), Qt::UTC);  // a fixed moment: the same picture every time
    TMan wheel(nullptr, setup);
    wheel.resize(W, H);
    wheel.WheelRect = TRectI{(W - Side) / 2, Top, (W + Side) / 2, Top + Side};
    wheel.SetAstroFontSize(8);
    wheel.NeedsRedraw = true;
    wheel.RenderIfNeeded();

    QImage picture = wheel.Bitmap().copy();
    QPainter p(&picture);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(15);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(QColor(0x1d, 0x2f, 0x5c));
    p.drawText(QRect(0, Top + Side + 2, W, H - Top - Side - 2), Qt::AlignCenter,
               QStringLiteral("Астрологическая программа"));
    p.end();
    return picture.save(QString::fromLocal8Bit(argv[1]), "JPEG", 92) ? 0 : 1;
}
