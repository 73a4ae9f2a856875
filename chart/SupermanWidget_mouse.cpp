// The chart widget and the mouse: hints, dragging a label within its ring, the chart popup menu.
// What lies under the pointer is decided by the hit-testing routines; this file only turns Qt's
// events into those calls and their answers into hints, cursors, repaints and menus.
#include "SupermanWidget.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolTip>

namespace {

// How long a hint stays up, in milliseconds.
constexpr int kHintDuration = 20000;

}  // namespace

void TMan::BuildChartMenu() {
    // The widget has no context menu of Qt's own: the right button's release opens ChartMenu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setMouseTracking(true);  // hints follow the pointer without a button held
    ChartMenu_ = new QMenu(this);
    ChartMenu_->setObjectName(QStringLiteral("ChartMenu"));
    const auto add = [this](const char* name, const QString& caption, void (TMan::*command)(int)) {
        QAction* a = ChartMenu_->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, command] { (this->*command)(ChartMenuNumber_); });
    };
    add("mnShowChartData", QStringLiteral("&Отобразить данные"), &TMan::ShowDataClick);
    add("mnAlignAsc", QStringLiteral("&Привязка по Asc"), &TMan::AlignAscClick);
    add("mnDeleteChart", QStringLiteral("&Удалить карту"), &TMan::DeleteChartClick);
    // A drag in progress refers to its chart by row: rows that move end it.
    connect(&Model_, &TManModel::chartSetChanged, this, [this] { Drag_.Release(); });
}

QPoint TMan::ToWheel(QPoint p) const { return p - QPoint(Model_.WheelRect.Left, Model_.WheelRect.Top); }

QRect TMan::ToWidget(const TRectI& r) const {
    return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1))
        .translated(Model_.WheelRect.Left, Model_.WheelRect.Top);
}

void TMan::ShowDataClick(int N) { emit showDataRequested(N); }

void TMan::AlignAscClick(int N) {
    Model_.SetViewFlags(Model_.ViewFlags | kViewAlignAsc);
    emit alignedToAscendant(Model_.ViewFlags);
    Model_.SetReferenceChart(N);
}

void TMan::DeleteChartClick(int N) {
    if (N > 1) emit deleteChartRequested(N);
}

bool TMan::event(QEvent* Event) {
    if (Event->type() != QEvent::ToolTip) return QWidget::event(Event);
    // The pointer rests: show the hint of the place under it, for as long as it stays there.
    const auto* help = static_cast<QHelpEvent*>(Event);
    const QPoint at = ToWheel(help->pos());
    HintText_ = HintAt(Model_, Geometry_, at.x(), at.y());
    if (HintText_.isEmpty()) {
        QToolTip::hideText();
        Event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), HintText_, this, QRect(), kHintDuration);
    }
    return true;
}

void TMan::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() == Qt::LeftButton) {
        const QPoint at = ToWheel(Event->position().toPoint());
        Drag_.Press(Model_, Geometry_, at.x(), at.y());
    }
    QWidget::mousePressEvent(Event);
}

void TMan::mouseMoveEvent(QMouseEvent* Event) {
    const QPoint at = ToWheel(Event->position().toPoint());
    // A hint vanishes as soon as the pointer reaches something else.
    const QString hint = HintAt(Model_, Geometry_, at.x(), at.y());
    if (hint != HintText_) {
        QToolTip::hideText();
        HintText_ = hint;
    }
    if (!(Event->buttons() & Qt::LeftButton) || !Drag_.Dragging()) return;
    switch (Drag_.Move(Model_, Geometry_, at.x(), at.y(), QApplication::startDragDistance())) {
    case TLabelDrag::TMove::Refused:
        setCursor(Qt::ForbiddenCursor);  // no drop in another ring
        break;
    case TLabelDrag::TMove::Moved:
        setCursor(Qt::ClosedHandCursor);
        // The next render keeps the moved label where it is; only its areas are repainted.
        NeedsRedraw_ = true;
        KeepLayout_ = true;
        update(ToWidget(Drag_.Before));
        update(ToWidget(Drag_.After));
        break;
    default:
        break;
    }
}

void TMan::mouseReleaseEvent(QMouseEvent* Event) {
    if (Event->button() == Qt::LeftButton && Drag_.Dragging()) {
        Drag_.Release();
        unsetCursor();
    }
    if (Event->button() == Qt::RightButton) {
        const QPoint at = ToWheel(Event->position().toPoint());
        const int ring = ChartMenuRingAt(Model_, Geometry_, at.x(), at.y());
        if (ring > 0) {
            ChartMenuNumber_ = ring;
            ChartMenu_->findChild<QAction*>(QStringLiteral("mnDeleteChart"))->setEnabled(ring > 1);
            ChartMenu_->popup(Event->globalPosition().toPoint());
        }
    }
    QWidget::mouseReleaseEvent(Event);
}
