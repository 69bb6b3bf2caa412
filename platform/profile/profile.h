#pragma once
// Settings files ("*.INI") read as the original platform's profile functions read them.
//
// A file is sections "[name]" followed by "key=value" lines. Section and key names match
// without regard to case, accented letters included ("Généré" = "GÉNÉRÉ"), but an accent is
// not ignored ("Echéance" is not "Echeance"). Lines starting with ';' are comments; lines
// before the first section or without '=' are ignored. When a section or a key appears more
// than once, the first one counts. The value is trimmed of blanks and tabs, loses one pair of
// enclosing double quotes, and is cut to 254 characters. A missing file, section or key and an
// empty value all read as "". Files are read as UTF-8 when they are valid UTF-8, otherwise as
// Windows-1252. The one write is remplacerValeurProfil, for a secret turned into its hash.
#include <QString>

namespace plat {

// The "Windows folder": the suite's configuration folder (generic configuration location +
// "/quillon"), or the folder set by definirDossierWindows ("" restores the default).
QString dossierWindows();
void definirDossierWindows(const QString &dossier);

// Where a settings file name leads: a bare name (no '/' or '\') lies in dossierWindows(), any
// other path is taken as given (relative to the current folder). '\' counts as '/'. When no
// file has that exact name, a file of the same folder whose name differs only by case is used
// (the peers' files were named on a case-blind system).
QString cheminProfil(const QString &fichier);

QString lireProfil(const QString &fichier, const QString &section, const QString &cle);

// Replaces in the file the value that lireProfil reads for (section, cle), provided it still
// reads `ancienne`, by `nouvelle`, keeping every other byte: the encoding, the line ends, the
// comments and the blanks around the value. The file is replaced whole through a temporary file
// (never half written). False with a French message when the file is missing or not writable,
// or the key no longer reads `ancienne`; the file is then left as it was.
bool remplacerValeurProfil(const QString &fichier, const QString &section, const QString &cle,
                           const QString &ancienne, const QString &nouvelle,
                           QString *erreur = nullptr);

// WIN.INI of dossierWindows(), same rules. [intl] sDecimal and sDate read "," and "/" (French
// regional settings) when WIN.INI does not give them.
QString lireProfilWindows(const QString &section, const QString &cle);

// First item of a pointer file: the text up to the first comma or the end of the first line,
// trimmed; an item between double quotes is taken without them and may hold commas. The file
// name is matched without regard to case when no file has it exactly. A missing,
// unreadable or empty (0 bytes) file gives `defaut` with *trouve false; otherwise the item,
// possibly "" (a blank first item), with *trouve true.
QString lirePointeur(const QString &cheminPointeur, const QString &defaut, bool *trouve = nullptr);

} // namespace plat
