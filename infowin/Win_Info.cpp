/*
 * Builds the date window's ten plain-text labels, fills them from the chart model for the chart
 * row shown, and places them by hand. Fill recomputes the texts only when the chart's moment,
 * place or calendar differ from what was last shown. SetFontSize gives the date lines the text
 * font, the eclipse line the glyph font and the calendar names a smaller text font, then lays the
 * labels out again. Layout stacks the rows from the top, each starting just below the one above
 * it.
 */
#include "Win_Info.h"

#include <QLabel>

#include <algorithm>

#include "CalendarNames.h"
#include "GlyphFont.h"
#include "Superman.h"
#include "Texts.h"

namespace {

// Pixels between the window's left and top edges and the first labels.
constexpr int Margin = 4;
// The calendar's names are set smaller than the date, never below this size.
constexpr int MinNameSize = 8;

}  // namespace

TWinInfo::TWinInfo(QWidget* Owner, const TManModel& Model, const QString& IniFile) : TFormCtrlF4(Owner, Model, IniFile) {
    setWindowTitle(QStringLiteral("Дата"));
    // Plain text, so a model text is never taken as rich text markup.
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    lbDate = label("lbDate");
    lbDayofWeek = label("lbDayofWeek");
    lbEclipse = label("lbEclipse");
    lbSolDay = label("lbSolDay");
    lbMoonDay = label("lbMoonDay");
    lbYear = label("lbYear");
    lbMoon = label("lbMoon");
    lbDay = label("lbDay");
    lbHour = label("lbHour");
    lbMin = label("lbMin");
    // LoadPlacement calls SetFontSize, which sets the fonts of the labels and lays them out, so
    // every label has to exist by this point.
    LoadPlacement();
    setObjectName(QStringLiteral("win50"));
    // Filling last lets Fill's Layout size the labels with the fonts just loaded.
    Fill();
}

void TWinInfo::SetFontSize(int Size) {
    TFormCtrlF4::SetFontSize(Size);
    const QString textFont = Model().FontName;
    auto set = [](QLabel* l, const QFont& f) { l->setFont(f); };
    QFont main(textFont);
    main.setPointSize(Size);
    for (QLabel* l : {lbDate, lbDayofWeek, lbSolDay, lbMoonDay}) set(l, main);
    set(lbEclipse, GlyphFont::Font(Size));
    QFont names(textFont);
    // Size 14 gives names at 11; size 10 gives 8, since 7 is below the minimum.
    names.setPointSize(std::max(MinNameSize, Size - 3));
    for (QLabel* l : {lbYear, lbMoon, lbDay, lbHour, lbMin}) set(l, names);
    Layout();
}

void TWinInfo::RefreshData() {
    Fill();
    // The texts are filled first so that the base's update repaints the new ones.
    TFormCtrlF4::RefreshData();
}

void TWinInfo::Fill() {
    const TManModel& m = Model();
    const int row = GetChartIndex();
    const TChartRec* c = m.Chart(row);
    // No chart at this row leaves the labels with their previous texts.
    if (!c) return;
    const TShownMoment shown{c->Moment.JD, c->Place.TimeZone, c->Place.Latitude, c->Place.Longitude, c->Moment.Calendar};
    // An unchanged moment and place skip both the texts and the layout.
    if (shown == Shown_) return;
    Shown_ = shown;
    lbDate->setText(m.ChartDateText(row) + QStringLiteral("  ") + m.ChartTimeText(row));
    lbDayofWeek->setText(m.WeekdayText(row));
    TMomentRec when{};
    QString glyph;
    // An empty glyph means no eclipse was found, and the eclipse row is then hidden.
    m.NextEclipse(row, when, glyph);
    lbEclipse->setText(glyph.isEmpty() ? QString()
                                       : GlyphFont::ToUnicode(glyph) + QStringLiteral(" - ") + orvex::DateTimeText(when));
    lbEclipse->setVisible(!glyph.isEmpty());
    lbSolDay->setText(m.SolarDayText(row));
    lbMoonDay->setText(m.LunarDayText(row));
    TKalendarRec k{};
    // Kalendar turns the chart's moment and place into the cycle numbers that pick the names
    // below.
    Kalendar(c->Moment, c->Place, k);
    lbYear->setText(QStringLiteral("год ") + CalendarNames::Year(k.YearNo));
    lbMoon->setText(QStringLiteral("месяц ") + CalendarNames::Month(k.MonthNo));
    lbDay->setText(QStringLiteral("день ") + CalendarNames::Day(k.DayNo));
    lbHour->setText(QStringLiteral("час ") + CalendarNames::Hour(k.HourNo));
    lbMin->setText(QStringLiteral("минута ") + CalendarNames::Minute(k.MinuteNo));
    Layout();
}

void TWinInfo::Layout() {
    const QList<QLabel*> all = {lbDate, lbDayofWeek, lbEclipse, lbSolDay, lbMoonDay, lbYear, lbMoon, lbDay, lbHour, lbMin};
    // Sizing each label to its text first makes the geometry read below match the new text and
    // font.
    for (QLabel* l : all) l->adjustSize();
    lbDate->move(Margin, Margin);
    // right() is the last pixel inside the label, so +1 is the first free one and 4 more is the
    // gap: a date at x 4 that is 100 wide ends at 103, and the weekday starts at 108.
    lbDayofWeek->move(lbDate->geometry().right() + 1 + 4, lbDate->y());
    int t = lbDate->geometry().bottom() + 1;
    // isVisibleTo is used because isVisible would be false for every label before the window
    // itself is shown.
    if (lbEclipse->isVisibleTo(this)) {
        lbEclipse->move(Margin, t);
        t = lbEclipse->geometry().bottom() + 1;
    }
    lbSolDay->move(Margin, t);
    lbMoonDay->move(lbSolDay->geometry().right() + 1 + 4, t);
    // The year row goes below the solar day label; the lunar day beside it is assumed to be no
    // taller.
    lbYear->move(Margin, lbSolDay->geometry().bottom() + 1);
    // A 25-pixel gap separates the month name from the year name.
    lbMoon->move(lbYear->geometry().right() + 1 + 25, lbYear->y());
    lbDay->move(Margin, lbYear->geometry().bottom() + 1);
    lbHour->move(Margin, lbDay->geometry().bottom() + 1);
    lbMin->move(Margin, lbHour->geometry().bottom() + 1);
}
