/*
 * Prepares the application, then starts the event loop only if demarrerSedrilo returns a main
 * window; otherwise the program ends with status 0.
 */
#include "commun/programme.h"
#include "sedrilo/demarrage.h"
#include "sedrilo/sedrilo.h"
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    initialiserProgramme(app, QStringLiteral("sedrilo"), QStringLiteral("Quillon 2000"));
    const auto principale = demarrerSedrilo();
    if (!principale)
        return 0;
    principale->showMaximized();
    return app.exec();
}
