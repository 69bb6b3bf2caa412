#pragma once
// Base of the analysis windows: a printing window that first computes its period's rows into the
// analysis database, after asking whether rows already there are computed again, under the
// hourglass with a progress bar.
#include "analysis/calculs.h"
#include "fenetres/fenetreedition.h"
#include <optional>

class QProgressBar;

class FenetreAnalyse : public FenetreEdition
{
    Q_OBJECT
public:
    FenetreAnalyse(const QString &titre, QWidget *parent = nullptr);

    QProgressBar *Panel = nullptr; // shown only while computing

protected:
    // [Analyse] DBName and Connect, read at each activation.
    void lireBaseAnalyse();
    plat::Base ouvrirAnalyse() const;
    QString cheminAnalyse() const { return m_chemin; }
    QString connectAnalyse() const { return m_connect; }

    // When the period's rows exist: `question`, a line feed and "Voulez-vous recalculer ?" with
    // Yes, No and Cancel. true: compute (none there, or Yes); false: print the rows kept (No);
    // nullopt: the request stops (Cancel, EtatControle -1).
    std::optional<bool> recalculer(bool existe, const QString &question);
    // Runs `calcul` under the hourglass with the progress bar moving.
    void calculer(const std::function<void(const analyse::Progression &)> &calcul);
    // A database failure: the standard error box, the request stops; false.
    bool echec(const plat::ErreurBase &err);
    // A refused input: its message with the exclamation icon, the request stops; false.
    static bool refus(const QString &message);

private:
    QString m_chemin, m_connect;
};
