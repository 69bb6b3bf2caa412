#pragma once
// The user as the window tests play it: typing into a box, choosing in a list, clicking a
// button, reading a grid's lines and the last message shown. One driver for every test, so
// that a window is tried the same way whichever test opens it.
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>

namespace utilisateur {

// A control of a window by its name; the test stops when the window lacks it.
template <class T> T *controle(const QWidget *fenetre, const QString &nom)
{
    T *c = fenetre->findChild<T *>(nom);
    if (!c)
        qFatal("no control %s", qPrintable(nom));
    return c;
}
template <class T> T *controle(const QWidget *fenetre, const char *nom)
{
    return controle<T>(fenetre, QString::fromLatin1(nom));
}

// The box takes the focus, its text is selected and erased, then `texte` is typed key by key
// (a character no key of the test keyboard gives is put in as typed).
void taper(QLineEdit *boite, const QString &texte);
// The same in a box or a combo's edit box, by name.
void taper(const QWidget *fenetre, const char *nom, const QString &texte);

// An item of the list chosen exactly, as a click in the drop-down does; false (and the test
// failed) when the list lacks it.
bool choisir(QComboBox *liste, const QString &element);
bool choisir(const QWidget *fenetre, const char *liste, const QString &element);

// A click on a button the user can reach (shown and enabled; the test fails otherwise).
void cliquer(QAbstractButton *bouton);
void cliquer(const QWidget *fenetre, const char *bouton);

// A click on line `ligne` of a grid (its first row is line 1), as the user picks a row.
void cliquerLigne(plat::Grille *grille, int ligne);

// The grid's lines from `premiere` (the pattern's grids start at row 2), each as its cells
// joined by tabs.
QStringList lignes(const plat::Grille *grille, int premiere = 2);

// The text of the last message shown ("" when none was).
QString dernierMessage(const plat::EnregistreurMessages &messages);

} // namespace utilisateur
