#pragma once
// The timesheet program: it starts on the identification window, which opens the individual's
// sheet ("Vestrane 2000"); the sheet is then the program's main window and its menus open the
// other windows through the registry (vestrane/registre.cpp).
class QWidget;

// Registers the windows, then shows the identification window.
QWidget *demarrerVestrane();
