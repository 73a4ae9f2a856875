// The main menu: one table maps every item to its command. Items whose dialog is not part of
// this build have no command: they are shown disabled until a command is given to them.
#include "Orvex3Unit.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "PrintCommands.h"
#include "SettingsCommands.h"
#include "SupermanWidget.h"

namespace {

enum ItemFlag { Plain = 0, Submenu = 1, Checkable = 2, Hidden = 4, Separator = 8 };

struct TMenuItem {
    const char* Parent;   // captions of the enclosing menus, separated by '|'
    const char* Name;     // object name of the action (or of the submenu)
    const char* Caption;
    const char* Shortcut;
    void (*Run)(TForm1&); // nullptr: no command in this build (disabled)
    int Flags = Plain;
};

// Information windows by menu item: number of the window kind.
void Info(TForm1& f, int n) { f.mnInfoWindowClick(n); }

const TMenuItem MenuTable[] = {
    {"", "mnInput", "&Ввод", nullptr, nullptr, Submenu},
    {"&Ввод", "mnNewMenu", "&Новый", nullptr, nullptr, Submenu},
    {"&Ввод|&Новый", "mnNew", "&Гороскоп", "F3", [](TForm1& f) { f.mnNewClick(); }},
    {"&Ввод", "mnAdd", "&Добавить", nullptr, nullptr, Submenu},  // filled at start-up
    {"&Ввод", "mnDelete", "&Удалить", nullptr, [](TForm1& f) { f.mnDeleteClick(); }},
    {"&Ввод", "mnEdit", "&Изменить данные", "Ctrl+F3", [](TForm1& f) { f.mnEditClick(); }},
    {"&Ввод", "mnShowData", "&Отображаемые данные", nullptr, [](TForm1& f) { f.mnShowDataClick(); }},
    {"&Ввод", "mnReference", "&Карта привязки", nullptr, [](TForm1& f) { f.mnReferenceChartClick(); }},
    {"&Ввод", "mnStep", "&Шаг времени", nullptr, nullptr, Submenu},
    {"&Ввод|&Шаг времени", "mnStepForward", "&Вперёд", "Ctrl+Right", [](TForm1& f) { f.mnStepForwardClick(); }},
    {"&Ввод|&Шаг времени", "mnStepBack", "&Назад", "Ctrl+Left", [](TForm1& f) { f.mnStepBackClick(); }},
    {"&Ввод|&Шаг времени", "mnStepLarger", "Шаг &больше", "Ctrl+Up", [](TForm1& f) { f.mnStepLargerClick(); }},
    {"&Ввод|&Шаг времени", "mnStepSmaller", "Шаг &меньше", "Ctrl+Down", [](TForm1& f) { f.mnStepSmallerClick(); }},
    {"&Ввод", "", "", nullptr, nullptr, Separator},
    {"&Ввод", "mnSaveCard", "&Сохранить в картотеку", "Ctrl+S", [](TForm1& f) { f.mnSaveCardClick(); }},
    {"&Ввод", "mnCardFile", "Ка&ртотека…", "Ctrl+O", [](TForm1& f) { f.mnCardFileClick(); }},
    {"&Ввод", "", "", nullptr, nullptr, Separator},
    {"&Ввод", "mnPrint", "&Печать…", "Ctrl+P", [](TForm1& f) { PrintChart(f); }},
    {"&Ввод", "mnPrintPreview", "Пр&едварительный просмотр", nullptr, [](TForm1& f) { PreviewChart(f); }},
    {"&Ввод", "mnSavePicture", "Со&хранить рисунок…", nullptr, [](TForm1& f) { SaveChartPicture(f); }},
    {"&Ввод", "", "", nullptr, nullptr, Separator},
    {"&Ввод", "mnExit", "&Выход", "Alt+F4", [](TForm1& f) { f.mnExitClick(); }},

    {"", "mnData", "&Данные", nullptr, nullptr, Submenu},
    {"&Данные", "mnWin50", "&Дата", nullptr, [](TForm1& f) { Info(f, 50); }},
    {"&Данные", "mnWin1", "&Планеты", nullptr, [](TForm1& f) { Info(f, 1); }},
    {"&Данные", "mnWin2", "Д&ома", nullptr, [](TForm1& f) { Info(f, 2); }},
    {"&Данные", "mnWin4", "&Координаты доп. планет", nullptr, [](TForm1& f) { Info(f, 4); }},
    {"&Данные", "mnWin5", "&Звезды", nullptr, [](TForm1& f) { Info(f, 5); }},
    {"&Данные", "mnChronocrators", "&Хронократоры", nullptr, [](TForm1& f) { f.mnChronocratorsClick(); }},
    {"&Данные", "", "", nullptr, nullptr, Separator},
    {"&Данные", "mnLunarRing", "&Лунные стоянки", nullptr, [](TForm1& f) { f.mnLunarRingClick(); }, Checkable},
    {"&Данные", "mnHouseThirds", "&Трети домов", nullptr, [](TForm1& f) { f.mnHouseThirdsClick(); }, Checkable},
    {"&Данные", "mnHouseSystem", "&Система домов", nullptr, nullptr, Submenu},  // filled at start-up
    {"&Данные", "mnChartView", "&Вид карты", nullptr, nullptr, Submenu},
    {"&Данные|&Вид карты", "mnCosmogram", "&Космограмма", nullptr, [](TForm1& f) { f.mnChartViewClick(1); }},
    {"&Данные|&Вид карты", "mnHoroscope", "&Гороскоп", nullptr, [](TForm1& f) { f.mnChartViewClick(2); }},

    {"", "mnSettings", "&Настройки", nullptr, nullptr, Submenu},
    {"&Настройки", "mnColors", "&Установка цветов", nullptr, nullptr, Submenu},
    {"&Настройки|&Установка цветов", "mnColorHouse", "&Границы домов", nullptr, nullptr},
    {"&Настройки|&Установка цветов", "mnColorPoints", "&Точки для различных карт", nullptr, nullptr},
    {"&Настройки", "mnSize", "&Изменение размеров", nullptr, nullptr},
    {"&Настройки", "mnGlyphSize", "&Размер символов", nullptr, [](TForm1& f) { f.mnGlyphSizeClick(); }},
    {"&Настройки", "mnAspectWidth", "&Толщина аспектов", nullptr, nullptr},
    {"&Настройки", "mnAspects", "&Аспекты", nullptr, nullptr, Submenu},
    {"&Настройки|&Аспекты", "mnAspectDraw", "&Прорисовка аспектов", nullptr, nullptr},
    {"&Настройки", "mnDrawing", "&Прорисовка", nullptr, nullptr, Submenu},
    {"&Настройки|&Прорисовка", "mnAspectDraw2", "&Аспекты", nullptr, nullptr},
    {"&Настройки|&Прорисовка", "mnAspectPlanets", "Аспекты к &планетам", nullptr, nullptr},
    {"&Настройки|&Прорисовка", "mnAspectHouses", "Аспекты к &домам", nullptr, nullptr},
    {"&Настройки|&Прорисовка", "mnStarsDraw2", "&Звезды", nullptr, nullptr},
    {"&Настройки|&Прорисовка", "mnViewParams", "При&вязка", nullptr, nullptr},
    {"&Настройки", "mnStars", "&Звезды", nullptr, nullptr, Submenu},
    {"&Настройки|&Звезды", "mnStarsDraw", "&Прорисовка", nullptr, nullptr},
    {"&Настройки|&Звезды", "mnStarOrbs", "&Орбисы для звезд", nullptr, nullptr},
    {"&Настройки", "mnCalc", "&Вычисления", nullptr, nullptr},
    // Not in the menu: reached by its shortcut only.
    {"&Настройки", "mnSaveSettings", "Сохранить настройки", "Ctrl+Shift+S", [](TForm1& f) { f.mnSaveSettingsClick(); }, Hidden},

    {"", "mnHelp", "&Справка", nullptr, nullptr, Submenu},
    {"&Справка", "mnAbout", "&О программе", nullptr, [](TForm1& f) { f.mnAboutClick(); }},
};

// Numbers of the information windows behind the "Данные" items.
const std::pair<const char*, int> InfoItems[] = {
    {"mnWin50", 50}, {"mnWin1", 1}, {"mnWin2", 2}, {"mnWin4", 4}, {"mnWin5", 5}, {"mnChronocrators", 73}};

}  // namespace

void TForm1::BuildMenus() {
    std::map<QString, QMenu*> menus;
    for (const TMenuItem& item : MenuTable) {
        const QString parentPath = QString::fromUtf8(item.Parent);
        QMenu* parent = parentPath.isEmpty() ? nullptr : menus.at(parentPath);
        const QString caption = QString::fromUtf8(item.Caption);
        if (item.Flags & Separator) {
            parent->addSeparator();
            continue;
        }
        if (item.Flags & Submenu) {
            QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
            m->setObjectName(QString::fromUtf8(item.Name));
            m->menuAction()->setObjectName(QString::fromUtf8(item.Name));
            menus[parentPath.isEmpty() ? caption : parentPath + QLatin1Char('|') + caption] = m;
            continue;
        }
        auto* a = new QAction(caption, this);
        a->setObjectName(QString::fromUtf8(item.Name));
        if (item.Shortcut) {
            a->setShortcut(QKeySequence(QString::fromLatin1(item.Shortcut)));
            a->setShortcutContext(Qt::ApplicationShortcut);
        }
        a->setCheckable(item.Flags & Checkable);
        if (item.Flags & Hidden) addAction(a);  // belongs to the window, not to a menu
        if (item.Run) {
            const auto run = item.Run;
            connect(a, &QAction::triggered, this, [this, run] { run(*this); });
        } else {
            a->setEnabled(false);
        }
        if (!(item.Flags & Hidden)) parent->addAction(a);
    }
    for (const auto& [name, number] : InfoItems)
        MenuAction(QString::fromUtf8(name))->setEnabled(Factories().count(number) > 0);
    ConnectSettingsCommands(*this);
}

QAction* TForm1::MenuAction(const QString& Name) const {
    for (QAction* a : findChildren<QAction*>(Name)) return a;
    return nullptr;
}

void TForm1::BuildAddMenu() {
    auto* menu = findChild<QMenu*>(QStringLiteral("mnAdd"));
    menu->clear();
    for (int kind = 2; kind <= 13; ++kind) {
        const QString name = ChartKindName(kind);
        if (kind == 10) {
            // Returns: one item per body 103..116, numbered 213..226.
            QMenu* sub = menu->addMenu(name);
            sub->setObjectName(QStringLiteral("mnAdd10"));
            for (int body = 103; body <= 116; ++body) {
                QAction* a = sub->addAction(Man->Model().ObjectName(body));
                a->setObjectName(QStringLiteral("mnAddReturn%1").arg(body + 110));
                a->setData(body + 110);
                connect(a, &QAction::triggered, this, [this, body] { mnAddReturnClick(body + 110); });
            }
            continue;
        }
        QAction* a = menu->addAction(name);
        a->setObjectName(QStringLiteral("mnAdd%1").arg(kind));
        a->setData(kind);
        connect(a, &QAction::triggered, this, [this, kind] { mnAddKindClick(kind); });
    }
}

void TForm1::BuildHouseSystemMenu() {
    auto* menu = findChild<QMenu*>(QStringLiteral("mnHouseSystem"));
    menu->clear();
    for (int system = 1; system <= 11; ++system) {
        QAction* a = menu->addAction(HouseSystemName(system));
        a->setObjectName(QStringLiteral("mnHouseSystem%1").arg(system));
        a->setData(system);
        connect(a, &QAction::triggered, this, [this, system] { mnHouseSystemClick(system); });
    }
}

// The enabling rules of "Добавить", "Удалить" and "Лунные стоянки" for the chart set as it is.
void TForm1::UpdateChartMenus() {
    if (!Man) return;
    const bool ring = Man->HasLunarRing();
    const int visible = Man->VisibleChartCount();
    const bool full = visible >= (ring ? MaxChartRow - 1 : MaxChartRow);
    findChild<QMenu*>(QStringLiteral("mnAdd"))->menuAction()->setEnabled(!full);
    MenuAction(QStringLiteral("mnDelete"))->setEnabled(visible > 1);
    QAction* lunar = MenuAction(QStringLiteral("mnLunarRing"));
    lunar->setChecked(ring);
    lunar->setEnabled(ring || visible < MaxChartRow);
}
