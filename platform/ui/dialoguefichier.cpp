/*
 * Asks for a file path with Qt's own dialog, then checks the answer before handing it over. The
 * filter is first converted to Qt's form, and the extension is completed before the checks, so
 * they look at the final path. A cancel, a missing folder, a missing file to open or a refused
 * overwrite all return an empty string.
 */
#include "platform/ui/dialoguefichier.h"
#include "platform/ui/msgbox.h"
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace plat {

QStringList filtresDialogue(const QString &filtre)
{
    const QStringList p = filtre.split(QLatin1Char('|'));
    QStringList r;
    // Takes label and pattern two by two; a last piece without a partner is dropped.
    // "Texte|*.txt;*.csv" becomes "Texte (*.txt *.csv)", while a label that already has a
    // parenthesis stays as written.
    for (qsizetype i = 0; i + 1 < p.size(); i += 2) {
        QString libelle = p[i];
        const QString motifs = QString(p[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        if (!libelle.contains(QLatin1Char('(')))
            libelle += QStringLiteral(" (") + motifs + QLatin1Char(')');
        r << libelle;
    }
    return r;
}

QString choisirFichier(QWidget *parent, const ChoixFichier &c)
{
    const QString dossier = c.dossier.isEmpty() ? QDir::currentPath() : c.dossier;
    QFileDialog d(parent, c.titre, dossier);
    d.setObjectName(QStringLiteral("dial"));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setOption(QFileDialog::DontConfirmOverwrite); // asked below, as every question is
    d.setNameFilters(filtresDialogue(c.filtre));
    d.setAcceptMode(c.enregistrer ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(c.enregistrer ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!c.extension.isEmpty())
        d.setDefaultSuffix(c.extension);
    // A proposal with a wildcard is a pattern, not a name, so it is not put in the name field.
    if (!c.nomPropose.contains(QLatin1Char('*')) && !c.nomPropose.contains(QLatin1Char('?')))
        d.selectFile(c.nomPropose);
    {
        if (montrerModal(&d) != QDialog::Accepted || d.selectedFiles().isEmpty())
            return QString();
        QString chemin = d.selectedFiles().constFirst();
        // With "ind", "liste" becomes "liste.ind"; "liste.txt" keeps its suffix, and "liste."
        // keeps its final dot with nothing added.
        if (!c.extension.isEmpty() && QFileInfo(chemin).suffix().isEmpty() &&
            !chemin.endsWith(QLatin1Char('.')))
            chemin += QLatin1Char('.') + c.extension;
        const QFileInfo info(chemin);
        if (!info.dir().exists()) {
            MsgBox(QStringLiteral("Le dossier ") + QDir::toNativeSeparators(info.absolutePath()) +
                       QStringLiteral(" n'existe pas."),
                   vbExclamation, c.titre);
            return QString();
        }
        if (!c.enregistrer && !info.isFile()) {
            MsgBox(QDir::toNativeSeparators(chemin) + QStringLiteral("\nFichier introuvable."),
                   vbExclamation, c.titre);
            return QString();
        }
        // No is the default button, and any answer but Yes leaves the file unchosen.
        if (c.enregistrer && info.exists() &&
            MsgBox(QDir::toNativeSeparators(chemin) +
                       QStringLiteral(" existe déjà.\nVoulez-vous le remplacer ?"),
                   vbYesNo | vbExclamation | vbDefaultButton2, c.titre) != vbYes)
            return QString();
        return chemin;
    }
}

QString choisirFichier(QWidget *parent, bool enregistrer, const QString &titre,
                       const QString &filtre, const QString &extension, const QString &nomPropose)
{
    ChoixFichier c;
    c.enregistrer = enregistrer;
    c.titre = titre;
    c.filtre = filtre;
    c.extension = extension;
    c.nomPropose = nomPropose.isEmpty() ? QStringLiteral("*.") + extension : nomPropose;
    return choisirFichier(parent, c);
}

} // namespace plat
