#pragma once
// What the timesheet program's four record windows (individuals, projects, folders, tasks)
// share beyond the record window: bound to the main database, they only show its rows when it
// is reached from outside (the two DBName differ) and maintain the timesheet database's copies
// when the program runs on its own; a row that the sheets of the timesheet database name cannot
// be deleted; a refused save keeps what was typed, and a failed deletion is told.
#include "fenetres/fenetrefiche.h"
#include <QLineEdit>

class FicheRapport : public FenetreFiche
{
    Q_OBJECT
protected:
    // v's consultation is set here from the two DBName.
    explicit FicheRapport(FenetreFiche::Valeurs v, QWidget *parent = nullptr);

    // The sheets of the timesheet database naming the key in colonne, monthly and weekly ones
    // alike, those of the program's own sheet type looked for first: "Suppression impossible"
    // and the kind found. True when one does.
    bool feuillesReferencent(const QString &colonne);
    // Rows of a table of the timesheet database naming the key.
    bool referenceeLocale(std::initializer_list<Reference> references);

    bool signalerErreurSuppression() const override { return true; }
};
