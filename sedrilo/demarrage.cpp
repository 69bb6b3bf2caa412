/*
 * Runs the identification window modally in its own scope, so it is destroyed before the main
 * window is built, registered and finally loaded.
 */
#include "sedrilo/demarrage.h"
#include "commun/procedures.h"
#include "platform/ui/msgbox.h"
#include "sedrilo/registre.h"
#include "sedrilo/sedrilo.h"
#include "tableadmin/fintro.h"

std::unique_ptr<sedrilo> demarrerSedrilo()
{
    {
        fintro intro;
        if (plat::montrerModal(&intro) != QDialog::Accepted)
            return nullptr;
    }
    auto principale = std::make_unique<sedrilo>();
    enregistrerFenetres(*principale);
    principale->Form_Load();
    return principale;
}
