/*
 * Creates the QApplication before any widget, initialises the program, then runs the event loop.
 */
#include "vestrane/vestrane.h"
#include "commun/programme.h"
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    initialiserProgramme(app, QStringLiteral("vestrane"), QStringLiteral("Vestrane 2000"));
    demarrerVestrane();
    return app.exec();
}
