#include "sedrilo/registre.h"
#include "sedrilo/sedrilo.h"
#include "tableadmin/fcalendr.h"
#include "tableadmin/fdico.h"
#include "tableadmin/fexcel.h"
#include "tableadmin/fenetrescodes.h"
#include "tableadmin/xdetop.h"
#include "tableadmin/xpurge.h"
#include "platform/ui/msgbox.h"
#include <QAction>
#include <QPointer>

void enregistrerFenetres(sedrilo &s)
{
    for (const DescripteurCode &d : descripteursCodes()) {
        const DescripteurCode *p = &d;
        s.enregistrer(QString::fromLatin1(d.nom), [p] { return new FenetreCode(*p); });
    }
    // The products window opens the families window as a child of this main window.
    QPointer<sedrilo> principale(&s);
    FenetreCode::ouvrirFenetre = [principale](const QString &fenetre) {
        if (principale)
            principale->montrer(fenetre);
    };
    s.enregistrer(QStringLiteral("fcalendr"), [] { return new fcalendr; });
    s.enregistrer(QStringLiteral("Fdico"), [] { return new Fdico; });
    s.enregistrer(QStringLiteral("xdetop"), [] { return new xdetop; });
    // The export's options follow this window's items: their captions and visibility.
    s.enregistrer(QStringLiteral("fexcel"), [principale] {
        return new fexcel([principale](const QString &c) {
            const QAction *a = principale ? principale->action(c) : nullptr;
            return a ? fexcel::ItemMenu{a->text(), a->isVisible()} : fexcel::ItemMenu{};
        });
    });
    // The purges are modal: nothing stays open in the main window.
    s.enregistrer(QStringLiteral("xpurge"), [principale]() -> QWidget * {
        xpurge d(principale);
        plat::montrerModal(&d);
        return nullptr;
    });
}
