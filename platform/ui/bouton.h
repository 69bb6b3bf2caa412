#pragma once
// A push button of a window: named, captioned, and not made the default button by the focus
// (the window names its default button itself).
#include <QPushButton>

namespace plat {

inline QPushButton *bouton(QWidget *parent, const char *nom, const QString &texte)
{
    auto *b = new QPushButton(texte, parent);
    b->setObjectName(QString::fromLatin1(nom));
    b->setAutoDefault(false);
    return b;
}

} // namespace plat
