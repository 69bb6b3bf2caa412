/*
 * Reads settings in the INI layout, replaces single values in place, and reads the first item of
 * pointer files. A lookup resolves the path, reads the file's bytes, and parses them only when
 * they differ from those cached for that path. Section and key names are compared folded and
 * trimmed, and the first section or key of a name wins. Replacement works on the raw bytes and
 * must follow the same rules as the parser, or it would change a line that lookups do not use. One
 * mutex guards the settings folder and the cache.
 */
#include "platform/profile/profile.h"
#include "platform/values/texte.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QSet>
#include <QStandardPaths>
#include <QVector>

namespace plat {

namespace {

// Counted in UTF-16 units and applied by analyser after the quotes are removed; a longer value is
// cut, not refused.
constexpr int kLongueurMax = 254;

struct Section
{
    QHash<QString, QString> cles; // folded key -> value (first one kept)
};

// The raw bytes are kept beside the parsed form so that lireProfil can tell whether the file has
// changed.
struct Fichier
{
    QByteArray octets;
    QHash<QString, Section> sections; // folded name -> first section of that name
};

// Guards g_dossierWindows and g_cache. It is not recursive, so nothing that calls dossierWindows,
// such as cheminProfil, may run while it is held.
QMutex g_verrou;
QString g_dossierWindows;
QHash<QString, Fichier> g_cache;

// Composing first makes "é" typed as one character equal to "e" plus a combining accent; case
// folding alone would keep them apart.
QString plier(const QString &nom)
{
    return nom.normalized(QString::NormalizationForm_C).toCaseFolded();
}

// Strips spaces and tabs only, at both ends; other white space stays, unlike with
// QString::trimmed().
QString rogner(const QString &s)
{
    qsizetype i = 0, n = s.size();
    while (i < n && (s.at(i) == QLatin1Char(' ') || s.at(i) == QLatin1Char('\t')))
        ++i;
    while (n > i && (s.at(n - 1) == QLatin1Char(' ') || s.at(n - 1) == QLatin1Char('\t')))
        --n;
    return s.mid(i, n - i);
}

// The file itself, else one of the same folder whose name differs only by case (the peers'
// files were named on a case-blind system), else the path unchanged.
QString selonCasse(const QString &chemin)
{
    const QFileInfo info(chemin);
    if (info.exists())
        return chemin;
    const QDir dossier = info.dir();
    const QString nom = info.fileName();
    const QStringList entrees = dossier.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &e : entrees)
        if (e.compare(nom, Qt::CaseInsensitive) == 0)
            return dossier.filePath(e);
    return chemin;
}

// Lines before the first heading, and those under a repeated heading, are skipped because courante
// is null there.
Fichier analyser(const QByteArray &octets)
{
    Fichier f;
    f.octets = octets;
    QSet<QString> vues;
    Section *courante = nullptr;
    for (const QString &brute : decouperLignes(decoderTexteEdite(octets))) {
        const QString ligne = rogner(brute);
        if (ligne.isEmpty() || ligne.startsWith(QLatin1Char(';')))
            continue;
        if (ligne.startsWith(QLatin1Char('['))) {
            qsizetype fin = ligne.indexOf(QLatin1Char(']'));
            // For "[Intl]" fin is 5, so four characters are taken from position 1. Without a
            // closing bracket the rest of the line is the name.
            const QString nom = plier(rogner(ligne.mid(1, fin < 0 ? -1 : fin - 1)));
            if (vues.contains(nom)) {
                courante = nullptr; // a later section of the same name is not read
            } else {
                vues.insert(nom);
                // Inserting into the hash may move its entries, so no older Section pointer may be
                // used past this line; courante is replaced at once.
                courante = &f.sections[nom];
            }
            continue;
        }
        if (!courante)
            continue;
        // Only the first "=" separates: "a=b=c" gives key "a" and value "b=c".
        const qsizetype egal = ligne.indexOf(QLatin1Char('='));
        if (egal < 0)
            continue;
        const QString cle = plier(rogner(ligne.left(egal)));
        if (cle.isEmpty() || courante->cles.contains(cle))
            continue;
        QString valeur = rogner(ligne.mid(egal + 1));
        // One pair of quotes is removed after trimming, so blanks inside them survive. The size
        // test keeps a lone quote from counting as both ends.
        if (valeur.size() >= 2 && valeur.startsWith(QLatin1Char('"')) &&
            valeur.endsWith(QLatin1Char('"')))
            valeur = valeur.mid(1, valeur.size() - 2);
        courante->cles.insert(cle, valeur.left(kLongueurMax));
    }
    return f;
}

} // namespace

QString dossierWindows()
{
    QMutexLocker l(&g_verrou);
    if (!g_dossierWindows.isEmpty())
        return g_dossierWindows;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/quillon");
}

// The cache needs no clearing here: its entries are keyed by resolved path and checked against the
// file's bytes.
void definirDossierWindows(const QString &dossier)
{
    QMutexLocker l(&g_verrou);
    g_dossierWindows = dossier;
}

// A bare name is placed in the settings folder; one with a slash or backslash is taken as a path
// of its own. An empty name gives an empty path, which callers test for.
QString cheminProfil(const QString &fichier)
{
    if (fichier.isEmpty())
        return {};
    QString chemin = fichier;
    chemin.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!chemin.contains(QLatin1Char('/')))
        chemin = QDir(dossierWindows()).filePath(chemin);
    return selonCasse(chemin);
}

// The file is read on every call and only the parsing is saved, so outside edits show at once. A
// missing file, section or key gives an empty string, just like an empty value.
QString lireProfil(const QString &fichier, const QString &section, const QString &cle)
{
    const QString chemin = cheminProfil(fichier);
    if (chemin.isEmpty())
        return {};
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray octets = f.readAll();
    f.close();

    QMutexLocker l(&g_verrou);
    auto it = g_cache.find(chemin);
    if (it == g_cache.end() || it->octets != octets) {
        // Keeps the cache bounded: with 65 entries it is emptied before the insertion. That
        // invalidates the iterator, which is then reassigned.
        if (g_cache.size() > 64)
            g_cache.clear();
        it = g_cache.insert(chemin, analyser(octets));
    }
    const auto s = it->sections.constFind(plier(rogner(section)));
    if (s == it->sections.constEnd())
        return {};
    return s->cles.value(plier(rogner(cle)));
}

namespace {

// One line of a file, by byte offsets (its line end excluded).
struct LigneOctets
{
    qsizetype debut = 0;
    qsizetype fin = 0;
};

// Offsets refer to the original bytes so that a replacement can splice there. "a\r\nb" gives {0,1}
// and {3,4}.
QList<LigneOctets> lignesOctets(const QByteArray &o, qsizetype depart)
{
    QList<LigneOctets> l;
    qsizetype debut = depart;
    const qsizetype n = o.size();
    for (qsizetype i = depart; i < n; ++i) {
        if (o[i] != '\r' && o[i] != '\n')
            continue;
        l.append({debut, i});
        if (o[i] == '\r' && i + 1 < n && o[i + 1] == '\n')
            ++i;
        debut = i + 1;
    }
    // Keeps a last line that has no line end; a final line end adds no empty line.
    if (debut < n)
        l.append({debut, n});
    return l;
}

bool estBlanc(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

// Changes one existing value and leaves every other byte as it was, comments and line ends
// included. It never adds a section or key; a missing one is a failure.
bool remplacerValeurProfil(const QString &fichier, const QString &section, const QString &cle,
                           const QString &ancienne, const QString &nouvelle, QString *erreur)
{
    auto echec = [erreur](const QString &m) {
        if (erreur)
            *erreur = m;
        return false;
    };
    const QString chemin = cheminProfil(fichier);
    QFile f(chemin);
    if (chemin.isEmpty() || !f.open(QIODevice::ReadOnly))
        return echec(QStringLiteral("Fichier de paramètres introuvable : ") + fichier);
    const QByteArray octets = f.readAll();
    f.close();
    // A file marked read-only stays as it is, even for a user whose rights would let him write.
    const QFileInfo info(chemin);
    if (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner))
        return echec(QStringLiteral("Fichier de paramètres protégé en écriture : ") + chemin);

    // Same choice of encoding as the reader: UTF-8 when valid (BOM dropped), else Windows-1252.
    QStringDecoder essai(QStringDecoder::Utf8);
    (void)QString(essai(octets));
    // Converting to QString above is what runs the decoder; without it hasError() would have
    // nothing to report.
    const bool utf8 = !essai.hasError();
    // The mark is skipped so that a heading on the first line is recognised, but it stays in
    // octets and is copied to the result.
    const qsizetype depart = octets.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    auto decoder = [&](qsizetype debut, qsizetype fin) {
        const QByteArray b = octets.mid(debut, fin - debut);
        if (utf8)
            return QString::fromUtf8(b);
        QStringDecoder cp1252("windows-1252");
        return QString(cp1252(b));
    };

    const QString sectionCherchee = plier(rogner(section));
    const QString cleCherchee = plier(rogner(cle));
    QSet<QString> vues;
    bool dansSection = false;
    for (const LigneOctets &l : lignesOctets(octets, depart)) {
        const QString ligne = rogner(decoder(l.debut, l.fin));
        if (ligne.isEmpty() || ligne.startsWith(QLatin1Char(';')))
            continue;
        if (ligne.startsWith(QLatin1Char('['))) {
            const qsizetype ferme = ligne.indexOf(QLatin1Char(']'));
            const QString nom = plier(rogner(ligne.mid(1, ferme < 0 ? -1 : ferme - 1)));
            const bool premiere = !vues.contains(nom);
            vues.insert(nom);
            // Any heading ends the section, even one repeating its name, since analyser reads only
            // the first.
            if (dansSection)
                break; // the section read has ended without the key
            dansSection = premiere && nom == sectionCherchee;
            continue;
        }
        if (!dansSection)
            continue;
        // Searching bytes works in both encodings, as UTF-8 never uses "=" inside a longer
        // character. The search can run past the line, hence the test against l.fin.
        const qsizetype egal = octets.indexOf('=', l.debut);
        if (egal < 0 || egal >= l.fin)
            continue;
        if (plier(rogner(decoder(l.debut, egal))) != cleCherchee)
            continue;
        // The first line of the key is the one read: its value must still be the one matched.
        if (lireProfil(fichier, section, cle) != ancienne)
            return echec(QStringLiteral("La valeur du paramètre a changé entre-temps"));
        // Narrows the range to the value, leaving the blanks around it. In "Port = 80 " d becomes
        // 7 and fin 9, so "81" gives "Port = 81 ". Quotes around the old value lie inside the
        // range and are replaced with it.
        qsizetype d = egal + 1, fin = l.fin;
        while (d < fin && estBlanc(octets[d]))
            ++d;
        while (fin > d && estBlanc(octets[fin - 1]))
            --fin;
        // Must match the file's encoding, or the file would hold a mixture of two.
        const QByteArray valeur = utf8 ? nouvelle.toUtf8() : encoderWindows1252(nouvelle);
        QByteArray resultat = octets.left(d) + valeur + octets.mid(fin);
        // Until commit succeeds the former file stays in place, so a failed or short write loses
        // nothing.
        QSaveFile sortie(chemin);
        if (!sortie.open(QIODevice::WriteOnly) || sortie.write(resultat) != resultat.size() ||
            !sortie.commit())
            return echec(QStringLiteral("Impossible d'écrire le fichier de paramètres : ") +
                         chemin);
        return true;
    }
    return echec(QStringLiteral("Paramètre introuvable : [") + section + QStringLiteral("] ") +
                 cle);
}

// Falls back to a comma and a slash for these two intl keys when they are missing or empty; other
// keys give the empty string.
QString lireProfilWindows(const QString &section, const QString &cle)
{
    const QString v = lireProfil(QStringLiteral("WIN.INI"), section, cle);
    if (!v.isEmpty() || plier(section) != QLatin1String("intl"))
        return v;
    const QString k = plier(cle);
    if (k == QLatin1String("sdecimal"))
        return QStringLiteral(",");
    if (k == QLatin1String("sdate"))
        return QStringLiteral("/");
    return v;
}

// *trouve tells a pointer that was read, even one naming "", from a fall back on defaut.
QString lirePointeur(const QString &cheminPointeur, const QString &defaut, bool *trouve)
{
    if (trouve)
        *trouve = false;
    // Only the case of the name is adapted: unlike in cheminProfil, a bare name is not placed in
    // the settings folder.
    const QString chemin = selonCasse(cheminPointeur);
    QFile f(chemin);
    if (QFileInfo(chemin).isDir() || !f.open(QIODevice::ReadOnly))
        return defaut;
    const QByteArray octets = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return defaut;
    // Only an empty file counts as missing: one holding a byte-order mark names "".
    if (octets.isEmpty())
        return defaut;
    const QString texte = decoderTexteEdite(octets);
    qsizetype finLigne = texte.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    const QString ligne = finLigne < 0 ? texte : texte.left(finLigne);
    const QString debut = rogner(ligne);
    QString item;
    // Quotes protect commas: "a,b",c gives a,b where the same text unquoted gives a. Without a
    // closing quote the rest of the line is taken.
    if (debut.startsWith(QLatin1Char('"'))) {
        const qsizetype fin = debut.indexOf(QLatin1Char('"'), 1);
        item = fin < 0 ? debut.mid(1) : debut.mid(1, fin - 1);
    } else {
        const qsizetype virgule = debut.indexOf(QLatin1Char(','));
        item = virgule < 0 ? debut : debut.left(virgule);
    }
    if (trouve)
        *trouve = true;
    // Blanks just inside the quotes are trimmed too, unlike in a profile value.
    return rogner(item);
}

} // namespace plat
