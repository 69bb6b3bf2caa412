#pragma once
// Text files exchanged with the Windows peers, and starting another program.
//
// Written files are in Windows-1252 (a character the code page lacks becomes "?"), every line
// ended by CR LF, through a temporary file renamed at the end: a failure leaves the previous
// file (or none) and never a half-written one. A file marked read-only is never replaced. Read
// files may end their lines with CR, LF or CR LF and are read in Windows-1252, the code page they
// are written in (settings files, which a person edits, are read by platform/profile).
#include "platform/values/texte.h"
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSaveFile;

namespace plat {

// The lines, each followed by CR LF. On failure: false and a French message in *erreur.
bool ecrireLignes(const QString &chemin, const QStringList &lignes, QString *erreur = nullptr);
bool ecrireOctets(const QString &chemin, const QByteArray &octets, QString *erreur = nullptr);

// A file written line by line (long exports): nothing is visible under `chemin` until
// terminer() succeeds; dropped without terminer(), the file keeps its former content.
class EcritureTexte
{
public:
    EcritureTexte();
    ~EcritureTexte();
    EcritureTexte(const EcritureTexte &) = delete;
    EcritureTexte &operator=(const EcritureTexte &) = delete;

    bool ouvrir(const QString &chemin, QString *erreur = nullptr);
    void ecrireLigne(const QString &ligne); // the line and CR LF
    void ecrire(const QString &texte);      // as it stands, no line end added
    void ecrireOctets(const QByteArray &octets);
    bool terminer(QString *erreur = nullptr);
    void abandonner();
    bool estOuvert() const;

private:
    std::unique_ptr<QSaveFile> m_fichier;
    QString m_chemin;
};

// The bytes of a file; nullopt and a French message when it is missing or unreadable.
std::optional<QByteArray> lireOctets(const QString &chemin, QString *erreur = nullptr);

// Lines of a text file (a last line end adds no empty line); nullopt and a French message
// when the file is missing or unreadable. A file of the code page (the default) is read in
// Windows-1252; a file a person edits (a layout list) as decoderTexteEdite says.
enum class Codage { Windows1252, Edite };
std::optional<QStringList> lireLignes(const QString &chemin, QString *erreur = nullptr,
                                      Codage codage = Codage::Windows1252);
// The same split on a text already read: decouperLignes (platform/values/texte.h).

// Starts `programme` with its arguments, each handed over as it stands (no shell), and does
// not wait for it. False and a French message when it cannot start.
bool lancerProgramme(const QString &programme, const QStringList &arguments,
                     const QString &dossier = QString(), QString *erreur = nullptr);

} // namespace plat
