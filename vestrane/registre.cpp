/*
 * Binds window names to factories, so that menus can open a window by name without knowing its
 * class. Some factories take the caller's Entrees, and the import entries run a command and give
 * back no window. Registration has to come before the first opening by name.
 */
#include "vestrane/registre.h"
#include "masterdata/fassoc.h"
#include "tableadmin/fdico.h"
#include "timesheet/eedrappo.h"
#include "timesheet/export.h"
#include "timesheet/fdos.h"
#include "timesheet/findiv.h"
#include "timesheet/fproj.h"
#include "timesheet/ftach.h"
#include "timesheet/importechanges.h"
#include "timesheet/parametresrapport.h"
#include "timesheet/registrerapport.h"
#include "timesheet/rhebdos.h"
#include "commun/etat.h"
#include <QApplication>

namespace {

// Builds the association window with this program's settings; consultation follows
// basesDifferentes() as it stands when the window is created.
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
    // The lambdas defer construction: no window is built here, and the database state read by a
    // factory is that of the moment it is called.
    registre::enregistrer(QStringLiteral("findiv"), [] { return new findiv; });
    registre::enregistrer(QStringLiteral("fproj"), [] { return new fproj; });
    registre::enregistrer(QStringLiteral("fdos"), [] { return new fdos; });
    registre::enregistrer(QStringLiteral("Ftach"), [] { return new Ftach; });
    registre::enregistrer(QStringLiteral("Fassoc"), [] { return associations(); });
    // The dictionary of the timesheet database.
    registre::enregistrer(QStringLiteral("Fdico"),
                          [] { return new Fdico(etat().BaseLocale, etat().ConnectLocale); });
    registre::enregistrer(QStringLiteral("Rhebdos"), [] { return new Rhebdos; });
    // The sheet's printing and export, opened on the individual the sheet shows.
    registre::enregistrer(QStringLiteral("Eedrappo"),
                          [](const Entrees &x) { return new Eedrappo(x); });
    registre::enregistrer(QStringLiteral("Export"), [](const Entrees &x) { return new Export(x); });
    // The imports are commands: they run and open no window.
    const std::pair<const char *, FichierEchange> imports[] = {
        {"ImportIndividus", FichierEchange::Individus},
        {"ImportProjets", FichierEchange::Projets},
        {"ImportTaches", FichierEchange::Taches},
        {"ImportAssociations", FichierEchange::Associations}};
    for (const auto &[nom, fichier] : imports) {
        // A plain copy, since C++17 lambdas cannot capture a structured binding. It is captured by
        // value because the imports array is gone once this function returns.
        const FichierEchange f = fichier;
        // The explicit return type is needed: a bare nullptr would be deduced as std::nullptr_t,
        // not a widget pointer.
        registre::enregistrer(QString::fromLatin1(nom), [f]() -> QWidget * {
            importerEchange(QApplication::activeWindow(), f);
            return nullptr;
        });
    }
}
