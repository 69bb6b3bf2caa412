#pragma once
// "Donneurs d'ordres / Contacts": the contacts of a client (see frepert.h).
#include "masterdata/frepert.h"

class Frepert2 : public FenetreEditeur, public EditeurRepertoire
{
    Q_OBJECT
public:
    explicit Frepert2(QWidget *parent = nullptr);
};
