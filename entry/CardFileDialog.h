// The card file dialog: a search field that narrows the list on each keystroke, the list of
// saved sets (name, date, time, place; sortable by each column), a small wheel of the selected
// set drawn by the chart widget, and the commands open, add as a further ring, edit, delete and
// restore. Edit changes the selected set's first event through the event data dialog and stores
// it at once. The dialog hands the chosen set back; the caller decides what to do with it.
#pragma once

#include <optional>

#include <vector>

#include <QDialog>

#include "CardFile.h"
#include "Superman.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TMan;

namespace orvex {

class TdlgStartDan;

class TCardFileDialog : public QDialog {
    Q_OBJECT
public:
    enum class TChoice { None, Open, AddRing };

    TCardFileDialog(TCardFile& Cards, const TManSetup& Setup, QWidget* Parent = nullptr);

    // The event data dialog that edits an entry's event; without one there is no "edit" button.
    void SetEventEditor(TdlgStartDan* Editor);

    TChoice Choice() const { return Choice_; }
    const TCardSet& Chosen() const { return Chosen_; }

    // Sets deleted through the dialog, newest last: they can be restored until the program ends.
    static std::vector<TCardSet>& Deleted();

    // The most rows the list shows; a search narrows them.
    static constexpr int ListLimit = 500;

private:
    void Refill();
    void ShowSelected();
    void Choose(TChoice Choice);
    void EditSelected();
    void DeleteSelected();
    void RestoreDeleted();
    qint64 SelectedId() const;
    // The stored set of the entry Id (0: none selected); a failure is shown and gives nothing.
    std::optional<TCardSet> LoadSelected(qint64 Id);
    void SelectSet(qint64 SetId);
    void UpdateButtons();

    TCardFile& Cards_;
    QLineEdit* edSearch = nullptr;
    QTableWidget* lvCards = nullptr;
    QLabel* lbCount = nullptr;
    TMan* Preview = nullptr;
    QPushButton* btnOpen = nullptr;
    QPushButton* btnAddRing = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnRestore = nullptr;
    TdlgStartDan* Editor_ = nullptr;
    TChoice Choice_ = TChoice::None;
    TCardSet Chosen_;
};

}  // namespace orvex
