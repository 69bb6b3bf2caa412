/*
 * Builds the code-table windows from one static list of descriptors, so that the tables differ by
 * data rather than by class. A descriptor first goes through valeursCode, which gives the
 * FenetreFiche base its common settings; the constructor then adds the label, the optional family
 * combo and the extra fields. Those extra fields are registered by object name in m_champs, and
 * captions, defaults and visibility are later resolved through these names. The overrides at the
 * end work on that state: they take captions from the terms in etat(), run the checks around
 * etat().EtatControle and show or hide dependent fields.
 */
#include "tableadmin/fenetrescodes.h"
#include "commun/etat.h"
#include "commun/references.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/values/texte.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using G = ChampCode::Genre;

// The list is built on the first call and never changes afterwards, so references and pointers to
// its elements stay valid while the program runs. FenetreCode relies on this, since it keeps a
// reference to its descriptor.
const std::vector<DescripteurCode> &descripteursCodes()
{
    // The rows are filled by position, so their values must follow the member order of
    // DescripteurCode. Members left out at the end of a row take the defaults declared there:
    // ftypdonn stops at its term and so has no motCode, no extra field and no family.
    static const std::vector<DescripteurCode> d = {
        {"ftypsoc",
         "Types de sociétés",
         "formes",
         "forme",
         6,
         "Types de sociétés",
         "Type de société :",
         "texte1",
         "libelle_forme",
         30,
         "Libellé :",
         3500,
         RegleTermes::Types,
         7,
         "",
         "Concerne : ",
         {{G::Coche, "Coche1", "les sociétés", "pour_societe", 0, "", "", 1, true},
          {G::Coche, "Coche2", "les donneurs d'ordres", "pour_donneur", 0, "", "", 3, true}}},
        {"ftypdonn", "Types de donneurs d'ordres", "typdonn", "type_donneur", 6,
         "Types de donneurs d'ordre", "Type de donneur :", "texte1", "libelle_typdon", 30,
         "Libellé :", 2550, RegleTermes::Types, 3},
        {"ftypproj",
         "Types de projets",
         "typproj",
         "type_de_projet",
         2,
         "Types de projets",
         "Type de projet :",
         "texte1",
         "libelle_typproj",
         30,
         "Libellé :",
         3500,
         RegleTermes::Types,
         2,
         "",
         "",
         {{G::Texte, "texte2", "Compte de vente :", "cpt_vente", 8}}},
        {"ftypind",
         "Types d'individus",
         "typind",
         "type_individu",
         2,
         "Types d'individus",
         "Type d'individu :",
         "texte1",
         "libelle_typind",
         30,
         "Libellé :",
         3000,
         RegleTermes::Types,
         4,
         "",
         "",
         {{G::Coche, "Texte2", "Sous-traitant :", "sous_traitant"}}},
        {"ftypcont", "Types de contacts", "typcontact", "type_contact", 6, "Types de contacts",
         "Type de contact :", "texte1", "libelle_typcon", 30, "Libellé :", 3000, RegleTermes::Types,
         5},
        {"ftypfrai", "Types de frais", "typfrais", "type_de_frais", 4, "Types de frais",
         "Type de frais :", "texte1", "libelle_frais", 30, "Libellé :", 3000, RegleTermes::Types,
         6},
        {"ftypop",
         "Types d'opérations",
         "typop",
         "type_operation",
         4,
         "Types d'opérations",
         "Type d'opération :",
         "texte1",
         "libelle_typop",
         20,
         "Libellé :",
         3900,
         RegleTermes::Types,
         8,
         "",
         "",
         {{G::Coche, "Texte2", "Pièce (Oui/Non) :", "code_pièce"},
          {G::Liste, "box4", "", "type_piece", 0, "Texte4", "Facture|Avoir", 0, false, "Texte2"},
          {G::Coche, "Texte3", "Sens (Ajouté?) :", "ajoute"},
          {G::Liste, "box5", "Nature :", "nature", 10, "Texte5", "*natures"}}},
        {"fregroup", "Regroupements donneurs d'ordre", "regroupements", "code_regroup", 6,
         "Regroupements", "Code regroupement :", "texte1", "libelle_regroup", 30, "Libellé :", 3000,
         RegleTermes::Regroupement, 3},
        {"ftitres", "Titres de personnes", "titres", "titre", 4, "Titres de personnes",
         "Titre :", "texte1", "libelle_titre", 20, "Libellé :", 3000, RegleTermes::Aucune, 0},
        {"Ftaches", "Tâches", "taches", "tache", 8, "Tâches", "Tâche :", "texte1", "libelle", 30,
         "Libellé :", 2550, RegleTermes::Taches, 11, "tache"},
        {"Ffamprod", "Famille de produits", "famprod", "famille_prod", 4, "Famille de produits",
         "Famille de produit:", "texte1", "libelle_fam", 30, "Libellé :", 2550,
         RegleTermes::Familles, 10, "famille"},
        {"fproduit",
         "Produits",
         "produits",
         "produit",
         4,
         "Produits",
         "Produit :",
         "texte2",
         "libelle_prod",
         30,
         "Libellé du produit :",
         3070,
         RegleTermes::Produits,
         9,
         "produit",
         "",
         {},
         true},
    };
    return d;
}

// The comparison is case-sensitive: "Ftaches" is found but "ftaches" gives nullptr, as does any
// unknown name.
const DescripteurCode *descripteurCode(const QString &nom)
{
    for (const DescripteurCode &d : descripteursCodes())
        if (nom == QLatin1String(d.nom))
            return &d;
    return nullptr;
}

QString elision(const QString &mot)
{
    static const QString voyelles = QStringLiteral("AEIOUY");
    const QString i = mot.left(1).toUpper();
    // The empty test has to come first, because contains() is true for an empty string and an
    // empty term would otherwise get "d' ".
    return !i.isEmpty() && voyelles.contains(i) ? QStringLiteral("d' ") : QStringLiteral("de ");
}

LegendesCode legendesCode(const DescripteurCode &d, const std::array<QString, 15> &termes)
{
    // The descriptor's own captions are the starting point, so a rule replaces only what it names:
    // Aucune returns them untouched and Regroupement changes the window title alone.
    LegendesCode l{QString::fromUtf8(d.titre),
                   QString::fromUtf8(d.libelleCle),
                   QString::fromUtf8(d.legende),
                   {}};
    // The index is not checked against the array, so a descriptor whose rule reads its term needs
    // a value from 0 to 14.
    auto t = [&termes](int n) { return termes[size_t(n)]; };
    auto e = [&](int n) { return elision(t(n)); };
    const int n = d.terme;
    switch (d.regle) {
    case RegleTermes::Types:
        // If term 4 is "individu", ftypind gets the title "Types d' individu", the key label "Code
        // individu:" and the source caption "Table individu".
        l.titre = QStringLiteral("Types ") + e(n) + t(n);
        l.libelleCle = QStringLiteral("Code ") + t(n) + QStringLiteral(":");
        l.legende = QStringLiteral("Table ") + t(n);
        // Only check boxes with a positive term are renamed. For ftypsoc, Coche1 takes term 1 and
        // Coche2 term 3; the check boxes of ftypind and ftypop have term 0 and keep their caption.
        for (const ChampCode &c : d.champs)
            if (c.genre == G::Coche && c.terme > 0)
                l.autres.insert(QString::fromLatin1(c.nom), t(c.terme));
        break;
    case RegleTermes::Regroupement:
        l.titre = QStringLiteral("Regroupements ") + e(3) + t(3);
        break;
    case RegleTermes::Aucune:
        break;
    case RegleTermes::Taches:
        l.titre = t(11);
        l.libelleCle = t(11) + QStringLiteral(" :");
        // Without a family row, Etiquette1 is the caption of the label field; compare the products
        // below.
        l.autres.insert(QStringLiteral("Etiquette1"),
                        QStringLiteral("Libellé ") + t(11) + QStringLiteral(" :"));
        l.legende = QStringLiteral("Fichier ") + t(11);
        break;
    case RegleTermes::Familles:
        l.titre = QStringLiteral("Famille ") + e(10) + t(10);
        l.libelleCle = l.titre + QStringLiteral(" :");
        l.legende = QStringLiteral("Fichier Famille ") + e(10) + t(10);
        break;
    case RegleTermes::Produits:
        l.titre = t(9);
        l.libelleCle = t(9) + QStringLiteral(" :");
        // The products window has a family row, which takes the name Etiquette1 and moves the
        // label field's caption to Etiquette2. The constructor names its labels the same way, and
        // the two must stay in step.
        l.autres.insert(QStringLiteral("Etiquette1"),
                        QStringLiteral("Famille ") + e(10) + t(10) + QStringLiteral(" :"));
        l.autres.insert(QStringLiteral("Etiquette2"),
                        QStringLiteral("Libellé ") + t(9) + QStringLiteral(" :"));
        l.legende = QStringLiteral("Fichier ") + t(9);
        break;
    }
    return l;
}

std::function<void(const QString &)> FenetreCode::ouvrirFenetre;

namespace {
FenetreFiche::Valeurs valeursCode(const DescripteurCode &d)
{
    FenetreFiche::Valeurs v;
    // Object, table and key names are plain ASCII, hence fromLatin1; the captions carry accents
    // and have to be decoded as UTF-8.
    v.nom = QString::fromLatin1(d.nom);
    v.titre = QString::fromUtf8(d.titre);
    v.table = QString::fromLatin1(d.table);
    v.cle = QString::fromLatin1(d.cle);
    v.largeurCle = d.largeurCle;
    v.legende = QString::fromUtf8(d.legende);
    v.libelleCle = QString::fromUtf8(d.libelleCle);
    v.hauteur = d.hauteur;
    v.largeur = 7605;
    // The captions follow the terms by this window's own rules (appliquerTermes).
    v.terme = 0;
    // True for the tables with a motCode, namely tasks, families and products, which are also the
    // ones ControleSaisie checks.
    v.rechercheVideRouvre = d.motCode[0] != 0;
    return v;
}
} // namespace

// Only a reference to d is kept, so the descriptor must outlive the window. Entries of
// descripteursCodes() do; a temporary would not.
FenetreCode::FenetreCode(const DescripteurCode &d, QWidget *parent)
    : FenetreFiche(valeursCode(d), parent), m_d(d)
{
    QGroupBox *cadre1 = cadre(QStringLiteral("Cadre1"));
    QGridLayout *g = grille(cadre1);
    placerCle(g, 0);
    Etiquette0 = etiquetteCle;
    Etiquette0->setObjectName(QStringLiteral("Etiquette0"));
    // Row 0 holds the key. From here on each row added to the main grid takes the next number,
    // which puts the family in row 1 and the label in row 2 for products, and the label in row 1
    // elsewhere.
    int ligne = 1;
    if (d.famille) {
        Etiquette1 = etiquette(QStringLiteral("Famille :"));
        Etiquette1->setObjectName(QStringLiteral("Etiquette1"));
        m_famille = &comboCode(QStringLiteral("Box1"), QStringLiteral("texte1"),
                               QStringLiteral("famille_prod"), 4, QStringLiteral("FAMPROD"),
                               QStringLiteral("famprod"), QStringLiteral("famille_prod"),
                               QStringLiteral("libelle_fam"), Etiquette1, QString(), false);
        m_famille->libelle->setObjectName(QStringLiteral("libelle_fam1"));
        Box1 = m_famille->combo;
        placer(g, ligne++, Etiquette1, *m_famille);
    }
    QLabel *etLibelle = etiquette(QString::fromUtf8(d.etiquetteLibelle));
    etLibelle->setObjectName(d.famille ? QStringLiteral("Etiquette2")
                                       : QStringLiteral("Etiquette1"));
    (d.famille ? Etiquette2 : Etiquette1) = etLibelle;
    // The base method is named in full because FenetreCode::champ(nom) hides the inherited one.
    // The caption is passed empty since etLibelle, which must stay reachable for appliquerTermes,
    // serves as the label.
    libelle = FenetreFiche::champ(g, ligne++, 1, QString(), QString::fromLatin1(d.nomLibelle),
                                  QString::fromUtf8(d.colonneLibelle), d.largeurLibelle, 3);
    // The counter has already moved on, so ligne - 1 is the row the text box was just placed in.
    g->addWidget(etLibelle, ligne - 1, 0);
    etLibelle->setBuddy(libelle);

    QList<QWidget *> cadres{cadre1};
    // Check boxes go to gc, which is the main grid unless the descriptor asks for a separate
    // frame. In that frame they are numbered by ligneCoche, leaving the main row counter alone.
    QGridLayout *gc = g;
    if (d.cadreCoches[0]) {
        auto *coches = new QGroupBox(QString::fromUtf8(d.cadreCoches), this);
        coches->setObjectName(QStringLiteral("Cadre2"));
        gc = new QGridLayout(coches);
        cadres << coches;
    }
    int ligneCoche = 0;
    for (const ChampCode &c : d.champs) {
        const QString nom = QString::fromLatin1(c.nom);
        // Column names may carry accents, as "code_pièce" does, so they are read as UTF-8, unlike
        // the object names.
        const QString colonne = QString::fromUtf8(c.colonne);
        switch (c.genre) {
        case G::Coche: {
            auto *b = new QCheckBox(QString::fromUtf8(c.libelle), this);
            b->setObjectName(nom);
            donnees->lier(b, colonne);
            if (gc != g)
                gc->addWidget(b, ligneCoche++, 0);
            else
                g->addWidget(b, ligne++, 0, 1, 2);
            m_champs.insert(nom, b);
            break;
        }
        case G::Texte: {
            QLineEdit *t = FenetreFiche::champ(g, ligne++, 1, QString::fromUtf8(c.libelle), nom,
                                               colonne, c.largeur, 1);
            m_champs.insert(nom, t);
            break;
        }
        case G::Liste: {
            auto *boite = new plat::ComboSaisie(this, plat::ComboSaisie::Mode::ListeFermee);
            boite->setObjectName(nom);
            // The list box itself is not bound to the data. The hidden line edit is, and the two
            // connections below keep both in step.
            auto *cache = new QLineEdit(this);
            cache->setObjectName(QString::fromLatin1(c.cache));
            cache->hide();
            donnees->lier(cache, colonne);
            if (c.libelle[0]) {
                QLabel *l = etiquette(QString::fromUtf8(c.libelle));
                l->setBuddy(boite);
                g->addWidget(l, ligne, 0);
            } else {
                boite->setAccessibleName(QStringLiteral("Type de pièce"));
            }
            g->addWidget(boite, ligne++, 1);
            const int largeur = c.largeur;
            // A choice is written to the hidden bound box (padded to the column's width when it
            // has one); a row shown puts its value back in the list box.
            connect(boite, &plat::ComboSaisie::choisi, this, [boite, cache, largeur] {
                cache->setText(largeur > 0 ? plat::texteFixe(boite->texte(), largeur)
                                           : boite->texte());
            });
            // The trailing blanks are removed because the stored value may be padded while the
            // list items are not: a nature padded to 10 characters would otherwise differ from its
            // own item.
            connect(cache, &QLineEdit::textChanged, this,
                    [boite](const QString &t) { boite->setTexte(plat::RTrim(t)); });
            QStringList elements;
            // "*natures" stands for the list held in etat(), read once while the window is built;
            // other values are split, so "Facture|Avoir" gives two items.
            if (QLatin1String(c.elements) == QLatin1String("*natures")) {
                for (const QString &n : etat().Natures)
                    elements << plat::RTrim(n);
            } else {
                elements = QString::fromUtf8(c.elements).split(QLatin1Char('|'));
            }
            boite->remplir(elements);
            m_champs.insert(nom, boite);
            // The hidden box is registered under its own name too, so champ("Texte4") reaches the
            // bound value and champ("box4") the visible list.
            m_champs.insert(QString::fromLatin1(c.cache), cache);
            break;
        }
        }
    }
    // A second pass, run once every field is in m_champs, so a field may depend on a check box
    // listed after it. montreePar must name a check box of the same descriptor, because the
    // pointer stored here is used without a null test.
    for (const ChampCode &c : d.champs)
        if (c.montreePar[0])
            m_montrees.emplace_back(
                qobject_cast<QCheckBox *>(m_champs.value(QString::fromLatin1(c.montreePar))),
                m_champs.value(QString::fromLatin1(c.nom)));
    // clicked is emitted for a user's action but not for setChecked, so code that changes a box
    // itself has to call majVisibilites, as preremplirNouveau and repositionFin do.
    for (auto &[coche, montree] : m_montrees)
        connect(coche, &QCheckBox::clicked, this, [this] { majVisibilites(); });

    if (d.famille) {
        Cde_Suite = new QPushButton(QStringLiteral("&Familles..."), this);
        Cde_Suite->setObjectName(QStringLiteral("Cde_Suite"));
        Cde_Suite->setAutoDefault(false);
        g->addWidget(Cde_Suite, ligne++, 3);
        connect(Cde_Suite, &QPushButton::clicked, this, [] {
            plat::libererVerrous();
            plat::libererVerrous();
            // The handler is static and may be unset; the button then opens nothing.
            if (ouvrirFenetre)
                ouvrirFenetre(QStringLiteral("Ffamprod"));
        });
    }
    disposer(cadres);
}

// Members are destroyed before the QWidget base deletes its children, so the check boxes outlive
// m_montrees. Cutting their connections here keeps the lambda from reaching a vector that is gone.
FenetreCode::~FenetreCode()
{
    for (auto &[coche, montree] : m_montrees)
        coche->disconnect(this);
}

// Covers the descriptor's extra fields and their hidden boxes, not the key, the label or the
// family combo. An unknown name gives nullptr.
QWidget *FenetreCode::champ(const QString &nom) const
{
    return m_champs.value(nom);
}

QWidget *FenetreCode::premierControle() const
{
    // Products start on the family, the other tables on the label. The cast gives both branches a
    // common pointer type.
    return Box1 ? static_cast<QWidget *>(Box1) : libelle;
}

void FenetreCode::appliquerTermes()
{
    const LegendesCode l = legendesCode(m_d, etat().Termes);
    setWindowTitle(l.titre);
    Etiquette0->setText(l.libelleCle);
    Data1->setCaption(l.legende);
    // Each key is the object name of the widget to rename. A name that matches no label and no
    // check box is skipped, since qobject_cast passes a null pointer through.
    for (auto it = l.autres.cbegin(); it != l.autres.cend(); ++it) {
        if (it.key() == QLatin1String("Etiquette1") && Etiquette1)
            Etiquette1->setText(it.value());
        else if (it.key() == QLatin1String("Etiquette2") && Etiquette2)
            Etiquette2->setText(it.value());
        else if (auto *b = qobject_cast<QCheckBox *>(m_champs.value(it.key())))
            b->setText(it.value());
    }
}

void FenetreCode::preremplirNouveau()
{
    // In the present list this ticks both boxes of ftypsoc, so a new company type starts out
    // applying to companies and to order givers alike.
    for (const ChampCode &c : m_d.champs)
        if (c.cocheeSiNouvelle)
            if (auto *b = qobject_cast<QCheckBox *>(m_champs.value(QString::fromLatin1(c.nom))))
                b->setChecked(true);
    // setChecked does not emit clicked, so the dependent fields are brought up to date by hand.
    majVisibilites();
}

void FenetreCode::repositionFin()
{
    // The row now shown may have set the check boxes without a click, which leaves the visibility
    // of the previous row in place until this call.
    majVisibilites();
}

void FenetreCode::majVisibilites()
{
    for (auto &[coche, montree] : m_montrees)
        montree->setVisible(coche->isChecked());
}

void FenetreCode::erreurBase(const plat::ErreurBase &e)
{
    plat::MsgBox(e.texte(), plat::vbExclamation);
}

void FenetreCode::ControleSaisie()
{
    // The result is reset first, so a table without a motCode passes with no further check, and an
    // earlier failure does not linger.
    etat().EtatControle = ControleEtat::Passe;
    if (!m_d.motCode[0])
        return;
    // The key is tested before the family and each failure returns at once, so one message appears
    // at a time. For tasks it ends with term 11 when the terms are customised and with "tache"
    // otherwise; families use the fixed word in both cases.
    if (cleVide()) {
        QString message;
        if (m_d.regle == RegleTermes::Familles)
            message = QStringLiteral("Vous devez saisir un code famille");
        else
            message = QStringLiteral("Vous devez saisir un code ") +
                      (termesPerso() ? terme(m_d.terme) : QString::fromLatin1(m_d.motCode));
        return echec(message, texte0);
    }
    // m_famille is set for the products window alone; there the family must be one of the combo's
    // entries.
    if (m_famille && !dansListe(*m_famille))
        return echec(termesPerso() ? QStringLiteral("Famille ") + elision(terme(10)) + terme(10) +
                                         QStringLiteral(" invalide")
                                   : QStringLiteral("famille de produit invalide"),
                     Box1);
}

void FenetreCode::ControleReferences()
{
    etat().EtatControle = ControleEtat::Passe;
    // A code still named elsewhere stays: an orphaned code would falsify what refers to it.
    for (const ReferenceCle &r : referencesVers(QString::fromLatin1(m_d.table)))
        if (referencee(r.tableReferente, r.colonnes.first(), raisonReference(r.tableReferente)))
            return;
}
