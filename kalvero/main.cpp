/*
 * Starts the application, registers the child windows before the main window loads its settings,
 * then runs the event loop.
 */
#include "kalvero/registre.h"
#include "kalvero/kalvero.h"
#include "commun/programme.h"
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    initialiserProgramme(app, QStringLiteral("kalvero"), QStringLiteral("Quillon 2000"));
    kalvero principale;
    enregistrerFenetres(principale);
    principale.Form_Load();
    principale.showMaximized();
    return app.exec();
}
