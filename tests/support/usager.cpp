/*
 * Tries a window as its user would and returns what went wrong as French texts, an empty list
 * meaning that it passed. essayerItem clears the area and triggers a menu action through essayer,
 * which opens the window twice, has defautsUsager inspect it and fermer close it, then compares
 * what is open with a count taken at the start. Nothing is kept here between calls: the open
 * windows are asked of QApplication and of the area. Labels are matched to boxes by position, so a
 * window has to be laid out before it is inspected.
 */
#include "usager.h"
#include "platform/ui/msgbox.h"
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

namespace support {

namespace {

// A box the user types into or chooses from (a combo's own edit box is the combo).
bool estSaisie(const QWidget *w)
{
    if (qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w))
        return true;
    // The edit box inside a spin box is left out like a combo's, so that one composite control
    // counts once.
    if (qobject_cast<const QLineEdit *>(w))
        return !qobject_cast<const QComboBox *>(w->parentWidget()) &&
               !qobject_cast<const QAbstractSpinBox *>(w->parentWidget());
    const auto *t = qobject_cast<const QTextEdit *>(w);
    return (t && !t->isReadOnly()) || qobject_cast<const QPlainTextEdit *>(w);
}

QString nomDe(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

QRect rectDans(const QWidget *w, const QWidget *fenetre)
{
    // Coordinates are those of the window, so a label and a box with different parents can be
    // compared. mapTo requires fenetre to be an ancestor of w.
    return QRect(w->mapTo(fenetre, QPoint(0, 0)), w->size());
}

// The box that stands just after the label on its line, when one does.
const QWidget *saisieApres(const QLabel *l, const QList<const QWidget *> &saisies,
                           const QWidget *fenetre)
{
    const QRect r = rectDans(l, fenetre);
    const QWidget *proche = nullptr;
    int distance = 0;
    for (const QWidget *s : saisies) {
        const QRect rs = rectDans(s, fenetre);
        const int d = rs.left() - r.right();
        // The label's vertical centre must fall within the height of the box. The gap may run from
        // -2 (a slight overlap) to 40 pixels, and the nearest box wins: of two at 8 and 30 pixels,
        // the one at 8 is returned.
        const bool memeLigne = rs.top() <= r.center().y() && r.center().y() <= rs.bottom();
        if (memeLigne && d >= -2 && d <= 40 && (!proche || d < distance)) {
            proche = s;
            distance = d;
        }
    }
    return proche;
}

} // namespace

QStringList sansNom(QWidget *fenetre)
{
    // Buddies are collected first, in one pass over the labels, so that a box can be looked up
    // whatever the order of the children.
    QSet<const QWidget *> nommes;
    for (const QLabel *l : fenetre->findChildren<QLabel *>())
        if (l->buddy())
            nommes.insert(l->buddy());
    QStringList manquants;
    for (QWidget *w : fenetre->findChildren<QWidget *>()) {
        const bool saisie =
            qobject_cast<QComboBox *>(w) ||
            (qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget()));
        if (saisie && w->isVisibleTo(fenetre) && !nommes.contains(w) &&
            w->accessibleName().isEmpty())
            manquants << w->objectName();
    }
    return manquants;
}

QStringList defautsUsager(QWidget *fenetre)
{
    QStringList defauts;
    for (const QString &n : sansNom(fenetre))
        defauts << QStringLiteral("champ sans nom : ") + n;

    // Holds the first button found for an access key; a later button with the same key is reported
    // against it. "&Oui" and "&Ouvrir" both give Alt+O and so clash.
    QHash<QKeySequence, QString> touches;
    for (const QPushButton *b : fenetre->findChildren<QPushButton *>()) {
        if (!b->isVisibleTo(fenetre))
            continue;
        const QString nom = nomDe(b) + QStringLiteral(" « ") + b->text() + QStringLiteral(" »");
        if (b->text().isEmpty()) {
            defauts << QStringLiteral("bouton sans légende : ") + nomDe(b);
            continue;
        }
        const QKeySequence touche = QKeySequence::mnemonic(b->text());
        // An arrow ("<<") has no letter to give: its shortcut and its name serve instead.
        const bool fleche = std::none_of(b->text().cbegin(), b->text().cend(),
                                         [](QChar c) { return c.isLetterOrNumber(); });
        // none_of is also true of an empty caption, but that case has already been reported above.
        // An arrow needs both the shortcut and the accessible name to be excused.
        if (touche.isEmpty() && fleche && !b->shortcut().isEmpty() &&
            !b->accessibleName().isEmpty())
            continue;
        if (touche.isEmpty()) {
            defauts << QStringLiteral("bouton sans touche d'accès : ") + nom;
            continue;
        }
        if (touches.contains(touche))
            defauts << QStringLiteral("touche %1 de deux boutons : %2 et %3")
                           .arg(touche.toString(), touches.value(touche), nom);
        else
            touches.insert(touche, nom);
    }

    // Shown boxes are gathered before the labels are looked at, so a label standing before a
    // hidden box is not matched to it.
    QList<const QWidget *> saisies;
    for (const QWidget *w : fenetre->findChildren<QWidget *>())
        if (w->isVisibleTo(fenetre) && estSaisie(w))
            saisies << w;
    for (const QLabel *l : fenetre->findChildren<QLabel *>()) {
        if (!l->isVisibleTo(fenetre) || l->buddy())
            continue;
        const QString texte = l->text().trimmed();
        // A label with neither colon nor access key, such as a heading, is taken as plain text.
        // With no box beside it a colon is accepted, but an access key is still a fault, since
        // without a buddy it moves the focus nowhere.
        const bool nomme =
            texte.endsWith(QLatin1Char(':')) || !QKeySequence::mnemonic(texte).isEmpty();
        if (nomme && saisieApres(l, saisies, fenetre))
            defauts << QStringLiteral("étiquette sans compagnon : ") + nomDe(l) +
                           QStringLiteral(" « ") + texte + QStringLiteral(" » devant ") +
                           nomDe(saisieApres(l, saisies, fenetre));
        else if (!QKeySequence::mnemonic(texte).isEmpty())
            defauts << QStringLiteral("touche d'accès sans compagnon : ") + nomDe(l) +
                           QStringLiteral(" « ") + texte + QStringLiteral(" »");
    }
    return defauts;
}

Ouvertes ouvertes(const QMdiArea *zone)
{
    Ouvertes o;
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            ++o.hautes;
    // Sub-windows of the area are not top-level widgets, so the loop above does not see them and
    // they are counted apart.
    if (zone)
        o.cadres = int(zone->subWindowList().size());
    o.modale = QApplication::activeModalWidget() != nullptr;
    return o;
}

QString decrire(const Ouvertes &o)
{
    return QStringLiteral("%1 fenêtres, %2 cadres%3")
        .arg(o.hautes)
        .arg(o.cadres)
        .arg(o.modale ? QStringLiteral(", modale") : QString());
}

bool fermer(QWidget *fenetre)
{
    // The click may delete the window. The guarded pointer then turns null, which the return value
    // takes as closed.
    QPointer<QWidget> f(fenetre);
    QPushButton *bouton = nullptr;
    for (QPushButton *b : fenetre->findChildren<QPushButton *>()) {
        if (!b->isVisibleTo(fenetre) || !b->isEnabled())
            continue;
        const QString texte = QString(b->text()).remove(QLatin1Char('&'));
        // The object name has priority: it ends the search and replaces a button already kept for
        // its caption. Among captions the first match stays, compared without its "&", so
        // "&Fermer" matches.
        if (b->objectName() == QLatin1String("Cde_Quit")) {
            bouton = b;
            break;
        }
        if (!bouton && (texte == QLatin1String("Quitter") || texte == QLatin1String("Fermer") ||
                        texte == QLatin1String("Annuler")))
            bouton = b;
    }
    if (bouton)
        QTest::mouseClick(bouton, Qt::LeftButton);
    else
        fenetre->close();
    // processEvents does not by itself run deletions posted at this loop level, so they are sent
    // explicitly. The second call takes those that the events in between have posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !f || !f->isVisible();
}

QWidget *fenetreHaute(const QString &nom)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == nom)
            return w;
    return nullptr;
}

QStringList essayer(const QString &nom, const std::function<void()> &ouvrir,
                    const std::function<QWidget *()> &trouver, const QMdiArea *zone)
{
    QStringList echecs;
    // Taken once, before the first opening: both rounds are compared with this same state, so a
    // leftover of the first cannot become the norm for the second.
    const Ouvertes avant = ouvertes(zone);
    for (int fois = 1; fois <= 2; ++fois) {
        const QString essai =
            fois == 1 ? QStringLiteral("ouverte : ") : QStringLiteral("rouverte : ");
        QString vue;
        bool vueFermee = false;
        // Takes one window per round: once vue holds a name, later windows are refused with false.
        // The name and the faults are read before fermer, which may delete the window.
        auto examiner = [&](QWidget *w) {
            if (!vue.isNull())
                return false;
            vue = w->objectName();
            for (const QString &d : defautsUsager(w))
                echecs << essai + d;
            vueFermee = fermer(w);
            return true;
        };
        // Set up before ouvrir is called, because a modal dialog holds that call until it closes.
        plat::PiloteModal pilote([&](QDialog *d) { examiner(d); });
        // A window that is no dialog, modal until it closes: closed by the driver's rules too.
        QTimer guet;
        // The timer fires inside the event loop that a modal window runs during ouvrir, which is
        // the one moment when such a window can be examined.
        guet.setInterval(10);
        QObject::connect(&guet, &QTimer::timeout, [&] {
            QWidget *m = QApplication::activeModalWidget();
            // The order of the tests matters: examiner closes the window and sets vueFermee, which
            // is read next. A window that resisted is deleted, so that ouvrir can return instead
            // of waiting on it.
            if (m && !qobject_cast<QDialog *>(m) && examiner(m) && !vueFermee)
                m->deleteLater();
        });
        guet.start();
        ouvrir();
        guet.stop();
        // Nothing modal was examined, so the window should now stand open: trouver is asked first,
        // then the top-level windows are searched by name.
        if (vue.isNull()) {
            QWidget *w = trouver ? trouver() : nullptr;
            if (!w)
                w = fenetreHaute(nom);
            if (!w || !w->isVisible()) {
                echecs << essai + QStringLiteral("aucune fenêtre montrée");
                return echecs;
            }
            examiner(w);
        }
        if (vue != nom)
            echecs << essai + QStringLiteral("la fenêtre montrée est ") + vue;
        if (!vueFermee)
            echecs << essai + QStringLiteral("reste montrée après sa fermeture");
        const Ouvertes apres = ouvertes(zone);
        if (!(apres == avant))
            echecs << essai + QStringLiteral("laisse ") + decrire(apres) +
                          QStringLiteral(" au lieu de ") + decrire(avant);
        // A second round is worth running just after a clean first one; it shows a window that
        // opens once but not again.
        if (!echecs.isEmpty())
            break;
    }
    return echecs;
}

QStringList essayerItem(QAction *item, const QString &nom,
                        const std::function<QWidget *()> &trouver, QMdiArea *zone)
{
    // Frames left by an earlier trial would distort the counts. Unlike in essayer, zone and
    // trouver are both required here, as they are used without a check.
    zone->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!item || !item->isEnabled() || !item->isVisible())
        return {QStringLiteral("l'item n'est pas montré et actif")};
    // Created before the trial, so that messages shown while the window opens, is inspected or
    // closes are there to be read at the end.
    plat::EnregistreurMessages messages;
    QStringList echecs = essayer(
        nom, [item] { item->trigger(); }, trouver, zone);
    if (trouver())
        echecs << QStringLiteral("la fenêtre reste ouverte");
    for (const QString &m : messages.textes())
        echecs << QStringLiteral("message : ") + m;
    return echecs;
}

QStringList horsTable(const QWidget *principale, const QSet<QString> &essayees,
                      const std::function<QString(const QString &)> &cle)
{
    QStringList absents;
    for (const QAction *a : principale->findChildren<QAction *>()) {
        // Separators and the entries that open a submenu lead to no window themselves, and an item
        // without a name has no key to look up.
        if (a->isSeparator() || a->menu() || !a->isEnabled() || !a->isVisible() ||
            a->objectName().isEmpty())
            continue;
        const QString k = cle(a->objectName());
        // essayees holds keys and not item names, so one tried entry covers several items that
        // share its key.
        if (!k.isEmpty() && !essayees.contains(k))
            absents << a->objectName() + QStringLiteral(" -> ") + k;
    }
    return absents;
}

} // namespace support
