#pragma once
// The about box.
#include <QDialog>

class QLabel;
class QPixmap;
class QSize;

// The programs' picture: its title on the suite's blue, a second line under it when given.
QPixmap imageProgramme(const QSize &taille, const QString &titre,
                       const QString &sousTitre = QString());

class QPushButton;

class SaProp : public QDialog
{
    Q_OBJECT
public:
    explicit SaProp(QWidget *parent = nullptr,
                    const QString &programme = QStringLiteral("Quillon 2000"));
    QLabel *version = nullptr;
    QPushButton *Commande1 = nullptr;
};
