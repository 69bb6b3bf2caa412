/*
 * Keeps the list ordered at insertion by binary search; upper_bound places a new text after its
 * equals.
 */
#include "platform/ui/listetriee.h"
#include <algorithm>

namespace plat {

void ListeTriee::ajouter(const QString &element)
{
    const auto pos = std::upper_bound(
        m_elements.begin(), m_elements.end(), element,
        [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    m_elements.insert(pos, element);
}

} // namespace plat
