#pragma once
// Accounting export: the pieces of one company never exported, moved into the list to export
// and written to the accounting package's import file in its own layout, then marked exported.
#include "output/exportcompta.h"
#include "platform/ui/fenetrefille.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
namespace plat {
class ComboSaisie;
}

class finterfa : public plat::FenetreFille
{
    Q_OBJECT
public:
    explicit finterfa(QWidget *parent = nullptr);

    // The [Interface] keys of the last activation.
    const exportcompta::Reglages &reglages() const { return m_reglages; }

    QLabel *Etiquette1 = nullptr;
    plat::ComboSaisie *Box2 = nullptr;
    QGroupBox *Cadre1 = nullptr;
    QLabel *Etiquette2 = nullptr;
    QListWidget *faclist = nullptr;
    QLabel *Etiquette3 = nullptr;
    QListWidget *intlist = nullptr;
    QPushButton *Cde_Ajout = nullptr;
    QPushButton *Cde_Enleve = nullptr;
    QPushButton *Cde_Inter = nullptr;
    QPushButton *Cde_Quit = nullptr;
    QProgressBar *Progression = nullptr;

    void Box2_Click();
    void faclist_Click();
    void intlist_Click();
    void Cde_Ajout_Click();
    void Cde_Enleve_Click();
    void Cde_Inter_Click();
    void Cde_Quit_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    static void deplacer(QListWidget *de, QListWidget *vers);
    QStringList elements(const QListWidget *liste) const;

    exportcompta::Reglages m_reglages;
};
