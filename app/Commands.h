// Headless commands of the program: each takes the arguments after its name and returns the
// process exit status. Messages for the user go to standard error, results to standard output;
// each failure gets one message.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvex {

struct HeadlessCommand {
    const char* name;     // first argument that selects the command
    const char* summary;  // one line for --help
    int (*run)(const QStringList& args);
};

// All commands known to this build, in the order --help lists them.
const QList<HeadlessCommand>& HeadlessCommands();

// Writes the bytes to standard output and flushes them. False when they could not all be
// written (a full disk, a closed file): the result is then incomplete and the command fails.
bool PrintOut(const QByteArray& Bytes);
// The message for a result that could not be written out.
QString OutputFailedText();
// The message for an option given last, without the value it takes.
QString MissingValueText(const QString& Option);

// Writes the message as one line to standard error and returns Status.
int Fail(const QString& Message, int Status);
// Writes each warning as one line to standard error; the command goes on.
void PrintWarnings(const QStringList& Warnings);

// The whole decimal integer in Text when it lies within Low..High.
bool ParseInt(const QString& Text, int Low, int High, int& Value);

// The first of argv[first..argc) that is not valid UTF-8 (the encoding the program takes file
// names and texts in), as far as it can be shown; nullopt when all are.
std::optional<QString> FirstArgumentNotUtf8(int argc, char** argv, int first);

}  // namespace orvex
