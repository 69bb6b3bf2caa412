#pragma once
// The file and folder list boxes of the file-choice windows.
#include <QListWidget>

namespace plat {

// The files of a folder whose names match a pattern ("*.req"; several separated by ';'), in name
// order without regard to case.
class ListeFichiers : public QListWidget
{
    Q_OBJECT
public:
    explicit ListeFichiers(QWidget *parent = nullptr);

    QString dossier() const { return m_dossier; }
    void setDossier(const QString &dossier);
    QString motif() const { return m_motif; }
    void setMotif(const QString &motif);
    void actualiser();

    QString fichierChoisi() const; // name of the current item, "" when none
    QString cheminChoisi() const;  // full path, "" when none

private:
    QString m_dossier;
    QString m_motif = QStringLiteral("*.*");
};

// The folders inside a folder, ".." first when it has a parent. Double-click (or Enter) on an item
// enters it and raises dossierChange().
class ListeDossiers : public QListWidget
{
    Q_OBJECT
public:
    explicit ListeDossiers(QWidget *parent = nullptr);

    QString dossier() const { return m_dossier; }
    void setDossier(const QString &dossier);
    void actualiser();

signals:
    void dossierChange(const QString &dossier);

private:
    void entrer(QListWidgetItem *item);
    QString m_dossier;
};

} // namespace plat
