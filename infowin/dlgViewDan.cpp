/*
 * Builds the column dialog: one check box per column flag, captioned for house cusps or for the
 * other kinds, and an OK/Cancel button box. The boxes start out from the flags passed in, and
 * Flags() reads them back after the dialog has run. Longitude is always checked and locked. Some
 * boxes are disabled for kinds whose objects lack those values.
 */
#include "dlgViewDan.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "KoordColumns.h"

TViewDanDlg::TViewDanDlg(int Kind, int Flags, QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("ViewDanDlg"));
    setWindowTitle(QStringLiteral("Вид отображаемых данных"));
    // For houses the same five flags get other captions, so the flag values stay the same for
    // every kind.
    const bool houses = Kind == Koord::Houses;
    auto* layout = new QVBoxLayout(this);
    auto box = [&](const char* name, const char* caption) {
        // The captions are Cyrillic UTF-8 literals; an '&' marks the accelerator letter.
        auto* b = new QCheckBox(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        layout->addWidget(b);
        return b;
    };
    cbLongitude = box("cbLongitude", houses ? "Куспид" : "Долгота");
    cbDeclination = box("cbDeclination", houses ? "&Вторая треть" : "С&клонение");
    cbLatitude = box("cbLatitude", houses ? "&Третья треть" : "Ш&ирота");
    cbSpeed = box("cbSpeed", houses ? "Ве&ршина" : "Ск&орость");
    cbHouseDegree = box("cbHouseDegree", houses ? "&Подошва" : "Гр&адусы домов");
    cbLongitude->setChecked(true);
    // Locked on, so Flags() always includes longitude.
    cbLongitude->setEnabled(false);
    // A nonzero flag bit converts to true.
    cbDeclination->setChecked(Flags & Koord::FlagDeclination);
    cbLatitude->setChecked(Flags & Koord::FlagLatitude);
    cbSpeed->setChecked(Flags & Koord::FlagSpeed);
    cbHouseDegree->setChecked(Flags & Koord::FlagHouseDegree);
    // Disabled boxes keep the state the flags gave them, and Flags() still counts them.
    if (Kind == Koord::OtherObjects) {
        // The points have no latitude, declination or speed of their own.
        for (QCheckBox* b : {cbDeclination, cbLatitude, cbSpeed}) b->setEnabled(false);
    }
    if (Kind == Koord::Stars) cbSpeed->setEnabled(false);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("ОК"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

int TViewDanDlg::Flags() const {
    // Each checked box adds its flag, since a bool multiplies as 0 or 1; longitude is always
    // added.
    return Koord::FlagLongitude + Koord::FlagDeclination * cbDeclination->isChecked() +
           Koord::FlagLatitude * cbLatitude->isChecked() + Koord::FlagSpeed * cbSpeed->isChecked() +
           Koord::FlagHouseDegree * cbHouseDegree->isChecked();
}
