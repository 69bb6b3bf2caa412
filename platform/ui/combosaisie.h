#pragma once
// The drop-down combo of the windows. Editable by default: a text that is not in the list can be
// typed. Two events, as the original's combo had them:
//   choisi(index)  - the user picked an item of the list (its Click);
//   texteModifie() - the text changed by typing, or by setTexte() from code (its Change): code
//                    that sets the text runs the same handling as the user's typing.
// Picking from the list raises choisi only. Nothing completes or re-cases what is typed.
// The closed-list variant (operators, connectors) only offers its items.
#include <QComboBox>
#include <QStringList>

namespace plat {

class ComboSaisie : public QComboBox
{
    Q_OBJECT
public:
    enum class Mode { Saisie, ListeFermee };
    explicit ComboSaisie(QWidget *parent = nullptr, Mode mode = Mode::Saisie);

    QString texte() const;
    // Sets the text as the user would; texteModifie() is raised when it differs.
    void setTexte(const QString &texte);

    // Items are kept in text order (without regard to case), like a sorted list.
    void setTrie(bool trie) { m_trie = trie; }
    bool estTrie() const { return m_trie; }

    // Empties and refills the list; the text shown stays and no event is raised.
    void remplir(const QStringList &elements);
    void ajouterElement(const QString &element);
    // Removes the first item whose text equals element; false when there is none.
    bool retirerElement(const QString &element);
    QStringList elements() const;
    // Empties the list; the text stays.
    void viderListe();

    // The rule for codes: the trimmed text equals, letter case included, the trimmed text of an
    // item of the list.
    bool estDansListe() const;
    bool contientElement(const QString &texte) const; // same rule for any text

signals:
    void choisi(int index);
    void texteModifie();

private:
    void surChoix(int index);
    void synchroniserIndex();
    bool m_trie = false;
    bool m_silence = false;
    QString m_dernier; // text at the last event, so an unchanged text raises nothing
};

} // namespace plat
