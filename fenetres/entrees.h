#pragma once
// What a window is opened on when it is opened by name through a program's registry: named
// values ("table", "individu" ...), stated by the caller and handed by the registry to the
// window's factory, or to its set-up again when it is already open. The opened window fills the
// hand-over variables of Etat that it reads from them; no caller writes those variables itself.
// Each window that takes inputs names them in its header.
#include <QVariantHash>

using Entrees = QVariantHash;

#include <functional>

class QWidget;

// A window that takes no inputs, made by a factory that is given them.
inline std::function<QWidget *(const Entrees &)> sansEntrees(std::function<QWidget *()> fabrique)
{
    if (!fabrique)
        return {};
    return [fabrique = std::move(fabrique)](const Entrees &) { return fabrique(); };
}
