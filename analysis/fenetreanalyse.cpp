/*
 * Supplies the steps shared by the analysis windows: reading the database settings, opening the
 * database, asking about existing rows, running the computation and reporting failures.
 * lireBaseAnalyse must come before ouvrirAnalyse, which uses the path and connection it stored.
 */
#include "analysis/fenetreanalyse.h"
#include "fenetres/controle.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/ui/msgbox.h"
#include <QCoreApplication>
#include <QProgressBar>

FenetreAnalyse::FenetreAnalyse(const QString &titre, QWidget *parent)
    : FenetreEdition(titre, QStringLiteral("Etiquette1"), parent)
{
    Panel = new QProgressBar(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setAccessibleName(QStringLiteral("Avancement du calcul"));
    Panel->setRange(0, 100);
    Panel->hide();
}

void FenetreAnalyse::lireBaseAnalyse()
{
    m_connect = LireCle(QStringLiteral("Analyse"), QStringLiteral("Connect"));
    m_chemin = LireCle(QStringLiteral("Analyse"), QStringLiteral("DBName"));
}

plat::Base FenetreAnalyse::ouvrirAnalyse() const
{
    return plat::Base::ouvrir(m_chemin, m_connect);
}

std::optional<bool> FenetreAnalyse::recalculer(bool existe, const QString &question)
{
    if (!existe)
        return true;
    const int r = plat::MsgBox(question + QStringLiteral("\nVoulez-vous recalculer ?"),
                               plat::vbYesNoCancel | plat::vbQuestion, windowTitle());
    if (r == plat::vbCancel) {
        etat().EtatControle = ControleEtat::Refuse;
        return std::nullopt;
    }
    return r == plat::vbYes;
}

void FenetreAnalyse::calculer(const std::function<void(const analyse::Progression &)> &calcul)
{
    CurseurAttente();
    Panel->setValue(0);
    Panel->show();
    // Events are processed so that the bar repaints while the computation holds the thread; user
    // input is left out, so a click cannot start a second request meanwhile.
    calcul([this](int v) {
        Panel->setValue(v);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    Panel->hide();
    CurseurNormal();
}

bool FenetreAnalyse::echec(const plat::ErreurBase &err)
{
    // An exception thrown by the computation skips the end of calculer, so the bar and cursor are
    // restored here, before the error box opens.
    Panel->hide();
    CurseurNormal();
    plat::afficherErreur(err.numero(), err.texte());
    etat().EtatControle = ControleEtat::Refuse;
    return false;
}

bool FenetreAnalyse::refus(const QString &message)
{
    return kit::refuser(message);
}
