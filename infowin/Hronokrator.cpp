#include "Hronokrator.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

#include "GlyphFont.h"
#include "Superman.h"

namespace {

// The 14-cycle of rulers and the order of the months' rulers, as object codes.
const int Cycle14[14] = {105, 101, 104, 103, 102, 107, 106, 110, 101, 109, 108, 102, 111, 112};
const int MonthRulers[12] = {102, 103, 104, 101, 105, 106, 107, 112, 108, 109, 110, 111};
const char* const HouseNumbers[12] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

QString Glyph(int objectCode) {
    const unsigned char code = GlyphFont::ObjectCode(objectCode);
    return code ? GlyphFont::CodeText(code) : QString();
}

const char* const Names[7] = {"lbPsihHron", "lbSobHron", "lbZnakHron", "lbHouseHron",
                              "lbStihHron", "lbMoonHron", "lbDayHron"};
const char* const Hints[7] = {"Психологический хронократор", "Событийный хронократор", "Хронократор по знаку",
                              "Хронократор по дому",         "Хронократор по стихии",  "Хронократор месяца",
                              "Хронократор дня"};

// A label that draws its text on a baseline set by the window: the symbols come from several
// fonts of different heights, and a row of ordinary labels would set each on its own line.
class TGlyphLabel : public QLabel {
public:
    using QLabel::QLabel;
    int Baseline = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(0, Baseline, text());
    }
};

}  // namespace

std::array<QString, 7> ChronoTexts(const TChronoNumbers& n) {
    std::array<QString, 7> t;
    t[0] = Glyph(n.CycleBody);
    const int k = n.Cycle14 % 100;
    if (k >= 0 && k < 14) {
        t[1] = Glyph(Cycle14[k]);
        switch (n.Cycle14 / 100) {
        case 1: t[1] += QStringLiteral("(") + Glyph(117) + QStringLiteral(")"); break;
        case 2: t[1] += QStringLiteral("(") + Glyph(121) + Glyph(119) + QStringLiteral(")"); break;
        case 3: t[1] += QStringLiteral("(") + Glyph(122) + Glyph(123) + QStringLiteral(")"); break;
        default: break;
        }
    }
    if (n.Cycle24A >= 0 && n.Cycle24A < 12) t[2] = GlyphFont::CodeText(GlyphFont::SignCode(n.Cycle24A));
    if (n.Cycle24B >= 0 && n.Cycle24B < 12) t[3] = QString::fromLatin1(HouseNumbers[n.Cycle24B]);
    if (n.Cycle5 < 5) t[4] = GlyphFont::CodeText(GlyphFont::ElementCode(n.Cycle5));
    if (n.Month30 >= 0 && n.Month30 < 12) t[5] = Glyph(MonthRulers[n.Month30]);
    if (n.Day14 >= 0 && n.Day14 < 14) t[6] = Glyph(Cycle14[n.Day14]);
    return t;
}

TfHronoCrator::TfHronoCrator(QWidget* Owner, const TManModel& Model, const QString& IniFile)
    : TFormCtrlF4(Owner, Model, IniFile) {
    setWindowTitle(QStringLiteral("Хронократоры"));
    for (int i = 0; i < 7; ++i) {
        auto* l = new TGlyphLabel(this);
        l->setObjectName(QString::fromLatin1(Names[i]));
        l->setToolTip(QString::fromUtf8(Hints[i]));
        l->setTextFormat(Qt::PlainText);
        Labels_[size_t(i)] = l;
    }
    LoadPlacement();
    setObjectName(QStringLiteral("fHronoCrator"));
}

void TfHronoCrator::SetFontSize(int Size) {
    TFormCtrlF4::SetFontSize(Size);
    for (QLabel* l : Labels_) l->setFont(GlyphFont::Font(Size));
    Layout();
}

void TfHronoCrator::RefreshData() {
    if (GetChartIndex() > 1) Recompute();
    TFormCtrlF4::RefreshData();
}

void TfHronoCrator::showEvent(QShowEvent* Event) {
    Recompute();
    TFormCtrlF4::showEvent(Event);
}

void TfHronoCrator::Recompute() {
    const int row = GetChartIndex();
    // Only an additional chart has a period of life; otherwise the labels stay as they were.
    const TChartRec* event = Model().Chart(row);
    const TChartRec* birth = Model().Chart(1);
    if (row <= 1 || !event || !birth) return;
    const std::array<double, 4> key{event->Moment.JD, birth->Moment.JD, birth->Place.Latitude, birth->Place.Longitude};
    if (key == Computed_) return;
    Computed_ = key;
    const TChronoNumbers n = Model().ChronoNumbers(row);
    const std::array<QString, 7> texts = ChronoTexts(n);
    for (size_t i = 0; i < 7; ++i) Labels_[i]->setText(GlyphFont::ToUnicode(texts[i]));
    setWindowTitle(QStringLiteral("Хронократоры - ") + QString::number(n.YearOfLife));
    Layout();
}

void TfHronoCrator::Layout() {
    const QFontMetrics fm(Labels_[0]->font());
    const int g = fm.horizontalAdvance(QLatin1Char('s'));
    int ascent = fm.ascent(), descent = fm.descent();
    for (QLabel* l : Labels_) {
        const QRect ink = fm.tightBoundingRect(l->text());
        ascent = std::max(ascent, -ink.top());
        descent = std::max(descent, ink.bottom() + 1);
    }
    int left = g;
    for (QLabel* l : Labels_) {
        static_cast<TGlyphLabel*>(l)->Baseline = ascent;
        const int width = std::max(fm.horizontalAdvance(l->text()), fm.tightBoundingRect(l->text()).right() + 1);
        l->setGeometry(left, g / 2, width, ascent + descent);
        l->update();
        left += width + g;
    }
}
