/*
 * Lists the card file's sets that match the search text, previews the selected set in a small
 * wheel, and lets the user open it, add it as a ring, edit its event, delete it or restore the
 * last deleted one. Each row keeps its set id in column 0 under Qt::UserRole + 1. A search change
 * calls Refill, which fills the table from Cards_.Search and selects the first row; a selection
 * change calls ShowSelected, which loads that set and enters it into the preview's model. Choose
 * stores the loaded set and the choice before accepting, so the caller reads them once exec
 * returns. Deleted sets go to one static stack shared by every dialog.
 */
#include "CardFileDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "CardChartSet.h"
#include "CardValues.h"
#include "Dlg_star.h"
#include "SupermanWidget.h"

namespace orvex {

namespace {

// The side of the square preview in pixels; the wheel rectangle below is cut from it.
constexpr int PreviewSide = 280;

// A cell that sorts by a key of its own (dates and times sort as numbers, not as texts).
class TKeyItem : public QTableWidgetItem {
public:
    // The text is what the cell shows; the key, kept under Qt::UserRole, is what it sorts by.
    TKeyItem(const QString& text, QVariant key) : QTableWidgetItem(text) { setData(Qt::UserRole, key); }
    // The kind of this cell's key decides the comparison. For example, 01.12.1990 and 05.03.1989
    // compare as text with 1990 first, but as keys 19901201 and 19890305 they put 1989 first.
    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant a = data(Qt::UserRole), b = other.data(Qt::UserRole);
        if (a.typeId() == QMetaType::QString) return a.toString().compare(b.toString(), Qt::CaseInsensitive) < 0;
        return a.toLongLong() < b.toLongLong();
    }
};

// The event's Name goes to the dialog's Family field; houses, nodes and notes are not carried
// over.
TEventData EventDataOf(const TCardEvent& e) {
    TEventData d;
    d.Family = e.Name;
    d.Sex = e.Sex;
    d.Topic = e.Topic;
    d.Year = e.Year;
    d.Month = e.Month;
    d.Day = e.Day;
    d.Hour = e.Hour;
    d.Minute = e.Minute;
    d.Second = e.Second;
    d.Calendar = e.Calendar;
    d.Latitude = e.Latitude;
    d.Longitude = e.Longitude;
    d.Zone = e.Zone;
    d.Place = e.Place;
    return d;
}

// The dialog's values over the event; the fields it has no control for (houses, nodes, notes)
// stay as they are.
void ApplyEventData(TCardEvent& e, const TEventData& d) {
    // Trimmed so that spaces around a typed name are not stored with it.
    e.Name = d.Family.trimmed();
    e.Sex = d.Sex;
    e.Topic = d.Topic;
    e.Year = d.Year;
    e.Month = d.Month;
    e.Day = d.Day;
    e.Hour = d.Hour;
    e.Minute = d.Minute;
    e.Second = d.Second;
    e.Calendar = d.Calendar;
    e.Latitude = d.Latitude;
    e.Longitude = d.Longitude;
    e.Zone = d.Zone;
    e.Place = d.Place;
}

void Warn(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Картотека"), text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace

// A function-local static: one stack for every dialog, kept until the program ends, with the last
// deleted set on top.
std::vector<TCardSet>& TCardFileDialog::Deleted() {
    static std::vector<TCardSet> deleted;
    return deleted;
}

TCardFileDialog::TCardFileDialog(TCardFile& Cards, const TManSetup& Setup, QWidget* Parent)
    : QDialog(Parent), Cards_(Cards) {
    setObjectName(QStringLiteral("dlgCardFile"));
    setWindowTitle(QStringLiteral("Картотека"));

    auto* lbSearch = new QLabel(QStringLiteral("&Поиск:"), this);
    edSearch = new QLineEdit(this);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    edSearch->setPlaceholderText(QStringLiteral("начало имени, места или слова заметок"));
    edSearch->setClearButtonEnabled(true);
    lbSearch->setBuddy(edSearch);

    lvCards = new QTableWidget(0, 4, this);
    lvCards->setObjectName(QStringLiteral("lvCards"));
    lvCards->setHorizontalHeaderLabels({QStringLiteral("Имя"), QStringLiteral("Дата"), QStringLiteral("Время"),
                                        QStringLiteral("Место")});
    lvCards->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvCards->setSelectionMode(QAbstractItemView::SingleSelection);
    lvCards->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvCards->verticalHeader()->hide();
    lvCards->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    lvCards->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    lvCards->setSortingEnabled(true);
    lvCards->sortByColumn(0, Qt::AscendingOrder);
    lvCards->setMinimumWidth(520);

    lbCount = new QLabel(this);
    lbCount->setObjectName(QStringLiteral("lbCount"));

    Preview = new TMan(this, Setup);
    Preview->setObjectName(QStringLiteral("manPreview"));
    Preview->setFixedSize(PreviewSide, PreviewSide);
    // Room around the wheel for the axis labels and the forks of the IC and the Descendant.
    Preview->SetWheelRect(TRectI{30, 24, PreviewSide - 30, PreviewSide - 36});

    btnOpen = new QPushButton(QStringLiteral("&Открыть"), this);
    btnOpen->setObjectName(QStringLiteral("btnOpen"));
    btnOpen->setDefault(true);
    btnAddRing = new QPushButton(QStringLiteral("&Добавить кольцом"), this);
    btnAddRing->setObjectName(QStringLiteral("btnAddRing"));
    btnEdit = new QPushButton(QStringLiteral("&Изменить…"), this);
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    btnEdit->setToolTip(QStringLiteral("Изменить данные события выбранной записи"));
    btnEdit->hide();  // until an event data dialog is given
    btnDelete = new QPushButton(QStringLiteral("&Удалить"), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnRestore = new QPushButton(QStringLiteral("&Восстановить"), this);
    btnRestore->setObjectName(QStringLiteral("btnRestore"));
    btnRestore->setToolTip(QStringLiteral("Вернуть последнюю удалённую запись"));
    auto* btnClose = new QPushButton(QStringLiteral("&Закрыть"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));

    auto* search = new QHBoxLayout;
    search->addWidget(lbSearch);
    search->addWidget(edSearch, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(search);
    left->addWidget(lvCards, 1);
    left->addWidget(lbCount);
    auto* right = new QVBoxLayout;
    right->addWidget(Preview);
    for (QPushButton* b : {btnOpen, btnAddRing, btnEdit, btnDelete, btnRestore}) right->addWidget(b);
    right->addStretch(1);
    right->addWidget(btnClose);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 1);
    all->addLayout(right);
    resize(900, 480);

    setTabOrder(edSearch, lvCards);
    setTabOrder(lvCards, btnOpen);
    setTabOrder(btnOpen, btnAddRing);
    setTabOrder(btnAddRing, btnEdit);
    setTabOrder(btnEdit, btnDelete);
    setTabOrder(btnDelete, btnRestore);
    setTabOrder(btnRestore, btnClose);

    connect(edSearch, &QLineEdit::textChanged, this, &TCardFileDialog::Refill);
    connect(lvCards, &QTableWidget::itemSelectionChanged, this, &TCardFileDialog::ShowSelected);
    // Activating a row (double-click or Enter) opens it, like the Open button.
    connect(lvCards, &QTableWidget::itemActivated, this, [this] { Choose(TChoice::Open); });
    connect(btnOpen, &QPushButton::clicked, this, [this] { Choose(TChoice::Open); });
    connect(btnAddRing, &QPushButton::clicked, this, [this] { Choose(TChoice::AddRing); });
    connect(btnEdit, &QPushButton::clicked, this, &TCardFileDialog::EditSelected);
    connect(btnDelete, &QPushButton::clicked, this, &TCardFileDialog::DeleteSelected);
    connect(btnRestore, &QPushButton::clicked, this, &TCardFileDialog::RestoreDeleted);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Called last because Refill uses the count label, the preview and every button. It selects
    // the first row, so the preview is filled before the dialog shows.
    Refill();
    edSearch->setFocus();
}

// A null editor hides the Edit button again.
void TCardFileDialog::SetEventEditor(TdlgStartDan* Editor) {
    Editor_ = Editor;
    btnEdit->setVisible(Editor_ != nullptr);
    UpdateButtons();
}

// A linear search over the rows; an id that is not listed leaves the selection as it was.
void TCardFileDialog::SelectSet(qint64 SetId) {
    for (int r = 0; r < lvCards->rowCount(); ++r)
        if (lvCards->item(r, 0)->data(Qt::UserRole + 1).toLongLong() == SetId) {
            lvCards->selectRow(r);
            lvCards->scrollToItem(lvCards->item(r, 0));
            return;
        }
}

// Reads the id from column 0 of the selected row, since the first selected item may be any cell of
// it. 0 means nothing is selected.
qint64 TCardFileDialog::SelectedId() const {
    const QList<QTableWidgetItem*> items = lvCards->selectedItems();
    return items.isEmpty() ? 0 : lvCards->item(items.front()->row(), 0)->data(Qt::UserRole + 1).toLongLong();
}

void TCardFileDialog::Refill() {
    auto rows = Cards_.Search(edSearch->text(), ListLimit);
    // Sorting is off while rows are filled: with it on, each setItem could re-sort the table and
    // later cells would land in other rows. It is switched back on after the loop, which sorts
    // again by the current column.
    lvCards->setSortingEnabled(false);
    lvCards->setRowCount(0);
    // On a failed search the table stays empty and the count label shows the message.
    if (!rows.Ok()) {
        lbCount->setText(rows.Error());
        UpdateButtons();
        return;
    }
    lvCards->setRowCount(int(rows->size()));
    int r = 0;
    for (const TCardEntry& e : *rows) {
        auto* name = new TKeyItem(e.Name, e.Name);
        name->setData(Qt::UserRole + 1, e.SetId);
        if (e.ChartCount > 1) name->setToolTip(QStringLiteral("карт в наборе: %1").arg(e.ChartCount));
        // Years at or below 0 are shown before the era as 1 - Year: year 0 gives "1 до н.э." and
        // -1 gives "2 до н.э.".
        QString date = QStringLiteral("%1.%2.%3")
                           .arg(e.Day, 2, 10, QLatin1Char('0'))
                           .arg(e.Month, 2, 10, QLatin1Char('0'))
                           .arg(e.Year > 0 ? QString::number(e.Year) : QStringLiteral("%1 до н.э.").arg(1 - e.Year));
        if (e.Calendar == 1) date += QStringLiteral(" ст.ст.");
        lvCards->setItem(r, 0, name);
        // The key is the year times 10000 plus month times 100 plus day: 5 March 1990 gives
        // 19900305. Years before the era give lower keys and sort first.
        lvCards->setItem(r, 1, new TKeyItem(date, qlonglong(e.Year) * 10000 + e.Month * 100 + e.Day));
        // Seconds since midnight: 13:05:07 gives 47107.
        lvCards->setItem(r, 2, new TKeyItem(CardTimeText(e.Hour, e.Minute, e.Second),
                                            e.Hour * 3600 + e.Minute * 60 + e.Second));
        lvCards->setItem(r, 3, new TKeyItem(e.Place, e.Place));
        ++r;
    }
    lvCards->setSortingEnabled(true);
    // A result as long as ListLimit may have been cut off, so the user is asked to narrow the
    // search.
    lbCount->setText(rows->size() >= size_t(ListLimit)
                         ? QStringLiteral("Показаны последние %1 записей; уточните поиск").arg(ListLimit)
                         : QStringLiteral("Записей: %1").arg(rows->size()));
    // Selecting row 0 calls ShowSelected through the selection signal. An empty table sends no
    // signal, so it is called here to hide the preview.
    if (lvCards->rowCount() > 0) lvCards->selectRow(0);
    else ShowSelected();
    UpdateButtons();
}

// Loads the set afresh on each selection. A failed load or a refused chart only hides the preview,
// with no message, unlike LoadSelected.
void TCardFileDialog::ShowSelected() {
    const qint64 id = SelectedId();
    UpdateButtons();
    if (!id) {
        Preview->hide();
        return;
    }
    auto set = Cards_.Load(id);
    if (!set.Ok() || !EnterCardSet(Preview->Model(), *set)) {
        Preview->hide();
        return;
    }
    // Aspects are computed again for the charts just entered before the wheel is painted.
    Preview->RecomputeAspects();
    Preview->show();
    Preview->update();
}

void TCardFileDialog::UpdateButtons() {
    const bool any = SelectedId() != 0;
    btnOpen->setEnabled(any);
    btnAddRing->setEnabled(any);
    btnEdit->setEnabled(any && Editor_);
    btnDelete->setEnabled(any);
    // Restore depends only on the shared stack, not on the selection.
    btnRestore->setEnabled(!Deleted().empty());
}

// Id 0 gives nullopt with no message; a failed load warns the user first.
std::optional<TCardSet> TCardFileDialog::LoadSelected(qint64 Id) {
    if (!Id) return std::nullopt;
    auto set = Cards_.Load(Id);
    if (!set.Ok()) {
        Warn(this, set.Error());
        return std::nullopt;
    }
    return *set;
}

// Chosen_ and Choice_ are set before accept() so the caller finds them filled.
void TCardFileDialog::Choose(TChoice Choice) {
    const qint64 id = SelectedId();
    const auto set = LoadSelected(id);
    if (!set) return;
    Chosen_ = *set;
    Choice_ = Choice;
    accept();
}

// Only the first chart's event is edited, but the whole set is saved back. Cancelling the editor
// leaves the stored set unchanged.
void TCardFileDialog::EditSelected() {
    const qint64 id = SelectedId();
    if (!Editor_) return;
    auto set = LoadSelected(id);
    if (!set) return;
    TCardEvent& event = set->Charts.front().Event;
    Editor_->setWindowTitle(QStringLiteral("Запись картотеки: %1").arg(event.Name));
    Editor_->LoadFromChart(EventDataOf(event));
    if (Editor_->exec() != QDialog::Accepted) return;
    ApplyEventData(event, Editor_->Result());
    const TCardStatus st = Cards_.Save(*set);
    if (!st.Ok()) {
        Warn(this, st.Error);
        return;
    }
    // Refill selects row 0, so the edited set is selected again by its id.
    Refill();
    SelectSet(id);  // the list and the preview show the stored values
    lvCards->setFocus();
}

// The whole set is loaded before removal so that it can go onto the deleted stack. It is pushed
// only after Remove succeeds.
void TCardFileDialog::DeleteSelected() {
    const qint64 id = SelectedId();
    const auto set = LoadSelected(id);
    if (!set) return;
    const QString name = set->Charts.front().Event.Name;
    QMessageBox ask(QMessageBox::Question, QStringLiteral("Картотека"),
                    QStringLiteral("Удалить запись \"%1\" из картотеки?\nДо закрытия программы её можно "
                                   "вернуть кнопкой \"Восстановить\".")
                        .arg(name),
                    QMessageBox::Yes | QMessageBox::No, this);
    ask.setButtonText(QMessageBox::Yes, QStringLiteral("Да"));
    ask.setButtonText(QMessageBox::No, QStringLiteral("Нет"));
    // No is the default, so pressing Enter does not delete.
    ask.setDefaultButton(QMessageBox::No);
    if (ask.exec() != QMessageBox::Yes) return;
    const TCardStatus st = Cards_.Remove(id);
    if (!st.Ok()) {
        Warn(this, st.Error);
        return;
    }
    Deleted().push_back(*set);
    Refill();
}

// Saves the top of the deleted stack back into the card file. It is popped only after the save
// succeeds, so a failed save leaves it there to try again.
void TCardFileDialog::RestoreDeleted() {
    if (Deleted().empty()) return;
    TCardSet set = Deleted().back();
    const TCardStatus st = Cards_.Save(set);
    if (!st.Ok()) {
        Warn(this, st.Error);
        return;
    }
    Deleted().pop_back();
    Refill();
}

}  // namespace orvex
