/*
 * Lets the user choose a company, then one of its pieces, and shows that piece's fields read-only.
 * ChargeSocietes must come first, as it keeps the database that both choices query. Choosing a
 * company fills and enables the list of numbers and emits societeChoisie; choosing a number reads
 * its row from factures into m_piece, fills the panels and emits pieceLue. Database errors are
 * thrown to the caller by ChargeSocietes, but shown in a message by the two choices.
 */
#include "fenetres/choixpiece.h"
#include "commun/etat.h"
#include "commun/parametres.h"
#include "commun/pieces.h"
#include "commun/procedures.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/msgbox.h"
#include "platform/values/dates.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSqlQuery>

ChoixPiece::ChoixPiece(const QString &libellePiece, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ChoixPiece"));
    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    const bool perso = etat().TermesPerso;
    Etiquette1 =
        new QLabel(perso ? terme(1) + QStringLiteral(" :") : QStringLiteral("Société :"), this);
    Box2 = new plat::ComboSaisie(this);
    Box2->setObjectName(QStringLiteral("Box2"));
    Box2->setTrie(true);
    Etiquette1->setBuddy(Box2);
    EtiquettePiece = new QLabel(libellePiece, this);
    box1 = new plat::ComboSaisie(this, plat::ComboSaisie::Mode::ListeFermee);
    box1->setObjectName(QStringLiteral("box1"));
    // Stays disabled until a company is chosen, as there are no numbers to offer before that.
    box1->setEnabled(false);
    EtiquettePiece->setBuddy(box1);
    g->addWidget(Etiquette1, 0, 0);
    g->addWidget(Box2, 0, 1);
    g->addWidget(EtiquettePiece, 0, 2);
    g->addWidget(box1, 0, 3);
    // Adds a caption at `col` and its sunken panel at `col` + 1, so a pair starting at column 2
    // also takes column 3. Both are returned because one caller keeps the caption too.
    auto panneau = [this, g](const QString &legende, const char *nom, int ligne, int col) {
        auto *e = new QLabel(legende, this);
        auto *p = new QLabel(this);
        p->setObjectName(QString::fromLatin1(nom));
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        e->setBuddy(p);
        g->addWidget(e, ligne, col);
        g->addWidget(p, ligne, col + 1);
        return std::pair{e, p};
    };
    Texte6 = panneau(Etiquette1->text(), "Texte6", 1, 0).second;
    texte0 = panneau(QStringLiteral("No pièce :"), "texte0", 1, 2).second;
    QLabel *e7;
    std::tie(e7, Texte7) =
        panneau(perso ? terme(3) + QStringLiteral(" :") : QStringLiteral("Donneur d'ordres :"),
                "Texte7", 2, 0);
    Etiquette7 = e7;
    Texte21 = panneau(QStringLiteral("Type pièce :"), "Texte21", 2, 2).second;
    Texte2 = panneau(QStringLiteral("Date pièce :"), "Texte2", 3, 0).second;
    texte20 = panneau(QStringLiteral("Compte client :"), "texte20", 3, 2).second;
    Texte9 = new QCheckBox(QStringLiteral("Soumis à Tva :"), this);
    Texte9->setObjectName(QStringLiteral("Texte9"));
    Texte14 = new QCheckBox(QStringLiteral("Interfacée :"), this);
    Texte14->setObjectName(QStringLiteral("Texte14"));
    // Disabled because they only report the piece; box1_Click sets them.
    for (QCheckBox *c : {Texte9, Texte14})
        c->setEnabled(false);
    Etiquette14 = new QLabel(this);
    Etiquette14->setObjectName(QStringLiteral("Etiquette14"));
    Etiquette14->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Etiquette14->hide();
    g->addWidget(Texte9, 4, 0);
    g->addWidget(Etiquette14, 4, 1);
    g->addWidget(Texte14, 4, 2);

    connect(Box2, &plat::ComboSaisie::choisi, this, [this] { Box2_Click(); });
    connect(box1, &plat::ComboSaisie::choisi, this, [this] { box1_Click(); });
}

QString ChoixPiece::societe() const
{
    return plat::Trim(Box2->texte());
}

// Fills the company list from the database, which is kept for the later choices. The codes are
// gathered before the list is filled, so a query that throws leaves the list as it was.
void ChoixPiece::ChargeSocietes(const plat::Base &base)
{
    m_base = base;
    QStringList codes;
    QSqlQuery q = base.executer(QStringLiteral("SELECT societe FROM societes"));
    while (q.next())
        codes << q.value(0).toString();
    Box2->remplir(codes);
    // With a single company there is nothing to choose: its handler is called directly, so the
    // numbers are loaded before this method returns.
    if (codes.size() == 1) {
        Box2->setTexte(codes.first());
        Box2_Click();
    }
}

void ChoixPiece::Box2_Click()
{
    CurseurAttente();
    QStringList numeros;
    try {
        // If the read fails, `numeros` stays empty: after the message the list is emptied, and the
        // signal still tells of the company.
        numeros = piecesDecroissantes(m_base, societe());
    } catch (const plat::ErreurBase &e) {
        CurseurNormal();
        plat::afficherErreur(e.numero(), e.texte());
    }
    box1->remplir(numeros);
    box1->setEnabled(true);
    CurseurNormal();
    emit societeChoisie(societe());
}

void ChoixPiece::box1_Click()
{
    try {
        // The number is bound as a parameter, with only its trailing blanks removed; leading ones
        // are kept.
        QSqlQuery q = m_base.executer(QStringLiteral("SELECT * FROM factures WHERE no_piece = ?"),
                                      {plat::RTrim(box1->texte())});
        // Without a row, the method leaves before touching m_piece or the panels, and pieceLue is
        // not emitted.
        if (!q.next())
            return;
        // The whole row is kept, since piece() gives it to the windows that start from this piece.
        m_piece = q.record();
    } catch (const plat::ErreurBase &e) {
        plat::afficherErreur(e.numero(), e.texte());
        return;
    }
    auto v = [this](const char *c) { return m_piece.value(QString::fromLatin1(c)); };
    Texte6->setText(v("societe").toString());
    texte0->setText(v("no_piece").toString());
    Texte7->setText(v("donneur").toString());
    Texte21->setText(v("type_piece").toString());
    // A date that cannot be read leaves the panel blank; a blank date separator in the settings
    // falls back to "/".
    const auto date = plat::lireDateIso(v("date_piece").toString());
    Texte2->setText(date ? plat::dateCourte(*date, etat().SepDate.isEmpty() ? QStringLiteral("/")
                                                                            : etat().SepDate)
                         : QString());
    texte20->setText(v("cpt_client").toString());
    // Any value other than 0 counts as yes, so 1 and -1 both tick the box.
    const bool soumis = v("soumis").toLongLong() != 0;
    Texte9->setChecked(soumis);
    Texte14->setChecked(v("interface").toLongLong() != 0);
    Etiquette14->setText(
        plat::texteNombre(plat::Currency::fromVariant(v("taux_tva")),
                          etat().SepDecimal.isEmpty() ? QStringLiteral(",") : etat().SepDecimal));
    // The rate has no caption of its own beyond the box beside it, so it shows only when that box
    // is ticked.
    Etiquette14->setVisible(soumis);
    // Emitted last, when m_piece and all the panels already hold the new piece.
    emit pieceLue();
}
