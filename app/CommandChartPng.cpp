#include "CommandChartPng.h"

#include <cstdio>
#include <memory>

#include <unistd.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPalette>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

#include "Commands.h"
#include "GlyphFont.h"
#include "WheelPicture.h"

namespace orvex {

namespace {

// Limits of --size: enough for a poster, small enough to stay within memory.
constexpr int kMinSide = 100;
constexpr int kMaxSide = 8000;

}  // namespace

bool TakePngArgs(QStringList& Args, std::optional<TPngArgs>& Out, QString& Error) {
    Out.reset();
    TPngArgs png;
    bool havePng = false;
    QStringList rest;
    static const QRegularExpression sizeRe(QStringLiteral("^(\\d{1,5})[xXхХ](\\d{1,5})$"));
    for (int i = 0; i < Args.size(); ++i) {
        const QString& opt = Args[i];
        if (opt != QLatin1String("--png") && opt != QLatin1String("--size")) {
            rest << opt;
            continue;
        }
        if (i + 1 >= Args.size()) {
            Error = QStringLiteral("Не указано значение параметра %1").arg(opt);
            return false;
        }
        const QString value = Args[++i];
        if (opt == QLatin1String("--png")) {
            if (value.isEmpty()) {
                Error = QStringLiteral("Не указано имя файла рисунка (--png)");
                return false;
            }
            png.File = value;
            havePng = true;
            continue;
        }
        const auto m = sizeRe.match(value);
        const int w = m.hasMatch() ? m.captured(1).toInt() : 0;
        const int h = m.hasMatch() ? m.captured(2).toInt() : 0;
        if (w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide) {
            Error = QStringLiteral("Неверный размер рисунка: %1 (нужно ШxВ, от %2 до %3 точек)")
                        .arg(value)
                        .arg(kMinSide)
                        .arg(kMaxSide);
            return false;
        }
        png.Width = w;
        png.Height = h;
    }
    Args = rest;
    if (havePng) Out = png;
    return true;
}

TRectI PngWheelRect(int Width, int Height) { return WheelImageRect(Width, Height); }

bool RunChartPng(const TChartArgs& Args, const TPngArgs& Png, const TManSetup& Setup, TMyCity* Db, QString& Error) {
    // Fonts need a graphical application object, no widgets; without a display the offscreen
    // platform serves.
    std::unique_ptr<QGuiApplication> app;
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Without a session (batch runs, CI) Qt warns about the missing runtime folder on every
        // run; give it a private one so standard error carries only the program's messages.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            const QString dir = QDir::tempPath() + QStringLiteral("/orvex-runtime-") +
                                QString::number(getuid());
            if (QDir().mkpath(dir)) {
                QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
            }
        }
        static int argc = 1;
        static char name[] = "orvex";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        Error = QStringLiteral("Рисунок нельзя построить: нет графической подсистемы");
        return false;
    }
    TManModel model(Setup);
    if (!ApplyChartArgs(Args, model, Db, Error)) return false;
    // The model's charts are laid out for the picture on a copy, as the window would lay out
    // its own: same glyph font, the window's background.
    const QImage image = WheelImage(model, QSize(Png.Width, Png.Height), GlyphFont::Font(model.AstroFontSize),
                                    QGuiApplication::palette().color(QPalette::Button),
                                    PngWheelRect(Png.Width, Png.Height));
    // Quality 60 is zlib level 3: a third less encoding time than the default level, for a file
    // about a third larger (a wheel of 800 x 800 points: 58 KB instead of 44 KB).
    constexpr int kPngQuality = 60;
    // Encoded in memory first: the image library reports a failing file in English on standard
    // error by itself, and a write error here is the program's to report.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QFile file(Png.File);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG", kPngQuality) ||
        !file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        Error = QStringLiteral("Не удалось записать рисунок в файл %1").arg(Png.File);
        return false;
    }
    file.close();
    if (!PrintOut(QJsonDocument(ChartSetJson(model)).toJson(QJsonDocument::Indented))) {
        Error = OutputFailedText();
        return false;
    }
    return true;
}

QString ChartPngHelp() {
    return QStringLiteral(
        "Рисунок:\n"
        "  --png ФАЙЛ          нарисовать круг карт в файл PNG (без окна)\n"
        "  --size ШxВ          размер рисунка в точках, по умолчанию 800x800\n");
}

}  // namespace orvex
