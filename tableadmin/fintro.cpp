/*
 * Asks for the identification before the program opens and turns the answer into the dialog's
 * result. The constructor lays out the window and reads the settings, which must happen before
 * anything can be compared. Cde_Val_Click passes the text to controlerIdentification, which checks
 * it against the identification held in etat(), and then accepts, rejects or lets the user try
 * again.
 */
#include "tableadmin/fintro.h"
#include "commun/etat.h"
#include "commun/parametres.h"
#include "commun/procedures.h"
#include "fenetres/saprop.h"
#include "platform/profile/profile.h"
#include "platform/profile/secret.h"
#include "platform/ui/msgbox.h"
#include "platform/values/texte.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The password box masks each character typed by one "#", at once.
class StyleDiese : public QProxyStyle
{
public:
    int styleHint(StyleHint h, const QStyleOption *o, const QWidget *w,
                  QStyleHintReturn *r) const override
    {
        if (h == SH_LineEdit_PasswordCharacter)
            return '#';
        if (h == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(h, o, w, r);
    }
};

} // namespace

Identification controlerIdentification(const QString &saisie)
{
    // Blanks alone count as empty, but the check below receives the text as typed, trailing blanks
    // included.
    if (plat::RTrim(saisie).isEmpty())
        return Identification::Vide;
    Etat &e = etat();
    switch (plat::verifierSecret(saisie, e.Identifiant)) {
    case plat::Verification::Refusee:
        return Identification::Refusee;
    case plat::Verification::Acceptee:
        return Identification::Acceptee;
    case plat::Verification::AccepteeEnClair:
        break;
    }
    // Still in clear: the settings keep its hash from now on. A file that cannot be written
    // stays as it is until a later start.
    const QString empreinte = plat::empreinteSecret(saisie);
    // The value in memory changes only once the file has been written, so the two stay in
    // agreement. If writing fails, the identification is still accepted and the next successful
    // check tries the replacement again.
    if (plat::remplacerValeurProfil(e.FichierIni, QStringLiteral("Params"), QStringLiteral("User"),
                                    e.Identifiant, empreinte))
        e.Identifiant = empreinte;
    return Identification::Acceptee;
}

fintro::fintro(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fintro"));
    setWindowTitle(QStringLiteral("Quillon 2000"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *racine = new QVBoxLayout(this);
    auto *haut = new QHBoxLayout;
    auto *photo = new QLabel(this);
    photo->setPixmap(imageProgramme(QSize(120, 90), QStringLiteral("Quillon\n2000")));
    haut->addWidget(photo);
    auto *panneau = new QGroupBox(this);
    auto *lp = new QHBoxLayout(panneau);
    Etiquette1 = new QLabel(QStringLiteral("Identification :"), panneau);
    psw = new QLineEdit(panneau);
    psw->setObjectName(QStringLiteral("psw"));
    auto *style = new StyleDiese;
    // setStyle does not take ownership, so the style is made a child of the box and is deleted
    // with it.
    style->setParent(psw);
    psw->setStyle(style);
    // A password box: its text is what was typed, shown and told to assistive tools masked.
    psw->setEchoMode(QLineEdit::Password);
    Etiquette1->setBuddy(psw);
    lp->addWidget(Etiquette1);
    lp->addWidget(psw, 1);
    haut->addWidget(panneau, 1);
    racine->addLayout(haut);

    auto *boutons = new QHBoxLayout;
    boutons->addStretch(1);
    Cde_Val = new QPushButton(QStringLiteral("&Valider"), this);
    Cde_Val->setObjectName(QStringLiteral("Cde_Val"));
    Cde_Val->setDefault(true);
    Cde_Quit = new QPushButton(QStringLiteral("&Quitter"), this);
    Cde_Quit->setObjectName(QStringLiteral("Cde_Quit"));
    // Without this, Enter would trigger Quitter while that button has the focus; now it goes to
    // the default button, Valider.
    Cde_Quit->setAutoDefault(false);
    boutons->addWidget(Cde_Val);
    boutons->addWidget(Cde_Quit);
    racine->addLayout(boutons);

    connect(Cde_Val, &QPushButton::clicked, this, &fintro::Cde_Val_Click);
    connect(Cde_Quit, &QPushButton::clicked, this, &fintro::Cde_Quit_Click);
    // The size hint depends on the contents, so the size is fixed only after all widgets are in
    // the layouts.
    setFixedSize(sizeHint());

    LireParametresAdmin();
    psw->setFocus();
}

void fintro::Cde_Val_Click()
{
    const QString saisie = psw->text();
    const Identification r = controlerIdentification(saisie);
    // An empty entry is the one case that keeps the window open; a mismatch closes it at the first
    // attempt.
    if (r == Identification::Vide) {
        plat::MsgBox(QStringLiteral("Vous devez vous identifier !"), plat::vbExclamation);
        psw->setFocus();
        return;
    }
    // What was typed is kept no longer than the check.
    psw->clear();
    if (r == Identification::Refusee) {
        reject();
        return;
    }
    // The wait cursor is still set when the dialog closes, so whatever runs next has to restore
    // the normal one.
    CurseurAttente();
    accept();
}

void fintro::Cde_Quit_Click()
{
    psw->clear();
    // The caller gets the same result as for a mismatch and cannot tell the two apart.
    reject();
}
