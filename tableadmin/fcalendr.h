#pragma once
// The calendar window: the working capacity of each month of a year (table calendrier).
#include "fenetres/fenetrefiche.h"
#include <array>

class QLabel;
class QLineEdit;

// The year proposed for a new row: the current year when the table is empty, else the greatest
// year plus one.
QString anneeProposee(const QStringList &annees, int anneeCourante);

class fcalendr : public FenetreFiche
{
    Q_OBJECT
public:
    explicit fcalendr(QWidget *parent = nullptr);

    // The year box, always shown and editable (this window has no key panel).
    QLineEdit *texte0 = nullptr;
    std::array<QLineEdit *, 12> mois{};
    QLabel *unit = nullptr;
    // The month box that last received the focus, 99 when none.
    int indexMois() const { return m_indexMois; }

protected:
    void ControleSaisie() override;
    void ControleReferences() override;
    QWidget *premierControle() const override;
    void chargementPropre() override;
    void preremplirNouveau() override;
    void erreurBase(const plat::ErreurBase &e) override;
    void Data1_Validate(int action, bool &sauver) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void moisModifie(int k);
    int m_indexMois = 99;
    bool m_copie = false;
};
