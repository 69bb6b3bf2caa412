/*
 * Gives the main window a factory for each child window it can open, under the name its menus use.
 * Nothing is created at registration: a window is built when its factory is called. Invoice entry
 * and the windows that generate pieces get a factory that first closes the opposing side, so the
 * exclusion takes place at opening time. List printing has a factory that takes entry values and a
 * second function that reuses the open window.
 */
#include "kalvero/registre.h"
#include "fenetres/dialogues.h"
#include "fenetres/fedition.h"
#include "kalvero/kalvero.h"
#include "masterdata/fassoc.h"
#include "masterdata/fcontact.h"
#include "masterdata/fdonneur.h"
#include "masterdata/findivid.h"
#include "masterdata/fprojets.h"
#include "masterdata/frepert.h"
#include "masterdata/frepert2.h"
#include "masterdata/fsociete.h"
#include "masterdata/fsolde.h"
#include "masterdata/ftarifs.h"
#include "masterdata/ftarproj.h"
#include "analysis/etps.h"
#include "analysis/ewip.h"
#include "analysis/graphiq1.h"
#include "analysis/rdebours.h"
#include "analysis/roperati.h"
#include "analysis/rrfactur.h"
#include "analysis/rtemps.h"
#include "analysis/sencours.h"
#include "entry/fdebours.h"
#include "entry/flettrag.h"
#include "entry/foperati.h"
#include "entry/fsoustra.h"
#include "entry/ftemps.h"
#include "invoicing/Factabo.h"
#include "invoicing/Factech.h"
#include "invoicing/Factsold.h"
#include "invoicing/GenAvoir.h"
#include "invoicing/facauto.h"
#include "invoicing/ffacture.h"
#include "output/fedfact.h"
#include "output/fedfact2.h"
#include "output/finterfa.h"
#include "output/fjournal.h"
#include "output/flettre.h"
#include <QMdiSubWindow>

namespace {
// Plain factory for a window without entry values; every call makes a new object, which the caller
// takes over.
template <class F> kalvero::Fabrique fabrique()
{
    return [] { return new F; };
}

// Invoice entry is never open with a window that generates pieces: loading one closes the
// other side (the generation windows may be open together).
void ExclusionFacturation(kalvero &k, const QString &nomFenetre)
{
    // These names must be spelled as in the registrations below, since the open windows are looked
    // up by them.
    static const QStringList generation{QStringLiteral("facauto"), QStringLiteral("Factabo"),
                                        QStringLiteral("Factech"), QStringLiteral("Factsold"),
                                        QStringLiteral("GenAvoir")};
    // The rule is not symmetrical: opening ffacture closes all five generation windows, while
    // opening Factabo closes ffacture only and leaves an open Factech in place.
    const QStringList aFermer = nomFenetre == QLatin1String("ffacture")
                                    ? generation
                                    : QStringList{QStringLiteral("ffacture")};
    // A window that is not open gives a null pointer and is passed over.
    for (const QString &n : aFermer)
        if (QMdiSubWindow *sw = k.sousFenetre(n))
            sw->close();
}

// Factory for the windows under the exclusion rule; nomFenetre must be the name F is registered
// under, as it decides which side gets closed.
template <class F> kalvero::Fabrique fabriqueFacturation(kalvero &k, const QString &nomFenetre)
{
    // The name is captured by copy because the caller's string is a temporary, gone long before
    // the factory runs. The main window is captured by reference and has to outlive the factory.
    // The exclusion runs before the new window is built.
    return [&k, nomFenetre] {
        ExclusionFacturation(k, nomFenetre);
        return new F;
    };
}
} // namespace

void enregistrerFenetres(kalvero &k)
{
    // Hands the dialogues module the function that opens Fassoc, which is not registered as a
    // child window.
    dialogues::definirAssociationsIndividu(&Fassoc::ouvrir);
    // Names are the link with the last column of kMenus: an item whose window is registered under
    // another spelling would not find it.
    k.enregistrer(QStringLiteral("fsociete"), fabrique<fsociete>());
    k.enregistrer(QStringLiteral("fdonneur"), fabrique<fdonneur>());
    k.enregistrer(QStringLiteral("findivid"), fabrique<findivid>());
    k.enregistrer(QStringLiteral("fprojets"), fabrique<fprojets>());
    k.enregistrer(QStringLiteral("fcontact"), fabrique<fcontact>());
    k.enregistrer(QStringLiteral("Ftarifs"), fabrique<Ftarifs>());
    k.enregistrer(QStringLiteral("Ftarproj"), fabrique<Ftarproj>());
    k.enregistrer(QStringLiteral("Frepert"), fabrique<Frepert>());
    k.enregistrer(QStringLiteral("Frepert2"), fabrique<Frepert2>());
    k.enregistrer(QStringLiteral("Fsolde"), fabrique<Fsolde>());
    k.enregistrer(QStringLiteral("Rtemps"), fabrique<Rtemps>());
    k.enregistrer(QStringLiteral("Rdebours"), fabrique<Rdebours>());
    k.enregistrer(QStringLiteral("Roperati"), fabrique<Roperati>());
    k.enregistrer(QStringLiteral("Rrfactur"), fabrique<Rrfactur>());
    k.enregistrer(QStringLiteral("sencours"), fabrique<sencours>());
    k.enregistrer(QStringLiteral("EWip"), fabrique<EWip>());
    k.enregistrer(QStringLiteral("ETps"), fabrique<ETps>());
    k.enregistrer(QStringLiteral("graphiq1"), fabrique<graphiq1>());
    k.enregistrer(QStringLiteral("ftemps"), fabrique<ftemps>());
    k.enregistrer(QStringLiteral("fdebours"), fabrique<fdebours>());
    k.enregistrer(QStringLiteral("fsoustra"), fabrique<fsoustra>());
    k.enregistrer(QStringLiteral("foperati"), fabrique<foperati>());
    k.enregistrer(QStringLiteral("flettrag"), fabrique<flettrag>());
    k.enregistrer(QStringLiteral("finterfa"), fabrique<finterfa>());
    // The name is given twice, once as the registration key and once for the exclusion rule; the
    // two must agree. The same holds for the five generation windows.
    k.enregistrer(QStringLiteral("ffacture"),
                  fabriqueFacturation<ffacture>(k, QStringLiteral("ffacture")));
    k.enregistrer(QStringLiteral("GenAvoir"),
                  fabriqueFacturation<GenAvoir>(k, QStringLiteral("GenAvoir")));
    // Both printing windows are registered whatever the setting, because the choice between them
    // is made when M23 is clicked. Registering fedfact2 also enables that item.
    k.enregistrer(QStringLiteral("fedfact"), fabrique<fedfact>());
    k.enregistrer(QStringLiteral("fedfact2"), fabrique<fedfact2>());
    k.enregistrer(QStringLiteral("flettre"), fabrique<flettre>());
    k.enregistrer(QStringLiteral("fjournal"), fabrique<fjournal>());
    k.enregistrer(QStringLiteral("Factech"),
                  fabriqueFacturation<Factech>(k, QStringLiteral("Factech")));
    k.enregistrer(QStringLiteral("Factabo"),
                  fabriqueFacturation<Factabo>(k, QStringLiteral("Factabo")));
    k.enregistrer(QStringLiteral("Factsold"),
                  fabriqueFacturation<Factsold>(k, QStringLiteral("Factsold")));
    k.enregistrer(QStringLiteral("facauto"),
                  fabriqueFacturation<facauto>(k, QStringLiteral("facauto")));
    // List printing is opened on its table, and set up again for the newly chosen one when it
    // is already open.
    k.enregistrer(
        QStringLiteral("Fedition"), [](const Entrees &x) { return new Fedition(x); },
        [](QWidget *w, const Entrees &x) {
            // The resume function receives a plain QWidget; the cast gives null for any other
            // type, and then nothing is done.
            if (auto *f = qobject_cast<Fedition *>(w))
                f->reprendre(x);
        });
}
