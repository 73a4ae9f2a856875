// Where the information windows stand: placement and font size per screen width and window kind
// in "CtrlF4.ini", their fallbacks, and the window's own round trip through a real file.
#include <QAction>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "IniFile.h"
#include "Placement.h"
#include "infowin_fixture.h"
#include "Hronokrator.h"
#include "Win_Info.h"
#include "winKoordOtherPl.h"
#include <QLabel>
#include <cmath>

namespace {

using InfoPlacement::TPlacement;

std::string Text(const TPlacement& p) {
    return "F" + std::to_string(p.FontSize) + " " + std::to_string(p.Left) + "," + std::to_string(p.Top) + " " +
           std::to_string(p.Width) + "x" + std::to_string(p.Height);
}

TEST_F(InfoWinModelTest, PlacementFallbacks) {
    struct Row {
        const char* name;
        QByteArray file;
        int width, number;
        TPlacement expected;
    };
    const Row rows[] = {
        {"empty file: 30,30 100x100, font 8", "", 1280, 1, {8, 30, 30, 100, 100}},
        {"stored for this width", "[Form1280]\nF1=11\nLeft1=5\nTop1=6\nWidth1=300\nHeight1=400\n", 1280, 1,
         {11, 5, 6, 300, 400}},
        {"another kind at the same width has its own keys", "[Form1280]\nF1=11\nLeft1=5\n", 1280, 4,
         {8, 30, 30, 100, 100}},
        {"a width never seen: defaults", "[Form1280]\nF1=11\nLeft1=5\nTop1=6\nWidth1=300\nHeight1=400\n", 1366, 1,
         {8, 30, 30, 100, 100}},
        {"font size from the width-less section", "[Form]\nF50=12\n[Form1366]\nLeft50=7\n", 1366, 50,
         {12, 7, 30, 100, 100}},
        {"font size 1 at this width also falls back", "[Form]\nF50=12\n[Form1366]\nF50=1\n", 1366, 50,
         {12, 30, 30, 100, 100}},
        {"unreadable numbers: defaults", "[Form1920]\nF2=x\nLeft2=\n", 1920, 2, {8, 30, 30, 100, 100}},
    };
    for (const Row& r : rows) {
        orvex::IniFile ini(CtrlF4());
        ini.LoadData(r.file);
        EXPECT_EQ(Text(InfoPlacement::Read(ini, r.width, r.number)), Text(r.expected)) << r.name;
    }
}

// A window closed at one screen width comes back there at that width only.
TEST_F(InfoWinModelTest, WindowKeepsPlacementPerScreenWidth) {
    auto open = [this](int width) {
        TManSetup s = Files.Setup();
        s.ScreenWidth = width;
        auto model = std::make_unique<TManModel>(s);
        auto* w = new TwinKoord(nullptr, *model, 1);
        return std::make_pair(std::move(model), w);
    };
    auto [m1, w1] = open(1280);
    EXPECT_EQ(w1->pos(), QPoint(30, 30));
    EXPECT_EQ(w1->size(), QSize(100, 100));
    EXPECT_EQ(w1->GetFontSize(), 8);
    w1->SetFontSize(11);
    w1->move(40, 50);
    w1->resize(260, 380);
    w1->close();  // frees the window
    QTest::qWait(0);
    const orvex::IniFile ini(CtrlF4());
    EXPECT_EQ(ini.ReadInteger("Form1280", "Left1", 0), 40);
    EXPECT_EQ(ini.ReadInteger("Form1280", "Height1", 0), 380);
    EXPECT_EQ(ini.ReadInteger("Form1280", "F1", 0), 11);

    auto [m2, w2] = open(1600);
    EXPECT_EQ(w2->geometry().topLeft(), QPoint(30, 30));
    EXPECT_EQ(w2->GetFontSize(), 8);
    w2->move(70, 80);
    w2->close();
    QTest::qWait(0);

    auto [m3, w3] = open(1280);
    EXPECT_EQ(w3->pos(), QPoint(40, 50));
    EXPECT_EQ(w3->size(), QSize(260, 380));
    EXPECT_EQ(w3->GetFontSize(), 11);
    delete w3;
}

// The font size box: a text that is no size is refused with a message and asked again as typed;
// Cancel keeps the size.
TEST_F(InfoWinModelTest, FontSizeBoxAsksAgainAfterBadInput) {
    TwinKoord w(nullptr, Model(), 1);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    QStringList prompts;
    QString refused;
    const QStringList answers = {"12a", "0", "14"};
    int step = 0;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            refused = box->text();
            box->accept();
        } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            prompts << input->textValue();
            input->setTextValue(answers.value(step++));
            input->accept();
        }
    });
    timer.start();
    w.ContextMenu()->findChild<QAction*>("nmFontSize")->trigger();
    EXPECT_EQ(refused, QStringLiteral("Введено неверное значение!"));
    // The box comes back with the text as typed.
    EXPECT_EQ(prompts, (QStringList{"8", "12a", "0"}));
    EXPECT_EQ(w.GetFontSize(), 14);
}

// The size that shows all of a window's content.
QSize ContentSize(QWidget* w) {
    QRect r;
    for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisibleTo(w) && !c->inherits("QMenu")) r |= c->geometry();
    return QSize(r.right() + 1, r.bottom() + 1);
}

// The shipped placements: for each screen width a window shows its whole content at its font
// size, lies on a screen of that width (16:9, the smallest usual height) and keeps off the wheel,
// which fills the height of the window's panel in the middle of the screen.
TEST_F(InfoWinModelTest, ShippedPlacementsShowEachWindowWholeBesideTheWheel) {
    const QString shipped = QStringLiteral(ORVEX_SOURCE_DATA "/defaults/CtrlF4.ini");
    const orvex::IniFile ini(shipped);
    QList<int> widths;
    for (const QString& section : ini.Sections())
        if (section.startsWith("Form")) widths << section.mid(4).toInt();
    EXPECT_EQ(widths, (QList<int>{1280, 1366, 1440, 1536, 1600, 1920, 2560, 3840}));
    constexpr int TitleBar = 30, MenuBar = 22;
    for (int width : widths) {
        TManSetup setup = Files.Setup();
        setup.ScreenWidth = width;
        TManModel model(setup);
        ASSERT_TRUE(model.AddChart(KindTransit));
        ASSERT_TRUE(model.SetChartData(2, KindTransit, 2010, 6, 15, 8, 30, 0, 0, 55.75, 37.62, 4.0, "Москва", "", 0));
        const int height = width * 9 / 16;
        const double radius = (height - MenuBar - 12) / 2.0;
        const QPointF centre(width / 2.0, MenuBar + radius);
        std::vector<std::unique_ptr<TFormCtrlF4>> windows;
        for (int kind : {1, 2, 4, 5}) windows.emplace_back(new TwinKoord(nullptr, model, kind, shipped));
        windows.emplace_back(new TWinInfo(nullptr, model, shipped));
        windows.emplace_back(new TfHronoCrator(nullptr, model, shipped));
        for (auto& w : windows) {
            w->SetChartIndex(w->GetNumbForm() == 73 ? 2 : 1);
            w->show();
            const std::string what = std::to_string(width) + " window " + std::to_string(w->GetNumbForm());
            EXPECT_TRUE(ini.ValueExists(QStringLiteral("Form%1").arg(width), QStringLiteral("Left%1").arg(w->GetNumbForm())))
                << what;
            const QSize content = ContentSize(w.get());
            EXPECT_LE(content.width(), w->width()) << what;
            EXPECT_LE(content.height(), w->height()) << what;
            const QRect frame(w->x(), w->y(), w->width(), w->height() + TitleBar);
            EXPECT_TRUE(QRect(0, 0, width, height).contains(frame)) << what;
            // The nearest point of the window to the wheel's centre lies outside the wheel.
            const double nx = std::clamp(centre.x(), double(frame.left()), double(frame.right()));
            const double ny = std::clamp(centre.y(), double(frame.top()), double(frame.bottom()));
            EXPECT_GT(std::hypot(nx - centre.x(), ny - centre.y()), radius) << what;
            w->setAttribute(Qt::WA_DeleteOnClose, false);
        }
        for (size_t i = 0; i < windows.size(); ++i)
            for (size_t j = i + 1; j < windows.size(); ++j)
                EXPECT_FALSE(windows[i]->geometry().adjusted(0, -TitleBar, 0, 0).intersects(
                    windows[j]->geometry().adjusted(0, -TitleBar, 0, 0)))
                    << width << ": windows " << windows[i]->GetNumbForm() << " and " << windows[j]->GetNumbForm();
    }
}

}  // namespace
