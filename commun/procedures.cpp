/*
 * Gathers small helpers that act on the shared state, the focused control or the cursor. LireCle
 * depends on FichierIni being set beforehand.
 */
#include "commun/procedures.h"
#include "commun/etat.h"
#include "platform/profile/profile.h"
#include "platform/ui/curseur.h"
#include "platform/values/texte.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

void CurseurAttente()
{
    plat::curseurAttente();
}
void CurseurNormal()
{
    plat::curseurNormal();
}

void ControlerSauvegarde(qint16 action, bool &sauver)
{
    // A flag that is already off stays off whatever the action: this function can cancel a save
    // but never starts one.
    if (!sauver)
        return;
    switch (action) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 9:
    case 10:
    case 11:
        sauver = false;
        break;
    case 6:
    case 7:
    case 8:
        sauver = true;
        break;
    default:
        break;
    }
}

void SelectionnerTexte()
{
    QWidget *w = QApplication::focusWidget();
    QLineEdit *le = qobject_cast<QLineEdit *>(w);
    if (!le) {
        // An editable combo box is handled through its inner line edit; one that is not editable
        // has none, and the function then leaves ValeurEntree as it was.
        if (auto *cb = qobject_cast<QComboBox *>(w))
            le = cb->lineEdit();
    }
    if (!le)
        return;
    const QString t = plat::Trim(le->text());
    // A read-only field keeps its blanks on screen, but ValeurEntree still receives the trimmed
    // text.
    if (t != le->text() && !le->isReadOnly())
        le->setText(t);
    le->setSelection(0, int(le->text().size()));
    etat().ValeurEntree = t;
}

void CalculerElision()
{
    static const QString voyelles = QStringLiteral("AEIOUY");
    const QString i = etat().Initiale.left(1).toUpper();
    // The empty test is needed because contains is true for an empty text, which would give "d' "
    // without any initial.
    etat().Elision =
        (!i.isEmpty() && voyelles.contains(i)) ? QStringLiteral("d' ") : QStringLiteral("de ");
}

QString LireCle(const QString &section, const QString &cle)
{
    return plat::lireProfil(etat().FichierIni, section, cle);
}
