#pragma once
// The hidden sorted list box through which some windows put lines in order before showing them:
// items kept in text order without regard to case (equal texts in the order they came).
#include <QStringList>

namespace plat {

class ListeTriee
{
public:
    void ajouter(const QString &element);
    void vider() { m_elements.clear(); }
    int nombre() const { return int(m_elements.size()); }
    QString element(int i) const { return m_elements.value(i); }
    const QStringList &elements() const { return m_elements; }

private:
    QStringList m_elements;
};

} // namespace plat
