#include "PrintCommands.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>

#include <memory>

#include "ChartExport.h"
#include "ChartPage.h"
#include "Orvex3Unit.h"
#include "SupermanWidget.h"

namespace {

// One printer for the program's run, so that the paper, orientation and margins chosen in the
// dialog hold for the next print and preview.
QPrinter& Printer() {
    static std::unique_ptr<QPrinter> printer;
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    }
    return *printer;
}

const QString kSaveTitle = QStringLiteral("Сохранить рисунок");

// Asks for the size of the picture; false when the user cancels.
bool AskPictureSize(QWidget* Parent, QSize& Size) {
    QDialog dlg(Parent);
    dlg.setWindowTitle(QStringLiteral("Размер рисунка"));
    auto* form = new QFormLayout(&dlg);
    auto* width = new QSpinBox(&dlg);
    auto* height = new QSpinBox(&dlg);
    for (QSpinBox* box : {width, height}) {
        box->setRange(100, 8000);
        box->setSuffix(QStringLiteral(" точек"));
    }
    width->setValue(Size.width());
    height->setValue(Size.height());
    auto* wl = new QLabel(QStringLiteral("&Ширина:"), &dlg);
    auto* hl = new QLabel(QStringLiteral("&Высота:"), &dlg);
    wl->setBuddy(width);
    hl->setBuddy(height);
    form->addRow(wl, width);
    form->addRow(hl, height);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    form->addRow(buttons);
    if (dlg.exec() != QDialog::Accepted) return false;
    Size = QSize(width->value(), height->value());
    return true;
}

}  // namespace

void PrintChart(TForm1& Form) {
    QPrintDialog dlg(&Printer(), &Form);
    dlg.setWindowTitle(QStringLiteral("Печать"));
    if (dlg.exec() != QDialog::Accepted) return;
    if (!orvex::PrintChartPage(Printer(), Form.Man->Model()))
        QMessageBox::warning(&Form, QStringLiteral("Печать"), QStringLiteral("Страницу не удалось напечатать."));
}

void PreviewChart(TForm1& Form) {
    QPrintPreviewDialog dlg(&Printer(), &Form);
    dlg.setWindowTitle(QStringLiteral("Предварительный просмотр"));
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                     [&Form](QPrinter* p) { orvex::PrintChartPage(*p, Form.Man->Model()); });
    dlg.resize(Form.size());
    dlg.exec();
}

void SaveChartPicture(TForm1& Form) {
    const TManModel& m = Form.Man->Model();
    const QString png = QStringLiteral("Рисунок PNG (*.png)");
    const QString svg = QStringLiteral("Рисунок SVG (*.svg)");
    const QString pdf = QStringLiteral("Страница PDF (*.pdf)");
    QString name = m.ChartFamily(1).trimmed();
    if (name.isEmpty()) name = QStringLiteral("карта");
    QString filter = png;
    QString path = QFileDialog::getSaveFileName(&Form, kSaveTitle, QDir::home().filePath(name + QStringLiteral(".png")),
                                                png + QStringLiteral(";;") + svg + QStringLiteral(";;") + pdf, &filter);
    if (path.isEmpty()) return;
    // The type follows the file's ending; without one, the chosen filter's.
    QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg") && suffix != QLatin1String("pdf")) {
        suffix = filter == svg ? QStringLiteral("svg") : filter == pdf ? QStringLiteral("pdf") : QStringLiteral("png");
        path += QLatin1Char('.') + suffix;
    }
    QString error;
    bool ok = true;
    QSize size = Form.Man->size();
    if (suffix == QLatin1String("png")) {
        if (!AskPictureSize(&Form, size)) return;
        ok = orvex::WriteWheelPng(m, path, size, Form.Man->palette().color(QPalette::Button), error);
    } else if (suffix == QLatin1String("svg")) {
        ok = orvex::WriteWheelSvg(m, path, size, error);
    } else {
        orvex::TPdfOptions page;
        page.Paper = Printer().pageLayout().pageSize().id() == QPageSize::Letter ? orvex::TPaper::Letter : orvex::TPaper::A4;
        page.Landscape = Printer().pageLayout().orientation() == QPageLayout::Landscape;
        ok = orvex::WriteChartPdf(m, path, page, error);
    }
    if (!ok) QMessageBox::warning(&Form, kSaveTitle, error);
}
