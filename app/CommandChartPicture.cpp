#include "CommandChartPicture.h"

#include <memory>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>

#include "ChartExport.h"
#include "GlyphFont.h"
#include "PictureFonts.h"
#include "WheelPicture.h"

namespace orvex {

namespace {

// Fonts need a graphical application object, no widgets; without a display the offscreen
// platform serves. Null when one exists already.
std::unique_ptr<QGuiApplication> EnsureGuiApplication() {
    if (QCoreApplication::instance()) return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a session (batch runs, CI) Qt warns about the missing runtime folder on every
    // run; give it a private one so standard error carries only the program's messages.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString dir = QDir::tempPath() + QStringLiteral("/orvex-runtime-") + QString::number(getuid());
        if (QDir().mkpath(dir)) {
            QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
        }
    }
    static int argc = 1;
    static char name[] = "orvex";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

bool DrawChartPictures(const TManModel& Model, const TPictureArgs& Pictures, QString& Error) {
    const std::unique_ptr<QGuiApplication> app = EnsureGuiApplication();
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        Error = QStringLiteral("Рисунок нельзя построить: нет графической подсистемы");
        return false;
    }
    // A process that draws the wheel alone needs only the glyph font; fontconfig and Qt then
    // read a dozen fonts instead of every installed one. The PDF page's texts take the
    // system's default font, so a PDF keeps the full list, as does a process that has drawn
    // before this point.
    if (app && Pictures.Pdf.isEmpty()) UseFontConfig(NarrowedFontConfig(GlyphFont::Families(), WheelCharacters(Model)));
    const QSize size(Pictures.Width, Pictures.Height);
    // The picture has the window's background around the wheel.
    if (!Pictures.Png.isEmpty() &&
        !WriteWheelPng(Model, Pictures.Png, size, QGuiApplication::palette().color(QPalette::Button), Error))
        return false;
    if (!Pictures.Svg.isEmpty() && !WriteWheelSvg(Model, Pictures.Svg, size, Error)) return false;
    if (!Pictures.Pdf.isEmpty() && !WriteChartPdf(Model, Pictures.Pdf, Pictures.PdfPage, Error)) return false;
    return true;
}

}  // namespace orvex
