// Stepping a chart's moment: the steps offered, their texts, the arithmetic of a local civil date
// and time in the chart's calendar, and a chart moved by a step. Used by the main window's
// stepping keys and by "orvex chart --step".
#pragma once

#include <array>
#include <optional>

#include <QString>

#include "Superman.h"

namespace orvex {

enum class TStepUnit { Minute, Hour, Day, Month, Year };

struct TMomentStep {
    int Amount = 1;
    TStepUnit Unit = TStepUnit::Hour;
    bool operator==(const TMomentStep&) const = default;
};

// The steps the main window offers, smallest first.
inline constexpr std::array<TMomentStep, 6> kMomentSteps{{{1, TStepUnit::Minute},
                                                          {10, TStepUnit::Minute},
                                                          {1, TStepUnit::Hour},
                                                          {1, TStepUnit::Day},
                                                          {1, TStepUnit::Month},
                                                          {1, TStepUnit::Year}}};

// "1 мин", "10 мин", "1 ч", "1 сут", "1 мес", "1 год" and so on for other amounts.
QString MomentStepText(const TMomentStep& Step);

// A step as written on the command line: a whole number 1..100000 and a unit, "m" minutes, "h"
// hours, "d" days, "mo" months, "y" years ("10m", "1mo"). nullopt for anything else.
std::optional<TMomentStep> ParseMomentStep(const QString& Text);

// The local civil date and time Count steps on (Count < 0: back) in the moment's calendar.
// Minutes, hours and days move the clock; months and years move the date and keep the day, or
// take the month's last day when the month is shorter (31 January + 1 month is the last day of
// February). The civil fields and Time are set; JD is left as it was.
TMomentRec StepCivil(const TMomentRec& Moment, const TMomentStep& Step, int Count);

// Moves chart Row's local time Count steps and computes it again with the charts that depend on
// it and the aspects. A place of the database keeps following its corrections: when the chart's
// zone is the one the database gives the place on the chart's date, the new date gets the
// database's zone for it; any other zone (one typed in, a place the database does not know)
// stays. Nothing is saved to the settings. Fails with a Russian message, and leaves the chart
// as it was, when there is no such chart or the new date lies beyond the ephemeris.
bool StepChartMoment(TManModel& Model, int Row, const TMomentStep& Step, int Count, QString* Error = nullptr);

}  // namespace orvex
