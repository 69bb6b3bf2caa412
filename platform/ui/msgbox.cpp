/*
 * Shows message boxes and modal dialogs, or involves a recorder or driver when one exists.
 * MsgBox() builds its box from the bit fields of style unless g_enregistreur is set, in which case
 * nothing is shown. montrerModal() lets g_pilote schedule an action, then runs the dialog as
 * usual. Both globals point to the latest object created, and each object remembers the one before
 * it.
 */
#include "platform/ui/msgbox.h"
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace plat {

namespace {
EnregistreurMessages *g_enregistreur = nullptr;
PiloteModal *g_pilote = nullptr;

int boutonParDefaut(int style)
{
    // With vbYesNo | vbDefaultButton2 the rank is 1 and the answer is vbNo; a rank beyond the
    // buttons falls back to the first.
    const int rang = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
    QList<int> ordre;
    switch (style & 0x0F) {
    case vbOKCancel:
        ordre = {vbOK, vbCancel};
        break;
    case vbYesNoCancel:
        ordre = {vbYes, vbNo, vbCancel};
        break;
    case vbYesNo:
        ordre = {vbYes, vbNo};
        break;
    default:
        ordre = {vbOK};
        break;
    }
    return ordre.value(rang, ordre.first());
}
} // namespace

EnregistreurMessages::EnregistreurMessages() : m_precedent(g_enregistreur)
{
    g_enregistreur = this;
}
EnregistreurMessages::~EnregistreurMessages()
{
    // Gives the place back to the previous recorder, so recorders must be destroyed in the reverse
    // order of their creation.
    g_enregistreur = m_precedent;
}

QStringList EnregistreurMessages::textes() const
{
    QStringList l;
    for (const auto &m : m_messages)
        l << m.texte;
    return l;
}

int EnregistreurMessages::enregistrer(const QString &texte, int style, const QString &titre)
{
    m_messages.append({texte, style, titre});
    return m_reponses.isEmpty() ? boutonParDefaut(style) : m_reponses.takeFirst();
}

int MsgBox(const QString &texte, int style, const QString &titre)
{
    if (g_enregistreur)
        return g_enregistreur->enregistrer(texte, style, titre);

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(titre.isEmpty() ? QApplication::applicationDisplayName() : titre);
    box.setText(texte);
    // The icon field is compared whole, since 48 shares its bits with 16 and 32.
    switch (style & 0x70) {
    case vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    struct B
    {
        int code;
        QString texte;
        QMessageBox::ButtonRole role;
    };
    QList<B> boutons;
    switch (style & 0x0F) {
    case vbOKCancel:
        boutons = {{vbOK, "OK", QMessageBox::AcceptRole},
                   {vbCancel, "Annuler", QMessageBox::RejectRole}};
        break;
    case vbYesNoCancel:
        boutons = {{vbYes, "&Oui", QMessageBox::YesRole},
                   {vbNo, "&Non", QMessageBox::NoRole},
                   {vbCancel, "Annuler", QMessageBox::RejectRole}};
        break;
    case vbYesNo:
        boutons = {{vbYes, "&Oui", QMessageBox::YesRole}, {vbNo, "&Non", QMessageBox::NoRole}};
        break;
    default:
        boutons = {{vbOK, "OK", QMessageBox::AcceptRole}};
        break;
    }
    const int defaut = boutonParDefaut(style);
    QHash<QAbstractButton *, int> codes;
    for (const auto &b : boutons) {
        QPushButton *p = box.addButton(b.texte, b.role);
        codes.insert(p, b.code);
        if (b.code == defaut)
            box.setDefaultButton(p);
        if (b.code == vbCancel || boutons.size() == 1)
            box.setEscapeButton(p);
    }
    box.exec();
    // If no listed button was clicked, a Yes/No box answers vbNo, having no Cancel, and the others
    // answer vbCancel.
    return codes.value(box.clickedButton(), (style & 0x0F) == vbYesNo ? vbNo : vbCancel);
}

void afficherErreur(int numero, const QString &texte, const QString &titre)
{
    MsgBox(QStringLiteral("Erreur N°") + QString::number(numero) + QLatin1Char('\n') + texte,
           vbCritical, titre);
}

PiloteModal::PiloteModal(Action action) : m_precedent(g_pilote)
{
    m_actions.append(std::move(action));
    g_pilote = this;
}

PiloteModal::~PiloteModal()
{
    g_pilote = m_precedent;
}

void PiloteModal::piloter(QDialog *dialogue)
{
    // The last action stays in the list: with two actions, a third dialog gets the second again.
    const Action action = m_actions.size() > 1 ? m_actions.takeFirst() : m_actions.first();
    ++m_ouverts;
    // The timer is set before exec() and fires in its event loop, when the dialog is open. Having
    // the dialog as context cancels the call if the dialog is destroyed first.
    QTimer::singleShot(0, dialogue, [dialogue, action] {
        if (action)
            action(dialogue);
        if (dialogue->isVisible())
            dialogue->reject();
    });
}

int montrerModal(QDialog *dialogue)
{
    if (g_pilote)
        g_pilote->piloter(dialogue);
    return dialogue->exec();
}

} // namespace plat
