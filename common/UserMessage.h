// Reporting a message to the user: a modal message box when a widget application runs,
// standard error otherwise (headless commands, tests).
#pragma once

#include <QString>

namespace orvex {

enum class MessageKind { Error, Warning, Information };

void ReportMessage(const QString& text, MessageKind kind);

// True when a QApplication (with widgets) exists, so that message boxes can be shown.
bool HasWidgetApplication();

}  // namespace orvex
