// The headless command "orvex chart": arguments, entering the charts into the model, JSON.
#include "CommandChart.h"
#include "CommandPictureArgs.h"
#include "CommandChartStep.h"
#include "CommandBase.h"
#include "Commands.h"

#include <cmath>
#include <cstdio>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include "LocalMoments.h"
#include "MyCity.h"
#include "Registry.h"
#include "ShortText.h"

namespace orvex {

namespace {

bool ParseNumber(const QString& text, double low, double high, double& value) {
    bool ok = false;
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < low || v > high) return false;
    value = v;
    return true;
}

}  // namespace

QString ChartCommandHelp() {
    return QStringLiteral(
        "orvex chart [ПАРАМЕТРЫ] - рассчитать карты без окна и вывести их в JSON\n\n"
        "Параметры карты (относятся к натальной карте, после --add - к добавленной):\n"
        "  --date Г-М-Д        дата; год астрономический (0 = 1 г. до н.э., -1 = 2 г. до н.э.)\n"
        "  --time Ч:М[:С]      местное время (без него при заданной дате 12:00:00)\n"
        "  --calendar new|old  стиль календаря: новый (григорианский) или старый (юлианский)\n"
        "  --zone ЧАСЫ         поясная поправка, часы к востоку от Гринвича\n"
        "  --lat ГРАДУСЫ       широта, север положительный\n"
        "  --lon ГРАДУСЫ       долгота, восток положительный\n"
        "  --place ИМЯ         место из базы городов city.dbm (координаты и поправка на дату)\n"
        "  --houses 1..11      система домов; --no-houses - время рождения неизвестно\n"
        "  --name ТЕКСТ, --sex m|f, --topic ТЕКСТ\n"
        "  --add ВИД           добавить карту вида 1..13 (2 - транзит); неуказанные дата, время\n"
        "                      и место берутся из натальной карты\n"
        "  --body 103..116     для вида 10 (\"Обращения\"): тело, возврат которого ищется\n"
        "Общие параметры:\n"
        "  --nodes 0..3        бит 1 - средний узел, бит 2 - средняя Лилит (по умолчанию из настроек)\n"
        "  --aspects 0..7      пары карт для аспектов: 1 - карта 1, 2 - каждая доп. карта,\n"
        "                      4 - карта 1 с каждой доп. картой (по умолчанию 1, при доп. картах 4)\n"
        "  --lunar-ring        кольцо лунных стоянок (тогда не более 6 карт)\n"
        "  --view 0..7         вид круга: 1 - по Asc опорной карты, 2 - против часовой стрелки,\n"
        "                      4 - начало слева (по умолчанию из настроек, обычно 7)\n"
        "  --config-dir ПАПКА  папка настроек вместо обычной\n"
        "  --base НОМЕР        карты сохранённой записи картотеки (orvex base list);\n"
        "                      --file ФАЙЛ - другая картотека\n"
        "Без даты и места натальная карта строится на текущий момент в месте из настроек.\n"
        "Ошибки выводятся в стандартный поток ошибок, код завершения 2.\n");
}

bool ParseChartArgs(const QStringList& Args, TChartArgs& Out, QString& Error) {
    Out = TChartArgs{};
    Out.Charts.emplace_back();
    static const QRegularExpression dateRe(QStringLiteral("^(-?\\d{1,5})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression timeRe(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    for (int i = 0; i < Args.size(); ++i) {
        const QString opt = Args[i];
        TChartSpec& s = Out.Charts.back();
        const int number = int(Out.Charts.size());
        auto bad = [&](const QString& what) {
            Error = QStringLiteral("Карта %1: неверное значение %2: %3").arg(number).arg(opt, what);
            return false;
        };
        if (opt == QLatin1String("--help") || opt == QLatin1String("-h")) {
            Out.Help = true;
            continue;
        }
        if (opt == QLatin1String("--lunar-ring")) {
            Out.LunarRing = true;
            continue;
        }
        if (opt == QLatin1String("--no-houses")) {
            s.HousesOff = true;
            continue;
        }
        if (!opt.startsWith(QLatin1String("--"))) {
            Error = QStringLiteral("Непонятный параметр: %1. Справка: orvex chart --help").arg(opt);
            return false;
        }
        if (i + 1 >= Args.size()) {
            Error = MissingValueText(opt);
            return false;
        }
        const QString v = Args[++i];
        if (opt == QLatin1String("--date")) {
            const auto m = dateRe.match(v.trimmed());
            int y = 0, mo = 0, d = 0;
            if (!m.hasMatch() || !ParseInt(m.captured(1), -9999, 9999, y) ||
                !ParseInt(m.captured(2), 1, 12, mo) || !ParseInt(m.captured(3), 1, 31, d))
                return bad(v);
            s.Year = y;
            s.Month = mo;
            s.Day = d;
        } else if (opt == QLatin1String("--time")) {
            const auto m = timeRe.match(v.trimmed());
            int h = 0, mi = 0, sec = 0;
            if (!m.hasMatch() || !ParseInt(m.captured(1), 0, 23, h) || !ParseInt(m.captured(2), 0, 59, mi) ||
                (m.hasCaptured(3) && !ParseInt(m.captured(3), 0, 59, sec)))
                return bad(v);
            s.Hour = h;
            s.Minute = mi;
            s.Second = sec;
        } else if (opt == QLatin1String("--calendar")) {
            const QString c = v.trimmed().toLower();
            if (c == QLatin1String("new") || c == QStringLiteral("новый") || c == QLatin1String("0"))
                s.Calendar = 0;
            else if (c == QLatin1String("old") || c == QStringLiteral("старый") || c == QLatin1String("1"))
                s.Calendar = 1;
            else
                return bad(v);
        } else if (opt == QLatin1String("--zone")) {
            double z = 0;
            if (!ParseNumber(v, -14.0, 14.0, z)) return bad(v);
            s.Zone = z;
        } else if (opt == QLatin1String("--lat")) {
            double x = 0;
            if (!ParseNumber(v, -90.0, 90.0, x)) return bad(v);
            s.Latitude = x;
        } else if (opt == QLatin1String("--lon")) {
            double x = 0;
            if (!ParseNumber(v, -180.0, 180.0, x)) return bad(v);
            s.Longitude = x;
        } else if (opt == QLatin1String("--place")) {
            if (v.trimmed().isEmpty()) return bad(v);
            s.Place = v.trimmed();
        } else if (opt == QLatin1String("--houses")) {
            int h = 0;
            if (!ParseInt(v, 1, 11, h)) return bad(v);
            s.HouseSystem = h;
        } else if (opt == QLatin1String("--name")) {
            s.Name = v;
        } else if (opt == QLatin1String("--topic")) {
            s.Topic = v;
        } else if (opt == QLatin1String("--sex")) {
            const QString x = v.trimmed().toLower();
            if (x == QLatin1String("m") || x == QStringLiteral("м") || x == QLatin1String("0") ||
                x == QStringLiteral("мужчина"))
                s.Sex = 0;
            else if (x == QLatin1String("f") || x == QStringLiteral("ж") || x == QLatin1String("1") ||
                     x == QStringLiteral("женщина"))
                s.Sex = 1;
            else
                return bad(v);
        } else if (opt == QLatin1String("--add")) {
            int kind = 0;
            if (!ParseInt(v, 1, 13, kind)) {
                Error = QStringLiteral("Неверный вид карты: %1 (допустимо 1..13)").arg(v);
                return false;
            }
            TChartSpec next;
            next.Kind = kind;
            Out.Charts.push_back(next);
        } else if (opt == QLatin1String("--body")) {
            int body = 0;
            if (!ParseInt(v, FirstReturnBody, LastReturnBody, body)) return bad(v);
            s.ReturnBody = body;
        } else if (opt == QLatin1String("--nodes")) {
            int f = 0;
            if (!ParseInt(v, 0, 3, f)) return bad(v);
            Out.NodeFlags = f;
        } else if (opt == QLatin1String("--view")) {
            int f = 0;
            if (!ParseInt(v, 0, 7, f)) return bad(v);
            Out.ViewFlags = f;
        } else if (opt == QLatin1String("--aspects")) {
            int f = 0;
            if (!ParseInt(v, 0, 7, f)) return bad(v);
            Out.AspectMode = f;
        } else if (opt == QLatin1String("--config-dir")) {
            if (v.isEmpty()) return bad(v);
            Out.ConfigDir = v;
        } else {
            Error = QStringLiteral("Неизвестный параметр: %1. Справка: orvex chart --help").arg(opt);
            return false;
        }
    }
    for (size_t k = 1; k < Out.Charts.size(); ++k)
        if (TechniqueOfKind(Out.Charts[k].Kind) == TTechnique::BodyReturn && !Out.Charts[k].ReturnBody) {
            Error = QStringLiteral("Карта %1: для вида 10 укажите тело: --body %2..%3")
                        .arg(k + 1).arg(FirstReturnBody).arg(LastReturnBody);
            return false;
        }
    return true;
}

bool OpenPlaceDatabase(const TChartArgs& Args, std::unique_ptr<TMyCity>& Db, QString& Error) {
    Db.reset();
    bool needed = false;
    for (const TChartSpec& s : Args.Charts) needed = needed || s.Place.has_value();
    if (!needed) {
        // A natal chart for "now" shows the instant in the start-up place's zone, which the
        // database knows; without the database the zone is the place's stored one (0).
        const TChartSpec& natal = Args.Charts.front();
        if (natal.Year || natal.Zone) return true;
        const auto key = TryOpenInstallKey(KeyBase);
        if (!key || !QFileInfo(QDir(key->ReadString(QStringLiteral("NameDirectory")))
                                   .filePath(QStringLiteral("city.dbm"))).isFile())
            return true;
    }
    auto db = TMyCity::OpenInstalled();
    if (!db) {
        Error = db.Error();
        return false;
    }
    if (!db->Loaded()) {
        Error = db->LoadError();
        return false;
    }
    Db = std::make_unique<TMyCity>(std::move(*db));
    return true;
}

namespace {

// A chart for "now" at another zone or place than the start-up chart's: the same instant, in
// the given zone or else in the place's zone on its own date.
void NowInZone(const TCardEvent& Start, bool FixedZone, const TZoneSource* Zones, TCardEvent& Event) {
    const QDateTime instant = QDateTime(QDate(Start.Year, Start.Month, Start.Day),
                                        QTime(Start.Hour, Start.Minute, Start.Second), Qt::UTC)
                                  .addSecs(-std::llround(Start.Zone * 3600.0));
    TLocalTime t{instant.addSecs(std::llround(Event.Zone * 3600.0)).date(),
                 instant.addSecs(std::llround(Event.Zone * 3600.0)).time(), Event.Zone};
    if (!FixedZone) {
        TPlaceRec place{};
        SetShortText(place.Name, Event.Place);
        place.TimeZone = Event.Zone;
        t = LocalTimeAt(instant, place, Zones);
    }
    Event.Year = t.Date.year();
    Event.Month = t.Date.month();
    Event.Day = t.Date.day();
    Event.Hour = t.Time.hour();
    Event.Minute = t.Time.minute();
    Event.Second = t.Time.second();
    Event.Zone = t.Zone;
}

}  // namespace

TResult<TManSetup> CommandModelSetup(const QString& ConfigDir, const TZoneSource* Zones) {
    const auto data = DataDirectory();
    if (!data) return TResult<TManSetup>::Failure(data.Error());
    TManSetup setup;
    // Every command replaces chart 1 at once: the start-up chart is not computed for nothing.
    setup.ComputeStartCharts = false;
    setup.DataDir = *data;
    setup.Zones = Zones;
    if (!ConfigDir.isEmpty()) {
        // A folder used for the first time gets the installation's defaults, as the usual
        // settings folder does.
        for (const char* name : {"vaz50.ini", "aspects5.ini"}) SettingsFilePath(QString::fromLatin1(name), ConfigDir);
        setup.ConfigDir = ConfigDir;
    }
    return setup;
}

bool ApplyChartArgs(const TChartArgs& Args, TManModel& Model, TMyCity* Db, QString& Error) {
    if (Args.Charts.empty() || !Model.Chart(1)) return true;
    if (Args.NodeFlags) Model.SetNodeFlags(1, *Args.NodeFlags);
    const TSettledEvent start{EventOfChart(*Model.Chart(1)), false};
    TSettledEvent natal;
    for (size_t k = 0; k < Args.Charts.size(); ++k) {
        const TChartSpec& s = Args.Charts[k];
        const auto r = ResolveEvent(s, k == 0 ? start : natal, Db);
        if (!r) {
            Error = QStringLiteral("Карта %1: %2").arg(k + 1).arg(r.Error());
            return false;
        }
        if (k == 0) {
            natal = *r;
            if (!s.Year && !s.Hour && (s.Zone || s.Place)) NowInZone(start.Event, s.Zone.has_value(), Db, natal.Event);
            if (!EnterEvent(Model, 1, s.Kind, natal.Event)) {
                Error = QStringLiteral("Не удалось рассчитать натальную карту");
                return false;
            }
            continue;
        }
        if (!Model.AddChart(s.Kind)) {
            Error = Model.HasLunarRing()
                        ? QStringLiteral("Слишком много карт: с кольцом лунных стоянок не более %1").arg(MaxChartRow - 1)
                        : QStringLiteral("Слишком много карт: не более %1").arg(MaxChartRow);
            return false;
        }
        const int row = Model.VisibleChartCount();
        Model.Chart(row)->AspectsOn = true;
        Model.Chart(row)->Derived.ReturnBody = s.ReturnBody.value_or(0);
        EnterEvent(Model, row, s.Kind, r->Event);
        if (!Model.Chart(row)->Derived.Error.isEmpty()) {
            Error = QStringLiteral("Карта %1: %2").arg(k + 1).arg(Model.Chart(row)->Derived.Error);
            return false;
        }
    }
    if (Args.AspectMode)
        Model.SetAspectMode(*Args.AspectMode);
    else if (Model.VisibleChartCount() > 1)
        Model.SetAspectMode((Model.AspectMode & ~kAspectsChartOne) | kAspectsChartOneWithFurther);
    if (Args.ViewFlags) Model.SetViewFlags(*Args.ViewFlags | (Model.ViewFlags & kViewLunarRing));
    if (Args.LunarRing && !Model.HasLunarRing()) {
        Model.SetViewFlags(Model.ViewFlags | kViewLunarRing);
        if (!Model.HasLunarRing()) {
            Error = QStringLiteral("Слишком много карт: с кольцом лунных стоянок не более %1").arg(MaxChartRow - 1);
            return false;
        }
    }
    return true;
}

namespace {
TChartPictureDrawer PictureDrawer = nullptr;
}  // namespace

void SetChartPictureDrawer(TChartPictureDrawer Drawer) { PictureDrawer = Drawer; }

int RunChartCommand(const QStringList& Args) {
    TChartArgs args;
    QString error;
    QStringList rest = Args;
    std::optional<TPictureArgs> pictures;
    std::optional<TStepArgs> step;
    std::optional<qint64> baseId;
    QString baseFile;
    if (!TakePictureArgs(rest, pictures, error) || !TakeStepArgs(rest, step, error) ||
        !TakeBaseArgs(rest, baseId, baseFile, error) ||
        !ParseChartArgs(rest, args, error))
        return Fail(error, 2);
    if (pictures && step) return Fail(QStringLiteral("--step не сочетается с --png, --svg и --pdf"), 2);
    if (args.Help)
        return PrintOut((ChartCommandHelp() + ChartPictureHelp() + ChartStepHelp()).toUtf8()) ? 0 : Fail(OutputFailedText(), 2);
    if (pictures && !PictureDrawer)
        return Fail(QStringLiteral("Рисунок нельзя построить: программа собрана без рисования"), 2);
    if (baseId && !MergeBaseSet(*baseId, baseFile, args, error)) return Fail(error, 2);
    std::unique_ptr<TMyCity> db;
    if (!OpenPlaceDatabase(args, db, error)) return Fail(error, 2);
    const auto setup = CommandModelSetup(args.ConfigDir, db.get());
    if (!setup) return Fail(setup.Error(), 2);
    TManModel model(*setup);
    PrintWarnings(model.FileWarnings());
    if (!ApplyChartArgs(args, model, db.get(), error)) return Fail(error, 2);
    // The files first: a picture that cannot be written ends the command before any output.
    if (pictures && !PictureDrawer(model, *pictures, error)) return Fail(error, 2);
    if (step) return WriteSteppedChartSets(model, *step, error) ? 0 : Fail(error, 2);
    if (!PrintOut(QJsonDocument(ChartSetJson(model)).toJson(QJsonDocument::Indented))) return Fail(OutputFailedText(), 2);
    return 0;
}

}  // namespace orvex
