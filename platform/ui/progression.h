#pragma once
// The progress window of a long run over rows: shown after half a second, no cancel button,
// modal to its window; it moves every 500 rows and at the last.
#include <QProgressDialog>
#include <QString>

namespace plat {

class Progression
{
public:
    Progression(QWidget *parent, const QString &texte, qint64 total);
    void avancer(qint64 n);

private:
    QProgressDialog m_d;
    qint64 m_total;
};

} // namespace plat
