#pragma once
// The main window of the table administration program: the code tables, the calendar, the
// dictionary and the administrator's runs, under menus that follow its switches and terms.
#include "fenetres/fenetreprincipale.h"

class sedrilo : public FenetrePrincipale
{
    Q_OBJECT
public:
    explicit sedrilo(QWidget *parent = nullptr);
    ~sedrilo() override;

    // The load: maximised, the help file attached, the menus adapted.
    void Form_Load();
    // Captions from the terms, items hidden or shown by the switches (at each activation).
    void adapterMenus();

protected:
    // The administrator's runs on the files of the timesheet program; any other item as usual.
    void menuChoisi(const QString &controle) override;
    void changeEvent(QEvent *e) override;
};
