// Writing a file whole or not at all: the data go to a temporary file beside the target, which
// takes the target's name only when everything was written. A missing folder, a folder without
// write permission or a full disk leave no half-written file behind and give one Russian text.
#pragma once

#include <QIODevice>
#include <QString>

#include <functional>

namespace orvex {

// Write puts the whole content on the device it is given (a buffer in memory); false when it
// could not build it. False with the reason in Error when the file was not written; the target
// is then as it was before. An existing device or pipe is written to, not replaced.
bool WriteWholeFile(const QString& Path, const std::function<bool(QIODevice&)>& Write, QString& Error);

}  // namespace orvex
