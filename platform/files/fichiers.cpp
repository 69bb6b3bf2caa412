/*
 * Writes files by way of QSaveFile and reads them back whole. A writer goes through ouvrir, any
 * number of writes, then terminer; the one-call functions run that same sequence on a local
 * EcritureTexte. Writes report nothing themselves, so the result of terminer is the one that
 * counts. Failures come back as false or nullopt, with a French sentence for the user when the
 * caller gave a place for it.
 */
#include "platform/files/fichiers.h"
#include "platform/values/texte.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

namespace plat {

namespace {

// Gives only the clause that follows the colon; callers supply the sentence around it.
QString raison(QFileDevice::FileError e)
{
    switch (e) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("accès refusé");
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        return QStringLiteral("écriture impossible (disque plein ou protégé ?)");
    case QFileDevice::ReadError:
        return QStringLiteral("lecture impossible");
    case QFileDevice::RenameError:
        return QStringLiteral("le fichier n'a pas pu être remplacé");
    default:
        return QStringLiteral("ouverture impossible");
    }
}

// The caller may pass null. On success *erreur is not touched, so test the return value and not
// the text.
void signaler(QString *erreur, const QString &texte)
{
    if (erreur)
        *erreur = texte;
}

QString echecEcriture(const QString &chemin, const QString &pourquoi)
{
    // Both values go into one arg() call, so a path that itself contains "%2" is not substituted
    // again.
    return QStringLiteral("Impossible d'écrire le fichier %1 : %2.")
        .arg(QDir::toNativeSeparators(chemin), pourquoi);
}

} // namespace

// Defined here because QSaveFile is only declared in the header, and unique_ptr needs the full
// type to destroy it.
EcritureTexte::EcritureTexte() = default;
EcritureTexte::~EcritureTexte()
{
    abandonner();
}

bool EcritureTexte::ouvrir(const QString &chemin, QString *erreur)
{
    // Comes before the checks: a second ouvrir drops the file in progress even when the new path
    // is then refused.
    abandonner();
    m_chemin = chemin;
    const QFileInfo info(chemin);
    if (chemin.isEmpty() || info.isDir()) {
        signaler(erreur, echecEcriture(chemin, QStringLiteral("ce n'est pas un nom de fichier")));
        return false;
    }
    // QSaveFile creates no folders, so a missing one is reported by name here.
    if (!info.absoluteDir().exists()) {
        signaler(erreur, echecEcriture(chemin, QStringLiteral("le dossier n'existe pas")));
        return false;
    }
    // A file marked read-only is not replaced, even by a user whose rights would allow it (the
    // temporary file renamed over it would otherwise do so).
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner))) {
        signaler(erreur,
                 echecEcriture(chemin, QStringLiteral("le fichier est protégé en écriture")));
        return false;
    }
    m_fichier = std::make_unique<QSaveFile>(chemin);
    if (!m_fichier->open(QIODevice::WriteOnly)) {
        signaler(erreur, echecEcriture(chemin, raison(m_fichier->error())));
        // Without the reset an unopened QSaveFile would stay behind; a null m_fichier is the
        // closed state.
        m_fichier.reset();
        return false;
    }
    return true;
}

bool EcritureTexte::estOuvert() const
{
    return m_fichier && m_fichier->isOpen();
}

// With no open file the bytes are dropped silently; terminer then returns false.
void EcritureTexte::ecrireOctets(const QByteArray &octets)
{
    // A failed write is remembered by QSaveFile and makes commit() fail.
    if (estOuvert())
        m_fichier->write(octets);
}

void EcritureTexte::ecrire(const QString &texte)
{
    ecrireOctets(encoderWindows1252(texte));
}

void EcritureTexte::ecrireLigne(const QString &ligne)
{
    ecrire(ligne + QStringLiteral("\r\n"));
}

// The object is released whether commit succeeds or not, so a second call fails as not open, while
// ouvrir can start another file.
bool EcritureTexte::terminer(QString *erreur)
{
    if (!estOuvert()) {
        signaler(erreur, echecEcriture(m_chemin, QStringLiteral("le fichier n'est pas ouvert")));
        return false;
    }
    const bool ok = m_fichier->commit();
    // The reason has to be read before the reset below destroys the object that holds it.
    if (!ok)
        signaler(erreur, echecEcriture(m_chemin, raison(m_fichier->error())));
    m_fichier.reset();
    return ok;
}

void EcritureTexte::abandonner()
{
    if (m_fichier) {
        m_fichier->cancelWriting();
        m_fichier.reset();
    }
}

bool ecrireOctets(const QString &chemin, const QByteArray &octets, QString *erreur)
{
    EcritureTexte e;
    if (!e.ouvrir(chemin, erreur))
        return false;
    e.ecrireOctets(octets);
    return e.terminer(erreur);
}

bool ecrireLignes(const QString &chemin, const QStringList &lignes, QString *erreur)
{
    EcritureTexte e;
    if (!e.ouvrir(chemin, erreur))
        return false;
    // An empty list still goes through terminer and gives an empty file.
    for (const QString &l : lignes)
        e.ecrireLigne(l);
    return e.terminer(erreur);
}

// An empty file gives an empty QByteArray, which is distinct from nullopt.
std::optional<QByteArray> lireOctets(const QString &chemin, QString *erreur)
{
    const QFileInfo info(chemin);
    if (!info.exists() || info.isDir()) {
        signaler(
            erreur,
            QStringLiteral("Le fichier %1 est introuvable.").arg(QDir::toNativeSeparators(chemin)));
        return std::nullopt;
    }
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        signaler(erreur, QStringLiteral("Le fichier %1 ne peut pas être lu : %2.")
                             .arg(QDir::toNativeSeparators(chemin), raison(f.error())));
        return std::nullopt;
    }
    QByteArray octets = f.readAll();
    // readAll returns whatever it got before a failure, so only error() tells a partial read from
    // a full one.
    if (f.error() != QFileDevice::NoError) {
        signaler(erreur, QStringLiteral("Le fichier %1 ne peut pas être lu : %2.")
                             .arg(QDir::toNativeSeparators(chemin), raison(f.error())));
        return std::nullopt;
    }
    return octets;
}

std::optional<QStringList> lireLignes(const QString &chemin, QString *erreur, Codage codage)
{
    const std::optional<QByteArray> octets = lireOctets(chemin, erreur);
    if (!octets)
        return std::nullopt;
    return decouperLignes(codage == Codage::Edite ? decoderTexteEdite(*octets)
                                                  : decoderWindows1252(*octets));
}

bool lancerProgramme(const QString &programme, const QStringList &arguments, const QString &dossier,
                     QString *erreur)
{
    if (programme.trimmed().isEmpty()) {
        signaler(erreur, QStringLiteral("Aucun programme n'est indiqué."));
        return false;
    }
    // True means the program was started, not that it succeeded. An empty dossier leaves it in the
    // caller's working directory.
    if (!QProcess::startDetached(programme, arguments, dossier)) {
        signaler(erreur, QStringLiteral("Impossible de lancer le programme %1.")
                             .arg(QDir::toNativeSeparators(programme)));
        return false;
    }
    return true;
}

} // namespace plat
