#pragma once
// The about box.
#include <QDialog>

class QLabel;
class QPushButton;

class SaProp : public QDialog
{
    Q_OBJECT
public:
    explicit SaProp(QWidget *parent = nullptr, const QString &programme = QStringLiteral("Quillon 2000"));
    QLabel *version = nullptr;
    QPushButton *Commande1 = nullptr;
};
