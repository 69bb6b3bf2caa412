/*
 * Keeps one opener function for the whole program, in a static built on first use, and calls it
 * when set.
 */
#include "fenetres/dialogues.h"

namespace dialogues {

namespace {
Associations &associations()
{
    static Associations f;
    return f;
}
} // namespace

void definirAssociationsIndividu(Associations ouvrir)
{
    associations() = std::move(ouvrir);
}

void associationsIndividu(QWidget *parent, const QString &code)
{
    if (associations())
        associations()(parent, code);
}

} // namespace dialogues
