#pragma once
// "Export vers tableur": one code table, the calendar or the dictionary written whole to a
// spreadsheet file by the shared export frame, every column in the table's order.
#include "platform/ui/fenetrefille.h"
#include <array>
#include <functional>

class CadreExport;
class QGroupBox;
class QPushButton;
class QRadioButton;

class fexcel : public plat::FenetreFille
{
    Q_OBJECT
public:
    // The main window's item an option follows: its caption (terms applied) and whether shown.
    struct ItemMenu
    {
        QString legende;
        bool visible = true;
    };
    using SourceMenu = std::function<ItemMenu(const QString &controle)>;
    // Without a source the options show their tables' names.
    explicit fexcel(SourceMenu menu = {}, QWidget *parent = nullptr);

    static constexpr int NombreOptions = 14;
    // The item each option follows ("" for the dictionary) and its table.
    static QString controleOption(int i);
    static QString tableOption(int i);

    CadreExport *cadre = nullptr;
    QGroupBox *Exporter = nullptr;
    std::array<QRadioButton *, NombreOptions> Opt{};
    QPushButton *M13 = nullptr;
    QString NomTable;

    void Commande1_Click();

protected:
    void Form_Load() override;

private:
    SourceMenu m_menu;
};
