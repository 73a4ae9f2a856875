#include "FontSizeInput.h"

#include <QInputDialog>
#include <QMessageBox>

#include "IntInput.h"

namespace orvex {

std::optional<int> AskFontSize(QWidget* Parent, int Current) {
    QString text = QString::number(Current);
    for (;;) {
        bool ok = false;
        text = QInputDialog::getText(Parent, QStringLiteral("Изменение размера шрифта"), QStringLiteral("Размер шрифта"),
                                     QLineEdit::Normal, text, &ok);
        if (!ok) return std::nullopt;
        if (const auto size = ParseIntInRange(text, MinFontSize, MaxFontSize)) return size;
        QMessageBox box(QMessageBox::Critical, Parent ? Parent->windowTitle() : QString(),
                        QStringLiteral("Введено неверное значение!"), QMessageBox::Ok, Parent);
        box.exec();
    }
}

}  // namespace orvex
