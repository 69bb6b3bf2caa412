#pragma once
// What every window of the kit does the same way, whatever its pattern: refusing a check,
// giving the focus to a control, and the button the Enter key presses.
#include "platform/ui/msgbox.h"
#include <QString>

class QPushButton;
class QWidget;

namespace kit {

// The focus to `champ`, passing over a control that cannot take it: none, disabled, or not
// shown; given `fenetre`, shown in it is enough (a window's controls then take the focus before
// the window itself is shown).
void focus(QWidget *champ, const QWidget *fenetre = nullptr);

// A check refused: EtatControle Refuse, the message (`style`: its icon and buttons), then the
// focus on the field at fault (none: where it is; `fenetre` as for focus()). False, for
// `return kit::refuser(...)`.
bool refuser(const QString &message, QWidget *champ = nullptr, int style = plat::vbExclamation,
             const QWidget *fenetre = nullptr);

// [Params] Retour "OUI": the default button follows the work (Ajouter after Nouveau, Modifier
// once a line is chosen ...); otherwise it stays where the window put it.
bool defautSuitLeTravail();

// `bouton` becomes the one button Enter presses in `fenetre`: an MDI child through its own
// default button (plat::FenetreFille), any other window by being its one default push button.
void definirBoutonDefaut(QWidget *fenetre, QPushButton *bouton);

} // namespace kit
