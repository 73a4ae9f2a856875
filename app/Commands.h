// Headless commands of the program: each takes the arguments after its name and returns the
// process exit status. Messages for the user go to standard error, results to standard output.
#pragma once

#include <QStringList>

namespace orvex {

struct HeadlessCommand {
    const char* name;     // first argument that selects the command
    const char* summary;  // one line for --help
    int (*run)(const QStringList& args);
};

// All commands known to this build, in the order --help lists them.
const QList<HeadlessCommand>& HeadlessCommands();

}  // namespace orvex
