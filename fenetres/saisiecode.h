#pragma once
// A code chosen from a list, as every window shows one: the combo the user types or chooses
// in, the hidden box that keeps the chosen code (the one bound to the row or written), and the
// label that shows the code's name. The hidden box drives the combo (a row shown, a line
// chosen); a choice from the list copies the code into the hidden box, then the window's own
// handling runs. The check of a save: the combo's trimmed text must be an item of its list, and
// the hidden box then takes it trimmed, since a code with blanks around it names no row.
#include <QString>
#include <QVariantList>
#include <functional>

class QLabel;
class QLineEdit;
class QObject;
class QWidget;

namespace plat {
class Base;
class ComboSaisie;
} // namespace plat

class SaisieCode
{
public:
    // objectNames of the combo, its hidden box and its label.
    struct Noms
    {
        QString combo, cache, libelle;
    };
    struct Options
    {
        int longueur = 8;          // at most this many characters kept
        bool trie = true;          // items kept in text order
        bool cadreLibelle = false; // the label drawn as a sunken panel
        QLabel *legende = nullptr; // the caption, made the combo's buddy
    };

    SaisieCode() = default;
    // Creates the three controls as children of parent (the hidden box hidden).
    SaisieCode(QWidget *parent, const Noms &noms, const Options &options);

    plat::ComboSaisie *combo = nullptr;
    QLineEdit *cache = nullptr;
    QLabel *libelle = nullptr;
    // The three controls under the names the window gives them.
    void exposer(plat::ComboSaisie *&c, QLineEdit *&k, QLabel *&l) const
    {
        c = combo;
        k = cache;
        l = libelle;
    }

    // A choice from the list: the code goes into the hidden box, then apres runs (contexte owns
    // the connections).
    void surChoix(QObject *contexte, std::function<void()> apres) const;
    // The list check and the trimmed store; false when the code is not in the list.
    bool prendre() const;
    // The hidden box's code, trimmed.
    QString code() const;
    // Shows a code (hidden box and combo) with its label cleared.
    void montrer(const QString &code) const;
    void vider() const;
    // The label takes the value of a one-row lookup; without a row it keeps its text. A database
    // error shows the standard box.
    void lireLibelle(const plat::Base &base, const QString &sql, const QVariantList &params) const;
    static void lireLibelle(QLabel *libelle, const plat::Base &base, const QString &sql,
                            const QVariantList &params);
};
