#include "Commands.h"

#include <cstdio>

#include <QStringDecoder>

namespace orvex {

int RunPlaceCommand(const QStringList& args);
int RunChartCommand(const QStringList& args);
int RunBaseCommand(const QStringList& args);

const QList<HeadlessCommand>& HeadlessCommands() {
    static const QList<HeadlessCommand> commands = {
        {"chart", "рассчитать карты без окна и вывести их (JSON)", RunChartCommand},
        {"base", "картотека: список, поиск, запись, импорт и экспорт", RunBaseCommand},
        {"place", "место из базы городов и его поправка на дату (JSON)", RunPlaceCommand},
    };
    return commands;
}

bool PrintOut(const QByteArray& Bytes) {
    const size_t written = std::fwrite(Bytes.constData(), 1, size_t(Bytes.size()), stdout);
    // Buffered bytes reach the file only at the flush: a full disk shows there.
    return std::fflush(stdout) == 0 && written == size_t(Bytes.size()) && !std::ferror(stdout);
}

QString OutputFailedText() {
    return QStringLiteral("Не удалось вывести результат: ошибка записи в стандартный вывод");
}

QString MissingValueText(const QString& Option) { return QStringLiteral("После %1 нужно значение").arg(Option); }

int Fail(const QString& Message, int Status) {
    std::fprintf(stderr, "%s\n", Message.toUtf8().constData());
    std::fflush(stderr);
    return Status;
}

void PrintWarnings(const QStringList& Warnings) {
    for (const QString& w : Warnings) std::fprintf(stderr, "%s\n", w.toUtf8().constData());
    std::fflush(stderr);
}

std::optional<QString> FirstArgumentNotUtf8(int argc, char** argv, int first) {
    for (int i = first; i < argc; ++i) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(QByteArray(argv[i]));
        if (utf8.hasError()) return text;
    }
    return std::nullopt;
}

bool ParseInt(const QString& Text, int Low, int High, int& Value) {
    bool ok = false;
    const int v = Text.trimmed().toInt(&ok, 10);
    if (!ok || v < Low || v > High) return false;
    Value = v;
    return true;
}

}  // namespace orvex
