/*
 * Starts Qt, then registers, loads and shows the main window before handing control to the event
 * loop, whose result is the exit code.
 */
#include "shell/app/fenetres.h"
#include "shell/kalvero.h"
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kalvero"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quillon 2000"));
    // Declared after app, so it is destroyed before it, as Qt requires of widgets.
    kalvero principale;
    enregistrerFenetres(principale);
    principale.Form_Load();
    principale.showMaximized();
    return app.exec();
}
