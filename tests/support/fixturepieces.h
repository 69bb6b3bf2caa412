#pragma once
// What the invoicing window tests share: the window fixture with the settings of a firm that
// bills in francs beside the euro switch (VAT at 20,6, the payment clause, the five natures),
// its settings file in a folder of its own holding the Chrono key, and the two companies ALPHA
// (pieces lettered P) and BETA (B).
#include "support/fixturefiches.h"
#include "support/support.h"
#include <QByteArray>
#include <QTemporaryDir>

class FixturePieces : public FixtureFiches
{
public:
    bool preparerPieces()
    {
        const bool ok = preparer();
        Etat &e = etat();
        e.TauxTVA = "20,6";
        e.Monnaie = "FRANC";
        e.AutEuros = "OUI";
        e.ClauseReglement = "A réception";
        e.Natures = {"Honoraires", "Débours   ", "Provisions", "Ajustement", "Autres    "};
        e.FichierIni = m_reglages.filePath("KALVERO.INI");
        chrono("OUI");
        if (ok)
            executer("INSERT INTO societes (societe, raison_soc, lettre_chrono) VALUES ('ALPHA', "
                     "'Alpha', 'P'), ('BETA', 'Beta', 'B')");
        return ok;
    }

    // The settings file with only its [Params] Chrono key, set to `valeur` ("OUI", "NON").
    void chrono(const QByteArray &valeur)
    {
        support::ecrireFichier(m_reglages.path(), "KALVERO.INI",
                               "[Params]\r\nChrono=" + valeur + "\r\n");
    }

private:
    QTemporaryDir m_reglages;
};
