/*
 * Adds an override cursor only when Qt's stack is empty and otherwise replaces the top one; going
 * back to normal pops every entry, whoever pushed it.
 */
#include "platform/ui/curseur.h"
#include <QApplication>
#include <QGuiApplication>

namespace plat {

void curseurAttente()
{
    if (!QGuiApplication::overrideCursor())
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
}

void curseurNormal()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

bool curseurEnAttente()
{
    const QCursor *c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

} // namespace plat
