/*
 * Invoices one month of one company in two stages that share the same window. Commande1_Click
 * checks the month, the year and the sources, then has candidatsMois fill m_candidats. Each
 * candidate gets one grid row and one entry in m_marques, both at the same index. The user toggles
 * marks by selecting rows, and Cde_Maj_Click passes the marked candidates to facturerCandidats and
 * reports the failures. Both stages read their settings through parametres(), so the choice panels
 * stay disabled while the list is shown.
 */
#include "invoicing/facauto.h"
#include "commun/etat.h"
#include "commun/parametres.h"
#include "commun/procedures.h"
#include "platform/ui/combosaisie.h"
#include "platform/ui/grille.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "platform/values/dates.h"
#include "platform/values/format.h"
#include "platform/values/horloge.h"
#include "platform/values/texte.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {
// Row 0 holds the titles and row 1 is a thin separator, so candidate i sits on grid row i + 2.
// Every conversion between a row and an index goes through this constant.
constexpr int PremiereLigne = 2;

// The two marks: a red cross (not to invoice), a green check (to invoice).
QIcon dessinMarque(bool oui)
{
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(oui ? QColor(0, 150, 0) : QColor(200, 0, 0), 2.5));
    if (oui) {
        g.drawLine(2, 7, 6, 11);
        g.drawLine(6, 11, 12, 3);
    } else {
        g.drawLine(3, 3, 11, 11);
        g.drawLine(11, 3, 3, 11);
    }
    return QIcon(p);
}

QString montant(const plat::Currency &c)
{
    return plat::Trim(plat::Format(c, plat::MotifMontant, etat().SepDecimal));
}

// Lets the window repaint in the middle of a long loop. User input is held back, so no click or
// key can start another action while the lists are being filled.
void patienter()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
} // namespace

// The position gives the month number: Form_Load reads entry month - 1, and Commande1_Click adds 1
// to the index it finds. The lookup compares exact text, so what Mois shows has to come from this
// same list, with "Aout" spelled as here.
const QStringList &facauto::nomsMois()
{
    static const QStringList noms{
        QStringLiteral("Janvier"), QStringLiteral("Février"),  QStringLiteral("Mars"),
        QStringLiteral("Avril"),   QStringLiteral("Mai"),      QStringLiteral("Juin"),
        QStringLiteral("Juillet"), QStringLiteral("Aout"),     QStringLiteral("Septembre"),
        QStringLiteral("Octobre"), QStringLiteral("Novembre"), QStringLiteral("Décembre")};
    return noms;
}

// Builds and connects the widgets only. The company list, the date and the grid titles are left to
// Form_Load, and Cadre3 stays hidden until candidates are asked for.
facauto::facauto(QWidget *parent) : plat::FenetreFille(parent)
{
    setObjectName(QStringLiteral("facauto"));
    setWindowTitle(QStringLiteral("Facturation mensuelle"));
    const Etat &e = etat();
    auto *v = new QVBoxLayout(this);

    Cadre1 = new QGroupBox(this);
    Cadre1->setObjectName(QStringLiteral("Cadre1"));
    auto *f1 = new QFormLayout(Cadre1);
    Box2 = new plat::ComboSaisie(Cadre1);
    Box2->setObjectName(QStringLiteral("Box2"));
    Box2->setTrie(true);
    Etiquette_societe =
        new QLabel((e.TermesPerso ? QStringLiteral("&") + terme(1) : QStringLiteral("Soc&iété")) +
                       QStringLiteral(" :"),
                   Cadre1);
    Etiquette_societe->setBuddy(Box2);
    f1->addRow(Etiquette_societe, Box2);
    Mois = new plat::ComboSaisie(Cadre1);
    Mois->setObjectName(QStringLiteral("Mois"));
    Mois->remplir(nomsMois());
    auto *lm = new QLabel(QStringLiteral("&Mois :"), Cadre1);
    lm->setBuddy(Mois);
    f1->addRow(lm, Mois);
    Annee = new QLineEdit(Cadre1);
    Annee->setObjectName(QStringLiteral("Annee"));
    Annee->setMaxLength(4);
    auto *la = new QLabel(QStringLiteral("A&nnée :"), Cadre1);
    la->setBuddy(Annee);
    f1->addRow(la, Annee);
    v->addWidget(Cadre1);

    Cadre2 = new QGroupBox(this);
    Cadre2->setObjectName(QStringLiteral("Cadre2"));
    auto *h2 = new QHBoxLayout(Cadre2);
    const QString captions[3] = {e.TermesPerso ? QStringLiteral("&") + terme(9)
                                               : QStringLiteral("&Abonnements"),
                                 QStringLiteral("&Echéances"), QStringLiteral("&Solde Mois")};
    // The index of a box is also its bit in ParametresMois::sources (1 << i), so the order of the
    // captions has to agree with the Source values that candidatsMois tests.
    for (int i = 0; i < 3; ++i) {
        Choix[size_t(i)] = new QCheckBox(captions[i], Cadre2);
        Choix[size_t(i)]->setObjectName(QStringLiteral("Choix(%1)").arg(i));
        h2->addWidget(Choix[size_t(i)]);
        // Balances exclude the two other sources: ticking box 2 clears 0 and 1, and ticking 0 or 1
        // clears 2, while 0 and 1 can go together. The clicked signal comes from the user and not
        // from setChecked, so clearing a box here does not run this handler again.
        connect(Choix[size_t(i)], &QCheckBox::clicked, this, [this, i](bool coche) {
            if (!coche)
                return;
            if (i == 2) {
                Choix[0]->setChecked(false);
                Choix[1]->setChecked(false);
            } else {
                Choix[2]->setChecked(false);
            }
        });
    }
    v->addWidget(Cadre2);

    auto *hb = new QHBoxLayout;
    Commande1 = new QPushButton(QStringLiteral("&Générer"), this);
    Commande1->setObjectName(QStringLiteral("Commande1"));
    Commande4 = new QPushButton(QStringLiteral("&Quitter"), this);
    Commande4->setObjectName(QStringLiteral("Commande4"));
    hb->addStretch();
    hb->addWidget(Commande1);
    hb->addWidget(Commande4);
    v->addLayout(hb);

    Cadre3 = new QGroupBox(this);
    Cadre3->setObjectName(QStringLiteral("Cadre3"));
    auto *v3 = new QVBoxLayout(Cadre3);
    Grid1 = new plat::Grille(Cadre3);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setAccessibleName(QStringLiteral("Factures à générer"));
    Grid1->setCols(6);
    Grid1->setRows(PremiereLigne);
    Grid1->setHauteurLigne(1, 1);
    Grid1->setSelectionLigneEntiere(true);
    Grid1->setChoixParEspace(true);
    v3->addWidget(Grid1, 1);
    Progression = new QProgressBar(Cadre3);
    Progression->setObjectName(QStringLiteral("Progression"));
    Progression->setAccessibleName(QStringLiteral("Progression"));
    Progression->setVisible(false);
    v3->addWidget(Progression);
    auto *h3 = new QHBoxLayout;
    Voir = new QCheckBox(QStringLiteral("&Francs"), Cadre3);
    Voir->setObjectName(QStringLiteral("Voir"));
    Cde_Maj = new QPushButton(QStringLiteral("Mettre à &jour"), Cadre3);
    Cde_Maj->setObjectName(QStringLiteral("Cde_Maj"));
    Cde_Aband = new QPushButton(QStringLiteral("&Abandon"), Cadre3);
    Cde_Aband->setObjectName(QStringLiteral("Cde_Aband"));
    Cde_Dim = new QPushButton(QStringLiteral("&Dimension"), Cadre3);
    Cde_Dim->setObjectName(QStringLiteral("Cde_Dim"));
    h3->addWidget(Voir);
    h3->addStretch();
    for (QPushButton *b : {Cde_Maj, Cde_Aband, Cde_Dim})
        h3->addWidget(b);
    v3->addLayout(h3);
    v->addWidget(Cadre3, 1);
    Cadre3->setVisible(false);

    for (QPushButton *b : {Commande1, Commande4, Cde_Maj, Cde_Aband, Cde_Dim})
        b->setAutoDefault(false);
    // Nothing can be generated before a company is known: either the user picks one in Box2, or
    // Form_Load finds a single one and enables the button itself.
    Commande1->setEnabled(false);

    connect(Box2, &plat::ComboSaisie::choisi, this,
            [this] { Commande1->setEnabled(!plat::Trim(Box2->texte()).isEmpty()); });
    connect(Commande1, &QPushButton::clicked, this, [this] { Commande1_Click(); });
    connect(Commande4, &QPushButton::clicked, this, [this] { close(); });
    connect(Cde_Maj, &QPushButton::clicked, this, [this] { Cde_Maj_Click(); });
    connect(Cde_Aband, &QPushButton::clicked, this, [this] { Cde_Aband_Click(); });
    connect(Cde_Dim, &QPushButton::clicked, this, [this] { LargeursGrille(); });
    connect(Voir, &QCheckBox::clicked, this, [this] { Voir_Click(); });
    connect(Grid1, &plat::Grille::selectionUtilisateur, this, [this] { Grid1_Selection(); });
}

// Voir must be set before LargeursGrille is called at the end, because the widths depend on
// whether it is checked.
void facauto::Form_Load()
{
    const Etat &e = etat();
    // Even when the box is hidden, its state follows Monnaie and still decides which amount column
    // is wide.
    Voir->setVisible(plat::UCase(e.AutEuros) == QLatin1String("OUI"));
    Voir->setChecked(plat::UCase(e.Monnaie) == QLatin1String("FRANC"));
    Voir->setText(Voir->isChecked() ? QStringLiteral("&Francs") : QStringLiteral("&Euros"));
    move(0, 0);
    resize(plat::twips(5750), plat::twips(3150));
    // Hiding the box does not untick it, which is why parametres() and Commande1_Click also test
    // its visibility.
    Choix[0]->setVisible(plat::UCase(e.AutAbonnement) != QLatin1String("NON"));
    const QDate d = plat::aujourdhui();
    Mois->setTexte(nomsMois().at(d.month() - 1));
    Annee->setText(QString::number(d.year()));
    try {
        m_base = plat::Base::ouvrir(e.BaseNom, e.BaseConnect);
        QStringList codes;
        QSqlQuery q = m_base.executer(QStringLiteral("SELECT societe FROM societes"));
        while (q.next())
            codes << q.value(0).toString();
        Box2->remplir(codes);
        // With a single company there is nothing to choose, so it is filled in and the button is
        // enabled at once.
        if (codes.size() == 1) {
            Box2->setTexte(codes.first());
            Commande1->setEnabled(true);
        }
    } catch (const plat::ErreurBase &) {
        // as every load step: the lists stay empty
    }
    const QStringList titres{QStringLiteral("Type"),
                             QStringLiteral("Date"),
                             terme(2, QStringLiteral("Projet")),
                             QStringLiteral("Montant Francs"),
                             QStringLiteral("Montant Euros"),
                             QStringLiteral("ok")};
    for (int c = 0; c < 6; ++c) {
        Grid1->setTexte(0, c, titres.at(c));
        Grid1->setAlignementColonne(c, c < 3 ? plat::Grille::Centre : plat::Grille::Droite);
    }
    LargeursGrille();
    CurseurNormal();
}

void facauto::Form_Activate()
{
    // The key is trimmed and upper-cased before the test, so " oui " passes. A missing or
    // different value closes the window after the message.
    if (plat::UCase(plat::Trim(LireCle(QStringLiteral("Params"), QStringLiteral("Chrono")))) !=
        QLatin1String("OUI")) {
        plat::MsgBox(QStringLiteral("Facturation mensuelle impossible!\nChronologie non gérée !"),
                     plat::vbExclamation);
        close();
    }
}

// Both amount columns are always filled. The currency not wanted is shrunk to width 1, so changing
// currency needs no new reading: francs gives 1500 and 1, euros gives 1 and 1500. Called from
// Cde_Dim, it also puts back widths the user has changed.
void facauto::LargeursGrille()
{
    const bool francs = Voir->isChecked();
    const int largeurs[6] = {600, 1200, 1500, francs ? 1500 : 1, francs ? 1 : 1500, 240};
    for (int c = 0; c < 6; ++c)
        Grid1->setLargeurColonne(c, largeurs[c]);
}

void facauto::Voir_Click()
{
    // The choice is written to the shared Etat, so it outlives this window: the next Form_Load
    // starts from it.
    etat().Monnaie = Voir->isChecked() ? QStringLiteral("FRANC") : QStringLiteral("EURO");
    Voir->setText(Voir->isChecked() ? QStringLiteral("&Francs") : QStringLiteral("&Euros"));
    LargeursGrille();
}

// Called once to list and once to invoice. The month comes from m_mois, which Commande1_Click sets
// after its checks. The year is read straight from the field, where toInt would give 0 for text
// that is not a number, so those checks must come first.
facturation::ParametresMois facauto::parametres() const
{
    const Etat &e = etat();
    facturation::ParametresMois p;
    p.societe = plat::Trim(Box2->texte());
    p.annee = Annee->text().toInt();
    p.mois = m_mois;
    // Subscriptions and schedules together give 1 + 2 = 3, balances alone give 4. A ticked box
    // that is hidden does not count. isVisibleTo looks at visibility relative to this window, so
    // the answer does not depend on the window itself being on screen.
    for (int i = 0; i < 3; ++i)
        if (Choix[size_t(i)]->isChecked() && Choix[size_t(i)]->isVisibleTo(this))
            p.sources |= 1 << i;
    p.typeAbonnement = plat::Trim(e.TypeAbonnement);
    p.typeEcheance = plat::Trim(e.TypeEcheance);
    p.typeSolde = plat::Trim(e.TypeSolde);
    p.natureHonoraires = plat::Trim(e.Natures[0]);
    p.tauxEuro = e.TauxEuro;
    p.tauxTVA = e.TauxTVA;
    p.clauseReglement = e.ClauseReglement;
    return p;
}

// True shows the choice stage, false the candidate list. Disabling the choice frames keeps the
// company, year and sources of the listed candidates unchanged until they are invoiced or
// abandoned.
void facauto::BasculePanneaux(bool choix)
{
    Cadre1->setEnabled(choix);
    Cadre2->setEnabled(choix);
    Commande1->setEnabled(choix);
    Cadre3->setVisible(!choix);
    resize(width(), plat::twips(choix ? 3150 : 6635));
}

// All checks come before BasculePanneaux, so a refused entry leaves the choice panel and the
// previous m_mois as they were.
void facauto::Commande1_Click()
{
    // The subscription box counts only while visible, as in parametres(). Otherwise a hidden tick
    // would pass this test and then list nothing.
    if (!(Choix[0]->isChecked() && Choix[0]->isVisibleTo(this)) && !Choix[1]->isChecked() &&
        !Choix[2]->isChecked()) {
        plat::MsgBox(QStringLiteral("Vous devez chosir au moins un type de facturation !"),
                     plat::vbExclamation);
        return;
    }
    // The month is one of the twelve names, the year four digits: anything else lists nothing.
    const int mois = int(nomsMois().indexOf(plat::Trim(Mois->texte()))) + 1;
    // An unknown name gives index -1 and so month 0. "Mars" is at index 2 and gives 3.
    if (mois < 1) {
        plat::MsgBox(QStringLiteral("Le mois doit être choisi dans la liste"), plat::vbExclamation);
        Mois->setFocus();
        return;
    }
    if (!QRegularExpression(QStringLiteral("^[0-9]{4}$")).match(Annee->text()).hasMatch()) {
        plat::MsgBox(QStringLiteral("L'année doit être saisie sur quatre chiffres"),
                     plat::vbExclamation);
        Annee->setFocus();
        return;
    }
    m_mois = mois;
    CurseurAttente();
    BasculePanneaux(false);
    Grid1->setRows(PremiereLigne);
    m_candidats.clear();
    m_marques.clear();
    // An empty range turns the bar into a busy indicator, since the number of candidates is not
    // known before the reading ends.
    Progression->setRange(0, 0);
    Progression->setVisible(true);
    patienter();
    try {
        // The bar is refreshed only at 200, 400 and so on, because handling events for each
        // candidate would slow the reading down.
        m_candidats = facturation::candidatsMois(m_base, parametres(), [this](int n) {
            if (n % 200 == 0) {
                Progression->setValue(n);
                patienter();
            }
        });
    } catch (const plat::ErreurBase &e) {
        // After an error m_candidats is still the empty list cleared above, so the code below adds
        // no row. The list panel stays open, and Cde_Aband leads back to the choice.
        CurseurNormal();
        plat::afficherErreur(e.numero(), e.texte());
    }
    Grid1->setRows(PremiereLigne + int(m_candidats.size()));
    for (int i = 0; i < m_candidats.size(); ++i) {
        const facturation::Candidat &c = m_candidats.at(i);
        const int r = PremiereLigne + i;
        Grid1->setTexte(r, 0, c.type);
        Grid1->setTexte(r, 1, plat::dateCourte(c.date, etat().SepDate));
        Grid1->setTexte(r, 2, c.projet);
        Grid1->setTexte(r, 3, montant(c.francs));
        Grid1->setTexte(r, 4, montant(c.euros));
        // The entry must exist before marquer is called, since marquer writes to m_marques by
        // index. Each candidate starts unmarked.
        m_marques << false;
        marquer(r, false);
    }
    Progression->setVisible(false);
    CurseurNormal();
}

// Rows outside the candidates, such as the title row whose index would be -2, answer false instead
// of reading out of bounds.
bool facauto::marque(int ligne) const
{
    return m_marques.value(ligne - PremiereLigne, false);
}

// The row must already have its entry in m_marques, because the index is not checked here. The
// flag and the icon are changed together, so the grid shows what Cde_Maj_Click will use.
void facauto::marquer(int ligne, bool oui)
{
    m_marques[ligne - PremiereLigne] = oui;
    Grid1->setTexte(ligne, 5, QString());
    // item() counts rows one lower than setTexte does: the first candidate is row 2 for the grid
    // and row 1 here.
    if (QTableWidgetItem *it = Grid1->item(ligne - 1, 5)) {
        it->setIcon(dessinMarque(oui));
        const QString texte =
            oui ? QStringLiteral("à facturer") : QStringLiteral("à ne pas facturer");
        // The mark is only an icon, so its meaning is also given as text for screen readers and as
        // a tooltip.
        it->setData(Qt::AccessibleTextRole, texte);
        it->setToolTip(texte);
    }
}

// Inverts the mark of each selected row. A selection dragged upwards starts below its end, hence
// min and max, and one that begins in the title or separator row is ignored.
void facauto::Grid1_Selection()
{
    const int debut = std::min(Grid1->SelStartRow(), Grid1->SelEndRow());
    const int fin = std::max(Grid1->SelStartRow(), Grid1->SelEndRow());
    if (debut < PremiereLigne)
        return;
    // The second test stops at the last candidate: with three candidates on rows 2 to 4, a
    // selection of rows 3 to 5 inverts rows 3 and 4 only.
    for (int r = debut; r <= fin && r - PremiereLigne < m_marques.size(); ++r)
        marquer(r, !marque(r));
    // Column 5, which holds the mark, is left out of the selection. This call must not raise
    // selectionUtilisateur, or the marks would be inverted again without end.
    Grid1->selectionner(debut, 0, fin, 4);
}

void facauto::Cde_Maj_Click()
{
    QList<facturation::Candidat> choisis;
    // Relies on both lists having the same length and order. The chosen candidates keep the order
    // of the grid, which is the order they are invoiced in.
    for (int i = 0; i < m_candidats.size(); ++i)
        if (m_marques.at(i))
            choisis << m_candidats.at(i);
    CurseurAttente();
    setEnabled(false);
    Progression->setRange(0, int(choisis.size()));
    Progression->setValue(0);
    Progression->setVisible(true);
    patienter();
    // A database error on one candidate comes back in b.echecs with its text, so a failure does
    // not stop the others. An empty choice creates nothing and simply returns to the first panel.
    const facturation::BilanRun b =
        facturation::facturerCandidats(m_base, parametres(), choisis, [this](int n) {
            Progression->setValue(n);
            patienter();
        });
    Progression->setVisible(false);
    setEnabled(true);
    CurseurNormal();
    if (!b.echecs.isEmpty()) {
        QStringList lignes;
        for (const facturation::EchecCandidat &e : b.echecs)
            lignes << e.candidat.type + QLatin1Char(' ') +
                          plat::dateCourte(e.candidat.date, etat().SepDate) + QLatin1Char(' ') +
                          e.candidat.projet + QStringLiteral(" : ") + e.raison;
        // When the run stopped for lack of a number, a heading says so before the list of
        // failures.
        const QString tete =
            b.arretSansNumero
                ? QStringLiteral(
                      "Facturation arrêtée : aucun numéro de pièce ne peut être donné.\n")
                : QString();
        plat::MsgBox(tete + QStringLiteral("Factures non générées :\n") +
                         lignes.join(QLatin1Char('\n')),
                     plat::vbExclamation);
    }
    Cde_Aband_Click();
}

// Also the normal end of Cde_Maj_Click. m_candidats and m_marques keep their content here, and the
// next Commande1_Click empties them before listing again.
void facauto::Cde_Aband_Click()
{
    CurseurAttente();
    BasculePanneaux(true);
    CurseurNormal();
}
