#pragma once
// The main window of the main program: settings at load, the menus that open every other
// window (one instance each), window arrangement, help and the about box.
#include "fenetres/fenetreprincipale.h"

class kalvero : public FenetrePrincipale
{
    Q_OBJECT
public:
    explicit kalvero(QWidget *parent = nullptr);
    ~kalvero() override;

    // The load: maximise, read the settings, adapt the menus, help file, WIP defaults.
    void Form_Load();

    // Child windows by name ("fsociete"); the invoice printing item opens one of two windows.
    void enregistrer(const QString &nomFenetre, FabriqueSur fabrique, RepriseSur reprise = {});
    void enregistrer(const QString &nomFenetre, Fabrique fabrique, Reprise reprise = {});

    // Captions from the terms, items hidden by the switches (end of the start-up).
    void adapterMenus();

protected:
    void menuChoisi(const QString &controle) override;

private:
    void enregistree(const QString &nomFenetre);
};
