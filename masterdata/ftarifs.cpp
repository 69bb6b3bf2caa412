#include "masterdata/ftarifs.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/ui/twips.h"
#include "platform/values/currency.h"
#include "platform/values/format.h"
#include "platform/values/nombre.h"
#include "platform/values/simple.h"
#include "platform/values/texte.h"
#include "shell/etat.h"
#include "shell/procedures.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {
// A stored rate as the grid and the boxes show it; Null gives an empty text.
QString montant(const QVariant &v)
{
    if (v.isNull())
        return QString();
    return plat::Format(plat::Currency::fromVariant(v), plat::MotifMontant, EditeurGrille::sepDecimal());
}

// A typed rate formatted for the grid (the check let only numbers through).
QString formate(const QString &t)
{
    if (const auto c = plat::Currency::fromText(t))
        return plat::Format(*c, plat::MotifMontant, EditeurGrille::sepDecimal());
    return t;
}

// A grid cell as the money column receives it; an empty cell is Null.
QVariant valeurMonnaie(const QString &cellule)
{
    if (const auto c = plat::Currency::fromText(cellule))
        return c->toVariant();
    return QVariant();
}

bool toucheEtat(qint16 v) { return etat().EtatControle == v; }
} // namespace

EditeurTarifs::EditeurTarifs(QWidget *hote, Cle cote) : EditeurGrille(hote), m_cote(cote) {}

void EditeurTarifs::construireTarifs()
{
    Modele m;
    m.colonnes = 3;
    construireEditeur(m);
    Box1->setFixedWidth(plat::twips(1980));

    // The rate boxes share one place; the switch tells which is shown.
    auto *zone = new QWidget(Cadre1);
    auto *h = new QHBoxLayout(zone);
    h->setContentsMargins(0, 0, 0, 0);
    Texte2 = new QLineEdit(zone);
    Texte2->setObjectName(QStringLiteral("Texte2"));
    Texte2E = new QLineEdit(zone);
    Texte2E->setObjectName(QStringLiteral("Texte2E"));
    for (QLineEdit *e : {Texte2, Texte2E}) {
        plat::limiterSaisie(e, 10);
        e->setFixedWidth(plat::twips(1875));
        e->setAlignment(Qt::AlignRight);
        h->addWidget(e);
    }
    Voir = new QCheckBox(QStringLiteral("Francs"), Cadre1);
    Voir->setObjectName(QStringLiteral("Voir"));
    h->addWidget(Voir);
    h->addStretch(1);
    zoneLigne()->addWidget(zone);
    plat::installerSelectionFocus(zone, [] { SelectionnerTexte(); });

    QWidget *hote = this->hote();
    QObject::connect(Texte2, &QLineEdit::textChanged, hote, [this] { convertir(true); });
    QObject::connect(Texte2E, &QLineEdit::textChanged, hote, [this] { convertir(false); });
    // Typing in a rate box is the user's work, never code filling the boxes: the conversion is
    // back on, whatever a refused line left in EtatControle.
    auto saisie = [this](bool francs) {
        if (etat().EtatControle != 0) {
            etat().EtatControle = 0;
            convertir(francs);
        }
    };
    QObject::connect(Texte2, &QLineEdit::textEdited, hote, [saisie] { saisie(true); });
    QObject::connect(Texte2E, &QLineEdit::textEdited, hote, [saisie] { saisie(false); });
    QObject::connect(Voir, &QCheckBox::clicked, hote, [this] { Voir_Click(); });
}

void EditeurTarifs::chargerTarifs()
{
    Voir->setVisible(plat::UCase(plat::Trim(etat().AutEuros)) == QLatin1String("OUI"));
    const bool francs = plat::UCase(plat::Trim(etat().Monnaie)) == QLatin1String("FRANC");
    Voir->setChecked(francs);
    montrerMonnaie(francs);
    chargerEditeur();
}

void EditeurTarifs::montrerMonnaie(bool francs)
{
    Voir->setText(francs ? QStringLiteral("&Francs") : QStringLiteral("&Euros"));
    Texte2->setVisible(francs);
    Texte2E->setVisible(!francs);
    dimensionnerGrille();
}

void EditeurTarifs::Voir_Click()
{
    const bool francs = Voir->isChecked();
    montrerMonnaie(francs);
    etat().Monnaie = francs ? QStringLiteral("FRANC") : QStringLiteral("EURO");
}

QLineEdit *EditeurTarifs::boiteAffichee() const
{
    return Voir->isChecked() ? Texte2 : Texte2E;
}

void EditeurTarifs::convertir(bool depuisFrancs)
{
    if (!toucheEtat(0) || Voir->isChecked() != depuisFrancs)
        return;
    QLineEdit *source = depuisFrancs ? Texte2 : Texte2E;
    QLineEdit *jumeau = depuisFrancs ? Texte2E : Texte2;
    if (!plat::IsNumeric(source->text()))
        return;
    const QString j = plat::convertirJumeau(source->text(), etat().TauxEuro, depuisFrancs, sepDecimal());
    if (!j.isEmpty())   // no usable rate: nothing converted
        jumeau->setText(j);
}

void EditeurTarifs::dimensionnerGrille()
{
    const bool francs = Voir->isChecked();
    grille->setLargeurColonne(0, 1980);
    grille->setLargeurColonne(1, francs ? 1875 : 1);
    grille->setLargeurColonne(2, francs ? 1 : 1875);
}

void EditeurTarifs::ecrireEnTete()
{
    grille->setTexte(0, 0, m_cote == Cle::Individu ? terme(2, QStringLiteral("Projet"))
                                                   : terme(4, QStringLiteral("Individu")));
    grille->setTexte(0, 1, QStringLiteral("Tarif Francs"));
    grille->setTexte(0, 2, QStringLiteral("Tarif Euros"));
    grille->setAlignementColonne(0, plat::Grille::Gauche);
    grille->setAlignementColonne(1, plat::Grille::Droite);
    grille->setAlignementColonne(2, plat::Grille::Droite);
}

QString EditeurTarifs::colonneCle() const
{
    return m_cote == Cle::Individu ? QStringLiteral("individu") : QStringLiteral("projet");
}

QStringList EditeurTarifs::colonnesLigne() const
{
    return {m_cote == Cle::Individu ? QStringLiteral("projet") : QStringLiteral("individu"),
            QStringLiteral("tarif"), QStringLiteral("tarif_euro")};
}

QVariantList EditeurTarifs::valeursLigne(int ligne) const
{
    return {grille->texte(ligne, 0), valeurMonnaie(grille->texte(ligne, 1)),
            valeurMonnaie(grille->texte(ligne, 2))};
}

void EditeurTarifs::remplirListes()
{
    QStringList individus, projets;
    QSqlQuery q = base().executer(QStringLiteral("SELECT individu FROM individus"));
    while (q.next())
        individus << q.value(0).toString();
    q = base().executer(QStringLiteral(
        "SELECT projet FROM projets WHERE statut IS NULL OR statut <> 'Clos'"));
    while (q.next())
        projets << q.value(0).toString();
    Box0->remplir(m_cote == Cle::Individu ? individus : projets);
    Box1->remplir(m_cote == Cle::Individu ? projets : individus);
}

void EditeurTarifs::LireIndividu(QLabel *panneau, bool ligne)
{
    QLineEdit *code = ligne ? texte1 : texte0;
    if (plat::Trim(code->text()).isEmpty()) {
        code->setText(QStringLiteral(" "));
        return;
    }
    QSqlQuery q = base().executer(
        QStringLiteral("SELECT nom, tarif_usuel, tarif_Euro FROM individus WHERE individu = ?"),
        {plat::Trim(code->text())});
    const bool trouve = q.next();
    const QVariant francs = trouve ? q.value(1) : QVariant();
    const QVariant euros = trouve && !francs.isNull() ? q.value(2) : QVariant();
    if (!ligne) {
        m_usuelFrancs = francs;
        m_usuelEuros = euros;
    } else if (toucheEtat(99)) {
        // Rates by project: the line individual's usual rates replace what the boxes held.
        Texte2->setText(montant(francs));
        Texte2E->setText(montant(euros));
        etat().EtatControle = 0;
    }
    if (trouve)
        panneau->setText(q.value(0).toString());
}

void EditeurTarifs::LireProjet(QLabel *panneau, bool ligne)
{
    QLineEdit *code = ligne ? texte1 : texte0;
    if (plat::Trim(code->text()).isEmpty()) {
        code->setText(QStringLiteral(" "));
        return;
    }
    QSqlQuery q = base().executer(QStringLiteral("SELECT intitule FROM projets WHERE projet = ?"),
                                  {plat::Trim(code->text())});
    if (ligne && toucheEtat(99)) {
        // Rates by individual: only a blank box takes the individual's usual rate.
        if (plat::Trim(Texte2->text()).isEmpty())
            Texte2->setText(montant(m_usuelFrancs));
        if (plat::Trim(Texte2E->text()).isEmpty())
            Texte2E->setText(montant(m_usuelEuros));
        etat().EtatControle = 0;
    }
    if (q.next())
        panneau->setText(q.value(0).toString());
}

void EditeurTarifs::lireCle()
{
    if (m_cote == Cle::Individu)
        LireIndividu(panneauCle, false);
    else
        LireProjet(panneauCle, false);
}

void EditeurTarifs::lireLigne()
{
    if (m_cote == Cle::Individu)
        LireProjet(panneauLigne, true);
    else
        LireIndividu(panneauLigne, true);
}

QStringList EditeurTarifs::lignesDeLaCle(const QString &k)
{
    const QString autre = colonnesLigne().first();
    QSqlQuery q = base().executer(
        QStringLiteral("SELECT %1, tarif, tarif_euro FROM affecter WHERE %2 = ? ORDER BY rowid")
            .arg(autre, colonneCle()), {k});
    QStringList lignes;
    while (q.next())
        lignes << QStringList{q.value(0).toString(), montant(q.value(1)), montant(q.value(2))}
                      .join(QLatin1Char('\t'));
    return lignes;
}

void EditeurTarifs::avantLectureLigne()
{
    etat().EtatControle = 99;   // code fills the rate boxes
}

void EditeurTarifs::apresChoixValeur()
{
    focus(boiteAffichee());
}

void EditeurTarifs::chargerLigne(int ligne)
{
    etat().EtatControle = 99;
    texte1->setText(grille->texte(ligne, 0));
    surBase([this] { lireLigne(); });
    // Francs first, then euros, each through the conversion rule.
    Texte2->setText(grille->texte(ligne, 1));
    Texte2E->setText(grille->texte(ligne, 2));
}

void EditeurTarifs::viderLigne()
{
    EditeurGrille::viderLigne();
    Texte2->clear();
    Texte2E->clear();
}

QString EditeurTarifs::ligneSaisie() const
{
    return QStringList{texte1->text(), formate(Texte2->text()), formate(Texte2E->text())}
        .join(QLatin1Char('\t'));
}

QString EditeurTarifs::messageDoublon() const
{
    return m_cote == Cle::Individu ? terme(2, QStringLiteral("projet")) + QStringLiteral(" existe déjà")
                                   : terme(4, QStringLiteral("individu")) + QStringLiteral(" existe déjà");
}

QString EditeurTarifs::messageCle() const
{
    return m_cote == Cle::Individu ? terme(4, QStringLiteral("individu")) + QStringLiteral(" invalide")
                                   : terme(2, QStringLiteral("projet")) + QStringLiteral(" invalide");
}

QString EditeurTarifs::messageLigne() const
{
    return m_cote == Cle::Individu ? terme(2, QStringLiteral("projet")) + QStringLiteral(" invalide")
                                   : terme(4, QStringLiteral("individu")) + QStringLiteral(" invalide");
}

bool EditeurTarifs::ControlerTarif()
{
    auto refuser = [](const QString &message) {
        etat().EtatControle = -1;
        plat::MsgBox(message, plat::vbOKOnly | plat::vbExclamation);
    };
    etat().EtatControle = 0;
    const QString valeur = plat::Trim(Box1->texte());
    for (int r = 2; r < grille->Rows(); ++r) {
        if (r != ligneChoisie() && plat::Trim(grille->texte(r, 0)) == valeur) {
            refuser(messageDoublon());
            focus(Box1);
            break;
        }
    }
    if (!Box0->estDansListe()) {
        refuser(messageCle());
        focus(Box0);
        return false;
    }
    texte0->setText(Box0->texte());
    if (!Box1->estDansListe()) {
        refuser(messageLigne());
        focus(Box1);
        return false;
    }
    texte1->setText(Box1->texte());
    if (!plat::IsNumeric(Texte2->text()) || !plat::IsNumeric(Texte2E->text())) {
        refuser(QStringLiteral("le tarif doit être numérique"));
        focus(boiteAffichee());
        return false;
    }
    return etat().EtatControle == 0;
}

Ftarifs::Ftarifs(QWidget *parent) : plat::FenetreFille(parent), EditeurTarifs(this, Cle::Individu)
{
    setObjectName(QStringLiteral("Ftarifs"));
    construireTarifs();
}

void Ftarifs::Form_Load()
{
    setWindowTitle(etat().TermesPerso ? QStringLiteral("Tarif par ") + terme(4, QString())
                                      : QStringLiteral("Tarif par individus"));
    Etiquette0->setText(etat().TermesPerso ? terme(4, QString()) + QStringLiteral(" :")
                                           : QStringLiteral("       Individu :"));
    move(plat::twips(1), plat::twips(1));
    resize(plat::twips(6675), plat::twips(4860));
    chargerTarifs();
}
