/*
 * Edits one calendar row as a year box and twelve month boxes, and spreads a typed month value to
 * the later months. The event filter notes which month box took the focus, and textChanged then
 * leads to moisModifie, which copies only when the changed box is that one. Loading the window and
 * acting on the record put the index back to 99, so values set by code before a month is entered
 * are not spread. A new row gets its year from anneeProposee.
 */
#include "tableadmin/fcalendr.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/saisie.h"
#include "platform/values/horloge.h"
#include "platform/values/texte.h"
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTimer>

// Entries that aren't whole numbers are skipped, and if none is left the current year is returned.
// So "1999", "x" and " 2001" give 2002, while "x" alone gives anneeCourante.
QString anneeProposee(const QStringList &annees, int anneeCourante)
{
    if (annees.isEmpty())
        return QString::number(anneeCourante);
    long long plusGrande = 0;
    // A separate flag marks the first number found, so a value of zero or below would still count
    // as the greatest.
    bool trouvee = false;
    for (const QString &a : annees) {
        bool ok = false;
        const long long v = plat::Trim(a).toLongLong(&ok);
        if (ok && (!trouvee || v > plusGrande)) {
            plusGrande = v;
            trouvee = true;
        }
    }
    return trouvee ? QString::number(plusGrande + 1) : QString::number(anneeCourante);
}

static FenetreFiche::Valeurs valeursCalendrier()
{
    FenetreFiche::Valeurs v;
    v.nom = QStringLiteral("fcalendr");
    v.titre = QStringLiteral("Saisie du calendrier");
    v.table = QStringLiteral("calendrier");
    v.legende = QStringLiteral("Calendrier");
    v.hauteur = 4200;
    v.largeur = 7620;
    v.rechercheVideRouvre = false;
    return v;
}

fcalendr::fcalendr(QWidget *parent) : FenetreFiche(valeursCalendrier(), parent)
{
    QGroupBox *c = cadre(QStringLiteral("Cadre1"));
    QGridLayout *g = grille(c);
    texte0 = FenetreFiche::champ(g, 0, 1, QStringLiteral("     Année :"), QStringLiteral("texte0"),
                                 QStringLiteral("annee"), 4);
    sansSelectionAuFocus(texte0);
    // The filter is what lets eventFilter see this box take the focus.
    texte0->installEventFilter(this);
    unit = new QLabel(this);
    unit->setObjectName(QStringLiteral("unit"));
    g->addWidget(unit, 0, 2, 1, 2);
    const QStringList noms = plat::listeMois();
    // The months fill two blocks of six below the year. For k = 7 the position is 2 and 3, the
    // control is mois(7) and the field is capacite8, since fields count from 1 and controls from
    // 0.
    for (int k = 0; k < 12; ++k) {
        mois[size_t(k)] = FenetreFiche::champ(g, 1 + k % 6, 1 + 2 * (k / 6), noms.value(k),
                                              QStringLiteral("mois(%1)").arg(k),
                                              QStringLiteral("capacite%1").arg(k + 1), 3);
        mois[size_t(k)]->installEventFilter(this);
        connect(mois[size_t(k)], &QLineEdit::textChanged, this, [this, k] { moisModifie(k); });
    }
    disposer({c});
}

void fcalendr::chargementPropre()
{
    // 99 lies outside 0 to 11, so moisModifie matches no box until one takes the focus.
    m_indexMois = 99;
    unit->setText(QStringLiteral("(Capacités en ") + etat().Unite + QStringLiteral(")"));
}

QWidget *fcalendr::premierControle() const
{
    return texte0;
}

// Both checks of this window pass whatever was typed.
void fcalendr::ControleSaisie()
{
    etat().EtatControle = ControleEtat::Passe;
}

void fcalendr::ControleReferences()
{
    etat().EtatControle = ControleEtat::Passe;
}

void fcalendr::erreurBase(const plat::ErreurBase &e)
{
    plat::MsgBox(e.texte(), plat::vbExclamation);
}

// After the base class has handled the action, the focused month is forgotten, so refilling the
// boxes for another record doesn't copy one month over the next ones.
void fcalendr::Data1_Validate(int action, bool &sauver)
{
    FenetreFiche::Data1_Validate(action, sauver);
    if (action != plat::SourceDonnees::Aucune)
        m_indexMois = 99;
}

void fcalendr::preremplirNouveau()
{
    CurseurAttente();
    QStringList annees;
    try {
        QSqlQuery q = base().executer(QStringLiteral("SELECT annee FROM calendrier"));
        while (q.next())
            annees << q.value(0).toString();
    } catch (const plat::ErreurBase &) {
        // as the original: errors ignored, the current year is proposed
    }
    texte0->setText(anneeProposee(annees, plat::aujourdhui().year()));
    mettreFocus(texte0);
    CurseurNormal();
}

bool fcalendr::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        // The timer has texte0 as its context, so the call is dropped if the box is destroyed
        // first.
        if (o == texte0) {
            // The caret after the year, nothing selected (once the click is handled too).
            QTimer::singleShot(0, texte0, [this] {
                texte0->deselect();
                texte0->setCursorPosition(int(plat::RTrim(texte0->text()).size()));
            });
        } else {
            // Focus on the year box leaves the index as it was.
            for (int k = 0; k < 12; ++k)
                if (o == mois[size_t(k)])
                    m_indexMois = k;
        }
    }
    // The event is passed on, so the box still handles its focus normally.
    return FenetreFiche::eventFilter(o, e);
}

void fcalendr::moisModifie(int k)
{
    // Typing in a month gives its value to every later month; the copy itself copies nothing.
    if (m_copie || k != m_indexMois)
        return;
    m_copie = true;
    // The value travels box by box: 20 typed in mois(9) goes to mois(10), then from there to
    // mois(11). Earlier months are untouched, clearing a month clears the later ones, and mois(11)
    // has nothing after it to fill.
    for (int j = k + 1; j < 12; ++j)
        mois[size_t(j)]->setText(mois[size_t(j - 1)]->text());
    m_copie = false;
}
