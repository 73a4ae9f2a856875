// The chart widget driven by the mouse (offscreen): the hint of a resting pointer, dragging a
// glyph with the left button, the chart popup menu on the right button.
#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include "WheelHitTest.h"
#include "wheel_fixture.h"

namespace {

QPoint Centre(const TRectI& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

QPoint EmptySpot(const TMan& w, int k) {
    const TWheelGeometry& g = w.Geometry();
    const double r = (g.RingRadius[k - 1] + g.RingRadius[k]) / 2.0;
    for (int a = 0; a < 360; ++a) {
        const QPoint p = TruncPoint(g.CenterX, g.CenterY, r, a);
        if (ChartMenuRingAt(w.Model(), g, p.x(), p.y()) == k) return p;
    }
    return {};
}

// The widget shown and painted, as a user sees it.
struct TShownWheel : TWheelFixture {
    TShownWheel() {
        Wheel->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Wheel.get()));
        Wheel->grab();
    }
    // The pointer comes to rest at p: Qt asks the widget for its hint.
    void Rest(QPoint p) {
        QTest::mouseMove(Wheel.get(), p);
        QHelpEvent help(QEvent::ToolTip, p, Wheel->mapToGlobal(p));
        QApplication::sendEvent(Wheel.get(), &help);
    }
};

TEST(WheelMouse, HintOfTheRestingPointer) {
    TShownWheel f;
    TMan& w = *f.Wheel;
    const TChartObject& moon = *w.Chart(1)->Object(102);
    f.Rest(Centre(moon.LabelRect));
    EXPECT_EQ(w.HintText(), w.ObjectPositionText(moon));
    EXPECT_TRUE(w.HintText().endsWith(QStringLiteral(" obj102")));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), w.HintText());

    // On to the aspect disc: the hint goes at once.
    QTest::mouseMove(&w, QPoint(w.Geometry().CenterX, w.Geometry().CenterY));
    EXPECT_TRUE(w.HintText().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    f.Rest(EmptySpot(w, 1));
    EXPECT_EQ(QToolTip::text(), w.ChartCaption(1));
    QToolTip::hideText();
}

TEST(WheelMouse, DraggingAGlyphMovesItWithinItsRing) {
    TShownWheel f;
    TMan& w = *f.Wheel;
    const TWheelGeometry& g = w.Geometry();
    TChartObject& sun = *w.Chart(1)->Object(101);
    const TRectI start = sun.LabelRect;
    const QPoint from = Centre(start);
    const QImage before = f.Render().copy();
    const double a = ScreenAngle(sun.Longitude, w.Model().Rotation, w.Model().ViewFlags) - 12;
    const QPoint to = TruncPoint(g.CenterX, g.CenterY, std::hypot(from.x() - g.CenterX, from.y() - g.CenterY), a);
    ASSERT_EQ(RingAt(g, to.x(), to.y()), 1);

    QTest::mousePress(&w, Qt::LeftButton, {}, from);
    // Out into the aspect disc the drop is refused and the label stays; back in the ring it
    // follows the pointer again.
    QTest::mouseMove(&w, QPoint(g.CenterX, g.CenterY));
    EXPECT_EQ(w.cursor().shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(sun.LabelRect.Left, start.Left);
    QTest::mouseMove(&w, to);
    EXPECT_EQ(w.cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseRelease(&w, Qt::LeftButton, {}, to);
    EXPECT_FALSE(w.Drag().Dragging());
    EXPECT_EQ(sun.LabelRect.Left, start.Left + to.x() - from.x());
    EXPECT_EQ(sun.LabelRect.Top, start.Top + to.y() - from.y());

    // The next paint draws the glyph at its new place and keeps it there.
    EXPECT_TRUE(w.NeedsRedraw());
    EXPECT_TRUE(w.KeepLayout());
    w.grab();
    const QImage after = w.Bitmap();
    EXPECT_EQ(sun.LabelRect.Left, start.Left + to.x() - from.x());
    const QRect oldArea(start.Left, start.Top, start.Right - start.Left, start.Bottom - start.Top);
    const QRect newArea(sun.LabelRect.Left, sun.LabelRect.Top, start.Right - start.Left, start.Bottom - start.Top);
    EXPECT_NE(after.copy(oldArea), before.copy(oldArea)) << "the glyph left its old place";
    EXPECT_NE(after.copy(newArea), before.copy(newArea)) << "and was drawn at the new one";
    // Until the next layout.
    f.Render();
    EXPECT_EQ(sun.LabelRect.Left, start.Left);

    // A press below the drag threshold moves nothing.
    QTest::mousePress(&w, Qt::LeftButton, {}, from);
    QTest::mouseMove(&w, from + QPoint(1, 0));
    QTest::mouseRelease(&w, Qt::LeftButton, {}, from + QPoint(1, 0));
    EXPECT_EQ(sun.LabelRect.Left, start.Left);
}

TEST(WheelMouse, ChartPopupMenu) {
    TShownWheel f;
    TMan& w = *f.Wheel;
    ASSERT_TRUE(w.SetChartData(2, KindTransit, 2010, 6, 1, 12, 0, 0, 0, 53.9, 27.6, 3, QStringLiteral("Минск"),
                               QString(), 0));
    w.grab();
    QMenu* menu = w.ChartMenu();
    QStringList captions;
    for (QAction* a : menu->actions()) captions << a->text().remove(QLatin1Char('&'));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Отобразить данные"), QStringLiteral("Привязка по Asc"),
                                     QStringLiteral("Удалить карту")}));
    QAction* del = menu->actions().at(2);

    // Ring 1: the menu opens at the pointer, numbered 1, without "Удалить карту".
    const QPoint e1 = EmptySpot(w, 1);
    QTest::mouseClick(&w, Qt::RightButton, {}, e1);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(w.ChartMenuNumber(), 1);
    EXPECT_FALSE(del->isEnabled());
    EXPECT_LE((menu->pos() - w.mapToGlobal(e1)).manhattanLength(), 2);
    menu->hide();

    // Ring 2: numbered 2, everything enabled; the items report to whoever runs the commands.
    QSignalSpy show(&w, &TMan::showDataRequested), remove(&w, &TMan::deleteChartRequested),
        aligned(&w, &TMan::alignedToAscendant);
    QTest::mouseClick(&w, Qt::RightButton, {}, EmptySpot(w, 2));
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(w.ChartMenuNumber(), 2);
    EXPECT_TRUE(del->isEnabled());
    menu->actions().at(0)->trigger();
    menu->actions().at(1)->trigger();
    del->trigger();
    menu->hide();
    ASSERT_EQ(show.count(), 1);
    EXPECT_EQ(show.at(0).at(0).toInt(), 2);
    ASSERT_EQ(remove.count(), 1);
    EXPECT_EQ(remove.at(0).at(0).toInt(), 2);
    ASSERT_EQ(aligned.count(), 1);
    EXPECT_EQ(aligned.at(0).at(0).toInt(), w.Model().ViewFlags);
    EXPECT_TRUE(w.Model().ViewFlags & kViewAlignAsc);
    EXPECT_EQ(w.Model().ReferenceChart, 2);

    // No menu on a glyph, nor in the aspect disc.
    QTest::mouseClick(&w, Qt::RightButton, {}, Centre(w.Chart(2)->Object(101)->LabelRect));
    EXPECT_FALSE(menu->isVisible());
    QTest::mouseClick(&w, Qt::RightButton, {}, QPoint(w.Geometry().CenterX, w.Geometry().CenterY));
    EXPECT_FALSE(menu->isVisible());
}

}  // namespace
