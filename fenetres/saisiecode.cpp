/*
 * Lets the user pick a code in a combo, while a hidden line edit, cache, holds the code actually
 * taken and a label shows its wording. Text typed in the combo reaches cache only through a choice
 * from the list (surChoix) or prendre(), whereas a change of cache goes to the combo at once.
 */
#include "fenetres/saisiecode.h"
#include "platform/db/base.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/values/texte.h"
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

SaisieCode::SaisieCode(QWidget *parent, const Noms &noms, const Options &o)
{
    combo = new plat::ComboSaisie(parent);
    combo->setObjectName(noms.combo);
    combo->setTrie(o.trie);
    if (o.legende)
        o.legende->setBuddy(combo);
    cache = new QLineEdit(parent);
    cache->setObjectName(noms.cache);
    plat::limiterSaisie(cache, o.longueur);
    cache->hide();
    libelle = new QLabel(parent);
    libelle->setObjectName(noms.libelle);
    if (o.cadreLibelle)
        libelle->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The lambda captures the widget rather than this, so it does not depend on the SaisieCode
    // object staying in place.
    plat::ComboSaisie *c = combo;
    QObject::connect(cache, &QLineEdit::textChanged, combo, [c](const QString &t) {
        if (c->texte() != t)
            c->setTexte(t);
    });
}

void SaisieCode::surChoix(QObject *contexte, std::function<void()> apres) const
{
    plat::ComboSaisie *c = combo;
    QLineEdit *k = cache;
    QObject::connect(combo, &plat::ComboSaisie::choisi, contexte, [c, k, apres] {
        // Stored before apres runs, so that apres can already read the new code().
        k->setText(c->texte());
        if (apres)
            apres();
    });
}

bool SaisieCode::prendre() const
{
    if (!combo->estDansListe())
        return false;
    // "A1 " is stored as "A1", and the textChanged link then puts the trimmed text back in the
    // combo.
    cache->setText(plat::Trim(combo->texte()));
    return true;
}

QString SaisieCode::code() const
{
    return plat::Trim(cache->text());
}

void SaisieCode::montrer(const QString &code) const
{
    cache->setText(code);
    combo->setTexte(code);
    libelle->clear();
}

void SaisieCode::vider() const
{
    combo->setTexte(QString());
    cache->clear();
    libelle->clear();
}

void SaisieCode::lireLibelle(const plat::Base &base, const QString &sql,
                             const QVariantList &params) const
{
    lireLibelle(libelle, base, sql, params);
}

void SaisieCode::lireLibelle(QLabel *libelle, const plat::Base &base, const QString &sql,
                             const QVariantList &params)
{
    if (!base.estOuverte())
        return;
    try {
        const QVariant v = base.valeur(sql, params);
        // When no valid value comes back the label keeps its text, so clear it first, as montrer()
        // does.
        if (v.isValid())
            libelle->setText(v.toString());
    } catch (const plat::ErreurBase &e) {
        plat::afficherErreur(e.numero(), e.texte());
    }
}
