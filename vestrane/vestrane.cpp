/*
 * Fills the window registry before showing the first window, whose pointer it returns.
 */
#include "vestrane/vestrane.h"
#include "vestrane/registre.h"
#include "timesheet/eintro.h"

QWidget *demarrerVestrane()
{
    enregistrerFenetresVestrane();
    return Eintro::montrer();
}
