#include "InputField.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "IntInput.h"

namespace orvex {

const char* const InvalidInputText = "Введены неверные данные";

namespace detail {
void (*InvalidInputBoxHook)(QLineEdit* field) = nullptr;
}

int ReadIntField(QLineEdit* field, int low, int high) {
    if (const auto v = ParseIntInRange(field->text(), low, high)) return *v;
    if (detail::InvalidInputBoxHook) {
        detail::InvalidInputBoxHook(field);
    } else {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Ошибка"),
                        QString::fromUtf8(InvalidInputText), QMessageBox::Ok | QMessageBox::Help,
                        field->window());
        box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        box.button(QMessageBox::Help)->setText(QStringLiteral("Справка"));
        box.exec();
    }
    field->setFocus(Qt::OtherFocusReason);
    throw AbandonedInput();
}

}  // namespace orvex
