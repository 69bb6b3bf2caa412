/*
 * Shows the HTML help pages in one shared window, on a direct call or when F1 is pressed in a
 * widget. attacherAide stores the help file's name and puts an event filter on the application; on
 * F1 the filter climbs from the widget to a topic, and afficherAide turns the topic into a page.
 * While no file is attached, F1 passes through.
 */
#include "fenetres/aide.h"
#include <QApplication>
#include <QKeyEvent>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

namespace {
QString g_fichier;
QPointer<QTextBrowser> g_fenetre;
QPointer<QObject> g_raccourci;

class FiltreAide : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // An application filter also sees keys sent to objects that are not widgets; isWidgetType
        // keeps the cast below valid.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F1 &&
            o->isWidgetType() && !g_fichier.isEmpty()) {
            afficherAide(g_fichier, topicAide(static_cast<QWidget *>(o)));
            return true;
        }
        return false;
    }
};
} // namespace

void attacherAide(const QString &fichier)
{
    g_fichier = fichier;
    if (!g_raccourci && qApp) {
        auto *f = new FiltreAide(qApp);
        qApp->installEventFilter(f);
        g_raccourci = f;
    }
}

QString aideAttachee()
{
    return g_fichier;
}

int topicAide(const QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        // A property of 0 counts as unset, so the climb goes on to the parent.
        const QVariant v = w->property("HelpContextID");
        if (v.isValid() && v.toInt() != 0)
            return v.toInt();
    }
    return 0;
}

QString pageAide(const QString &fichier, int topic)
{
    if (topic != 0) {
        const QString p = QStringLiteral(":/aide/%1/%2.html").arg(fichier).arg(topic);
        if (QFile::exists(p))
            return p;
    }
    return QStringLiteral(":/aide/%1/index.html").arg(fichier);
}

void afficherAide(const QString &fichier, int topic)
{
    // Closing destroys the window (WA_DeleteOnClose) and the QPointer turns null, so the next
    // request builds a new one.
    if (!g_fenetre) {
        g_fenetre = new QTextBrowser;
        g_fenetre->setAttribute(Qt::WA_DeleteOnClose);
        g_fenetre->setObjectName(QStringLiteral("aide"));
        g_fenetre->setWindowTitle(QStringLiteral("Aide de Quillon 2000"));
        g_fenetre->setOpenLinks(true);
        g_fenetre->resize(640, 520);
    }
    // The path starts with ":/", so the prefix gives "qrc:/aide/...".
    g_fenetre->setSource(QUrl(QStringLiteral("qrc") + pageAide(fichier, topic)));
    g_fenetre->show();
    g_fenetre->raise();
    g_fenetre->activateWindow();
}
