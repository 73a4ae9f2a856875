// The headless command "orvex chart": computes a chart set without a window and prints it as
// JSON. The three steps are separate so that a command drawing the wheel can reuse them with
// the widget's model: parse the arguments, apply them to a model, write the JSON.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "ChartJson.h"
#include "EventInput.h"
#include "Superman.h"

namespace orvex {

class TMyCity;

// One chart as given on the command line: its event (unset fields are taken from the first
// chart, and for the first chart from the start-up chart of the settings: the current moment at
// the start-up place), its kind and, for a returns chart, the body.
struct TChartSpec : TEventInput {
    int Kind = KindNatal;
    std::optional<int> ReturnBody;             // --body: the body of a returns chart (kind 10)
};

struct TChartArgs {
    std::vector<TChartSpec> Charts;            // the natal chart first, then each --add
    QString ConfigDir;                         // --config-dir: another settings folder
    std::optional<int> NodeFlags;              // --nodes: bit 1 mean node, bit 2 mean Lilith
    std::optional<int> AspectMode;             // --aspects: bit 1, 2, 4 (as in the window)
    bool LunarRing = false;                    // --lunar-ring
    std::optional<int> ViewFlags;              // --view: bit 1 Asc, 2 counter-clockwise, 4 start left
    bool Help = false;
};

// Parses the arguments after "chart". False with a Russian message in error.
bool ParseChartArgs(const QStringList& Args, TChartArgs& Out, QString& Error);

// Opens the place database when a chart names a place (else Db stays null). False with the
// message when it is needed and cannot be opened or read.
bool OpenPlaceDatabase(const TChartArgs& Args, std::unique_ptr<TMyCity>& Db, QString& Error);

// The setup of a command's model: the installation's data directory from the registry, the
// settings folder ConfigDir (empty: the usual one; a new folder is filled from the installation's
// defaults) and the zones of Zones. Failure: the registry's message when it names no data.
TResult<TManSetup> CommandModelSetup(const QString& ConfigDir, const TZoneSource* Zones);

// Enters the charts into the model as the main window does. False with a message (bad date,
// unknown place, too many charts).
bool ApplyChartArgs(const TChartArgs& Args, TManModel& Model, TMyCity* Db, QString& Error);

// Usage text of the command.
QString ChartCommandHelp();

struct TPictureArgs;

// Draws the pictures a chart command asks for from the computed charts and writes the files.
// The painting code lives with the graphical libraries, which a command without pictures never
// loads, so the program supplies it at start; without it a picture command fails with a
// message.
using TChartPictureDrawer = bool (*)(const TManModel& Model, const TPictureArgs& Pictures, QString& Error);
void SetChartPictureDrawer(TChartPictureDrawer Drawer);

// The command: exit status 0, or 2 with one message on standard error (bad arguments, no
// registry or place database, a chart refused, output that could not be written).
int RunChartCommand(const QStringList& Args);

}  // namespace orvex
