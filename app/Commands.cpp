#include "Commands.h"

namespace orvex {

const QList<HeadlessCommand>& HeadlessCommands() {
    static const QList<HeadlessCommand> commands = {
    };
    return commands;
}

}  // namespace orvex
