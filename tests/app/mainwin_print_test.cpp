// Printing and export from the main window, driven as a user does: the "Ввод" items and their
// shortcut, the print preview, and "Сохранить рисунок…" through the file dialog into PNG, SVG
// and PDF files of a temporary folder.
#include <QAction>
#include <QFileDialog>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QSpinBox>
#include <QTest>

#include "mainwin_fixture.h"

namespace {

// Chooses a file name in the file dialog and confirms it.
std::function<void(QWidget*)> ChooseFile(const QString& path) {
    return [path](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dlg, nullptr) << w->metaObject()->className();
        dlg->selectFile(path);
        QMetaObject::invokeMethod(dlg, "accept");
    };
}

}  // namespace

TEST_F(MainWindowTest, PrintItemsInTheInputMenu) {
    Start();
    EXPECT_EQ(Form->MenuAction(QStringLiteral("mnPrint"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    // The preview opens on the chart page; closing it prints nothing.
    bool previewed = false;
    Modal.Then([&](QWidget* w) {
        previewed = qobject_cast<QPrintPreviewDialog*>(w) != nullptr;
        w->close();
    });
    Trigger(QStringLiteral("mnPrintPreview"));
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(Form->MenuAction(QStringLiteral("mnPrint"))->isEnabled());
}

TEST_F(MainWindowTest, SavePictureWritesEachKindOfFile) {
    Start();
    const QString dir = Dir.path();
    // PNG: the size asked, the window's by default; here 500 x 400.
    Modal.Then(ChooseFile(dir + QStringLiteral("/wheel.png")));
    Modal.Then([&](QWidget* w) {
        const auto boxes = w->findChildren<QSpinBox*>();
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_EQ(boxes[0]->value(), Form->Man->width());
        boxes[0]->setValue(500);
        boxes[1]->setValue(400);
        QTest::keyClick(w, Qt::Key_Return);
    });
    Trigger(QStringLiteral("mnSavePicture"));
    EXPECT_EQ(QImage(dir + QStringLiteral("/wheel.png")).size(), QSize(500, 400));

    // SVG and PDF by the file's ending.
    for (const char* name : {"/wheel.svg", "/page.pdf"}) {
        Modal.Then(ChooseFile(dir + QString::fromLatin1(name)));
        Trigger(QStringLiteral("mnSavePicture"));
        QFile f(dir + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(f.read(5), QByteArray(name).endsWith("svg") ? QByteArray("<?xml") : QByteArray("%PDF-")) << name;
    }
    EXPECT_TRUE(Modal.Done());
}
