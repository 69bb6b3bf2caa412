/*
 * Plays a user's keyboard and mouse on real widgets through QTest, so that a window's own handlers
 * run. The forms that take a name find the control, then hand it to the form that takes the
 * widget.
 */
#include "utilisateur.h"

namespace utilisateur {

void taper(QLineEdit *boite, const QString &texte)
{
    boite->setFocus();
    boite->selectAll();
    QTest::keyClick(boite, Qt::Key_Delete);
    // A single character outside ASCII, as in "Libellé é", makes the whole text go in through
    // insert, as one change instead of one key event per character.
    bool ascii = true;
    for (QChar c : texte)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(boite, texte);
    else
        boite->insert(texte);
}

void taper(const QWidget *fenetre, const char *nom, const QString &texte)
{
    auto *c = controle<QWidget>(fenetre, nom);
    QLineEdit *e = qobject_cast<QLineEdit *>(c);
    // lineEdit() is null for a combo that cannot be edited, which the check below turns into a
    // stop.
    if (auto *liste = qobject_cast<QComboBox *>(c))
        e = liste->lineEdit();
    if (!e)
        qFatal("%s takes no typing", nom);
    taper(e, texte);
}

bool choisir(QComboBox *liste, const QString &element)
{
    const int i = liste->findText(element, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!QTest::qVerify(i >= 0, "choisir",
                        qPrintable(element + QStringLiteral(" absent de ") + liste->objectName()),
                        __FILE__, __LINE__))
        return false;
    liste->setCurrentIndex(i);
    // Qt emits activated for a user's choice but not for setCurrentIndex, so it is emitted by
    // hand.
    emit liste->activated(i);
    return true;
}

bool choisir(const QWidget *fenetre, const char *liste, const QString &element)
{
    return choisir(controle<plat::ComboSaisie>(fenetre, liste), element);
}

void cliquer(QAbstractButton *bouton)
{
    if (!QTest::qVerify(bouton->isVisible() && bouton->isEnabled(), "cliquer",
                        qPrintable(bouton->objectName()), __FILE__, __LINE__))
        return;
    QTest::mouseClick(bouton, Qt::LeftButton);
}

void cliquer(const QWidget *fenetre, const char *bouton)
{
    cliquer(controle<QAbstractButton>(fenetre, bouton));
}

void cliquerLigne(plat::Grille *grille, int ligne)
{
    const QRect r = grille->visualRect(grille->model()->index(ligne - 1, 0));
    QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, r.center());
}

QStringList lignes(const plat::Grille *grille, int premiere)
{
    QStringList l;
    for (int r = premiere; r < grille->Rows(); ++r)
        l << grille->texteLigne(r);
    return l;
}

QString dernierMessage(const plat::EnregistreurMessages &messages)
{
    return messages.dernier().texte;
}

} // namespace utilisateur
