// The main window: owns the chart widget, the menus, the chart chooser, the event data dialog,
// the place database and the information windows, and runs every menu command through the
// widget's operations. Information windows plug in without this class knowing them: they are
// made by factories registered by number, connect to chartsRefreshed/activeChartChanged, and
// carry their number in the Qt property "NumbForm".
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

#include "CardRecords.h"
#include "Superman.h"

class QAction;
class QLabel;
class QMenu;
class QSessionManager;
class TMan;

namespace orvex {
class TCardFile;
class TMyCity;
class TdlgStartDan;
class TFormSity;
struct TEventData;
}

// Makes the information window of one number (1, 2, 4, 5 coordinates, 50 date, 73 chronocrators)
// as a child of the main window named "win" + number ("fHronoCrator" for 73); nullptr on failure.
class TForm1;
using TInfoWindowFactory = std::function<QWidget*(TForm1& Main, int Number)>;

// What the chart chooser answered: the charts selected (ascending) and the one under the caret.
struct TChosenCharts {
    QList<int> Selected;
    int Current = 1;
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // FormCreate: screen width, data directory, place database. Setup points the chart widget at
    // its files (tests); empty fields mean the program's settings folder and data directory.
    explicit TForm1(const TManSetup& Setup = {}, QWidget* Parent = nullptr);
    ~TForm1() override;

    // The second creation step, once the other start-up windows exist: settings, the chart
    // widget, the dynamic submenus, the "Win" restore, the event data dialog.
    void FormCreate_();

    // ---- fields ----
    TMan* Man = nullptr;
    int ActiveChart = 1;
    bool SettingsChanged = false;
    int SavedViewFlags = 0;
    int StepIndex = 2;  // the step of the stepping keys, an index into kMomentSteps (1 hour)
    int ScreenWidth = 0;
    QString NameDirectory;

    // ---- operations used by the commands and by other windows ----
    void RedrawChart();
    void RefreshAll();
    void UpdateCaption();
    void SetActiveChart(int K);
    void ShowHousesWindow(bool Visible);
    // The chart chooser over charts First..VisibleChartCount; nullopt when the user cancelled.
    // With one visible chart nothing is shown and the answer is "nothing selected, caret on First".
    std::optional<TChosenCharts> ChooseCharts(const QString& Caption, bool MultiSelect, int Preselect, int First);
    // Mode bits: 1 new additional chart, 2 new main chart, 4 no aspect search, 8 edit chart K.
    bool EditChartData(int K, int Kind, const QString& Caption, int Mode);
    void AddChartOfKind(int Kind);
    void DeleteChart(int K);
    bool SettingsModified() const;

    // ---- information windows ----
    static void RegisterInfoWindow(int Number, TInfoWindowFactory Factory);
    // Opens the window of that number or brings an existing one forward; false when no such
    // window kind exists in this build.
    bool OpenInfoWindow(int Number);
    // The numbers of the open information windows in creation order ("Win").
    QList<int> OpenInfoWindowNumbers() const;

    // ---- the card file ----
    // Whether the chart set differs from the one last saved to or opened from the card file (at
    // start-up: from the start-up chart set).
    bool CardSetUnsaved() const;

    // ---- shutdown ----
    // Asks about a changed chart set of the card file and about changed settings; false when the
    // user chose Cancel.
    bool FormCloseQuery();
    // Writes "Win", the colours and the wheel rectangle; closes the information windows.
    void FormClose();
    // The session ends: save as closing would. Without interaction changed settings are saved.
    // False when the user cancelled the logout.
    bool CommitSession(bool AllowInteraction);

    // The menu item with that object name (tests, later wiring of dialogs).
    QAction* MenuAction(const QString& Name) const;
    orvex::TdlgStartDan* StartDialog() const { return dlgStartDan; }
    orvex::TFormSity* PlaceDialog() const { return FormSity; }
    orvex::TMyCity* PlaceDatabase() const { return City.get(); }

    // The command behind each menu item.
    void mnNewClick();
    void mnAddKindClick(int Kind);
    void mnAddReturnClick(int Number);
    void mnDeleteClick();
    void mnEditClick();
    void mnShowDataClick();
    void mnReferenceChartClick();
    void mnExitClick();
    void mnInfoWindowClick(int Number);
    void mnChronocratorsClick();
    void mnLunarRingClick();
    void mnHouseThirdsClick();
    void mnHouseSystemClick(int System);
    void mnChartViewClick(int Mode);
    void mnGlyphSizeClick();
    void mnSaveSettingsClick();
    void mnAboutClick();
    void mnSaveCardClick();
    void mnCardFileClick();
    void mnStepForwardClick();
    void mnStepBackClick();
    void mnStepLargerClick();
    void mnStepSmallerClick();
    // Moves the active chart's local time Count steps; a refused step is said in the status bar.
    void StepActiveChart(int Count);
    // Takes the next larger (Delta 1) or smaller (-1) step, stopping at either end.
    void ChooseStep(int Delta);

signals:
    // The chart set or its data changed: every information window refreshes itself.
    void chartsRefreshed();
    // Another chart is to be shown in the information windows.
    void activeChartChanged(int Chart);
    // The wheel was painted (queued after the paint, so the picture is on screen).
    void wheelPainted();

protected:
    void closeEvent(QCloseEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void BuildMenus();
    // The chart widget's popup items run the window's commands.
    void ConnectWheel();
    // The stepping keys and the step shown in the status bar.
    void BuildStepping();
    void ShowStep();
    // The place dialog (at creation) and the event data dialog over it (second step).
    void CreatePlaceDialog();
    void CreateEntryDialogs();
    void BuildAddMenu();
    void BuildHouseSystemMenu();
    void RestoreInfoWindows();
    void UpdateChartMenus();
    void CommitData(QSessionManager& Manager);
    QWidget* FindInfoWindow(int Number) const;
    // The event data of chart K as the event data dialog shows it.
    orvex::TEventData EventDataOf(int K) const;

    // The card file of the settings folder, opened at first use and kept for the session (its
    // integrity check reads the whole file); nullptr after the message when it cannot be opened.
    orvex::TCardFile* CardFile();
    // Saves the chart set into Cards; a set that came from the card file replaces its record
    // after a question when the record differs. False when nothing was saved.
    bool SaveCardSet(orvex::TCardFile& Cards);
    // Offers to save the unsaved chart set before it is lost (Сохранить, Не сохранять, Отмена).
    // False when the user cancelled or the save failed.
    bool OfferToSaveCardSet(orvex::TCardFile& Cards, const QString& Question);
    // Asks before the program ends with a changed set that came from the card file.
    bool CardCloseQuery();
    // The chart set as it is now counts as saved.
    void MarkCardSetSaved();

    TManSetup Setup_;
    qint64 CardSetId_ = 0;  // the card file record the chart set came from or was saved as
    orvex::TCardSet CardBaseline_;  // the chart set as last saved or opened (or at start-up)
    std::shared_ptr<orvex::TCardFile> Cards_;
    QWidget* PanelMain = nullptr;
    QLabel* StepLabel_ = nullptr;
    orvex::TFormSity* FormSity = nullptr;        // children of the window
    orvex::TdlgStartDan* dlgStartDan = nullptr;
    std::unique_ptr<orvex::TMyCity> City;
    bool Closed_ = false;
    QList<QPointer<QWidget>> InfoWindows_;  // in creation order

    static std::map<int, TInfoWindowFactory>& Factories();
};
