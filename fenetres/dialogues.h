#pragma once
// Dialogs that a pattern of this library opens but a subsystem owns. The pattern cannot include
// the subsystem's window, so the program states, at start-up in its registry, the function that
// opens each one; until it does, the command opens nothing.
#include <functional>
#include <QString>

class QWidget;

namespace dialogues {

// The associations of one individual (the projects it may book to), on that individual's code.
using Associations = std::function<void(QWidget *parent, const QString &code)>;
void definirAssociationsIndividu(Associations ouvrir);
void associationsIndividu(QWidget *parent, const QString &code);

} // namespace dialogues
