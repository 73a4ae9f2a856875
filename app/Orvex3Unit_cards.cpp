// The main window and the card file: saving the chart set (Ctrl+S) and the card file dialog
// (Ctrl+O), whose chosen set replaces the chart set or joins it as a further ring. The window
// remembers the set as last saved or opened, so that a changed set is not replaced or closed
// without a question.
#include "Orvex3Unit.h"

#include <QAbstractButton>
#include <QDir>
#include <QMessageBox>

#include "CardChartSet.h"
#include "CardFile.h"
#include "CardFileDialog.h"
#include "Registry.h"
#include "SupermanWidget.h"
#include "UserMessage.h"

namespace {

// A question with three answers; the first is the default, Escape gives the third.
QMessageBox::StandardButton Ask(QWidget* parent, const QString& text, const QString& yes, const QString& no) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Картотека"), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.button(QMessageBox::Yes)->setText(yes);
    box.button(QMessageBox::No)->setText(no);
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    const int answer = box.exec();
    return answer == QMessageBox::Yes || answer == QMessageBox::No ? QMessageBox::StandardButton(answer)
                                                                   : QMessageBox::Cancel;
}

}  // namespace

orvex::TCardFile* TForm1::CardFile() {
    if (!Cards_) {
        auto cards = orvex::TCardFile::Open(
            QDir(orvex::SettingsDirectory()).filePath(QString::fromLatin1(orvex::CardFileName)));
        if (!cards) {
            orvex::ReportMessage(cards.Error(), orvex::MessageKind::Error);
            return nullptr;
        }
        Cards_ = std::move(*cards);
    }
    return Cards_.get();
}

bool TForm1::CardSetUnsaved() const {
    return Man && !orvex::SameCardCharts(orvex::CardSetOfModel(Man->Model()), CardBaseline_);
}

void TForm1::MarkCardSetSaved() {
    if (Man) CardBaseline_ = orvex::CardSetOfModel(Man->Model());
}

bool TForm1::SaveCardSet(orvex::TCardFile& Cards) {
    if (!Man) return false;
    orvex::TCardSet set = orvex::CardSetOfModel(Man->Model());
    if (CardSetId_) {
        auto stored = Cards.Load(CardSetId_);
        if (stored.Ok()) {
            // The record is replaced at once when it holds what the screen shows; otherwise the
            // user chooses between replacing it and a new record.
            QMessageBox::StandardButton answer = QMessageBox::Yes;
            if (!orvex::SameCardCharts(set, *stored))
                answer = Ask(this,
                             QStringLiteral("Этот набор карт уже есть в картотеке, и сохранённая запись "
                                            "отличается от него. Заменить сохранённую запись?\n"
                                            "\"Нет\" сохранит набор как новую запись."),
                             QStringLiteral("&Да"), QStringLiteral("&Нет"));
            if (answer == QMessageBox::Cancel) return false;
            if (answer == QMessageBox::Yes) {
                set.Id = CardSetId_;
                orvex::KeepStoredEvents(set, *stored);
            }
        }
    }
    const orvex::TCardStatus st = Cards.Save(set);
    if (!st.Ok()) {
        orvex::ReportMessage(st.Error, orvex::MessageKind::Error);
        return false;
    }
    CardSetId_ = set.Id;
    MarkCardSetSaved();
    return true;
}

bool TForm1::OfferToSaveCardSet(orvex::TCardFile& Cards, const QString& Question) {
    if (!CardSetUnsaved()) return true;
    switch (Ask(this, Question, QStringLiteral("&Сохранить"), QStringLiteral("&Не сохранять"))) {
        case QMessageBox::Yes: return SaveCardSet(Cards);
        case QMessageBox::No: return true;
        default: return false;
    }
}

bool TForm1::CardCloseQuery() {
    // A set never saved is forgotten on exit as always; one from the card file is asked about.
    if (!CardSetId_ || !CardSetUnsaved()) return true;
    orvex::TCardFile* cards = CardFile();
    if (!cards) return true;  // the message is shown; the card file cannot take the set anyway
    return OfferToSaveCardSet(*cards, QStringLiteral("Набор карт \"%1\" изменён после сохранения в картотеке. "
                                                     "Сохранить изменения?")
                                          .arg(Man->Chart(1) ? Man->Chart(1)->Family.trimmed() : QString()));
}

void TForm1::mnSaveCardClick() {
    if (orvex::TCardFile* cards = CardFile()) SaveCardSet(*cards);
}

void TForm1::mnCardFileClick() {
    orvex::TCardFile* cards = CardFile();
    if (!cards || !Man) return;
    orvex::TCardFileDialog dlg(*cards, Setup_, this);
    dlg.SetEventEditor(dlgStartDan);
    if (dlg.exec() != QDialog::Accepted) return;
    const orvex::TCardSet& set = dlg.Chosen();
    if (dlg.Choice() == orvex::TCardFileDialog::TChoice::Open) {
        if (!OfferToSaveCardSet(*cards, QStringLiteral("Текущий набор карт не сохранён в картотеке. "
                                                       "Сохранить его, прежде чем открыть \"%1\"?")
                                            .arg(set.Charts.front().Event.Name)))
            return;
        if (!orvex::EnterCardSet(Man->Model(), set)) {
            orvex::ReportMessage(QStringLiteral("Запись картотеки не удалось рассчитать"), orvex::MessageKind::Error);
            return;
        }
        CardSetId_ = set.Id;
        MarkCardSetSaved();
        SetActiveChart(1);
    } else if (!orvex::AddCardChart(Man->Model(), set.Charts.front())) {
        orvex::ReportMessage(QStringLiteral("Больше карт добавить нельзя"), orvex::MessageKind::Warning);
        return;
    }
    Man->RecomputeAspects();
    RefreshAll();
}
