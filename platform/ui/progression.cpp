/*
 * Drives a progress dialog on a fixed 0..1000 scale, so 64-bit totals fit its int range.
 */
#include "platform/ui/progression.h"

namespace plat {

Progression::Progression(QWidget *parent, const QString &texte, qint64 total)
    : m_d(texte, QString(), 0, 1000, parent), m_total(total)
{
    m_d.setObjectName(QStringLiteral("mesg"));
    m_d.setWindowTitle(texte);
    m_d.setCancelButton(nullptr);
    m_d.setMinimumDuration(500);
    m_d.setWindowModality(Qt::WindowModal);
}

void Progression::avancer(qint64 n)
{
    // Updates only at multiples of 500 and at the total; 500 of 2000 shows 250.
    if (m_total <= 0 || (n % 500 != 0 && n != m_total))
        return;
    m_d.setValue(int(n * 1000 / m_total));
}

} // namespace plat
