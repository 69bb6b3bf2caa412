/*
 * Fills two list boxes from the disk, one with files and one with folders. Changing the folder or
 * the pattern rereads the list at once; later changes on disk show only after actualiser().
 * Neither class refers to the other, so dossierChange() must be connected to keep them together.
 */
#include "platform/ui/listesfichiers.h"
#include <QDir>
#include <QFileInfo>

namespace plat {

ListeFichiers::ListeFichiers(QWidget *parent) : QListWidget(parent)
{
    setDossier(QDir::currentPath());
}

void ListeFichiers::setDossier(const QString &dossier)
{
    m_dossier = QDir(dossier).absolutePath();
    actualiser();
}

void ListeFichiers::setMotif(const QString &motif)
{
    m_motif = motif.trimmed().isEmpty() ? QStringLiteral("*.*") : motif;
    actualiser();
}

void ListeFichiers::actualiser()
{
    clear();
    QStringList filtres;
    // QDir matches *.* only against names containing a dot, so it is replaced by * to include the
    // others.
    for (const QString &m : m_motif.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        filtres << (m.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : m.trimmed());
    QDir d(m_dossier);
    d.setNameFilters(filtres);
    d.setFilter(QDir::Files | QDir::Readable);
    d.setSorting(QDir::Name | QDir::IgnoreCase);
    addItems(d.entryList());
}

QString ListeFichiers::fichierChoisi() const
{
    return currentItem() ? currentItem()->text() : QString();
}

QString ListeFichiers::cheminChoisi() const
{
    const QString f = fichierChoisi();
    return f.isEmpty() ? QString() : QDir(m_dossier).filePath(f);
}

ListeDossiers::ListeDossiers(QWidget *parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this, &ListeDossiers::entrer);
    setDossier(QDir::currentPath());
}

void ListeDossiers::setDossier(const QString &dossier)
{
    m_dossier = QDir::cleanPath(QDir(dossier).absolutePath());
    actualiser();
}

void ListeDossiers::actualiser()
{
    clear();
    QDir d(m_dossier);
    if (!d.isRoot())
        addItem(QStringLiteral(".."));
    addItems(d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
}

void ListeDossiers::entrer(QListWidgetItem *item)
{
    if (!item)
        return;
    // Choosing .. in /a/b gives /a/b/.., which setDossier() cleans to /a. The signal comes after
    // the list is refilled, and only from here, not from setDossier() called by code.
    setDossier(QDir(m_dossier).filePath(item->text()));
    emit dossierChange(m_dossier);
}

} // namespace plat
