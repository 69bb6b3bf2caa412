/*
 * Tells a pick from the list apart from a change of text, and lets the list change without
 * disturbing what is typed. Typing and text set by code are both compared with the text of the
 * last event, so a repeat raises nothing. When the combo is editable, changes to the list save the
 * text, block signals, alter the items, then put the text back and realign the current index with
 * it.
 */
#include "platform/ui/combosaisie.h"
#include "platform/ui/saisie.h"
#include <QLineEdit>
#include <algorithm>

namespace plat {

namespace {
// Case is ignored first, then ties go by character code: "A" and "a" tie at first, then "A" goes
// before "a". Only identical texts stay equal.
bool avant(const QString &a, const QString &b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}
} // namespace

ComboSaisie::ComboSaisie(QWidget *parent, Mode mode) : QComboBox(parent)
{
    setEditable(mode == Mode::Saisie);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(12);
    if (isEditable()) {
        setCompleter(nullptr); // the completer would re-case the typed text
        connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString &t) {
            synchroniserIndex();
            if (m_silence || t == m_dernier)
                return;
            m_dernier = t;
            emit texteModifie();
        });
    }
    connect(this, qOverload<int>(&QComboBox::activated), this, &ComboSaisie::surChoix);
}

QString ComboSaisie::texte() const
{
    return currentText();
}

void ComboSaisie::setTexte(const QString &t)
{
    if (isEditable()) {
        if (lineEdit()->text() != t) {
            const bool ancien = m_silence;
            m_silence = true;
            setEditText(t);
            synchroniserIndex();
            m_silence = ancien;
        }
    } else {
        // A text missing from the closed list gives -1, which leaves nothing selected and the text
        // empty.
        const int i = findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
        setCurrentIndex(i);
    }
    if (texte() == m_dernier)
        return;
    m_dernier = texte();
    if (!m_silence)
        emit texteModifie();
}

void ComboSaisie::synchroniserIndex()
{
    // QComboBox activates the item whose text equals the typed text when editing ends; a typed
    // code is no choice from the list, so the current item follows the text and nothing fires.
    const QString t = lineEdit()->text();
    const int i = findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0 || i == currentIndex())
        return;
    // Changing the index rewrites the edit text and moves the cursor, which would disturb typing
    // in mid-word; hence the saved position.
    const QSignalBlocker bloque(this);
    const int curseur = lineEdit()->cursorPosition();
    setCurrentIndex(i);
    lineEdit()->setText(t);
    lineEdit()->setCursorPosition(curseur);
}

void ComboSaisie::surChoix(int index)
{
    // The list put its item into the text: that is the choice, not a Change.
    m_dernier = texte();
    // The last text is already up to date here, so a handler that sets this same text again raises
    // no texteModifie().
    emit choisi(index);
}

void ComboSaisie::remplir(const QStringList &elements)
{
    const QString garde = texte();
    const bool ancien = m_silence;
    m_silence = true;
    const QSignalBlocker bloque(this);
    clear();
    QStringList l = elements;
    if (m_trie)
        std::stable_sort(l.begin(), l.end(), avant);
    addItems(l);
    if (isEditable()) {
        // Qt selects the first item added to an empty list and shows its text; that selection is
        // dropped before the saved text returns.
        setCurrentIndex(-1);
        setEditText(garde);
        synchroniserIndex();
    } else {
        setCurrentIndex(findText(garde, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    m_silence = ancien;
}

void ComboSaisie::ajouterElement(const QString &element)
{
    const QString garde = texte();
    const QSignalBlocker bloque(this);
    int i = count();
    if (m_trie) {
        i = 0;
        // Stops at the first item that sorts after the new one, so duplicates go after their
        // equals: "b" into "a", "B", "c" gets index 2.
        while (i < count() && !avant(element, itemText(i)))
            ++i;
    }
    insertItem(i, element);
    if (isEditable()) {
        setEditText(garde);
        synchroniserIndex();
    }
}

bool ComboSaisie::retirerElement(const QString &element)
{
    const int i = findText(element, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0)
        return false;
    const QString garde = texte();
    const QSignalBlocker bloque(this);
    removeItem(i);
    if (isEditable()) {
        setEditText(garde);
        synchroniserIndex();
    }
    return true;
}

QStringList ComboSaisie::elements() const
{
    QStringList l;
    for (int i = 0; i < count(); ++i)
        l << itemText(i);
    return l;
}

void ComboSaisie::viderListe()
{
    remplir({});
}

bool ComboSaisie::contientElement(const QString &t) const
{
    const QString cherche = sansBlancs(t);
    for (int i = 0; i < count(); ++i)
        if (sansBlancs(itemText(i)) == cherche)
            return true;
    return false;
}

bool ComboSaisie::estDansListe() const
{
    return contientElement(texte());
}

} // namespace plat
