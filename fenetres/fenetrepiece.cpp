#include "fenetres/fenetrepiece.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/values/dates.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FenetrePiece::FenetrePiece(const QString &titre, QWidget *parent)
    : FenetreEdition(titre, QStringLiteral("Etiquette1"), parent)
{
    activerImpression(false);
    box1 = new plat::ComboSaisie(this, plat::ComboSaisie::Mode::ListeFermee);
    box1->setObjectName(QStringLiteral("box1"));
    box1->setEnabled(false);
    Etiquette2 = new QLabel(QStringLiteral("&Pièce :"), this);
    Etiquette2->setObjectName(QStringLiteral("Etiquette2"));
    Etiquette2->setBuddy(box1);
    EtiquetteSociete->setText(QStringLiteral("&Société :"));

    auto champ = [this](QLabel *&etiquette, const char *nomEtiquette, const char *texte,
                        QLineEdit *&ligne, const char *nom) {
        ligne = new QLineEdit(this);
        ligne->setObjectName(QString::fromLatin1(nom));
        ligne->setReadOnly(true);
        etiquette = new QLabel(QString::fromUtf8(texte), this);
        etiquette->setObjectName(QString::fromLatin1(nomEtiquette));
        etiquette->setBuddy(ligne);
    };
    champ(Etiquette7, "Etiquette7", "Société :", Texte6, "Texte6");
    champ(Etiquette13, "Etiquette13", "Numéro :", texte0, "texte0");
    champ(Etiquette8, "Etiquette8", "Donneur d'ordres :", Texte7, "Texte7");
    champ(Etiquette12, "Etiquette12", "Type :", Texte21, "Texte21");
    champ(Etiquette10, "Etiquette10", "Date :", Texte2, "Texte2");
    champ(Etiquette11, "Etiquette11", "Compte client :", texte20, "texte20");
    Texte9 = new QCheckBox(QStringLiteral("Soumis à Tva :"), this);
    Texte9->setObjectName(QStringLiteral("Texte9"));
    Texte9->setLayoutDirection(Qt::RightToLeft);
    Texte14 = new QCheckBox(QStringLiteral("Interfacée :"), this);
    Texte14->setObjectName(QStringLiteral("Texte14"));
    Texte14->setLayoutDirection(Qt::RightToLeft);
    for (QCheckBox *c : {Texte9, Texte14})
        c->setAttribute(Qt::WA_TransparentForMouseEvents), c->setFocusPolicy(Qt::NoFocus);
    Etiquette14 = new QLabel(this);
    Etiquette14->setObjectName(QStringLiteral("Etiquette14"));
    Etiquette14->setFrameShape(QFrame::Panel);
    Etiquette14->setFrameShadow(QFrame::Sunken);
    Etiquette14->setVisible(false);

    m_grille = new QGridLayout;
    int r = 0;
    m_grille->addWidget(EtiquetteSociete, r, 0);
    m_grille->addWidget(Box2, r++, 1);
    m_grille->addWidget(Etiquette2, r, 0);
    m_grille->addWidget(box1, r++, 1);
    for (auto [e, l] : {std::pair<QLabel *, QLineEdit *>{Etiquette7, Texte6}, {Etiquette13, texte0},
                        {Etiquette8, Texte7}, {Etiquette12, Texte21}, {Etiquette10, Texte2},
                        {Etiquette11, texte20}}) {
        m_grille->addWidget(e, r, 0);
        m_grille->addWidget(l, r++, 1);
    }
    m_grille->addWidget(Texte9, r, 0);
    m_grille->addWidget(Etiquette14, r++, 1);
    m_grille->addWidget(Texte14, r++, 0);
    auto *boutons = new QVBoxLayout;
    for (QPushButton *b : {Commande1, Commande2, Commande3, Commande4})
        boutons->addWidget(b);
    boutons->addStretch();
    m_grille->addLayout(boutons, 0, 2, 8, 1);
    setLayout(m_grille);

    const Etat &e = etat();
    if (e.TermesPerso) {
        EtiquetteSociete->setText(e.Termes.at(1) + QStringLiteral(" :"));
        Etiquette7->setText(e.Termes.at(1) + QStringLiteral(" :"));
        Etiquette8->setText(e.Termes.at(3) + QStringLiteral(" :"));
    }
    connect(box1, &plat::ComboSaisie::choisi, this, [this](int) { box1_Click(); });
}

QString FenetrePiece::numero() const
{
    return box1->texte();
}

void FenetrePiece::Box2_Click()
{
    CurseurAttente();
    box1->viderListe();
    box1->setTexte(QString());
    try {
        box1->remplir(piecesDecroissantes(plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect), societe()));
    } catch (const plat::ErreurBase &err) {
        CurseurNormal();
        plat::afficherErreur(err.numero(), err.texte());
    }
    box1->setEnabled(true);
    CurseurNormal();
}

void FenetrePiece::box1_Click()
{
    std::optional<FichePiece> f;
    try {
        f = lireFichePiece(plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect), numero());
    } catch (const plat::ErreurBase &err) {
        plat::afficherErreur(err.numero(), err.texte());
        return;
    }
    if (!f)
        return;
    Texte6->setText(f->societe);
    texte0->setText(f->numero);
    Texte7->setText(f->donneur);
    Texte21->setText(f->type);
    Texte2->setText(f->date ? plat::dateCourte(*f->date, etat().SepDate) : QString());
    texte20->setText(f->cptClient);
    Texte9->setChecked(f->soumis);
    Texte14->setChecked(f->interfacee);
    Etiquette14->setText(f->tauxTva);
    Etiquette14->setVisible(f->soumis);
    pieceChoisie(*f);
    activerImpression(true);
}
