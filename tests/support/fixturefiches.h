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
#include "support/usager.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class FixtureFiches
{
public:
    // At each test's start: the state of a program just started, and an empty database.
    bool preparer()
    {
        m_messages = std::make_unique<plat::EnregistreurMessages>();
        Etat::reinitialiser();
        etat().SepDate = QStringLiteral("/");
        etat().SepDecimal = QStringLiteral(",");
        etat().TauxEuro = QStringLiteral("6.55957");
        etat().Termes = {QString(),   "Société",    "Projet",      "Donneur d'ordres",
                         "Individu",  "Contact",    "Débours",     "Forme juridique",
                         "Opération", "Abonnement", "WIP",         "Produit",
                         "produit",   "Tâche",      "Date travail"};
        m_chemin = support::creerBaseTest(m_dossier.path());
        etat().BaseNom = m_chemin;
        return !m_chemin.isEmpty();
    }
    void finir() { m_messages.reset(); }

    plat::Base base() const { return plat::Base::ouvrir(m_chemin, QString()); }
    void executer(const QString &sql, const QVariantList &p = {}) const
    {
        base().executerModif(sql, p);
    }
    QVariant valeur(const QString &sql, const QVariantList &p = {}) const
    {
        return base().valeur(sql, p);
    }
    int compter(const QString &table, const QString &condition = QStringLiteral("1")) const
    {
        return valeur(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") +
                      condition)
            .toInt();
    }
    plat::EnregistreurMessages &messages() { return *m_messages; }

    // Loaded, shown and activated, as the main window's menu does.
    template <class F> static std::unique_ptr<F> ouvrir()
    {
        auto f = std::make_unique<F>();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->charger();
        f->show();
        f->activer();
        return f;
    }

    // The box's text replaced by typing, as the user driver types.
    static void taper(QLineEdit *champ, const QString &texte) { utilisateur::taper(champ, texte); }

    // An item chosen in a combo's list, as a click on it; false when the list lacks it.
    static bool choisir(plat::ComboSaisie *c, const QString &texte)
    {
        const int i = c->findText(texte, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i < 0)
            return false;
        c->setCurrentIndex(i);
        emit c->activated(i);
        return true;
    }

    // The boxes and lists of a window that assistive tools could not name (support/usager.h).
    static QStringList sansNom(QWidget *fenetre) { return support::sansNom(fenetre); }

private:
    QTemporaryDir m_dossier;
    QString m_chemin;
    std::unique_ptr<plat::EnregistreurMessages> m_messages;
};
