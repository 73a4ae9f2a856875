/*
 * Implements the shared base of the tool windows. The constructor sets the window flags,
 * delete-on-close, the context menu and the connections to the model's change signals. The
 * placement is applied by LoadPlacement and written once when the window closes, after the derived
 * window's own keys. Derived windows override SetFontSize, RefreshData and SaveOwnSettings; the
 * base RefreshData only shows or hides the chart-choice item and schedules a repaint.
 */
#include "winCtrlF4.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>

#include "FontSizeInput.h"
#include "IniFile.h"
#include "Superman.h"

TFormCtrlF4::TFormCtrlF4(QWidget* Owner, const TManModel& Model, const QString& IniFile)
    : QWidget(Owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint),
      Model_(Model) {
    SetIniFile(IniFile);
    // Closing destroys the object, so any pointer kept to the window is invalid after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setContextMenuPolicy(Qt::DefaultContextMenu);

    Menu_ = new QMenu(this);
    Menu_->setObjectName(QStringLiteral("PopupMenu"));
    QAction* fontSize = Menu_->addAction(QStringLiteral("Размер &шрифта"));
    fontSize->setObjectName(QStringLiteral("nmFontSize"));
    connect(fontSize, &QAction::triggered, this, &TFormCtrlF4::AskFontSize);
    mnSetNK = Menu_->addAction(QStringLiteral("&Отображаемые данные"));
    mnSetNK->setObjectName(QStringLiteral("mnSetNK"));
    connect(mnSetNK, &QAction::triggered, this, &TFormCtrlF4::chooseChartRequested);
    Menu_->addSeparator();
    QAction* close = Menu_->addAction(QStringLiteral("&Закрыть окно"));
    close->setObjectName(QStringLiteral("mnCloseWindow"));
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+F4")));
    close->setShortcutContext(Qt::WindowShortcut);
    // The action is added to the window as well, so Ctrl+F4 works while the window is active even
    // when the menu is closed.
    addAction(close);  // the shortcut works without the menu open
    connect(close, &QAction::triggered, this, &QWidget::close);
    // The chart choice is offered only when more than one chart is visible; RefreshData checks
    // this again.
    mnSetNK->setVisible(Model_.VisibleChartCount() > 1);
    // The main window refreshes every window after its commands; a chart changed by anyone else
    // (or before that refresh) is followed here as well. Row 1 and its hidden copy 0 hold the
    // names and the birth that every window may show.
    connect(&Model_, &TManModel::chartChanged, this, [this](int Row) {
        // A window showing row 3 refreshes on changes to rows 0, 1 and 3, but not on a change to
        // row 2.
        if (Row <= 1 || Row == GetChartIndex()) RefreshData();
    });
    connect(&Model_, &TManModel::chartSetChanged, this, &TFormCtrlF4::RefreshData);
}

void TFormCtrlF4::SetIniFile(const QString& Name) {
    // "" or "a.i" becomes "CtrlF4.ini", while "x.ini" is kept.
    IniFile_ = Name.size() < 4 ? QString::fromLatin1(InfoPlacement::DefaultIniFile) : Name;
}

QString TFormCtrlF4::IniPath() const { return InfoPlacement::IniPath(IniFile_, Model_.Setup().ConfigDir); }

int TFormCtrlF4::ScreenWidth() const { return Model_.Setup().ScreenWidth; }

void TFormCtrlF4::LoadPlacement() {
    const orvex::IniFile ini(IniPath());
    // GetNumbForm is virtual, so the derived window's number picks the keys; the base returns 0.
    const InfoPlacement::TPlacement p = InfoPlacement::Read(ini, ScreenWidth(), GetNumbForm());
    // The virtual call applies the derived window's fonts before the window is moved and resized.
    SetFontSize(p.FontSize);
    move(p.Left, p.Top);
    resize(p.Width, p.Height);
}

void TFormCtrlF4::SavePlacement() {
    orvex::IniFile ini(IniPath());
    InfoPlacement::TPlacement p;
    p.FontSize = GetFontSize();
    p.Left = x();
    p.Top = y();
    p.Width = width();
    p.Height = height();
    InfoPlacement::Write(ini, ScreenWidth(), GetNumbForm(), p);
}

void TFormCtrlF4::SetChartIndex(int Index) {
    ChartIndex_ = Index;
    RefreshData();
}

void TFormCtrlF4::SetFontSize(int Size) { FontSize_ = Size; }

void TFormCtrlF4::RefreshData() {
    mnSetNK->setVisible(Model_.VisibleChartCount() > 1);
    update();
}

void TFormCtrlF4::AskFontSize() {
    // When the input box returns no value, the font size stays as it is.
    if (const auto size = orvex::AskFontSize(this, GetFontSize())) SetFontSize(*size);
}

QAction* TFormCtrlF4::InsertMenuItem(const QString& Caption) {
    auto* a = new QAction(Caption, Menu_);
    // value(0) is the current first item, so each inserted item goes above those inserted before
    // it.
    Menu_->insertAction(Menu_->actions().value(0), a);
    return a;
}

void TFormCtrlF4::closeEvent(QCloseEvent* Event) {
    // Closing frees the window; what it shows and where it stands are kept for the next one.
    if (!Saved_) {
        SaveOwnSettings();
        SavePlacement();
        Saved_ = true;
    }
    Event->accept();
}

void TFormCtrlF4::contextMenuEvent(QContextMenuEvent* Event) { Menu_->popup(Event->globalPos()); }
