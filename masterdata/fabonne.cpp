/*
 * Modal dialog that edits the subscription of one project, a row of the table abonnement. ouvrir
 * puts the project code in the shared state, and the first show event loads the matching row or
 * prepares a new one. Most boxes are bound to columns through Data1; the period options are not,
 * and pass through a hidden bound box instead. Valider checks the amounts, completes the hidden
 * boxes and writes the row, Supprimer deletes it after a confirmation, and Quitter closes without
 * saving.
 */
#include "masterdata/fabonne.h"
#include "fenetres/controle.h"
#include "masterdata/reglesfiches.h"
#include "commun/etat.h"
#include "commun/montants.h"
#include "commun/procedures.h"
#include "platform/data/sourcedonnees.h"
#include "platform/db/base.h"
#include "platform/ui/bouton.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/values/texte.h"
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Both captions use the same shortcut letter, so the key stays the same whichever currency is
// shown.
const QString kEtiquetteFrancs = QStringLiteral("     M&ontant Francs :");
const QString kEtiquetteEuros = QStringLiteral("     M&ontant Euros :");
} // namespace

fabonne::fabonne(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fabonne"));
    setWindowTitle(QStringLiteral("Critères d'abonnement"));
    // Fixed border, no minimise, maximise or close box: it closes by its commands.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    Data1 = new plat::SourceDonnees(this);
    Data1->setObjectName(QStringLiteral("Data1"));
    // The save rule receives sauver by reference, so it can decide whether the row is written.
    Data1->setValidation(
        [](int action, bool &sauver) { ControlerSauvegarde(qint16(action), sauver); });
    // When the data source moves to a row, the caption of the box follows the stored value.
    Data1->setReposition([this] { legendeTerme(); });

    auto *tout = new QVBoxLayout(this);
    auto *ligneCode = new QHBoxLayout;
    Etiquette1 = new QLabel(QStringLiteral("          Projet :"), this);
    Etiquette1->setObjectName(QStringLiteral("Etiquette1"));
    Etiquette3 = new QLabel(this);
    Etiquette3->setObjectName(QStringLiteral("Etiquette3"));
    Etiquette3->setFrameShape(QFrame::Panel);
    Etiquette3->setFrameShadow(QFrame::Sunken);
    Etiquette1->setBuddy(Etiquette3);
    ligneCode->addWidget(Etiquette1);
    ligneCode->addWidget(Etiquette3, 1);
    tout->addLayout(ligneCode);
    // The project code and the period letter have no visible input of their own. These hidden
    // boxes carry them to and from the row; Cde_Val_Click fills them just before the update.
    m_projet = new QLineEdit(this);
    m_projet->hide();
    Data1->lier(m_projet, QStringLiteral("projet"));
    m_periodicite = new QLineEdit(this);
    m_periodicite->hide();
    Data1->lier(m_periodicite, QStringLiteral("periodicite"));

    auto *milieu = new QHBoxLayout;
    Cadre1 = new QGroupBox(QStringLiteral("Périodicité"), this);
    Cadre1->setObjectName(QStringLiteral("Cadre1"));
    auto *v1 = new QVBoxLayout(Cadre1);
    const char *const noms[] = {"Option1", "Option2", "Option3", "Option4"};
    const char *const legendes[] = {"&Mensuelle", "&Trimestrielle", "Semest&rielle", "&Annuelle"};
    // Addresses of the members, so that one loop can create the four buttons. The position here is
    // the index used by option() and by the period functions of fiches, so the order matters.
    QRadioButton **options[] = {&Option1, &Option2, &Option3, &Option4};
    for (int i = 0; i < 4; ++i) {
        *options[i] = new QRadioButton(QString::fromUtf8(legendes[i]), Cadre1);
        (*options[i])->setObjectName(QString::fromLatin1(noms[i]));
        v1->addWidget(*options[i]);
    }
    milieu->addWidget(Cadre1);

    auto *droite = new QVBoxLayout;
    auto *ligneMontant = new QGridLayout;
    Etiquette2 = new QLabel(kEtiquetteFrancs, this);
    Etiquette2->setObjectName(QStringLiteral("Etiquette2"));
    // The two amounts at one place under the switch; the shown one drives the other, except
    // while a stored row is being shown.
    m_monnaie = new Monnaies(this);
    const auto boites = m_monnaie->creerBoites(this, QStringLiteral("montant"),
                                               QStringLiteral("mnteuro"), 12, 1500);
    montant = boites.francs;
    mnteuro = boites.euros;
    Voir = m_monnaie->Voir;
    // Without this condition, showing a stored franc amount could recalculate the stored euro
    // amount, and a row merely opened would no longer show its own pair.
    m_monnaie->conversionPermise = [this] { return !m_remplissage; };
    m_monnaie->ajouterLegende(Etiquette2, kEtiquetteFrancs, kEtiquetteEuros, montant, mnteuro);
    Data1->lier(montant, QStringLiteral("montant"));
    Data1->lier(mnteuro, QStringLiteral("mnt_Euro"));
    ligneMontant->addWidget(Etiquette2, 0, 0);
    ligneMontant->addWidget(boites.zone, 0, 1);
    droite->addLayout(ligneMontant);
    Cadre2 = new QGroupBox(QStringLiteral("Terme"), this);
    Cadre2->setObjectName(QStringLiteral("Cadre2"));
    auto *v2 = new QVBoxLayout(Cadre2);
    Coche1 = new QCheckBox(QStringLiteral("à é&choir"), Cadre2);
    Coche1->setObjectName(QStringLiteral("Coche1"));
    v2->addWidget(Coche1);
    Data1->lier(Coche1, QStringLiteral("terme"));
    droite->addWidget(Cadre2);
    milieu->addLayout(droite, 1);
    tout->addLayout(milieu);

    Cadre3 = new QGroupBox(QStringLiteral("Texte facture"), this);
    Cadre3->setObjectName(QStringLiteral("Cadre3"));
    auto *v3 = new QVBoxLayout(Cadre3);
    QLineEdit **lignes[] = {&texte4, &texte5, &texte6, &texte7};
    // The object names start at 4 and the columns at 1: i = 0 gives texte4 bound to ligne1, i = 3
    // gives texte7 bound to ligne4.
    for (int i = 0; i < 4; ++i) {
        auto *l = new QLineEdit(Cadre3);
        l->setObjectName(QStringLiteral("texte%1").arg(i + 4));
        l->setAccessibleName(QStringLiteral("Texte facture, ligne %1").arg(i + 1));
        plat::limiterSaisie(l, 80);
        Data1->lier(l, QStringLiteral("ligne%1").arg(i + 1));
        v3->addWidget(l);
        *lignes[i] = l;
    }
    tout->addWidget(Cadre3);

    auto *boutons = new QHBoxLayout;
    auto bouton = [this, boutons](const char *nom, const char *texte) {
        QPushButton *b = plat::bouton(this, nom, QString::fromUtf8(texte));
        boutons->addWidget(b);
        return b;
    };
    Cde_Val = bouton("Cde_Val", "&Valider");
    Cde_Supp = bouton("Cde_Supp", "&Supprimer");
    Cde_Quit = bouton("Cde_Quit", "&Quitter");
    tout->addLayout(boutons);
    // The dialog keeps the size its contents ask for and cannot be resized by the user.
    tout->setSizeConstraint(QLayout::SetFixedSize);
    setProperty("HelpContextID", 52);

    connect(Cde_Val, &QPushButton::clicked, this, [this] { Cde_Val_Click(); });
    connect(Cde_Supp, &QPushButton::clicked, this, [this] { Cde_Supp_Click(); });
    connect(Cde_Quit, &QPushButton::clicked, this, [this] { Cde_Quit_Click(); });
    // clicked is sent for user actions only, not for setChecked; changes made by the code refresh
    // the caption through the reposition callback or a direct call.
    connect(Coche1, &QCheckBox::clicked, this, [this] { legendeTerme(); });
    plat::installerSelectionFocus(this, [] {
        const QWidget *f = QApplication::focusWidget();
        if (f && f->objectName() != QLatin1String("mnteuro"))
            SelectionnerTexte();
    });
}

void fabonne::ouvrir(QWidget *parent, const QString &code)
{
    // The code reaches the dialog through the shared state, so it has to be set before the show
    // event triggers Form_Load.
    etat().ProjetCourant = plat::Trim(code);
    fabonne dialogue(parent);
    plat::montrerModal(&dialogue);
}

// Gives null for an index outside 0 to 3, which Form_Load uses to recognise a period that matches
// no option.
QRadioButton *fabonne::option(int i) const
{
    switch (i) {
    case 0:
        return Option1;
    case 1:
        return Option2;
    case 2:
        return Option3;
    case 3:
        return Option4;
    default:
        return nullptr;
    }
}

// Show events can come more than once; loading again would replace what the user has typed. The
// flag is set before the call, so a show event arriving during the load does not start a second
// one.
void fabonne::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_charge) {
        m_charge = true;
        Form_Load();
    }
}

void fabonne::Form_Load()
{
    if (etat().TermesPerso) {
        setWindowTitle(QStringLiteral("Critères ") + terme(9));
        Etiquette1->setText(terme(2) + QStringLiteral(" :"));
    }
    m_monnaie->charger();
    const QString code = plat::Trim(etat().ProjetCourant);
    Etiquette3->setText(etat().ProjetCourant);
    // Stays set while the row fills the boxes, which holds back the currency conversion; it is
    // cleared on the error path as well, or typed amounts would no longer be converted.
    m_remplissage = true;
    try {
        Data1->setBase(plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect));
        Data1->ouvrir(QStringLiteral("SELECT * FROM abonnement WHERE projet = ?"), {code});
        m_existe = !Data1->estVide();
        // A project without a subscription gets a new row with monthly period and "à échoir" as
        // defaults. m_existe remembers the case and governs deletion.
        if (!m_existe) {
            Data1->nouveau();
            Option1->setChecked(true);
            Coche1->setChecked(true);
        } else {
            // Another letter chooses no option, and Valider keeps it.
            const int i = fiches::optionPeriodicite(m_periodicite->text());
            if (QRadioButton *o = option(i)) {
                o->setChecked(true);
            } else {
                // Qt does not let the checked button of an exclusive group be unchecked, so
                // exclusivity is lifted for the time of the change and then restored.
                for (int k = 0; k < 4; ++k) {
                    option(k)->setAutoExclusive(false);
                    option(k)->setChecked(false);
                    option(k)->setAutoExclusive(true);
                }
            }
        }
    } catch (const plat::ErreurBase &er) {
        m_remplissage = false;
        CurseurNormal();
        plat::afficherErreur(er.numero(), er.texte());
    }
    m_remplissage = false;
    Cde_Supp->setEnabled(m_existe);
    // setChecked sends no clicked signal, so the caption is brought up to date here.
    legendeTerme();
    CurseurNormal();
}

void fabonne::legendeTerme()
{
    Coche1->setText(Coche1->isChecked() ? QStringLiteral("à é&choir") : QStringLiteral("é&chu"));
}

// Shows the refusal, then takes the user to the box to correct. champ must be montant or mnteuro,
// since the currency switch is set from that comparison.
void fabonne::echec(const QString &message, QLineEdit *champ)
{
    kit::refuser(message);
    // A hidden box cannot usefully take the focus: if mnteuro is refused while francs are shown,
    // the switch is turned to euros first.
    if (champ->isHidden()) {
        // The twin that must be typed is shown.
        Voir->setChecked(champ == montant);
        // Changing the switch from code sends no clicked signal, so its handler is called
        // directly.
        m_monnaie->Voir_Click();
    }
    champ->setFocus();
}

// The outcome is passed through etat().EtatControle, reset to Passe at the start and tested by
// Cde_Val_Click. Checking stops at the first refusal, francs before euros, so one message appears
// at a time.
void fabonne::ControlerAbonnement()
{
    etat().EtatControle = ControleEtat::Passe;
    // The shown box drives the other, so a missing or wrong franc amount is corrected there, even
    // when that is the euro box.
    QLineEdit *affiche = Voir->isChecked() ? montant : mnteuro;
    const QString francs = plat::Trim(montant->text());
    if (francs.isEmpty())
        return echec(QStringLiteral("Le montant doit être renseigné"), affiche);
    if (!saisie::numerique(francs))
        return echec(QStringLiteral("Le montant doit être numérique"), affiche);
    // The euro amount is stored too: never empty, never a text that is no amount.
    const QString euros = plat::Trim(mnteuro->text());
    if (euros.isEmpty())
        return echec(QStringLiteral("Le montant en euros doit être renseigné"), mnteuro);
    if (!saisie::numerique(euros))
        return echec(QStringLiteral("Le montant en euros doit être numérique"), mnteuro);
}

void fabonne::Cde_Val_Click()
{
    ControlerAbonnement();
    if (etat().EtatControle != ControleEtat::Passe)
        return;
    // Written only when the text differs, so a box that already holds the code is left alone.
    if (m_projet->text() != etat().ProjetCourant)
        m_projet->setText(etat().ProjetCourant);
    // The checked option is turned back into its letter in the hidden bound box. When no option is
    // checked, the loop changes nothing and the letter read from the row survives.
    for (int i = 0; i < 4; ++i)
        if (option(i)->isChecked() && m_periodicite->text() != fiches::lettrePeriodicite(i))
            m_periodicite->setText(fiches::lettrePeriodicite(i));
    try {
        Data1->mettreAJour();
    } catch (const plat::ErreurBase &e) {
        // Refused: said, and the dialog stays open with what was typed.
        plat::afficherErreur(e.numero(), e.texte());
        // Leaves before accept, so the user can correct the input and try again.
        return;
    }
    plat::libererVerrous();
    accept();
}

void fabonne::Cde_Supp_Click()
{
    if (!m_existe) {
        Cde_Val->setFocus();
        return;
    }
    // The second button, No, is the default, so pressing Enter by reflex deletes nothing.
    const int r =
        plat::MsgBox(QStringLiteral("Confirmez-vous la suppression ?"),
                     plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2, windowTitle());
    if (r == plat::vbNo) {
        Cde_Val->setFocus();
        return;
    }
    try {
        Data1->supprimer();
    } catch (const plat::ErreurBase &) {
        // passed over: the dialog closes all the same
    }
    plat::libererVerrous();
    accept();
}

// Ends with reject, unlike the other two commands. An error while closing the data source is
// ignored so that the dialog can still be left.
void fabonne::Cde_Quit_Click()
{
    // Pending changes are dropped by the save rule: nothing is written.
    try {
        Data1->fermer();
    } catch (const plat::ErreurBase &) {
    }
    reject();
}
