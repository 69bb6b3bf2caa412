#pragma once
// A child window as the main window's menu shows it: loaded, shown and activated; kept alive
// by the test when it closes.
#include <QWidget>
#include <memory>

namespace support {

template <class F> std::unique_ptr<F> ouvrir()
{
    auto f = std::make_unique<F>();
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->charger();
    f->show();
    f->activer();
    return f;
}

} // namespace support
