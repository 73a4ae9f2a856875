// The dialogs are real widgets: one application object for the whole test program (offscreen
// platform), and a way to answer a modal box that a dialog opens from inside its own loop.
#pragma once

#include "../common/TestApplication.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

inline void EnsureDialogApp() { orvex::test::EnsureTestApplication("settings_tests"); }

// Waits for the next modal window (other than Except) and hands it to Answer, which must close it.
inline void AnswerNextModal(std::function<void(QWidget*)> Answer, QWidget* Except = nullptr) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, Answer, Except] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == Except) return;
        timer->stop();
        timer->deleteLater();
        Answer(modal);
    });
    timer->start();
}

// Clicks a check box or radio button on its indicator: a check box only answers clicks on its
// indicator and caption, and the middle of a wide box may lie right of a short caption.
inline void ClickIndicator(QWidget* Box) {
    QTest::mouseClick(Box, Qt::LeftButton, {}, QPoint(7, Box->height() / 2));
}
