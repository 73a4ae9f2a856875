// "orvex chart ... --step STEP --count N [--step-chart K]": the chart set N times, one line of
// JSON each, chart K (1 unless told) moved on by the step between lines as the main window's
// stepping keys move it.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "MomentStep.h"
#include "Superman.h"

namespace orvex {

struct TStepArgs {
    TMomentStep Step;
    int Count = 1;
    int Chart = 1;
};

// Takes "--step", "--count" and "--step-chart" out of the arguments; Out stays empty without
// --step. False with a Russian message for a bad value, or --count / --step-chart without --step.
bool TakeStepArgs(QStringList& Args, std::optional<TStepArgs>& Out, QString& Error);

// Writes Count chart sets of the model as compact JSON lines to standard output: the first as
// the model holds it, each further one a step later. Every step is checked before anything is
// written: a chart that does not exist, or a step beyond the ephemeris, gives a message and no
// output.
bool WriteSteppedChartSets(TManModel& Model, const TStepArgs& Args, QString& Error);

// Lines of the command's help about stepping.
QString ChartStepHelp();

}  // namespace orvex
