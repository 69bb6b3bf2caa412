#pragma once
// A fresh database from schema/ for a test, and the few reads and writes the tests make in it.
#include "platform/db/base.h"
#include "support/basetest.h"
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

class FixtureBase
{
public:
    // A new empty main database, in the fixture's own folder; false when it could not be made.
    bool creerBase()
    {
        m_chemin = support::creerBaseTest(m_dossier.path());
        return !m_chemin.isEmpty();
    }
    const QString &chemin() const { return m_chemin; }

    plat::Base base() const { return plat::Base::ouvrir(m_chemin, QString()); }
    void executer(const QString &sql, const QVariantList &p = {}) const
    {
        base().executerModif(sql, p);
    }
    QVariant valeur(const QString &sql, const QVariantList &p = {}) const
    {
        return base().valeur(sql, p);
    }
    int compter(const QString &table, const QString &condition = QStringLiteral("1")) const
    {
        return valeur(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") +
                      condition)
            .toInt();
    }
    // The first value of each row of a select, as text.
    QStringList colonne(const QString &sql, const QVariantList &p = {}) const
    {
        QStringList r;
        QSqlQuery q = base().executer(sql, p);
        while (q.next())
            r << q.value(0).toString();
        return r;
    }

private:
    QTemporaryDir m_dossier;
    QString m_chemin;
};
