/*
 * Maps window names to the factories that make them, and creates and shows a window when asked for
 * by name. Registration must come before opening, as an unknown name opens nothing. ouvrirModal
 * returns once the window is closed, whereas ouvrir returns at once with a window that deletes
 * itself on closing.
 */
#include "timesheet/registrerapport.h"
#include "commun/procedures.h"
#include "platform/ui/fenetrefille.h"
#include "platform/ui/msgbox.h"
#include <QDialog>
#include <QEventLoop>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace registre {

namespace {
// A window that states its place ("place", in pixels) opens there on the screen.
void placer(QWidget *w)
{
    const QVariant place = w->property("place");
    if (place.isValid())
        w->move(place.toPoint());
}

QHash<QString, FabriqueSur> &fabriques()
{
    // Built at the first call, so registering works even from another file's static
    // initialisation.
    static QHash<QString, FabriqueSur> f;
    return f;
}
} // namespace

void enregistrer(const QString &nom, FabriqueSur fabrique)
{
    // A name registered twice keeps the last factory.
    fabriques().insert(nom, std::move(fabrique));
}
void enregistrer(const QString &nom, Fabrique fabrique)
{
    enregistrer(nom, sansEntrees(std::move(fabrique)));
}
bool estEnregistree(const QString &nom)
{
    return fabriques().contains(nom);
}
void vider()
{
    fabriques().clear();
}

bool ouvrirModal(const QString &nom, const Entrees &entrees)
{
    const auto it = fabriques().constFind(nom);
    if (it == fabriques().constEnd())
        return false;
    CurseurAttente();
    QWidget *w = (*it)(entrees);
    // A command that opens no window has done its work by now, yet the answer is false, the same
    // as for an unknown name.
    if (!w) {
        CurseurNormal();
        return false;
    }
    if (auto *d = qobject_cast<QDialog *>(w)) {
        std::unique_ptr<QDialog> garde(d);
        // `garde` owns the dialog, so closing must not delete it as well.
        d->setAttribute(Qt::WA_DeleteOnClose, false);
        CurseurNormal();
        plat::montrerModal(d);
        return true;
    }
    // A window that is no dialog: modal until it closes.
    QPointer<QWidget> p(w);
    // Here closing deletes the window, and its `destroyed` signal is what ends the loop below;
    // without this attribute a closed window would leave the loop running.
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    w->setWindowModality(Qt::ApplicationModal);
    placer(w);
    if (auto *f = qobject_cast<plat::FenetreFille *>(w))
        f->activer(); // loaded, then active as it opens
    QEventLoop boucle;
    QObject::connect(w, &QObject::destroyed, &boucle, &QEventLoop::quit);
    w->show();
    CurseurNormal();
    boucle.exec();
    return true;
}

QWidget *ouvrir(const QString &nom, const Entrees &entrees)
{
    const auto it = fabriques().constFind(nom);
    if (it == fabriques().constEnd())
        return nullptr;
    QWidget *w = (*it)(entrees);
    // Callers cannot tell an unknown name from a factory that made no window: both give null.
    if (!w)
        return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    placer(w);
    if (auto *f = qobject_cast<plat::FenetreFille *>(w))
        f->activer();
    w->show();
    return w;
}

} // namespace registre
