// A saved chart set and the chart model: the set the model holds as the card file keeps it, and
// the model filled from a saved set (as the main window enters charts).
#pragma once

#include "CardRecords.h"
#include "Superman.h"

namespace orvex {

// A chart as the card file keeps it: a derived chart with the moment it was cast for (not the
// moment its technique found) and, for a return to a body, that body.
TCardChart CardChartOfModel(const TChartRec& Chart);
TCardSet CardSetOfModel(const TManModel& Model);

// Replaces the model's charts by the set's. False when the model refuses a chart.
bool EnterCardSet(TManModel& Model, const TCardSet& Set);
// Adds the set's first chart to the model as a further ring. False when no row is left.
bool AddCardChart(TManModel& Model, const TCardChart& Chart);

}  // namespace orvex
