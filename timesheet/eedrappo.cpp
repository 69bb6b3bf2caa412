/*
 * Turns the user's choice of period into a report request for the current individual. Form_Load
 * fixes the sheet type in m_hebdo and lists the periods found in the local database; the other
 * steps rely on that flag, so it must run first. verifierDemande converts the chosen text into a
 * date term kept in m_periode, which remplirDemande then adds to the selection formula, so the
 * check has to precede the filling. The individual and the database settings come from the shared
 * state.
 */
#include "timesheet/eedrappo.h"
#include "timesheet/entreesfeuille.h"
#include "timesheet/parametresrapport.h"
#include "timesheet/reglesfeuille.h"
#include "timesheet/stockagefeuilles.h"
#include "commun/etat.h"
#include "commun/parametres.h"
#include "commun/procedures.h"
#include "platform/db/base.h"
#include "platform/report/formule.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"
#include "platform/values/texte.h"
#include <QLabel>
#include <QPushButton>

namespace {
// The period term as the formula language writes it: Date (2024,03,01).
QString termeDate(const QDate &d)
{
    return QStringLiteral("Date (%1,%2,%3)")
        .arg(d.year())
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}
} // namespace

Eedrappo::Eedrappo(QWidget *parent)
    : FenetreEdition(QStringLiteral("Edition temps passés"), QString(), parent)
{
    setObjectName(QStringLiteral("Eedrappo"));
    setWindowTitle(QStringLiteral("Edition temps passés"));
    sansSocietes();
    placer(1740, 1125);
    resize(plat::twips(6570), plat::twips(3135));
    Etiquette1 = new QLabel(this);
    Etiquette1->setObjectName(QStringLiteral("Etiquette1"));
    mois = new plat::ComboSaisie(this);
    mois->setObjectName(QStringLiteral("mois"));
    critere = new QLabel(QStringLiteral("&Mois :"), this);
    critere->setObjectName(QStringLiteral("critere"));
    critere->setBuddy(mois);
    // "&Aperçu" and "&Imprimer" stay enabled: without a period they print every sheet.
    disposer({{nullptr, Etiquette1}, {critere, mois}});
}

Eedrappo::Eedrappo(const Entrees &entrees, QWidget *parent) : Eedrappo(parent)
{
    entreesFeuille::remettre(entrees);
}

void Eedrappo::Form_Load()
{
    CurseurAttente();
    const Etat &e = etat();
    m_hebdo = feuilleHebdo(); // any type but HEBDO prints the monthly sheets
    Etiquette1->setText(plat::Trim(e.ExprRequete));
    critere->setText(m_hebdo ? QStringLiteral("&Semaine du Lundi") : QStringLiteral("&Mois :"));
    // Declared outside the try block so that a database error does not stop the load: the error is
    // shown and the window goes on with whatever periods were gathered, possibly none.
    QStringList periodes;
    try {
        const plat::Base b = plat::Base::ouvrir(e.BaseLocale, e.ConnectLocale);
        const QString individu = plat::Trim(e.IndividuCourant);
        if (m_hebdo)
            for (const QDate &d : feuille::semainesSaisies(b, individu))
                periodes << feuille::textePeriode(d);
        else
            for (const QDate &d : feuille::moisSaisis(b, individu))
                periodes << feuille::texteMois(d);
    } catch (const plat::ErreurBase &err) {
        // The normal cursor is restored before the message, which would otherwise wait for an
        // answer under the busy cursor.
        CurseurNormal();
        plat::afficherErreur(err.numero(), err.texte());
    }
    mois->remplir(periodes);
    plat::installerSelectionFocus(this, [] { SelectionnerTexte(); });
    CurseurNormal();
}

void Eedrappo::Form_Activate()
{
    // The template depends on m_hebdo, so this must come after Form_Load.
    m_fichier = LireCle(QStringLiteral("Editions"),
                        m_hebdo ? QStringLiteral("hebdo") : QStringLiteral("mensuel"));
}

bool Eedrappo::verifierDemande()
{
    // Cleared first, so that an empty or refused entry cannot leave the period of an earlier
    // request in the formula.
    m_periode.clear();
    const QString texte = plat::Trim(mois->texte());
    if (texte.isEmpty())
        return true; // every period of the individual
    // Reads back the format Form_Load put in the list, week or month. For the week of 4 March
    // 2024, m_periode becomes Date (2024,03,04).
    const QDate d = m_hebdo ? feuille::lirePeriode(texte) : feuille::lireMois(texte);
    if (!d.isValid()) {
        plat::MsgBox(QStringLiteral("Date de sélection incorrecte"), plat::vbExclamation);
        return false;
    }
    m_periode = termeDate(d);
    return true;
}

void Eedrappo::remplirDemande(plat::DemandeEdition &e)
{
    const Etat &s = etat();
    const QString table = m_hebdo ? QStringLiteral("hebdos") : QStringLiteral("rapports");
    // The individual's condition is always present, so leaving out the period widens the print to
    // all of that person's sheets and no one else's. With a week chosen, the formula continues
    // with AND {hebdos.semaine} = Date (2024,03,04).
    QString formule = QLatin1Char('{') + table + QStringLiteral(".individu} = ") +
                      plat::texteFormule(plat::Trim(s.IndividuCourant));
    if (!m_periode.isEmpty())
        formule +=
            QStringLiteral(" AND {") + table +
            (m_hebdo ? QStringLiteral(".semaine} = ") : QStringLiteral(".mois_rapport} = ")) +
            m_periode;
    e.setTitreFenetre(windowTitle());
    e.setFormuleSelection(formule);
    e.setConnect(s.ConnectLocale);
    e.setFichierDonnees(0, s.BaseLocale);
    // The :: is required: inside its own initializer the lambda's name hides the global function.
    // The fallback labels are decoded as UTF-8 because some carry accents.
    auto terme = [](int n, const char *sinon) { return ::terme(n, QString::fromUtf8(sinon)); };
    // These formulas pass the headings to the report; their names, Soc, Ind, Proj and Nom, have to
    // match those the template uses.
    e.setFormule(0, QStringLiteral("Soc = ") +
                        plat::texteFormule(terme(1, "Société") + QStringLiteral(" : ") +
                                           plat::Trim(s.ExprSelection)));
    e.setFormule(1, QStringLiteral("Ind = ") +
                        plat::texteFormule(terme(4, "Individu") + QStringLiteral(" :")));
    e.setFormule(2, QStringLiteral("Proj = ") + plat::texteFormule(terme(2, "Projet")));
    e.setFormule(3, QStringLiteral("Nom = ") + plat::texteFormule(plat::Trim(s.ExprRequete)));
    e.setFichierEdition(m_fichier);
}

void Eedrappo::erreurEdition(const plat::ResultatEdition &r)
{
    // The engine's own text is preferred; when it gives none, the message names the template file
    // as not found.
    plat::MsgBox(r.texte.isEmpty() ? QStringLiteral("Etat ") + plat::Trim(m_fichier) +
                                         QStringLiteral(" introuvable !")
                                   : r.texte,
                 plat::vbCritical);
}
