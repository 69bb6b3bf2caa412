#pragma once
// Small behaviours of the text boxes that the original's controls had built in.
#include <functional>
#include <QString>

class QLineEdit;
class QWidget;

namespace plat {

// At most n characters can be typed or pasted. Unlike QLineEdit::setMaxLength, a text set by code
// is kept whole (formatted amounts may be longer), and such a text can still be shortened by the
// user. n <= 0 removes the limit.
void limiterSaisie(QLineEdit *champ, int n);

// Letters typed become capitals as they are typed; a text set by code is left as it is.
void majusculesSaisie(QLineEdit *champ);

// Calls surFocus (the shell's text selection) each time a text box or an editable combo box of
// the window receives the focus. With the mouse the call is repeated once the click is handled,
// so the click that gave the focus does not undo the selection.
void installerSelectionFocus(QWidget *fenetre, std::function<void()> surFocus);

// Blanks (spaces only) removed at both ends: plat::Trim, under the name the boxes' code uses.
QString sansBlancs(const QString &texte);

} // namespace plat
