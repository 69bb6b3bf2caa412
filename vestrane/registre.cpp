#include "vestrane/registre.h"
#include "masterdata/fassoc.h"
#include "tableadmin/fdico.h"
#include "timesheet/eedrappo.h"
#include "timesheet/fdos.h"
#include "timesheet/findiv.h"
#include "timesheet/fproj.h"
#include "timesheet/ftach.h"
#include "timesheet/parametresrapport.h"
#include "timesheet/registrerapport.h"
#include "timesheet/rhebdos.h"
#include "commun/etat.h"

namespace {

Fassoc *associations()
{
    Fassoc::Variante v;
    v.sansImpose = true;
    v.consultation = basesDifferentes();
    v.individuInvalide = QStringLiteral("individu invalide");
    v.projetInvalide = QStringLiteral("projet invalide");
    v.hauteur = 4850;
    return new Fassoc(nullptr, v);
}

} // namespace

void enregistrerFenetresVestrane()
{
    registre::enregistrer(QStringLiteral("findiv"), [] { return new findiv; });
    registre::enregistrer(QStringLiteral("fproj"), [] { return new fproj; });
    registre::enregistrer(QStringLiteral("fdos"), [] { return new fdos; });
    registre::enregistrer(QStringLiteral("Ftach"), [] { return new Ftach; });
    registre::enregistrer(QStringLiteral("Fassoc"), [] { return associations(); });
    // The dictionary of the timesheet database.
    registre::enregistrer(QStringLiteral("Fdico"),
                          [] { return new Fdico(etat().BaseLocale, etat().ConnectLocale); });
    registre::enregistrer(QStringLiteral("Rhebdos"), [] { return new Rhebdos; });
    registre::enregistrer(QStringLiteral("Eedrappo"), [] { return new Eedrappo; });
}
