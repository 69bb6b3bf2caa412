#include "timesheet/ficherapport.h"
#include "timesheet/parametresrapport.h"
#include "commun/etat.h"
#include "platform/ui/msgbox.h"

FicheRapport::FicheRapport(FenetreFiche::Valeurs v, QWidget *parent)
    : FenetreFiche(
          [&v] {
              v.consultation = basesDifferentes();
              // A refused row stays in entry: the user corrects its code or values and saves again.
              v.resteEnSaisieSurRefus = true;
              return v;
          }(),
          parent)
{
}

bool FicheRapport::referenceeLocale(std::initializer_list<Reference> references)
{
    plat::Base feuilles;
    try {
        feuilles = plat::Base::ouvrir(etat().BaseLocale, etat().ConnectLocale);
    } catch (const plat::ErreurBase &e) {
        // Unable to look: refuse rather than delete a row the sheets may name.
        etat().EtatControle = ControleEtat::Refuse;
        plat::afficherErreur(e.numero(), e.texte());
        return true;
    }
    return referencee(feuilles, references);
}

bool FicheRapport::feuillesReferencent(const QString &colonne)
{
    const Reference mois{QStringLiteral("rapports"), colonne,
                         QStringLiteral("Des feuilles mensuelles existent")};
    const Reference semaines{QStringLiteral("hebdos"), colonne,
                             QStringLiteral("Des feuilles hebdos existent")};
    return feuilleHebdo() ? referenceeLocale({semaines, mois}) : referenceeLocale({mois, semaines});
}
