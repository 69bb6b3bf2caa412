/*
 * Paints a title picture in memory and builds a small fixed-size dialog around it. The constructor
 * stacks the picture, a version label and an OK button in one column, then fixes the size and
 * centres the window on the main screen. The button ends the dialog through accept.
 */
#include "fenetres/saprop.h"
#include "commun/procedures.h"
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

QPixmap imageProgramme(const QSize &taille, const QString &titre, const QString &sousTitre)
{
    QPixmap p(taille);
    QPainter g(&p);
    QLinearGradient d(0, 0, 0, p.height());
    d.setColorAt(0, QColor(20, 40, 90));
    d.setColorAt(1, QColor(90, 130, 200));
    g.fillRect(p.rect(), d);
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setPointSize(sousTitre.isEmpty() ? 12 : 22);
    f.setBold(true);
    g.setFont(f);
    // With a second line the title's area loses 40 pixels at the bottom, so its centre rises by
    // 20, and the area of the second line starts 60 lower, so its centre drops by 30. In a picture
    // 195 high the texts centre near 77 and 127 and do not overlap.
    g.drawText(p.rect().adjusted(0, 0, 0, sousTitre.isEmpty() ? 0 : -40), Qt::AlignCenter, titre);
    if (!sousTitre.isEmpty()) {
        f.setPointSize(10);
        f.setBold(false);
        g.setFont(f);
        g.drawText(p.rect().adjusted(0, 60, 0, 0), Qt::AlignCenter, sousTitre);
    }
    return p;
}

SaProp::SaProp(QWidget *parent, const QString &programme) : QDialog(parent)
{
    setObjectName(QStringLiteral("SaProp"));
    setWindowTitle(QStringLiteral("A propos de ") + programme);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    auto *l = new QVBoxLayout(this);
    auto *img = new QLabel(this);
    img->setPixmap(
        imageProgramme(QSize(334, 195), programme, QStringLiteral("Temps, frais et facturation")));
    l->addWidget(img);
    version = new QLabel(QStringLiteral("Version 20.01"), this);
    version->setObjectName(QStringLiteral("version"));
    version->setAlignment(Qt::AlignCenter);
    version->setFrameShape(QFrame::Panel);
    version->setFrameShadow(QFrame::Sunken);
    l->addWidget(version);
    Commande1 = new QPushButton(QStringLiteral("&Ok"), this);
    Commande1->setObjectName(QStringLiteral("Commande1"));
    Commande1->setDefault(true);
    l->addWidget(Commande1, 0, Qt::AlignCenter);
    connect(Commande1, &QPushButton::clicked, this, &QDialog::accept);
    // The size is taken once the layout holds every control, and before the move below, which
    // needs the final rectangle to find the window's centre.
    setFixedSize(sizeHint());
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    CurseurNormal();
}
