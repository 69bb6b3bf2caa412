#pragma once
// "Gestion associations" by project: the individuals who may book to one project. Modal dialog
// opened on ProjetImpose (see fassoc.h). Imposed on a closed project it is a view only.
#include "masterdata/fassoc.h"

class Fassoc2 : public DialogueEditeur, public EditeurAssociations
{
    Q_OBJECT
public:
    explicit Fassoc2(QWidget *parent = nullptr);
    // Opens the dialog on a project (blank: free to choose one) until it is closed.
    static void ouvrir(QWidget *parent, const QString &projet);

    QLabel *Statut = nullptr; // hidden: statut of the key project

protected:
    void chargerFenetre() override;
    bool choixRangeesPermis() const override;
    void lireCle() override;
    void apresCleChoisie() override;

private:
    bool cleClose() const;
    bool m_chargement = false;
};
