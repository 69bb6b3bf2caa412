/*
 * Shows amounts in francs or in euros, one currency at a time, and converts what is entered in the
 * shown box into its twin. The window registers its boxes, columns, widgets and captions first,
 * then calls charger, which sets Voir and has montrer switch what was registered. Typing arrives
 * through saisie and, for pairs with aLAffichage, text changes through changement; both lead to
 * convertir. The checked state of Voir decides the currency everywhere, and a click also writes it
 * to etat().Monnaie.
 */
#include "fenetres/monnaies.h"
#include "commun/etat.h"
#include "commun/montants.h"
#include "platform/ui/grille.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"
#include "platform/values/currency.h"
#include "platform/values/format.h"
#include "platform/values/jumeau.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
QString separateur()
{
    return saisie::separateurDecimal();
}
} // namespace

Monnaies::Monnaies(QWidget *parent) : QObject(parent)
{
    Voir = new QCheckBox(QStringLiteral("Francs"), parent);
    Voir->setObjectName(QStringLiteral("Voir"));
    // clicked is not emitted by setChecked, so charger can set the box without overwriting
    // etat().Monnaie.
    connect(Voir, &QCheckBox::clicked, this, [this] { Voir_Click(); });
}

void Monnaies::ajouterBoites(QLineEdit *francs, QLineEdit *euros, Options options)
{
    // The connections hold the pair's index, not its address, because the container may move its
    // elements as it grows. Pairs must therefore keep their position once added.
    const int n = int(m_paires.size());
    m_paires.push_back({francs, euros, options});
    // textEdited: typing only, never a text set by code.
    connect(francs, &QLineEdit::textEdited, this, [this, n] { saisie(n, true); });
    connect(euros, &QLineEdit::textEdited, this, [this, n] { saisie(n, false); });
    if (options.aLAffichage) {
        connect(francs, &QLineEdit::textChanged, this, [this, n] { changement(n, true); });
        connect(euros, &QLineEdit::textChanged, this, [this, n] { changement(n, false); });
    }
}

void Monnaies::ajouterColonnes(plat::Grille *grille, int francs, int euros, int largeurTwips)
{
    m_colonnes.push_back({grille, francs, euros, largeurTwips});
}

void Monnaies::ajouterElements(QWidget *francs, QWidget *euros)
{
    m_elements.emplace_back(francs, euros);
}

void Monnaies::ajouterLegende(QLabel *etiquette, const QString &francs, const QString &euros,
                              QLineEdit *boiteFrancs, QLineEdit *boiteEuros)
{
    m_legendes.push_back({etiquette, francs, euros, boiteFrancs, boiteEuros});
}

Monnaies::DeuxBoites Monnaies::creerBoites(QWidget *parent, const QString &nomFrancs,
                                           const QString &nomEuros, int longueur, int largeurTwips,
                                           Options options)
{
    auto *zone = new QWidget(parent);
    QLineEdit *francs, *euros;
    auto *h = new QHBoxLayout(zone);
    h->setContentsMargins(0, 0, 0, 0);
    francs = new QLineEdit(zone);
    francs->setObjectName(nomFrancs);
    euros = new QLineEdit(zone);
    euros->setObjectName(nomEuros);
    for (QLineEdit *e : {francs, euros}) {
        plat::limiterSaisie(e, longueur);
        e->setFixedWidth(plat::twips(largeurTwips));
        e->setAlignment(Qt::AlignRight);
        h->addWidget(e);
    }
    // The currency box moves into this row and now belongs to zone, which deletes it. A second
    // call would take it away from the first row.
    Voir->setParent(zone);
    h->addWidget(Voir);
    h->addStretch(1);
    ajouterBoites(francs, euros, options);
    return {zone, francs, euros, Voir};
}

void Monnaies::dimensionnerColonnes()
{
    const bool f = enFrancs();
    for (const Colonnes &c : m_colonnes) {
        // The column of the other currency is narrowed to 1, not removed, so column numbers stay
        // the same in both currencies.
        c.grille->setLargeurColonne(c.francs, f ? c.largeur : 1);
        c.grille->setLargeurColonne(c.euros, f ? 1 : c.largeur);
    }
}

void Monnaies::charger()
{
    // Hiding the box does not suspend it: the default is still applied, and enFrancs reads its
    // state while it is hidden.
    Voir->setVisible(reglageOui(etat().AutEuros));
    Voir->setChecked(francsParDefaut());
    montrer(enFrancs());
}

bool Monnaies::enFrancs() const
{
    return Voir->isChecked();
}

QLineEdit *Monnaies::affichee(int paire) const
{
    if (paire < 0 || paire >= int(m_paires.size()))
        return nullptr;
    return enFrancs() ? m_paires[size_t(paire)].francs : m_paires[size_t(paire)].euros;
}

void Monnaies::Voir_Click()
{
    // The box has already changed state when clicked arrives, so this is the new choice.
    // etat().Monnaie is written after montrer, so surBascule runs while it still holds the earlier
    // value.
    const bool f = enFrancs();
    montrer(f);
    etat().Monnaie = f ? QStringLiteral("FRANC") : QStringLiteral("EURO");
}

void Monnaies::montrer(bool f)
{
    Voir->setText(f ? QStringLiteral("&Francs") : QStringLiteral("&Euros"));
    // Labels are searched at each switch, so one added or given a buddy after registration is
    // followed too. Without a parent widget no buddy of a pair is moved.
    auto *fenetre = qobject_cast<QWidget *>(parent());
    const QList<QLabel *> etiquettes =
        fenetre ? fenetre->findChildren<QLabel *>() : QList<QLabel *>();
    for (const Paire &p : m_paires) {
        p.francs->setVisible(f);
        p.euros->setVisible(!f);
        // The label of the pair names the box shown.
        for (QLabel *l : etiquettes)
            if (l->buddy() == p.francs || l->buddy() == p.euros)
                l->setBuddy(f ? p.francs : p.euros);
    }
    for (const auto &[francs, euros] : m_elements) {
        francs->setVisible(f);
        euros->setVisible(!f);
    }
    dimensionnerColonnes();
    for (const Legende &l : m_legendes) {
        l.etiquette->setText(f ? l.francs : l.euros);
        // A caption registered without boxes keeps the buddy it has.
        if (QLineEdit *b = f ? l.boiteFrancs : l.boiteEuros)
            l.etiquette->setBuddy(b);
    }
    // Called last, when boxes, columns and captions already show the new currency.
    if (surBascule)
        surBascule(f);
}

void Monnaies::saisie(int paire, bool depuisFrancs)
{
    if (enFrancs() != depuisFrancs)
        return; // the box of the other currency converts nothing
    // Set for each edit in the shown currency, even when convertir then declines to convert.
    etat().EtatControle = ControleEtat::Passe;
    if (!m_paires[size_t(paire)].options.aLAffichage) // else converted on the change itself
        convertir(paire, depuisFrancs);
}

void Monnaies::changement(int paire, bool depuisFrancs)
{
    // Writing the twin raises textChanged on it as well. The currency test stops that echo, so a
    // result is not converted back.
    if (enFrancs() != depuisFrancs || (remplissage && remplissage()))
        return;
    convertir(paire, depuisFrancs);
}

void Monnaies::convertir(int paire, bool depuisFrancs)
{
    const Paire &p = m_paires[size_t(paire)];
    if (!p.options.conversion || (conversionPermise && !conversionPermise()))
        return;
    QLineEdit *source = depuisFrancs ? p.francs : p.euros;
    QLineEdit *jumeau = depuisFrancs ? p.euros : p.francs;
    // A text that is not a number, such as a lone minus sign, leaves the twin at its last value.
    if (!plat::IsNumeric(source->text()))
        return;
    // Stays empty when the amount cannot be read or the conversion gives nothing; viderSansTaux
    // then decides whether the twin is cleared or left alone.
    QString t;
    if (p.options.rogner) {
        t = plat::convertirJumeau(source->text(), etat().TauxEuro, depuisFrancs, separateur());
    } else if (const auto m = plat::Currency::fromText(source->text())) {
        if (const auto j = plat::convertirJumeau(*m, etat().TauxEuro, depuisFrancs))
            t = plat::Format(*j, plat::MotifMontant, separateur());
    }
    if (!t.isEmpty() || p.options.viderSansTaux) // no usable rate: nothing converted
        jumeau->setText(t);
}

void Monnaies::convertirAffiches(bool toutes)
{
    // Calls convertir directly, so remplissage does not hold it back as it does changement;
    // conversionPermise still applies.
    for (int i = 0; i < int(m_paires.size()); ++i)
        if (toutes || m_paires[size_t(i)].options.aLAffichage)
            convertir(i, enFrancs());
}

void Monnaies::formaterAffiches()
{
    for (const Paire &p : m_paires) {
        if (!p.options.formatAffiche)
            continue;
        // The hidden box is formatted too, and text that is not an amount is left alone. A changed
        // text raises textChanged, so a pair with aLAffichage may be converted again from its
        // formatted amount.
        for (QLineEdit *b : {p.francs, p.euros})
            if (const auto m = plat::lireMonnaie(b->text()))
                b->setText(plat::Trim(plat::Format(*m, plat::MotifMontant, separateur())));
    }
}
