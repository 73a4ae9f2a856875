// The main window: creation, caption, the active chart, the information windows, shutdown.
#include "Orvex3Unit.h"

#include <algorithm>
#include <cstdlib>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>
#include <QVBoxLayout>

#include "IniFile.h"
#include "LocalMoments.h"
#include "MyCity.h"
#include "Registry.h"
#include "SupermanWidget.h"
#include "UserMessage.h"

namespace {

const char* const CloseQuestion = "В программе произведены изменения параметров. Вы желаете их сохранить?";

}  // namespace

std::map<int, TInfoWindowFactory>& TForm1::Factories() {
    static std::map<int, TInfoWindowFactory> factories;
    return factories;
}

void TForm1::RegisterInfoWindow(int Number, TInfoWindowFactory Factory) {
    Factories()[Number] = std::move(Factory);
}

namespace {

// The place database of the installation. Without a registry key naming it the program cannot
// work: the message and the end (a key without a usable folder is shown as a warning, a missing
// key as an error). A file that cannot be read is reported and the program goes on without
// places.
std::unique_ptr<orvex::TMyCity> OpenPlaceDatabase() {
    auto db = orvex::TMyCity::OpenInstalled();
    if (!db) {
        orvex::ReportMessage(db.Error(), orvex::TryOpenInstallKey(orvex::KeyBase) ? orvex::MessageKind::Warning
                                                                                : orvex::MessageKind::Error);
        std::exit(1);
    }
    if (!db->Loaded()) orvex::ReportMessage(db->LoadError(), orvex::MessageKind::Error);
    return std::make_unique<orvex::TMyCity>(std::move(*db));
}

}  // namespace

TForm1::TForm1(const TManSetup& Setup, QWidget* Parent) : QMainWindow(Parent), Setup_(Setup) {
    // FormCreate.
    setObjectName(QStringLiteral("Form1"));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) ScreenWidth = screen->geometry().width();
    Setup_.ScreenWidth = ScreenWidth > 0 ? ScreenWidth : Setup_.ScreenWidth;
    NameDirectory = Setup_.DataDir.isEmpty() ? orvex::ValueOrExit(orvex::DataDirectory()) : Setup_.DataDir;
    Setup_.DataDir = NameDirectory;
    City = OpenPlaceDatabase();
    Setup_.Zones = City.get();  // every model of the window looks zones up in it
    CreatePlaceDialog();

    PanelMain = new QWidget(this);
    PanelMain->setObjectName(QStringLiteral("PanelMain"));
    auto* layout = new QVBoxLayout(PanelMain);
    layout->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(PanelMain);
    BuildMenus();
    BuildStepping();
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, &TForm1::CommitData);
}

TForm1::~TForm1() {
    // FormDestroy: the dialogs go with the window (Qt children); the database after them.
    for (const QPointer<QWidget>& w : InfoWindows_)
        if (w) delete w.data();
    delete Man;
    Man = nullptr;
}

void TForm1::FormCreate_() {
    // The window fills the screen; the panel's size is known before the widget places its wheel.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    if (QLayout* l = layout()) l->activate();
    TManSetup setup = Setup_;
    setup.PanelWidth = PanelMain->width();
    // The forks of the IC and the Descendant reach beyond the wheel's rectangle: a wheel placed
    // from the panel's height keeps that much room at the bottom.
    constexpr int ForkRoom = 12;
    setup.PanelHeight = std::max(1, PanelMain->height() - ForkRoom);
    setup.PanelLeft = 0;
    Man = new TMan(PanelMain, setup);
    Man->setObjectName(QStringLiteral("Man"));
    for (const QString& warning : Man->Model().FileWarnings()) orvex::ReportMessage(warning, orvex::MessageKind::Warning);
    PanelMain->layout()->addWidget(Man);
    Man->installEventFilter(this);
    // The enabling rules follow the chart set and the ring whoever changed them.
    connect(&Man->Model(), &TManModel::chartSetChanged, this, &TForm1::UpdateChartMenus);
    connect(&Man->Model(), &TManModel::viewChanged, this, &TForm1::UpdateChartMenus);
    ConnectWheel();

    BuildAddMenu();
    BuildHouseSystemMenu();
    RestoreInfoWindows();
    MenuAction(QStringLiteral("mnLunarRing"))->setChecked(Man->HasLunarRing());
    SettingsChanged = false;
    ActiveChart = 1;
    UpdateChartMenus();
    RefreshAll();
    SavedViewFlags = 0;
    CreateEntryDialogs();
    MarkCardSetSaved();  // the start-up chart is nothing the user would lose
}

void TForm1::RedrawChart() {
    if (!Man) return;
    Man->SetNeedsRedraw(true);
    Man->update();
}

void TForm1::RefreshAll() {
    emit chartsRefreshed();
    UpdateCaption();
    RedrawChart();
}

void TForm1::UpdateCaption() {
    if (!Man) return;
    setWindowTitle(QStringLiteral("(%1) %2").arg(ActiveChart).arg(Man->ChartCaption(ActiveChart)));
}

void TForm1::SetActiveChart(int K) {
    if (K == ActiveChart || !Man) return;
    ActiveChart = K;
    Man->SetActiveChart(K);
    emit activeChartChanged(K);
    const TChartRec* chart = Man->Chart(K);
    ShowHousesWindow(chart && chart->HousesMode == 2);
    UpdateCaption();
    if (K > 1) {
        if (Factories().count(73)) OpenInfoWindow(73);
    } else if (QWidget* hrono = FindInfoWindow(73)) {
        hrono->close();
        delete hrono;
    }
}

void TForm1::ShowHousesWindow(bool Visible) {
    if (QWidget* w = FindInfoWindow(2)) w->setVisible(Visible);
}

bool TForm1::SettingsModified() const { return SettingsChanged || (Man && Man->Model().ChangeBits != 0); }

// ---- information windows ----

QWidget* TForm1::FindInfoWindow(int Number) const {
    for (const QPointer<QWidget>& w : InfoWindows_)
        if (w && w->property("NumbForm").toInt() == Number) return w.data();
    return nullptr;
}

bool TForm1::OpenInfoWindow(int Number) {
    if (QWidget* w = FindInfoWindow(Number)) {
        w->show();
        w->raise();
        w->activateWindow();
        return true;
    }
    const auto f = Factories().find(Number);
    if (f == Factories().end()) return false;
    QWidget* w = f->second(*this, Number);
    if (!w) return false;
    if (!w->property("NumbForm").isValid()) w->setProperty("NumbForm", Number);
    InfoWindows_.append(w);
    w->show();
    return true;
}

QList<int> TForm1::OpenInfoWindowNumbers() const {
    QList<int> numbers;
    for (const QPointer<QWidget>& w : InfoWindows_)
        if (w) numbers << w->property("NumbForm").toInt();
    return numbers;
}

void TForm1::RestoreInfoWindows() {
    orvex::IniFile ini(Man->Model().MainIniPath());
    const QStringList items = ini.ReadString(QStringLiteral("Main"), QStringLiteral("Win"), QString())
                                  .split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& item : items) {
        bool ok = false;
        const int n = item.trimmed().toInt(&ok);
        // Numbers of window kinds this build does not have are skipped.
        if (ok && ((n >= 1 && n <= 6) || n == 50)) OpenInfoWindow(n);
    }
}

// ---- shutdown ----

bool TForm1::FormCloseQuery() {
    if (!CardCloseQuery()) return false;
    if (!SettingsModified()) return true;
    QMessageBox box(QMessageBox::Warning, windowTitle(), QString::fromUtf8(CloseQuestion),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Нет"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    box.setDefaultButton(QMessageBox::Yes);
    const int answer = box.exec();
    if (answer == QMessageBox::Cancel || answer == -1) return false;
    if (answer == QMessageBox::Yes) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        Man->SaveSettings();
        SettingsChanged = false;
        QGuiApplication::restoreOverrideCursor();
    }
    return true;
}

void TForm1::FormClose() {
    if (!Man) return;
    {
        orvex::IniFile ini(Man->Model().MainIniPath());
        QStringList numbers;
        for (int n : OpenInfoWindowNumbers()) numbers << QString::number(n);
        ini.WriteString(QStringLiteral("Main"), QStringLiteral("Win"), numbers.join(QLatin1Char(',')));
        Man->Model().SaveLayout(ini);
    }  // written here, before the windows save their own placement
    for (const QPointer<QWidget>& w : InfoWindows_)
        if (w) w->close();
    Closed_ = true;
}

void TForm1::closeEvent(QCloseEvent* Event) {
    if (Closed_) {
        Event->accept();
        return;
    }
    if (!FormCloseQuery()) {
        Event->ignore();
        return;
    }
    FormClose();
    Event->accept();
}

bool TForm1::CommitSession(bool AllowInteraction) {
    if (Closed_) return true;
    if (AllowInteraction) {
        if (!FormCloseQuery()) return false;
    } else if (SettingsModified()) {
        // Nobody can be asked: keep what the user changed.
        Man->SaveSettings();
        SettingsChanged = false;
    }
    FormClose();
    return true;
}

void TForm1::CommitData(QSessionManager& Manager) {
    const bool interact = Manager.allowsInteraction();
    if (!CommitSession(interact)) Manager.cancel();
    if (interact) Manager.release();
}

bool TForm1::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Man && Event->type() == QEvent::Paint)
        QTimer::singleShot(0, this, &TForm1::wheelPainted);
    return QMainWindow::eventFilter(Watched, Event);
}
