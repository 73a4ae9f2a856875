// ReadIntField on a text field widget: on bad input it shows "Введены неверные данные" (error box
// with OK and Help), gives the field the focus and abandons the operation in progress by throwing
// AbandonedInput, which the handler of the operation catches and ignores.
#pragma once

#include <exception>

class QLineEdit;

namespace orvex {

// Thrown by ReadIntField after the message was shown; carries no text of its own.
class AbandonedInput : public std::exception {
public:
    const char* what() const noexcept override { return "input abandoned"; }
};

// The message shown for invalid input.
extern const char* const InvalidInputText;

// The field's text as an integer within low..high; otherwise the message, the focus on the
// field, and AbandonedInput.
int ReadIntField(QLineEdit* field, int low, int high);

namespace detail {
// When set, called instead of showing the modal box (tests look at the box without blocking).
extern void (*InvalidInputBoxHook)(QLineEdit* field);
}  // namespace detail

}  // namespace orvex
