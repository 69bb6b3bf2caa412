/*
 * Adds a length limit, capitals and focus handling to Qt text boxes through event filters, without
 * subclassing the widgets. A guard object owned by the field holds both its limit and its capitals
 * setting; it stops keys before the field sees them and undoes longer edits, such as pastes,
 * afterwards. A second filter, installed on the application and owned by a window, runs a callback
 * when an entry field of that window gains the focus.
 */
#include "platform/ui/saisie.h"
#include "platform/values/texte.h"
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace plat {

QString sansBlancs(const QString &s)
{
    return Trim(s);
}

namespace {

// What the user types, never what code sets: the length limit (a key that would make the text
// longer than the limit is refused; a paste or any other user edit that does is undone;
// shortening stays possible) and the capitals.
class GardeSaisie : public QObject
{
public:
    GardeSaisie(QLineEdit *champ) : QObject(champ), m_champ(champ)
    {
        m_courant = champ->text();
        m_precedent = m_courant;
        champ->installEventFilter(this);
        // Keeps the last two texts so that the handler below can find what stood before an edit;
        // the shift must come before the new text is stored.
        connect(champ, &QLineEdit::textChanged, this, [this](const QString &t) {
            m_precedent = m_courant;
            m_courant = t;
        });
        connect(champ, &QLineEdit::textEdited, this, [this](const QString &t) {
            // Whichever of the two signals comes first, the text before the edit is known.
            const QString avant = (m_courant == t) ? m_precedent : m_courant;
            // The last test lets an overlong text set by code be shortened: with a limit of 10,
            // going from 12 to 11 characters passes, but 12 to 13 is put back.
            if (maximum > 0 && t.size() > maximum && t.size() > avant.size()) {
                const int curseur = std::min(int(avant.size()), m_champ->cursorPosition());
                m_champ->setText(avant);
                m_champ->setCursorPosition(curseur);
            }
        });
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o != m_champ || e->type() != QEvent::KeyPress || m_champ->isReadOnly())
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        const QString ajout = k->text();
        if (ajout.isEmpty() || !ajout.at(0).isPrint() || (k->modifiers() & Qt::ControlModifier))
            return false;
        // The selection is subtracted because the key replaces it: at a limit of 5, typing over
        // two selected characters of a full field gives 5 - 2 + 1 = 4 and is accepted.
        const qsizetype apres =
            m_champ->text().size() - m_champ->selectedText().size() + ajout.size();
        if (maximum > 0 && apres > maximum && apres > m_champ->text().size())
            return true;
        if (majuscules) {
            const QString haut = ajout.toUpper();
            // Capitals of another length, such as SS for the German sharp s, are left as typed,
            // since the check above counted the original length.
            if (haut != ajout && haut.size() == ajout.size()) {
                m_champ->insert(haut);
                return true;
            }
        }
        return false;
    }

    QLineEdit *m_champ;
    int maximum = 0;
    bool majuscules = false;
    QString m_courant, m_precedent;
};

// Reuses the guard a field already has, so a limit and capitals set separately end up in the same
// object; champ must not be null.
GardeSaisie *gardeDe(QLineEdit *champ)
{
    for (QObject *o : champ->children())
        if (auto *g = dynamic_cast<GardeSaisie *>(o))
            return g;
    return new GardeSaisie(champ);
}

class FiltreFocus : public QObject
{
public:
    FiltreFocus(QWidget *fenetre, std::function<void()> surFocus)
        : QObject(fenetre), m_fenetre(fenetre), m_surFocus(std::move(surFocus))
    {
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::FocusIn || !o->isWidgetType() || !m_fenetre)
            return false;
        QWidget *w = static_cast<QWidget *>(o);
        if (!m_fenetre->isAncestorOf(w) || !estSaisie(w))
            return false;
        // The application's focus widget is already w: the shell's procedure works on it.
        m_surFocus();
        if (static_cast<QFocusEvent *>(e)->reason() == Qt::MouseFocusReason) {
            QPointer<QWidget> cible(w);
            // The context object cancels the timer if the filter is destroyed first, and the
            // QPointer covers a field deleted in the meantime.
            QTimer::singleShot(0, this, [this, cible] {
                if (cible && cible->hasFocus())
                    m_surFocus();
            });
        }
        return false;
    }

private:
    static bool estSaisie(QWidget *w)
    {
        if (auto *cb = qobject_cast<QComboBox *>(w))
            return cb->isEditable();
        if (auto *le = qobject_cast<QLineEdit *>(w))
            return !qobject_cast<QComboBox *>(le->parentWidget()); // the combo gets the focus
        return false;
    }

    QPointer<QWidget> m_fenetre;
    std::function<void()> m_surFocus;
};

} // namespace

void limiterSaisie(QLineEdit *champ, int n)
{
    if (champ)
        gardeDe(champ)->maximum = n;
}

void majusculesSaisie(QLineEdit *champ)
{
    if (champ)
        gardeDe(champ)->majuscules = true;
}

void installerSelectionFocus(QWidget *fenetre, std::function<void()> surFocus)
{
    if (!fenetre || !surFocus)
        return;
    // Each call adds a filter, so a second call for the same window makes both callbacks run;
    // deleting the window deletes its filters.
    qApp->installEventFilter(new FiltreFocus(fenetre, std::move(surFocus)));
}

} // namespace plat
