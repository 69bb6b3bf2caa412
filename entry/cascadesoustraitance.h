#pragma once
// The five boxes of a subcontracting line (time, rate and amount in each currency) and how a
// change of one moves the others. Each change runs what the box's change handler runs, and a
// value set by the rules is itself a change. Twins flow only from the currency shown to the
// other one, so the chain always ends.
#include <QString>
#include <array>

namespace saisie {

class CascadeSousTraitance
{
public:
    enum Champ { Temps, TauxFrancs, TauxEuros, MontantFrancs, MontantEuros, NbChamps };

    void setTauxEuro(const QString &taux) { m_tauxEuro = taux; }
    // Which currency the user types in (the other boxes are hidden).
    void setEurosAffiches(bool euros) { m_euros = euros; }
    bool eurosAffiches() const { return m_euros; }
    // While the program fills the rates of a project nothing follows from the changes.
    void setRemplissage(bool r) { m_remplissage = r; }
    bool remplissage() const { return m_remplissage; }

    // A box takes a text (typed, or set by the window); its handler runs.
    void changer(Champ champ, const QString &texte);
    QString valeur(Champ champ) const { return m_valeurs[champ]; }
    // Every box emptied, nothing following.
    void vider();

private:
    void fixer(Champ champ, const QString &texte);
    void suivre(Champ champ);
    void calculerMontants();

    std::array<QString, NbChamps> m_valeurs;
    QString m_tauxEuro;
    bool m_euros = false;
    bool m_remplissage = false;
};

} // namespace saisie
