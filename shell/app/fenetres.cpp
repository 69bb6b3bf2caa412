/*
 * Satisfies the registration step that main runs before the load; it adds no window.
 */
#include "shell/app/fenetres.h"
#include "shell/kalvero.h"

void enregistrerFenetres(kalvero &principale)
{
    Q_UNUSED(principale);
}
