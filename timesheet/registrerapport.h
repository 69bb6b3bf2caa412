#pragma once
// The windows the sheets open by name ("findiv", "fproj", "Fassoc" ...): the program registers
// them (vestrane/registre.cpp), so no window of this folder knows another subsystem's.
#include "fenetres/entrees.h"
#include <QString>
#include <functional>

class QWidget;

namespace registre {

// Makes the window on the inputs it is opened on; a command that opens none (the imports) does
// its work and gives null.
using FabriqueSur = std::function<QWidget *(const Entrees &)>;
// The same for a window that takes no inputs.
using Fabrique = std::function<QWidget *()>;

void enregistrer(const QString &nom, FabriqueSur fabrique);
void enregistrer(const QString &nom, Fabrique fabrique);
bool estEnregistree(const QString &nom);
void vider(); // tests

// Shows the window modally (a dialog through the shared modal show, another window as an
// application-modal window until it closes) and deletes it afterwards. False when the name
// is not registered.
bool ouvrirModal(const QString &nom, const Entrees &entrees = {});
// Shows the window on its own; it deletes itself when closed. Null when not registered.
QWidget *ouvrir(const QString &nom, const Entrees &entrees = {});

} // namespace registre
