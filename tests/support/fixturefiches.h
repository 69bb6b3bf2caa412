#pragma once
// What the window tests share: a fresh database with the shell's state set as the
// settings would (French separators, the euro rate, the default terms), the message recorder,
// a window opened as the main window opens it, and typing into a box.
#include "utilisateur.h"
#include "commun/etat.h"
#include "platform/db/base.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "support/basetest.h"
#include "support/fixturebase.h"
#include "support/ouvrir.h"
#include "support/usager.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class FixtureFiches : public FixtureBase
{
public:
    // At each test's start: the state of a program just started, as its settings leave it
    // (the separators, the euro rate, the default terms), and an empty database.
    bool preparer()
    {
        const bool ok = demarrer();
        etat().TauxEuro = QStringLiteral("6.55957");
        etat().Termes = {QString(),   "Société",    "Projet",      "Donneur d'ordres",
                         "Individu",  "Contact",    "Débours",     "Forme juridique",
                         "Opération", "Abonnement", "WIP",         "Produit",
                         "produit",   "Tâche",      "Date travail"};
        return ok;
    }
    // The same before any setting but the French separators is read.
    bool demarrer()
    {
        m_messages = std::make_unique<plat::EnregistreurMessages>();
        etatDemarre(QString());
        const bool ok = creerBase();
        etat().BaseNom = chemin();
        return ok;
    }
    // The shared state alone, of a program just started on the database `base` with only its
    // French separators read.
    static void etatDemarre(const QString &base)
    {
        Etat::reinitialiser();
        etat().SepDate = QStringLiteral("/");
        etat().SepDecimal = QStringLiteral(",");
        etat().BaseNom = base;
    }
    // The same with the amounts in francs beside the euro switch, at the usual rate.
    static void etatFrancsEuros(const QString &base)
    {
        etatDemarre(base);
        etat().Monnaie = QStringLiteral("FRANC");
        etat().AutEuros = QStringLiteral("OUI");
        etat().TauxEuro = QStringLiteral("6.55957");
    }
    void finir() { m_messages.reset(); }

    // The eleven terms of a settings file written before subscriptions and WIP had theirs.
    static void termesOnze()
    {
        etat().Termes = {QString(),   "Société", "Projet",  "Donneur d'ordres",
                         "Individu",  "Contact", "Débours", "Forme juridique",
                         "Opération", "Produit", "produit", "Tâche",
                         "",          "",        ""};
    }

    plat::EnregistreurMessages &messages() { return *m_messages; }

    // Loaded, shown and activated, as the main window's menu does (support/ouvrir.h).
    template <class F> static std::unique_ptr<F> ouvrir() { return support::ouvrir<F>(); }

    // The box's text replaced by typing, as the user driver types.
    static void taper(QLineEdit *champ, const QString &texte) { utilisateur::taper(champ, texte); }

    // An item chosen in a combo's list, as a click on it; false when the list lacks it.
    static bool choisir(plat::ComboSaisie *c, const QString &texte)
    {
        return utilisateur::choisir(c, texte);
    }

    // The boxes and lists of a window that assistive tools could not name (support/usager.h).
    static QStringList sansNom(QWidget *fenetre) { return support::sansNom(fenetre); }

private:
    std::unique_ptr<plat::EnregistreurMessages> m_messages;
};
