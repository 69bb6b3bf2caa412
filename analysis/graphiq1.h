#pragma once
// The time of one individual over one year, month by month, as a bar chart.
#include "analysis/calculs.h"
#include "platform/ui/fenetrefille.h"

class QChart;
class QChartView;
class QBarSeries;
class QFrame;
class QGraphicsPolygonItem;
class QLabel;
class QPushButton;
class QRadioButton;
namespace plat {
class ComboSaisie;
}

class graphiq1 : public plat::FenetreFille
{
    Q_OBJECT
public:
    explicit graphiq1(QWidget *parent = nullptr);
    ~graphiq1() override;

    QFrame *Cadre1 = nullptr;
    QLabel *Etiquette2 = nullptr;
    plat::ComboSaisie *annee = nullptr;
    QLabel *Etiquette1 = nullptr;
    plat::ComboSaisie *ind = nullptr;
    QPushButton *Commande1 = nullptr; // &Graphique...
    QPushButton *Commande2 = nullptr; // &Quitter
    QWidget *Cadre2 = nullptr;
    QChartView *Graph1 = nullptr;
    QRadioButton *Option1 = nullptr;  // 2D
    QRadioButton *Option2 = nullptr;  // 3D
    QPushButton *Commande3 = nullptr; // &Autre sélection
    QPushButton *Commande4 = nullptr; // &Imprime écran

    const analyse::Douze &totaux() const { return m_totaux; }
    // The value texts on the bars, in month order ("7,5").
    QStringList etiquettes() const;
    // The depth faces drawn in "3D" (two per bar), none in "2D".
    int facesProfondeur() const;
    // Where the last "&Imprime écran" without a printer wrote its PDF.
    QString dernierPdf() const { return m_pdf; }

    void Commande1_Click();
    void Commande3_Click();
    void Commande4_Click();
    // The chart as a PNG or PDF file (its context menu).
    bool enregistrerGraphique(const QString &chemin);

protected:
    void Form_Load() override;

private:
    void dessiner();
    void dessinerProfondeur();
    QChart *m_chart = nullptr;
    QBarSeries *m_series = nullptr;
    QList<QGraphicsPolygonItem *> m_faces;
    analyse::Douze m_totaux{};
    QString m_pdf;
};
