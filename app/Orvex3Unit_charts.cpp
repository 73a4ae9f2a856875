// The main window's chart commands: the chooser, adding and deleting charts, the active and the
// reference chart, house systems, houses on and off, the lunar-station ring, the glyph size.
#include "Orvex3Unit.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>

#include "About.h"
#include "DelGor.h"
#include "FontSizeInput.h"
#include "SupermanWidget.h"
#include "UserMessage.h"

std::optional<TChosenCharts> TForm1::ChooseCharts(const QString& Caption, bool MultiSelect, int Preselect,
                                                  int First) {
    const int last = Man->VisibleChartCount();
    TChosenCharts answer;
    answer.Current = First;
    // With one chart there is nothing to choose.
    if (last <= 1) return answer;
    QStringList captions;
    for (int k = First; k <= last; ++k) captions << Man->ChartCaption(k);
    TdlgDelGor dlg(this);
    dlg.setWindowTitle(Caption);
    dlg.SetCharts(captions, First);
    dlg.SetMultiSelect(MultiSelect);
    if (Preselect <= last) dlg.Preselect(First + Preselect - 1);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    answer.Selected = dlg.SelectedCharts();
    answer.Current = dlg.CurrentChart();
    return answer;
}

void TForm1::AddChartOfKind(int Kind) {
    if (!Man->AddChart(Kind)) return;
    if (TChartRec* c = Man->Chart(Man->VisibleChartCount())) c->AspectsOn = true;
    UpdateChartMenus();
}

void TForm1::DeleteChart(int K) {
    if (K == -1) {
        Man->RemoveExtraCharts();
        SetActiveChart(1);
        Man->SetReferenceChart(1);
    } else {
        if (K < 1 || !Man->Chart(K)) return;
        Man->RemoveChart(K);
        // The charts after K moved down by one: follow the active and the reference chart.
        if (K == ActiveChart) SetActiveChart(1);
        else if (K < ActiveChart) SetActiveChart(ActiveChart - 1);
        if (K == Man->Model().ReferenceChart) Man->SetReferenceChart(1);
        else if (K < Man->Model().ReferenceChart) Man->SetReferenceChart(Man->Model().ReferenceChart - 1);
    }
    if (Man->VisibleChartCount() == 1) Man->SetAspectMode(Man->Model().AspectMode | 1);
    UpdateChartMenus();
}

void TForm1::mnNewClick() {
    // A new main chart starts a new set: saving it adds a record rather than replacing one.
    if (EditChartData(1, KindNatal, QStringLiteral("Начальные данные"), 2)) CardSetId_ = 0;
}

void TForm1::mnAddKindClick(int Kind) {
    EditChartData(Man->VisibleChartCount() + 1, Kind, ChartKindName(Kind), 1);
}

void TForm1::mnAddReturnClick(int Number) {
    // A return to the body Number - 110 is entered as a chart of kind 10 titled with the body.
    const int body = Number - 110;
    const QString title = ChartKindName(10) + QStringLiteral(" ") + Man->Model().ObjectName(body);
    const int row = Man->VisibleChartCount() + 1;
    if (!EditChartData(row, 10, title.trimmed(), 1)) return;
    orvex::SetReturnBody(Man->Model(), row, body);
    RefreshAll();
}

void TForm1::mnDeleteClick() {
    const auto chosen = ChooseCharts(QStringLiteral("Удаление гороскопа"), true, 1, 2);
    if (!chosen) return;
    for (auto k = chosen->Selected.crbegin(); k != chosen->Selected.crend(); ++k) DeleteChart(*k);
    RefreshAll();
}

void TForm1::mnEditClick() {
    const auto chosen = ChooseCharts(QStringLiteral("Выбор карты для редактирования"), false, 1, 1);
    if (!chosen) return;
    const int k = chosen->Current;
    const TChartRec* c = Man->Chart(k);
    if (!c) return;
    if (EditChartData(k, c->Kind, QStringLiteral("Редактирование данных - ") + Man->Model().ChartTitle(k), 8)) {
        Man->RecomputeOtherCharts(k);
        RefreshAll();
    }
}

void TForm1::mnShowDataClick() {
    const auto chosen = ChooseCharts(QStringLiteral("Выбор карты для отображения данных"), false, ActiveChart, 1);
    if (chosen) SetActiveChart(chosen->Current);
}

void TForm1::mnReferenceChartClick() {
    const auto chosen =
        ChooseCharts(QStringLiteral("Выбор карты для привязки по Asc"), false, Man->Model().ReferenceChart, 1);
    if (!chosen) return;
    Man->SetReferenceChart(chosen->Current);
    SavedViewFlags |= 1;
}

void TForm1::mnExitClick() { close(); }

void TForm1::mnInfoWindowClick(int Number) {
    QWidget* existing = FindInfoWindow(Number);
    if (existing && existing->isHidden()) {
        QMessageBox box(QMessageBox::Information, windowTitle(),
                        QStringLiteral("Для данного типа карты дома не отображаются!"), QMessageBox::Ok, this);
        box.exec();
        return;
    }
    OpenInfoWindow(Number);
}

void TForm1::mnChronocratorsClick() {
    if (Man->VisibleChartCount() == 1) {
        QMessageBox box(QMessageBox::Warning, windowTitle(),
                        QStringLiteral("Окно хронократоров выводится только для дополнительных карт!"),
                        QMessageBox::Ok, this);
        box.exec();
        return;
    }
    if (!OpenInfoWindow(73)) return;
    QWidget* w = FindInfoWindow(73);
    if (w && w->metaObject()->indexOfMethod("SetChartIndex(int)") >= 0)
        QMetaObject::invokeMethod(w, "SetChartIndex", Q_ARG(int, ActiveChart));
}

void TForm1::mnLunarRingClick() {
    QAction* item = MenuAction(QStringLiteral("mnLunarRing"));
    int flags = 0;
    if (!Man->HasLunarRing()) {
        if (Man->VisibleChartCount() >= MaxChartRow) {  // no row left for the ring
            item->setChecked(false);
            return;
        }
        SavedViewFlags = Man->Model().ViewFlags | 8;
        flags = SavedViewFlags | 2 | 4;  // counter-clockwise, start point on the left
    } else {
        flags = SavedViewFlags & ~8;
    }
    Man->SetViewFlags(flags);
    UpdateChartMenus();
    RefreshAll();
}

void TForm1::mnHouseThirdsClick() {
    Man->SetShowHouseThirds(MenuAction(QStringLiteral("mnHouseThirds"))->isChecked());
    RedrawChart();
}

void TForm1::mnHouseSystemClick(int System) {
    const auto chosen =
        ChooseCharts(QStringLiteral("Выбор карт для изменения системы домов"), true, ActiveChart, 1);
    if (!chosen) return;
    const QList<int> charts = chosen->Selected.isEmpty() ? QList<int>{1} : chosen->Selected;
    for (auto k = charts.crbegin(); k != charts.crend(); ++k) {
        Man->SetHouseSystem(*k, System);
        Man->RecomputeChart(*k);
    }
    RefreshAll();
}

void TForm1::mnChartViewClick(int Mode) {
    const QString name = Mode == 1 ? QStringLiteral("Космограмма") : QStringLiteral("Гороскоп");
    const auto chosen = ChooseCharts(QStringLiteral("Выбор карты для переключения в режим ") + name, true, 1, 1);
    if (!chosen) return;
    const bool single = Man->VisibleChartCount() == 1;
    const QList<int> charts = single ? QList<int>{1} : chosen->Selected;
    for (int k : charts) Man->SetHousesMode(k, Mode);
    if (single || charts.contains(ActiveChart)) ShowHousesWindow(Mode == 2);
    RefreshAll();
}

void TForm1::mnGlyphSizeClick() {
    const auto size = orvex::AskFontSize(this, Man->Model().AstroFontSize);
    if (!size) return;
    Man->SetAstroFontSize(*size);
    Man->MarkChanged(ChangeBit::AstroFontSize);
    RedrawChart();
}

void TForm1::mnSaveSettingsClick() {
    Man->SaveSettings();
    SettingsChanged = false;
}

void TForm1::mnAboutClick() {
    TAboutBox about(this);
    about.exec();
}
