#pragma once
// The francs/euros switch of a window: the check box Voir (set: francs shown) with its caption,
// the pairs of boxes and of grid columns it shows one of, and the twin conversion.
//
// The settings are read once, by charger(): the switch is shown when AutEuros says "OUI" and set
// when Monnaie says "FRANC"; a click shows the other currency and writes Monnaie. A number the
// user types in the box shown fills the other box of its pair with its twin (euros = francs /
// TauxEuro, francs = euros x TauxEuro, exact to the cent, "# ##0.00"). Only typing converts:
// a box that code fills or trims (a row shown, a line chosen, the focus trimming the text) never
// rewrites its twin, unless the pair is one converted at display (aLAffichage: every change of
// its shown box converts, except while the window's data source fills the fields) or the window
// asks for it with convertirAffiches(). Typing is the user's work, so it also puts back a
// refused check's EtatControle to 0.
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace plat {
class Grille;
}

class Monnaies : public QObject
{
    Q_OBJECT
public:
    // Voir is made a child of `parent`, for the window to place.
    explicit Monnaies(QWidget *parent);

    QCheckBox *Voir = nullptr;

    struct Options
    {
        bool rogner = true;         // the twin written trimmed (else with the blank of "# ##0.00")
        bool aLAffichage = false;   // any change converts, and convertirAffiches() too
        bool formatAffiche = false; // formaterAffiches() writes both boxes "# ##0.00", trimmed
        bool viderSansTaux = false; // without a usable rate the twin is emptied (else kept)
        bool conversion = true;     // false: the window derives the twins itself, the switch
                                    // only shows one of them
    };
    void ajouterBoites(QLineEdit *francs, QLineEdit *euros, Options options);
    void ajouterBoites(QLineEdit *francs, QLineEdit *euros)
    {
        ajouterBoites(francs, euros, Options{});
    }
    // Columns of a grid: the one of the currency shown `largeurTwips` wide, the other 1 twip.
    void ajouterColonnes(plat::Grille *grille, int francs, int euros, int largeurTwips);
    // Any other pair of widgets (totals, rate labels) shown with their currency.
    void ajouterElements(QWidget *francs, QWidget *euros);
    // A caption that names the currency shown ("Montant Francs" / "Montant Euros"); with a pair
    // of boxes, the label is the buddy of the box shown.
    void ajouterLegende(QLabel *etiquette, const QString &francs, const QString &euros,
                        QLineEdit *boiteFrancs = nullptr, QLineEdit *boiteEuros = nullptr);
    // Called once the currency shown changed (at load as well), for what the window adds.
    std::function<void(bool francs)> surBascule;
    // True while the window's data source fills the fields: the pairs converted at display
    // wait for convertirAffiches().
    std::function<bool()> remplissage;
    // False blocks every conversion (the window derives the twins at that moment).
    std::function<bool()> conversionPermise;

    // Two boxes at one place with the switch after them (a grid editor's rate pair), each
    // named, right-aligned, `largeurTwips` wide and limited to `longueur` typed characters; the
    // pair is added. `zone` is the row, for the window's layout.
    struct DeuxBoites
    {
        QWidget *zone = nullptr;
        QLineEdit *francs = nullptr;
        QLineEdit *euros = nullptr;
        QCheckBox *Voir = nullptr; // the switch, placed after them
    };
    DeuxBoites creerBoites(QWidget *parent, const QString &nomFrancs, const QString &nomEuros,
                           int longueur, int largeurTwips, Options options);
    DeuxBoites creerBoites(QWidget *parent, const QString &nomFrancs, const QString &nomEuros,
                           int longueur, int largeurTwips)
    {
        return creerBoites(parent, nomFrancs, nomEuros, longueur, largeurTwips, Options{});
    }

    void charger();
    bool enFrancs() const;
    // The registered grid columns given their widths again (a grid editor's Dimension).
    void dimensionnerColonnes();
    // The box shown of pair n (in the order added).
    QLineEdit *affichee(int paire = 0) const;
    void Voir_Click();

    // The box shown of each pair marked aLAffichage fills its twin (a window that recomputes
    // the twin of what it shows); with toutes, every pair.
    void convertirAffiches(bool toutes = false);
    // Both boxes of each pair marked formatAffiche written "# ##0.00" and trimmed; converts
    // nothing.
    void formaterAffiches();
    // The twin of what the user typed in the box of one currency, into the other box.
    void convertir(int paire, bool depuisFrancs);

private:
    struct Paire
    {
        QLineEdit *francs, *euros;
        Options options;
    };
    struct Colonnes
    {
        plat::Grille *grille;
        int francs, euros, largeur;
    };
    struct Legende
    {
        QLabel *etiquette;
        QString francs, euros;
        QLineEdit *boiteFrancs, *boiteEuros;
    };
    void montrer(bool francs);
    void saisie(int paire, bool depuisFrancs);
    void changement(int paire, bool depuisFrancs);

    std::vector<Paire> m_paires;
    std::vector<Colonnes> m_colonnes;
    std::vector<std::pair<QWidget *, QWidget *>> m_elements;
    std::vector<Legende> m_legendes;
};
