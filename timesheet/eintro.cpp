/*
 * Asks who is entering time and opens that person's sheet. montrer creates and loads the window,
 * Form_Load fills in the last individual from the shared state, and Form_Activate adapts the label
 * and the help to the parameters. Commande1_Click has ValideIndividu look the code up in the main
 * database, stores it in the shared state, then loads the weekly or monthly sheet. The window
 * closes only once that sheet is loaded, so a refusal leaves it open for another try.
 */
#include "timesheet/eintro.h"
#include "fenetres/controle.h"
#include "timesheet/feuilletemps.h"
#include "timesheet/hebdo.h"
#include "timesheet/parametresrapport.h"
#include "timesheet/rapport.h"
#include "timesheet/registrerapport.h"
#include "commun/etat.h"
#include "commun/parametres.h"
#include "commun/procedures.h"
#include "fenetres/aide.h"
#include "platform/db/base.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/values/horloge.h"
#include "platform/values/texte.h"
#include "timesheet/reglesfeuille.h"
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// A QPointer goes back to null when the sheet is destroyed, so derniereFeuille returns null rather
// than a dangling pointer.
QPointer<QWidget> g_derniereFeuille;

QPixmap image()
{
    QPixmap p(260, 90);
    p.fill(QColor(20, 40, 90));
    return p;
}
} // namespace

Eintro::Eintro(QWidget *parent) : plat::FenetreFille(parent)
{
    setObjectName(QStringLiteral("Eintro"));
    setWindowTitle(QStringLiteral("Vestrane 2000"));
    setWindowFlags(Qt::Window);
    auto *l = new QVBoxLayout(this);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(image());
    l->addWidget(Image1, 0, Qt::AlignCenter);
    auto *panneau = new QLabel(QStringLiteral("        Saisie des Temps passés"), this);
    panneau->setObjectName(QStringLiteral("Panneau"));
    panneau->setFrameShape(QFrame::Panel);
    panneau->setFrameShadow(QFrame::Sunken);
    l->addWidget(panneau);
    auto *ligne = new QHBoxLayout;
    label1 = new QLabel(QStringLiteral("Individu :"), this);
    label1->setObjectName(QStringLiteral("label1"));
    Texte1 = new QLineEdit(this);
    Texte1->setObjectName(QStringLiteral("Texte1"));
    plat::limiterSaisie(Texte1, 8);
    label1->setBuddy(Texte1);
    ligne->addWidget(label1);
    ligne->addWidget(Texte1);
    l->addLayout(ligne);
    auto *boutons = new QHBoxLayout;
    Commande1 = new QPushButton(QStringLiteral("&Ok"), this);
    Commande1->setObjectName(QStringLiteral("Commande1"));
    Commande4 = new QPushButton(QStringLiteral("&Quitter"), this);
    Commande4->setObjectName(QStringLiteral("Commande4"));
    boutons->addStretch();
    boutons->addWidget(Commande1);
    boutons->addWidget(Commande4);
    l->addLayout(boutons);
    connect(Commande1, &QPushButton::clicked, this, &Eintro::Commande1_Click);
    connect(Commande4, &QPushButton::clicked, this, &Eintro::Commande4_Click);
    connect(Texte1, &QLineEdit::textChanged, this, &Eintro::texteModifie);
    plat::installerSelectionFocus(this, [] { SelectionnerTexte(); });
    setBoutonDefaut(Commande1);
}

Eintro *Eintro::montrer()
{
    // Created without a parent and deleted on closing: the returned pointer must not be used after
    // the window closes.
    auto *e = new Eintro;
    e->setAttribute(Qt::WA_DeleteOnClose);
    e->charger();
    e->show();
    e->activer();
    return e;
}

QWidget *Eintro::derniereFeuille()
{
    return g_derniereFeuille;
}

void Eintro::texteModifie(const QString &t)
{
    if (m_remplissage)
        return;
    // Codes are kept trimmed and in capitals while typing: ab becomes AB. setText emits
    // textChanged again, and m_remplissage stops that second pass. The cursor moves to the end
    // only when the text had to be corrected.
    const QString n = plat::Trim(t).toUpper();
    if (n != t) {
        m_remplissage = true;
        Texte1->setText(n);
        Texte1->setCursorPosition(int(n.size()));
        m_remplissage = false;
    }
}

void Eintro::Form_Load()
{
    CurseurAttente();
    Etat &e = etat();
    e.ValMax = 100;
    m_remplissage = true;
    Texte1->setText(plat::Trim(e.IndividuCourant));
    m_remplissage = false;
    ChoisirFichierIni(QStringLiteral("specialw.ini"), QStringLiteral("RAPPORT.INI"));
    LireParametresRapport();
    // The size must be settled before the move, which centres the window from its own rectangle.
    // On a fully available 1920 by 1080 screen, a 300 by 200 window goes to 959 - 149 = 810 and
    // 539 - 99 = 440.
    adjustSize();
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    CurseurNormal();
}

void Eintro::Form_Activate()
{
    // The parameters are read again on activation, so the label and the help page follow the
    // current term and report type. A type other than MENSUEL or HEBDO attaches no help here.
    LireParametresRapport();
    const Etat &e = etat();
    label1->setText(e.TermesPerso ? QStringLiteral("&") + terme(4) + QStringLiteral(" :")
                                  : QStringLiteral("Individu :"));
    const QString t = e.TypeRapport.toUpper();
    if (t == QLatin1String("MENSUEL"))
        attacherAide(QStringLiteral("rapport"));
    else if (t == QLatin1String("HEBDO"))
        attacherAide(QStringLiteral("hebdo"));
    Texte1->setFocus();
}

bool Eintro::ValideIndividu()
{
    Etat &e = etat();
    const QString code = plat::Trim(Texte1->text());
    try {
        const plat::Base b = plat::Base::ouvrir(e.BasePrincipale, e.ConnectPrincipale);
        // An empty code gets no special case: it is looked up like the others. On success the busy
        // cursor stays on, since Commande1_Click still has the sheet to load.
        if (b.valeur(QStringLiteral("SELECT individu FROM individus WHERE individu = ?"), {code})
                .isValid())
            return true;
    } catch (const plat::ErreurBase &err) {
        // The main database cannot be read: say so, not that the individual is unknown.
        e.EtatControle = ControleEtat::Refuse;
        CurseurNormal();
        FeuilleTemps::erreurBaseOuverture(err);
        return false;
    }
    // Commande1_Click set the busy cursor, so it is removed before the refusal is shown.
    CurseurNormal();
    return kit::refuser(terme(4, QStringLiteral("Individu")) + QStringLiteral(" inconnu"));
}

void Eintro::Commande1_Click()
{
    CurseurAttente();
    Etat &e = etat();
    // The current date starts at the first of the month: on 17 May 2024 it is the text for 1 May
    // 2024.
    e.DateCourante =
        feuille::textePeriode(QDate(plat::aujourdhui().year(), plat::aujourdhui().month(), 1));
    const QString code = plat::Trim(Texte1->text());
    // Tested before the database lookup, so this code need not exist among the individuals. The
    // box is then emptied and the window stays open, with IndividuCourant unchanged.
    if (modeSpecial() && estCodeMaitre(code)) {
        CurseurNormal();
        registre::ouvrirModal(QStringLiteral("findiv"));
        m_remplissage = true;
        Texte1->clear();
        m_remplissage = false;
        Texte1->setFocus();
        return;
    }
    // Clears the refusal that a previous failed attempt may have left in the shared state.
    e.EtatControle = ControleEtat::Passe;
    if (!ValideIndividu()) {
        Texte1->setFocus();
        return;
    }
    // Stored only after the check has passed, and before the sheet is created and loaded.
    e.IndividuCourant = code;
    // The cast gives both branches a common type, as hebdo and rapport pointers do not convert to
    // each other.
    FeuilleTemps *f = feuilleHebdo() ? static_cast<FeuilleTemps *>(new hebdo) : new rapport;
    if (!f->charger()) {
        // The sheet was never shown, so no closing will free it; deleteLater destroys it once
        // control is back in the event loop.
        f->deleteLater();
        CurseurNormal();
        Texte1->setFocus();
        return;
    }
    g_derniereFeuille = f;
    // The sheet is shown before this window closes: by default Qt ends the application when its
    // last visible window closes.
    f->showMaximized();
    close();
    CurseurNormal();
}

void Eintro::Commande4_Click()
{
    close();
}
