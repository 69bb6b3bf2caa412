/*
 * Lets the user pick a month and a year and turns them into the current period held in
 * etat().DateCourante. The constructor shows the present period and remembers the displayed texts;
 * Ok compares against them, checks what was typed and writes the first day of the chosen month
 * before accepting. Enter in a field takes the same path as the button.
 */
#include "timesheet/fmois.h"
#include "timesheet/reglesfeuille.h"
#include "commun/etat.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/values/texte.h"
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

fmois::fmois(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmois"));
    setWindowTitle(QStringLiteral("Mois d'activité"));
    // Title bar only: the customised hints leave out the close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *d = new QGridLayout(this);
    Etiquette1 = new QLabel(QStringLiteral("&Mois :"), this);
    mois = new QComboBox(this);
    mois->setObjectName(QStringLiteral("mois"));
    // The month can be typed, but typed text is not added to the list, which therefore remains the
    // reference for the check in Commande1_Click.
    mois->setEditable(true);
    mois->setInsertPolicy(QComboBox::NoInsert);
    mois->addItems(plat::listeMois());
    Etiquette1->setBuddy(mois);
    Etiquette2 = new QLabel(QStringLiteral("A&nnée :"), this);
    annee = new QLineEdit(this);
    annee->setObjectName(QStringLiteral("annee"));
    plat::limiterSaisie(annee, 4);
    Etiquette2->setBuddy(annee);
    Commande1 = new QPushButton(QStringLiteral("&Ok"), this);
    Commande1->setObjectName(QStringLiteral("Commande1"));
    Commande1->setDefault(true);
    d->addWidget(Etiquette1, 0, 0);
    d->addWidget(mois, 0, 1);
    d->addWidget(Etiquette2, 1, 0);
    d->addWidget(annee, 1, 1);
    d->addWidget(Commande1, 2, 1);
    connect(Commande1, &QPushButton::clicked, this, &fmois::Commande1_Click);
    // An editable combo box receives typed keys in its inner line edit, so both are watched.
    mois->installEventFilter(this);
    mois->lineEdit()->installEventFilter(this);
    annee->installEventFilter(this);

    const QDate courante = feuille::lirePeriode(etat().DateCourante);
    if (courante.isValid()) {
        // Months count from 1 and list entries from 0: March is entry 2.
        mois->setCurrentIndex(courante.month() - 1);
        annee->setText(QString::number(courante.year()));
    }
    // Taken after the fields are filled, so they hold exactly what the user first sees.
    m_moisDepart = mois->currentText();
    m_anneeDepart = annee->text();
}

bool fmois::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // The key is consumed, otherwise QDialog would also press the default button and run
            // the handler again.
            Commande1_Click();
            return true;
        }
        if (k == Qt::Key_Escape) // no close box: the dialog ends through Ok
            return true;
    }
    return QDialog::eventFilter(o, e);
}

// Each refusal shows its message, puts the focus on the faulty field and leaves the dialog open
// with DateCourante untouched.
void fmois::Commande1_Click()
{
    // Nothing changed: DateCourante is left alone, so a period on the 15th is not moved to the
    // 1st.
    if (mois->currentText() == m_moisDepart && annee->text() == m_anneeDepart) {
        accept();
        return;
    }
    const QString m = plat::Trim(mois->currentText()).toUpper();
    const QStringList liste = plat::listeMois();
    // Zero means not found, since months are numbered from 1. Case and outer blanks are ignored in
    // the comparison.
    int numero = 0;
    for (int i = 0; i < liste.size(); ++i) {
        if (liste.at(i).toUpper() == m)
            numero = i + 1;
    }
    if (numero == 0) {
        plat::MsgBox(QStringLiteral("Mois incorrect"), plat::vbExclamation);
        mois->setFocus();
        return;
    }
    const QString a = plat::Trim(annee->text());
    // Exactly four digits: "99" is refused rather than completed.
    bool chiffres = a.size() == 4;
    for (QChar c : a)
        chiffres = chiffres && c.isDigit();
    if (!chiffres) {
        plat::MsgBox(QStringLiteral("Année incorrecte"), plat::vbExclamation);
        annee->setFocus();
        return;
    }
    // 1900 is refused, 1901 accepted.
    if (a.toInt() < 1901) {
        plat::MsgBox(
            QStringLiteral("Au 20ème siècle et au delà...\nvous pourrez saisir le temps passé !"),
            plat::vbExclamation);
        annee->setFocus();
        return;
    }
    // The month is padded to two digits: month 3 of 2024 gives "01/03/2024".
    etat().DateCourante = QStringLiteral("01/%1/%2").arg(numero, 2, 10, QLatin1Char('0')).arg(a);
    accept();
}
