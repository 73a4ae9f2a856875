// The main window steps the active chart's moment: Ctrl+Right and Ctrl+Left move its local time
// by the current step, Ctrl+Up and Ctrl+Down choose the step, which the status bar shows.
#include "Orvex3Unit.h"

#include <algorithm>

#include <QAction>
#include <QLabel>
#include <QStatusBar>

#include "MomentStep.h"
#include "SupermanWidget.h"

namespace {

// How long a refused step's message stays in the status bar, in milliseconds.
constexpr int kStepMessageTime = 5000;

}  // namespace

void TForm1::BuildStepping() {
    StepLabel_ = new QLabel(this);
    StepLabel_->setObjectName(QStringLiteral("lbStep"));
    statusBar()->addPermanentWidget(StepLabel_);
    // The keys belong to the main window: the dialogs and the information windows keep theirs.
    for (const char* name : {"mnStepForward", "mnStepBack", "mnStepLarger", "mnStepSmaller"}) {
        QAction* a = MenuAction(QString::fromLatin1(name));
        a->setShortcutContext(Qt::WindowShortcut);
        a->setAutoRepeat(true);  // a held key keeps stepping
    }
    ShowStep();
}

void TForm1::ShowStep() {
    if (StepLabel_)
        StepLabel_->setText(QStringLiteral("Шаг времени: ") + orvex::MomentStepText(orvex::kMomentSteps[StepIndex]));
}

void TForm1::StepActiveChart(int Count) {
    if (!Man) return;
    QString error;
    if (!orvex::StepChartMoment(Man->Model(), ActiveChart, orvex::kMomentSteps[StepIndex], Count, &error)) {
        statusBar()->showMessage(error, kStepMessageTime);
        return;
    }
    statusBar()->clearMessage();
    RefreshAll();
}

void TForm1::ChooseStep(int Delta) {
    StepIndex = std::clamp(StepIndex + Delta, 0, int(orvex::kMomentSteps.size()) - 1);
    ShowStep();
}

void TForm1::mnStepForwardClick() { StepActiveChart(1); }
void TForm1::mnStepBackClick() { StepActiveChart(-1); }
void TForm1::mnStepLargerClick() { ChooseStep(1); }
void TForm1::mnStepSmallerClick() { ChooseStep(-1); }
