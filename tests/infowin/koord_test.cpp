// The coordinates windows: columns and captions for each kind and flag set, every cell of the
// tables against the chart model's values drawn by the value cell renderers, the house degree
// against a computation of its own, the column dialog and the chart chooser item.
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "GlyphFont.h"
#include "KoordColumns.h"
#include "NewGrids.h"
#include "ValueCells.h"
#include "dlgViewDan.h"
#include "infowin_fixture.h"
#include "Win_Info.h"
#include "winKoordOtherPl.h"
#include <QLabel>

namespace {

using Koord::TColumn;

// A second chart: a transit in June 2010 at another place.
void AddTransit(TManModel& m) {
    ASSERT_TRUE(m.AddChart(KindTransit));
    // A failed ASSERT here only leaves AddTransit, not the calling test, which goes on with
    // whatever charts exist.
    ASSERT_TRUE(m.SetChartData(2, KindTransit, 2010, 6, 15, 8, 30, 0, 0, 59.93, 30.31, 3.0, "Санкт-Петербург", "", 0));
}

TEST_F(InfoWinModelTest, ColumnsAndCaptions) {
    TManModel& m = Model();
    // The kind 2 captions are the house system's name, so chart 1's house system is set before the
    // rows are checked.
    m.SetHouseSystem(1, 5);
    // The star caption counts chart 1's stars and is built once, before the loop.
    const QString stars = QStringLiteral("Звезды - %1").arg(m.Chart(1)->Stars.size());
    struct Row {
        int kind, flags;
        int columns;  // including the name column
        QString caption;
    };
    // The column counts include the name column: kind 1 with flags 0 gives names, marks and
    // positions, and the kind 5 row with 1|8|4 has speed in its caption but only 3 columns.
    const Row rows[] = {
        {1, 0, 3, "Планеты"},  // nothing stored yet: names, marks, positions
        {1, 1 | 2 | 4, 6, "Планеты : склонение-скорость-ср.скор.-"},
        {1, 31, 8, "Планеты : склонение-широта-скорость-ср.скор.-градус дома"},
        {2, 0, 2, "Порфирий"},
        {2, 31, 6, "Порфирий : вторая треть - третья треть - вершина - подошва"},
        {2, 4 | 16, 4, "Порфирий : вершина - подошва"},
        {4, 31, 8, "Др.объекты"},
        {4, 16, 4, "Др.объекты"},
        {5, 0, 2, stars},
        {5, 1 | 8 | 4, 3, stars + " : широта-скорость-ср.скор.-"},  // stars have no speed columns
        {5, 2 | 16, 4, stars + " : склонение-градус дома"},
    };
    for (const Row& r : rows) {
        // Every row gets a fresh grid, so the earlier rows' flags don't carry over.
        TNewGrid grid(nullptr, m);
        grid.SetKind(r.kind);
        grid.SetColumns(r.flags);
        EXPECT_EQ(grid.ColumnCount(), r.columns) << r.kind << "/" << r.flags;
        EXPECT_EQ(Koord::Caption(m, r.kind, r.flags, 1).toStdString(), r.caption.toStdString()) << r.kind << "/" << r.flags;
    }
    // Without stars the kind 5 rows would test an empty table, so their presence is checked.
    EXPECT_GT(m.Chart(1)->Stars.size(), 0u) << "the shipped settings show stars";
}

// The pixels of one cell of a picture, without the blank room at its right end.
QImage Cell(const QImage& picture, const TNewGrid& g, int row, int column) {
    // Rows are taken to start at the top of the picture with equal heights; the width leaves out
    // the column gap, so the blank room at the cell's right is not compared.
    return picture.copy(g.ColumnLeft(column), row * g.RowHeight(), g.ColumnWidth(column) - g.ColumnGap(), g.RowHeight());
}

// What the cell of a column should show for an object of a chart, drawn on its own by the value
// cell renderers at the cell's origin.
QImage ExpectedCell(const TNewGrid& g, const TManModel& m, TColumn column, int code, int chart, int width) {
    // The image is filled with the palette's Button colour and drawn with a black pen at x 0, so
    // an equal cell has to come from the same renderer with the same font, value and vertical
    // offset.
    QImage img(width, g.RowHeight(), QImage::Format_ARGB32_Premultiplied);
    img.fill(g.palette().color(QPalette::Button));
    QPainter p(&img);
    p.setPen(Qt::black);
    // Each font gets its own text top, taken from the grid, so glyph and text columns line up as
    // the grid draws them.
    const int yGlyph = g.TextTop(g.GlyphFont()), yText = g.TextTop(g.TextFont());
    switch (column) {
    case TColumn::Position:
        p.setFont(g.GlyphFont());
        DrawLongitudeCell(p, m, 0, true, true, code, chart, yGlyph);
        break;
    // The thirds use the same longitude renderer with the object code shifted by 12 or by 24.
    case TColumn::SecondThird:
        p.setFont(g.GlyphFont());
        DrawLongitudeCell(p, m, 0, true, true, code + 12, chart, yGlyph);
        break;
    case TColumn::ThirdThird:
        p.setFont(g.GlyphFont());
        DrawLongitudeCell(p, m, 0, true, true, code + 24, chart, yGlyph);
        break;
    // Declination and latitude use one renderer; only its selector argument differs, 2 here and 8
    // below.
    case TColumn::Declination:
        p.setFont(g.TextFont());
        DrawLatitudeCell(p, m, 0, 2, code, chart, yText);
        break;
    case TColumn::Latitude:
        p.setFont(g.TextFont());
        DrawLatitudeCell(p, m, 0, 8, code, chart, yText);
        break;
    case TColumn::Speed:
        p.setFont(g.TextFont());
        DrawSpeedCell(p, m, 0, code, chart, yText);
        break;
    // The braces give the const local its own scope inside the case; the mean speed is worked out
    // from value 4 of the object and its code.
    case TColumn::MeanSpeed: {
        p.setFont(g.TextFont());
        const double speed = m.GetObjectValue(chart, code, 4);
        DrawSpeedValueCell(p, 0, Koord::MeanSpeed(code, speed), yText);
        break;
    }
    case TColumn::HouseDegree:
        p.setFont(g.TextFont());
        DrawHouseDegreeCell(p, m, 0, code, chart, yText);
        break;
    // For these columns the expected cell is only the background; Mark is skipped by the caller,
    // so only Top and Bottom are compared with a blank cell.
    case TColumn::Mark:
    case TColumn::Top:
    case TColumn::Bottom: break;
    }
    return img;
}

TEST_F(InfoWinModelTest, EveryCellShowsTheModelsValueOfItsRowsObject) {
    TManModel& m = Model();
    AddTransit(m);
    struct Kind {
        int kind;
        std::vector<std::pair<int, int>> rows;  // row, its object's code
    };
    // Each kind lists some row indexes with their object codes, which are planets, cusps, other
    // objects and stars; a row past the grid's row count is skipped.
    const Kind kinds[] = {{1, {{0, 101}, {1, 102}, {2, 103}, {15, 116}}},
                          {2, {{0, 201}, {1, 202}, {11, 212}}},
                          {4, {{0, 117}, {1, 118}, {2, 119}, {3, 120}}},
                          {5, {{0, 2000}, {1, 2001}}}};
    for (const Kind& k : kinds) {
        for (int chart : {1, 2}) {
            TNewGrid g(nullptr, m);
            g.SetKind(k.kind);
            g.SetColumns(31);
            g.SetChart(chart);
            // The whole grid is grabbed once and converted to the format ExpectedCell uses, so
            // QImage equality compares pixels in the same format.
            const QImage picture = g.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            // A wrong row count ends the test at once, since the row loop below relies on it.
            ASSERT_EQ(g.RowCount(), Koord::RowCount(m, k.kind, chart));
            for (const auto& [row, code] : k.rows) {
                if (row >= g.RowCount()) continue;
                EXPECT_EQ(Koord::RowObjectCode(k.kind, row), code);
                // Star names come from the chart being shown, while every other name is chart 1's
                // symbol for the code, and those are the same for both charts.
                if (k.kind == 5) EXPECT_EQ(g.RowName(row), m.Chart(chart)->Stars[size_t(row)].Name);
                else EXPECT_EQ(g.RowName(row), m.Chart(1)->Object(code)->Symbol);
                // Only kinds 1 and 4 show a mark, which is the object's Motion character.
                if (k.kind == 1 || k.kind == 4)
                    EXPECT_EQ(g.RowMark(row), QString(QLatin1Char(m.Chart(chart)->Object(code)->Motion)));
                // Column 0 holds the names, so grid column c maps to ValueColumns()[c - 1].
                for (int c = 1; c < g.ColumnCount(); ++c) {
                    const TColumn column = g.ValueColumns()[size_t(c - 1)];
                    if (column == TColumn::Mark) continue;
                    const QImage got = Cell(picture, g, row, c);
                    EXPECT_EQ(got, ExpectedCell(g, m, column, code, chart, got.width()))
                        << "kind " << k.kind << " chart " << chart << " row " << row << " column " << c;
                }
            }
        }
    }
    // The two charts differ, so a grid that showed chart 1 for chart 2 would have failed above.
    EXPECT_NE(m.Chart(1)->Object(101)->Longitude, m.Chart(2)->Object(101)->Longitude);
}

TEST_F(InfoWinModelTest, HouseDegreeAtCuspsAndAcrossAries) {
    TManModel& m = Model();
    TChartRec& c = *m.Chart(1);
    // Houses of 30° from 350° on: house I spans 0° Aries.
    for (int i = 0; i < 12; ++i) c.Cusps[size_t(i)].Longitude = std::fmod(350.0 + 30.0 * i, 360.0);
    struct Row {
        const char* name;
        double longitude;
        const char* text;
    };
    const Row rows[] = {
        {"on the first cusp", 350.0, " 00,00° I"},
        {"before 0° Aries", 355.5, " 05,50° I"},
        {"after 0° Aries, same house", 5.0, " 15,00° I"},
        {"just before the next cusp", 19.996, " 30,00° I"},  // rounded, still house I
        {"on the second cusp", 20.0, " 00,00° II"},
        {"last house ends at the first cusp", 349.9, " 29,90° XII"},
        {"two decimals, house VIII", 212.37, " 12,37° VIII"},
    };
    for (const Row& r : rows) {
        // Objects[0] is the object the test reads back as code 101.
        c.Objects[0].Longitude = r.longitude;
        EXPECT_EQ(HouseDegreeCellText(HouseDegreeOf(m, 101, 1)).toStdString(), r.text) << r.name;
    }
    // A negative longitude gives an empty text, and so does HousesMode 1 with a valid longitude.
    c.Objects[0].Longitude = -1.0;
    EXPECT_EQ(HouseDegreeCellText(HouseDegreeOf(m, 101, 1)), QString()) << "no position";
    c.Objects[0].Longitude = 10.0;
    c.HousesMode = 1;
    EXPECT_EQ(HouseDegreeCellText(HouseDegreeOf(m, 101, 1)), QString()) << "chart without houses";
}

// Against the real chart: the house is the one whose cusp lies nearest behind the object, and
// the distance is the arc from that cusp.
TEST_F(InfoWinModelTest, HouseDegreeOfARealChart) {
    TManModel& m = Model();
    AddTransit(m);
    for (int chart : {1, 2})
        for (int code = 101; code <= 120; ++code) {
            const double lon = m.GetObjectValue(chart, code, 1);
            if (lon < 0) continue;
            int house = 0;
            // best starts above any possible arc; the strict comparison keeps the first cusp when
            // two arcs are equal.
            double best = 400.0;
            for (int i = 0; i < 12; ++i) {
                // Adding 720 keeps the dividend positive, so the arc lies in [0, 360): for
                // example, lon 10 and cusp 350 give (10 - 350 + 720) mod 360 = 20.
                const double arc = std::fmod(lon - m.Chart(chart)->Cusps[size_t(i)].Longitude + 720.0, 360.0);
                if (arc < best) best = arc, house = i + 1;
            }
            const THouseDegree got = HouseDegreeOf(m, code, chart);
            EXPECT_EQ(got.House, house) << chart << "/" << code;
            EXPECT_NEAR(got.Distance, best, 1e-9) << chart << "/" << code;
        }
}

// Answers the next modal dialog with a function of it.
void OnNextModal(std::function<void(QWidget*)> action) {
    // The timer polls every 5 ms because the dialog runs modally inside the caller's trigger; it
    // has no parent and deletes itself after acting once.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        QWidget* w = QApplication::activeModalWidget();
        // Until a modal widget is visible, the tick returns and the timer keeps polling.
        if (!w || !w->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        action(w);
    });
    timer->start();
}

TEST_F(InfoWinModelTest, ColumnDialogFromTheContextMenu) {
    struct Row {
        int kind;
        std::vector<bool> enabled;  // declination, latitude, speed, house degree
        const char* speedCaption;
    };
    const Row rows[] = {{1, {true, true, true, true}, "Ск&орость"},
                        {2, {true, true, true, true}, "Ве&ршина"},
                        {4, {false, false, false, true}, "Ск&орость"},
                        {5, {true, true, false, true}, "Ск&орость"}};
    for (const Row& r : rows) {
        // The dialog starts from flags 2|16; longitude is always checked and disabled, so Flags
        // adds bit 1 and gives 1|2|16.
        TViewDanDlg dlg(r.kind, 2 | 16);
        EXPECT_TRUE(dlg.cbLongitude->isChecked());
        EXPECT_FALSE(dlg.cbLongitude->isEnabled());
        const QCheckBox* boxes[] = {dlg.cbDeclination, dlg.cbLatitude, dlg.cbSpeed, dlg.cbHouseDegree};
        // Kind 4 enables only the house degree box, kind 5 disables speed, and for kind 2 the
        // speed box reads "Ве&ршина".
        for (int i = 0; i < 4; ++i) EXPECT_EQ(boxes[i]->isEnabled(), r.enabled[size_t(i)]) << r.kind << "/" << i;
        EXPECT_EQ(dlg.cbSpeed->text(), QString::fromUtf8(r.speedCaption));
        EXPECT_EQ(dlg.Flags(), 1 | 2 | 16);
    }

    TwinKoord w(nullptr, Model(), 1);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    // The test expects the first context menu action to be the column item.
    QAction* item = w.ContextMenu()->actions().value(0);
    ASSERT_EQ(item->objectName(), QStringLiteral("mnViewDan"));
    // OK with declination and speed checked.
    OnNextModal([](QWidget* d) {
        auto* dlg = qobject_cast<TViewDanDlg*>(d);
        ASSERT_NE(dlg, nullptr);
        dlg->cbDeclination->setChecked(true);
        dlg->cbSpeed->setChecked(true);
        dlg->accept();
    });
    item->trigger();
    // Checking declination and speed gives 1|2|4, and the title and width follow the new columns.
    EXPECT_EQ(w.Grid()->Flags(), 1 | 2 | 4);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Планеты : склонение-скорость-ср.скор.-"));
    EXPECT_GE(w.width(), w.Grid()->geometry().right()) << "the window shows the new columns";
    // Cancel changes nothing.
    OnNextModal([](QWidget* d) {
        auto* dlg = qobject_cast<TViewDanDlg*>(d);
        // Latitude is checked but the dialog is rejected, so the flags must stay 1|2|4.
        dlg->cbLatitude->setChecked(true);
        dlg->reject();
    });
    item->trigger();
    EXPECT_EQ(w.Grid()->Flags(), 1 | 2 | 4);
}

TEST_F(InfoWinModelTest, ChartChooserItemOnlyWithSeveralCharts) {
    TManModel& m = Model();
    TwinKoord w(nullptr, m, 4);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    QAction* choose = w.ContextMenu()->findChild<QAction*>("mnSetNK");
    ASSERT_NE(choose, nullptr);
    // With one chart the chooser item is hidden; it shows after a second chart is added and
    // RefreshData runs, and hides again once that chart is removed.
    EXPECT_FALSE(choose->isVisible());
    AddTransit(m);
    w.RefreshData();
    EXPECT_TRUE(choose->isVisible());
    int asked = 0;
    // Triggering the item must emit chooseChartRequested exactly once.
    QObject::connect(&w, &TFormCtrlF4::chooseChartRequested, [&] { ++asked; });
    choose->trigger();
    EXPECT_EQ(asked, 1);
    m.RemoveChart(2);
    w.RefreshData();
    EXPECT_FALSE(choose->isVisible());
}

// A chart changed without the main window's refresh: the windows follow the model.
TEST_F(InfoWinModelTest, WindowsFollowTheModelsChartSignals) {
    TManModel& m = Model();
    TwinKoord stars(nullptr, m, 5);
    stars.setAttribute(Qt::WA_DeleteOnClose, false);
    TWinInfo date(nullptr, m);
    date.setAttribute(Qt::WA_DeleteOnClose, false);
    // No RefreshData is called here, so the star rows, the star title and the date label can only
    // update through the model's signals.
    ASSERT_TRUE(m.SetChartData(1, KindNatal, 1985, 7, 20, 6, 0, 0, 0, 48.85, 2.35, 2.0, "Париж", "", 0));
    ASSERT_EQ(stars.Grid()->RowCount(), int(m.Chart(1)->Stars.size()));
    for (int r = 0; r < stars.Grid()->RowCount(); ++r) EXPECT_EQ(stars.Grid()->RowName(r), m.Chart(1)->Stars[size_t(r)].Name);
    EXPECT_EQ(stars.windowTitle(), QStringLiteral("Звезды - %1").arg(m.Chart(1)->Stars.size()));
    EXPECT_EQ(date.lbDate->text(), QStringLiteral("20.07.1985  06:00:00"));
    AddTransit(m);
    EXPECT_TRUE(stars.ContextMenu()->findChild<QAction*>("mnSetNK")->isVisible()) << "a second chart was added";
}

}  // namespace
