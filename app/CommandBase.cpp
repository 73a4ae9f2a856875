// "orvex base": the card file for scripts. Storage and import live in the card file library;
// this file turns arguments into its calls and its results into output and exit codes.
#include "CommandBase.h"

#include <cstdio>

#include <QDir>

#include "Commands.h"
#include "CardChartSet.h"
#include "CardFile.h"
#include "CardImport.h"
#include "CardValues.h"
#include "MyCity.h"
#include "Registry.h"

namespace orvex {

namespace {

// The text on standard output; status 0, or 2 with the message when it could not be written.
int Print(const QString& text) { return PrintOut(text.toUtf8()) ? 0 : Fail(OutputFailedText(), 2); }

QString BaseHelp() {
    return QStringLiteral(
        "orvex base КОМАНДА - картотека (файл %1 в папке настроек)\n\n"
        "  list [--search ТЕКСТ] [--limit N]  записи: номер, имя, дата, время, место, число карт\n"
        "                                     (поиск по началу слов имени, места и заметок)\n"
        "  show НОМЕР                         рассчитать запись и вывести JSON, как orvex chart\n"
        "  add [ПАРАМЕТРЫ orvex chart] [--notes ТЕКСТ]\n"
        "                                     сохранить набор карт; выводит номер записи\n"
        "  delete НОМЕР                       удалить запись\n"
        "  import ФАЙЛ                        CSV или обменный формат (#A93/#B93); отчёт об импорте\n"
        "  export --csv ФАЙЛ | --aaf ФАЙЛ     выгрузить картотеку\n\n"
        "Общие параметры: --file ФАЙЛ (другая картотека), --config-dir ПАПКА (папка настроек).\n"
        "Расчёт сохранённого набора: orvex chart --base НОМЕР [--add ВИД ...] [--png ФАЙЛ].\n"
        "Столбцы CSV: %2\n"
        "Ошибки выводятся в стандартный поток ошибок, код завершения 2.\n")
        .arg(QString::fromLatin1(CardFileName), CardCsvColumns().join(QLatin1Char(',')));
}

// Takes "OPTION VALUE" out of Args. False with a message when the value is missing.
bool TakeValue(QStringList& Args, const QString& Option, QString& Value, QString& Error) {
    const qsizetype i = Args.indexOf(Option);
    if (i < 0) return true;
    if (i + 1 >= Args.size()) {
        Error = MissingValueText(Option);
        return false;
    }
    Value = Args[i + 1];
    Args.remove(i, 2);
    return true;
}

// File, else the card file of the settings folder (ConfigDir, else the usual one).
QString CardFilePath(const QString& File, const QString& ConfigDir) {
    if (!File.isEmpty()) return File;
    return QDir(ConfigDir.isEmpty() ? SettingsDirectory() : ConfigDir).filePath(QString::fromLatin1(CardFileName));
}

std::unique_ptr<TCardFile> OpenCards(const QString& File, const QString& ConfigDir, QString& Error) {
    auto r = TCardFile::Open(CardFilePath(File, ConfigDir));
    if (!r.Ok()) {
        Error = r.Error();
        return nullptr;
    }
    return std::move(*r);
}

bool ParseId(const QString& Text, qint64& Id, QString& Error) {
    bool ok = false;
    Id = Text.trimmed().toLongLong(&ok);
    if (!ok || Id <= 0) {
        Error = QStringLiteral("Неверный номер записи картотеки: %1").arg(Text);
        return false;
    }
    return true;
}

TChartSpec SpecOfChart(const TCardChart& c) {
    TChartSpec s;
    static_cast<TEventInput&>(s) = InputOfEvent(c.Event);
    s.Kind = c.Kind;
    if (c.ReturnBody) s.ReturnBody = c.ReturnBody;
    return s;
}

int List(TCardFile& cards, QStringList args) {
    QString search, limitText, error;
    if (!TakeValue(args, QStringLiteral("--search"), search, error) ||
        !TakeValue(args, QStringLiteral("--limit"), limitText, error))
        return Fail(error, 2);
    if (!args.isEmpty()) return Fail(QStringLiteral("Непонятный параметр: %1. Справка: orvex base --help").arg(args[0]), 2);
    int limit = 0;
    if (!limitText.isEmpty() && !ParseCardInt(limitText, 0, 1, 1000000000, limit))
        return Fail(QStringLiteral("Неверное значение --limit: %1").arg(limitText), 2);
    auto rows = cards.Search(search, limit);
    if (!rows.Ok()) return Fail(rows.Error(), 2);
    QString out;
    for (const TCardEntry& r : *rows)
        out += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                   .arg(r.SetId)
                   .arg(r.Name, CardDateText(r.Year, r.Month, r.Day) +
                                    (r.Calendar == 1 ? QStringLiteral(" ст.ст.") : QString()),
                        CardTimeText(r.Hour, r.Minute, r.Second), r.Place)
                   .arg(r.ChartCount);
    return Print(out);
}

int Add(TCardFile& cards, QStringList args, const QString& configDir) {
    QString notes, error;
    if (!TakeValue(args, QStringLiteral("--notes"), notes, error)) return Fail(error, 2);
    TChartArgs chart;
    if (!ParseChartArgs(args, chart, error)) return Fail(error, 2);
    if (chart.Help) return Print(BaseHelp());
    if (chart.ConfigDir.isEmpty()) chart.ConfigDir = configDir;
    std::unique_ptr<TMyCity> db;
    if (!OpenPlaceDatabase(chart, db, error)) return Fail(error, 2);
    const auto setup = CommandModelSetup(chart.ConfigDir, db.get());
    if (!setup) return Fail(setup.Error(), 2);
    TCardSet set;
    {
        // The model resolves places, zones and defaults exactly as "orvex chart" does.
        TManModel model(*setup);
        PrintWarnings(model.FileWarnings());
        if (!ApplyChartArgs(chart, model, db.get(), error)) return Fail(error, 2);
        for (int row = 1; row <= model.VisibleChartCount(); ++row)
            set.Charts.push_back(CardChartOfModel(*model.Chart(row)));
    }
    set.Charts.front().Event.Notes = notes;
    set.LunarRing = chart.LunarRing;
    set.AspectMode = chart.AspectMode.value_or(0);
    const TCardStatus st = cards.Save(set);
    if (!st.Ok()) return Fail(st.Error, 2);
    return Print(QStringLiteral("%1\n").arg(set.Id));
}

int Import(TCardFile& cards, const QStringList& args) {
    if (args.size() != 1) return Fail(QStringLiteral("Укажите один файл: orvex base import ФАЙЛ"), 2);
    auto r = ImportCards(cards, args[0]);
    if (!r.Ok()) return Fail(r.Error(), 2);
    return Print(r->Text() + QLatin1Char('\n'));
}

int Export(TCardFile& cards, QStringList args) {
    QString csv, aaf, error;
    if (!TakeValue(args, QStringLiteral("--csv"), csv, error) || !TakeValue(args, QStringLiteral("--aaf"), aaf, error))
        return Fail(error, 2);
    if (!args.isEmpty() || csv.isEmpty() == aaf.isEmpty())
        return Fail(QStringLiteral("Укажите --csv ФАЙЛ или --aaf ФАЙЛ. Справка: orvex base --help"), 2);
    auto r = csv.isEmpty() ? ExportCardsExchange(cards, aaf) : ExportCardsCsv(cards, csv);
    if (!r.Ok()) return Fail(r.Error(), 2);
    std::fprintf(stderr, "%s\n", QStringLiteral("Выгружено карт: %1").arg(*r).toUtf8().constData());
    return 0;
}

}  // namespace

bool TakeBaseArgs(QStringList& Args, std::optional<qint64>& Id, QString& File, QString& Error) {
    QString id;
    if (!TakeValue(Args, QStringLiteral("--base"), id, Error) || !TakeValue(Args, QStringLiteral("--file"), File, Error))
        return false;
    if (id.isEmpty()) return true;
    qint64 n = 0;
    if (!ParseId(id, n, Error)) return false;
    Id = n;
    return true;
}

bool MergeBaseSet(qint64 Id, const QString& File, TChartArgs& Args, QString& Error) {
    const TChartSpec& natal = Args.Charts.front();
    if (natal.Year || natal.Hour || natal.Calendar || natal.Zone || natal.Latitude || natal.Longitude ||
        natal.Place || natal.HouseSystem || natal.HousesOff || natal.Name || natal.Sex || natal.Topic) {
        Error = QStringLiteral("С --base натальная карта берётся из картотеки; её параметры задавать нельзя "
                               "(дополнительные карты - после --add)");
        return false;
    }
    auto cards = OpenCards(File, Args.ConfigDir, Error);
    if (!cards) return false;
    auto set = cards->Load(Id);
    if (!set.Ok()) {
        Error = set.Error();
        return false;
    }
    std::vector<TChartSpec> charts;
    for (const TCardChart& c : set->Charts) charts.push_back(SpecOfChart(c));
    charts.insert(charts.end(), Args.Charts.begin() + 1, Args.Charts.end());
    Args.Charts = std::move(charts);
    if (!Args.NodeFlags) Args.NodeFlags = set->Charts.front().Event.NodeFlags;
    if (!Args.AspectMode && set->AspectMode) Args.AspectMode = set->AspectMode;
    Args.LunarRing = Args.LunarRing || set->LunarRing;
    return true;
}

int RunBaseCommand(const QStringList& Args) {
    QStringList args = Args;
    QString file, configDir, error;
    if (!TakeValue(args, QStringLiteral("--file"), file, error) ||
        !TakeValue(args, QStringLiteral("--config-dir"), configDir, error))
        return Fail(error, 2);
    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
        const int printed = Print(BaseHelp());
        return args.isEmpty() ? 2 : printed;
    }
    const QString command = args.takeFirst();
    if (command == QLatin1String("show")) {
        if (args.isEmpty()) return Fail(QStringLiteral("Укажите номер записи: orvex base show НОМЕР"), 2);
        QStringList chart = {QStringLiteral("--base"), args.takeFirst()};
        if (!file.isEmpty()) chart << QStringLiteral("--file") << file;
        if (!configDir.isEmpty()) chart << QStringLiteral("--config-dir") << configDir;
        return RunChartCommand(chart + args);
    }
    auto cards = OpenCards(file, configDir, error);
    if (!cards) return Fail(error, 2);
    if (command == QLatin1String("list")) return List(*cards, args);
    if (command == QLatin1String("add")) return Add(*cards, args, configDir);
    if (command == QLatin1String("import")) return Import(*cards, args);
    if (command == QLatin1String("export")) return Export(*cards, args);
    if (command == QLatin1String("delete")) {
        qint64 id = 0;
        if (args.size() != 1 || !ParseId(args[0], id, error)) return Fail(error.isEmpty() ? BaseHelp() : error, 2);
        if (!cards->Load(id).Ok()) return Fail(QStringLiteral("В картотеке нет записи номер %1").arg(id), 2);
        const TCardStatus st = cards->Remove(id);
        return st.Ok() ? 0 : Fail(st.Error, 2);
    }
    return Fail(QStringLiteral("Неизвестная команда картотеки: %1. Справка: orvex base --help").arg(command), 2);
}

}  // namespace orvex
