/*
 * Lets the user pick a period and sends its rows either to the main database or to a time file, as
 * basesDifferentes() decides. Building the window fills the list from the local database, which
 * stays open in m_locale for the later reading of the rows. The click turns the list's text back
 * into a period and hands it to one of two exporters. Periods, rows and rates are worked out in
 * exporttemps, while the messages and the wait cursor are handled here.
 */
#include "timesheet/export.h"
#include "timesheet/entreesfeuille.h"
#include "timesheet/feuilletemps.h"
#include "timesheet/parametresrapport.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/ui/msgbox.h"
#include "platform/values/texte.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kTitre = QStringLiteral("Exporter temps");
}

Export::Export(QWidget *parent) : QDialog(parent)
{
    construire();
}

Export::Export(const Entrees &entrees, QWidget *parent) : QDialog(parent)
{
    // Must come before construire(), which copies ExprRequete into Etiquette1.
    entreesFeuille::remettre(entrees);
    construire();
}

void Export::construire()
{
    CurseurAttente();
    setObjectName(QStringLiteral("Export"));
    setWindowTitle(kTitre);
    const Etat &e = etat();
    // Read once: the caption, the list and the reading of the entry all follow this flag and must
    // agree.
    m_hebdo = feuilleHebdo();

    auto *d = new QGridLayout(this);
    Etiquette1 = new QLabel(plat::Trim(e.ExprRequete), this);
    Etiquette1->setObjectName(QStringLiteral("Etiquette1"));
    critere =
        new QLabel(m_hebdo ? QStringLiteral("&Semaine du Lundi") : QStringLiteral("&Mois :"), this);
    critere->setObjectName(QStringLiteral("critere"));
    mois = new QComboBox(this);
    mois->setObjectName(QStringLiteral("mois"));
    // A period absent from the list can be typed; NoInsert keeps the typed text from becoming an
    // entry.
    mois->setEditable(true);
    mois->setInsertPolicy(QComboBox::NoInsert);
    critere->setBuddy(mois);
    Commande1 = new QPushButton(QStringLiteral("&Exporter"), this);
    Commande1->setObjectName(QStringLiteral("Commande1"));
    Commande1->setDefault(true);
    Commande4 = new QPushButton(QStringLiteral("&Quitter"), this);
    Commande4->setObjectName(QStringLiteral("Commande4"));
    d->addWidget(Etiquette1, 0, 0, 1, 2);
    d->addWidget(critere, 1, 0);
    d->addWidget(mois, 1, 1);
    auto *boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(Commande1);
    boutons->addWidget(Commande4);
    d->addLayout(boutons, 2, 0, 1, 2);
    connect(Commande1, &QPushButton::clicked, this, &Export::Commande1_Click);
    connect(Commande4, &QPushButton::clicked, this, &QDialog::reject);
    // An entry chosen (or typed) enables the export.
    connect(mois, &QComboBox::currentTextChanged, this,
            [this](const QString &t) { Commande1->setEnabled(!plat::Trim(t).isEmpty()); });

    // After a database error the window still opens, with an empty list: the periods are all read
    // before the first one is added.
    try {
        m_locale = plat::Base::ouvrir(e.BaseLocale, e.ConnectLocale);
        for (const exporttemps::Periode &p :
             exporttemps::periodesSaisies(m_locale, plat::Trim(e.IndividuCourant), m_hebdo))
            mois->addItem(exporttemps::textePeriode(p));
    } catch (const plat::ErreurBase &err) {
        CurseurNormal();
        FeuilleTemps::erreurBase(err);
    }
    // Qt selects the first entry added to an empty combo box, so the selection is cleared. The
    // button is disabled explicitly because an empty list sends no text change.
    mois->setCurrentIndex(-1);
    Commande1->setEnabled(false);
    CurseurNormal();
}

void Export::Commande1_Click()
{
    CurseurAttente();
    // Read from the text and not from the index, since the entry may have been typed.
    const auto p = exporttemps::lirePeriode(mois->currentText(), m_hebdo);
    if (!p) {
        CurseurNormal();
        plat::MsgBox(QStringLiteral("Date de sélection incorrecte"), plat::vbExclamation);
        mois->setFocus();
        return;
    }
    if (basesDifferentes())
        exporterBase(*p);
    else
        exporterFichier(*p);
    CurseurNormal();
}

void Export::exporterFichier(const exporttemps::Periode &p)
{
    const QString individu = plat::Trim(etat().IndividuCourant);
    CurseurNormal();
    // The callback reads the rows and writes them at the path it receives. It captures individu
    // and p by reference, so it must not be kept beyond this call.
    exporterVersFichier(
        this, kTitre, QStringLiteral("Export temps (*.tps)|*.tps"), QStringLiteral("tps"),
        exporttemps::nomFichierTemps(individu, p), [&](const QString &chemin, QString *erreur) {
            return exporttemps::ecrireFichierTemps(
                chemin, individu, p, exporttemps::lignesPeriode(m_locale, individu, p),
                separateursWindows(), erreur);
        });
}

void Export::exporterBase(const exporttemps::Periode &p)
{
    const Etat &e = etat();
    const QString individu = plat::Trim(e.IndividuCourant);
    auto dejaExportee = [&] {
        CurseurNormal();
        plat::MsgBox(QStringLiteral("Temps déjà existants à cette date pour ") + individu,
                     plat::vbExclamation);
    };
    // The rows have their own try block because an error here concerns the local database, not the
    // destination named in the last message.
    QVector<exporttemps::LigneFeuille> lignes;
    try {
        lignes = exporttemps::lignesPeriode(m_locale, individu, p);
    } catch (const plat::ErreurBase &err) {
        CurseurNormal();
        FeuilleTemps::erreurBase(err);
        return;
    }
    try {
        const plat::Base principale = plat::Base::ouvrir(e.BasePrincipale, e.ConnectPrincipale);
        // Looked up before the rates are worked out. ecrireTempsTravail looks again inside its
        // transaction, and its false leads to the same message.
        if (exporttemps::tempsExistants(principale, individu, p.date)) {
            dejaExportee();
            return;
        }
        const QVector<exporttemps::TempsTravail> temps =
            exporttemps::tempsTravail(principale, individu, p, lignes);
        if (!exporttemps::ecrireTempsTravail(principale, individu, p.date, temps)) {
            dejaExportee();
            return;
        }
        plat::libererVerrous();
    } catch (const plat::ErreurBase &err) {
        CurseurNormal();
        plat::MsgBox(QStringLiteral("Base destination incorrecte\nCorrigez ") + e.FichierIni,
                     plat::vbCritical);
    }
}
