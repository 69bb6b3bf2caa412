/*
 * Writes database tables and time sheets as lines of TAB-separated text and reads such lines back.
 * For a table, ecrireFichierEchange turns each row into a line through ligneEchange and
 * valeurEchange; lireLigneEchange goes the other way, checking a line against the columns that
 * colonnesEchange loaded and converting its texts with valeurColonne. Time lines have their own
 * pair, ecrireLigneTemps and lireLigneTemps. The line readers return either a result or a French
 * reason, which RefusLignes can collect. Values are matched to columns by position alone, so both
 * sides must keep the same column order.
 */
#include "commun/echanges.h"
#include "commun/etat.h"
#include "commun/parametres.h"
#include "commun/procedures.h"
#include "platform/ui/dialoguefichier.h"
#include "platform/ui/msgbox.h"
#include "platform/files/fichiers.h"
#include "platform/profile/profile.h"
#include "platform/values/dates.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QSqlQuery>
#include <QRegularExpression>
#include <QSqlRecord>

SeparateursEchange separateursWindows()
{
    SeparateursEchange s;
    s.decimal = plat::lireProfilWindows(QStringLiteral("intl"), QStringLiteral("sDecimal"));
    s.date = plat::lireProfilWindows(QStringLiteral("intl"), QStringLiteral("sDate"));
    // An empty setting would leave numbers and dates without a separator, so it takes the default.
    if (s.decimal.isEmpty())
        s.decimal = QStringLiteral(",");
    if (s.date.isEmpty())
        s.date = QStringLiteral("/");
    return s;
}

namespace {
// A TAB, CR or LF inside a text would end its value or its line for the reader.
QString sansSeparateurs(QString t)
{
    // One character replaces one, so the text keeps its length: a CR LF pair becomes two blanks.
    for (QChar &c : t)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return t;
}
} // namespace

QString valeurEchange(const QVariant &v, plat::TypeChamp type, const SeparateursEchange &s)
{
    // Null is tested before the type: a Null yes/no would otherwise come out as "Faux", since
    // toLongLong gives 0. An empty text is written as nothing rather than a blank, but
    // valeurColonne reads both back as Null.
    if (v.isNull())
        return QStringLiteral(" ");
    switch (type) {
    case plat::TypeChamp::Texte:
    case plat::TypeChamp::Memo:
        return sansSeparateurs(v.toString());
    case plat::TypeChamp::Date: {
        // A stored text that does not read as an ISO date goes out as it stands instead of being
        // dropped.
        const auto d = plat::lireDateIso(v.toString());
        return d ? plat::dateCourte(*d, s.date) : sansSeparateurs(v.toString());
    }
    case plat::TypeChamp::OuiNon:
        return v.toLongLong() != 0 ? QStringLiteral("Vrai") : QStringLiteral("Faux");
    case plat::TypeChamp::Monnaie:
        return plat::texteNombre(plat::Currency::fromVariant(v), s.decimal);
    case plat::TypeChamp::Nombre:
        // The choice follows the type the value really has, not only its column's: whole numbers
        // do not pass through a double, and a text held in a number column is written as text.
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            return plat::texteNombre(v.toLongLong());
        if (v.typeId() == QMetaType::Double)
            return plat::texteNombre(v.toDouble(), s.decimal);
        return sansSeparateurs(v.toString());
    }
    return sansSeparateurs(v.toString());
}

QString ligneEchange(const QVariantList &valeurs, const QList<plat::TypeChamp> &types,
                     const SeparateursEchange &s)
{
    QString l;
    for (qsizetype i = 0; i < valeurs.size(); ++i) {
        l += valeurEchange(valeurs[i], types.value(i, plat::TypeChamp::Texte), s);
        l += QLatin1Char('\t');
    }
    return l;
}

QStringList valeursLigneEchange(const QString &ligne, int colonnes)
{
    // The added TAB closes a last value that lacks its own. value(i) gives an empty text past the
    // end, so the result has one entry for each column asked for: "A<TAB>B" read for 3 columns
    // gives "A", "B" and "".
    const QStringList champs = (ligne + QLatin1Char('\t')).split(QLatin1Char('\t'));
    QStringList r;
    for (int i = 0; i < colonnes; ++i)
        r << plat::Trim(champs.value(i));
    return r;
}

std::optional<QVariant> valeurColonne(const QString &texte, plat::TypeChamp type,
                                      const SeparateursEchange &s)
{
    const QString t = plat::Trim(texte);
    // Null is a valid result here, an optional that holds an empty QVariant; nullopt is kept for a
    // refusal. Callers must therefore test the optional, not the variant.
    if (t.isEmpty())
        return QVariant();
    switch (type) {
    case plat::TypeChamp::Texte:
    case plat::TypeChamp::Memo:
        return QVariant(t);
    case plat::TypeChamp::Date: {
        const auto d = plat::lireDate(t, s.date);
        if (!d)
            return std::nullopt;
        // Goes back to ISO text, the form valeurEchange expects when it writes the column.
        return QVariant(plat::dateIso(*d));
    }
    case plat::TypeChamp::OuiNon: {
        const QString u = plat::UCase(t);
        // Yes becomes -1, whereas valeurEchange writes "Vrai" for any value but 0: a 1 that is
        // written and read back returns as -1.
        if (u == QLatin1String("VRAI") || u == QLatin1String("TRUE") || u == QLatin1String("-1"))
            return QVariant(-1);
        if (u == QLatin1String("FAUX") || u == QLatin1String("FALSE") || u == QLatin1String("0"))
            return QVariant(0);
        return std::nullopt;
    }
    case plat::TypeChamp::Monnaie: {
        // Only the date case uses s; money and numbers are parsed without it.
        const auto c = plat::Currency::fromText(t);
        if (!c)
            return std::nullopt;
        return c->toVariant();
    }
    case plat::TypeChamp::Nombre: {
        const auto n = plat::lireNombre(t);
        if (!n)
            return std::nullopt;
        return QVariant(*n);
    }
    }
    return std::nullopt;
}

TableEchange tableEchange(FichierEchange f)
{
    switch (f) {
    case FichierEchange::Individus:
        return {QStringLiteral("individus"), QStringLiteral("ind"), {QStringLiteral("individu")}};
    case FichierEchange::Projets:
        return {QStringLiteral("projets"), QStringLiteral("prj"), {QStringLiteral("projet")}};
    case FichierEchange::Taches:
        return {QStringLiteral("taches"), QStringLiteral("tac"), {QStringLiteral("tache")}};
    case FichierEchange::Associations:
        break;
    }
    // Associations leaves the switch to reach this return, the only one with a key of two columns.
    return {QStringLiteral("associer"),
            QStringLiteral("ass"),
            {QStringLiteral("individu"), QStringLiteral("projet")}};
}

DescriptionEchange descriptionEchange(FichierEchange f, SensEchange sens)
{
    const TableEchange t = tableEchange(f);
    const bool import = sens == SensEchange::Import;
    QString mot = QStringLiteral("Associations");
    int numero = 0;
    switch (f) {
    case FichierEchange::Individus:
        mot = QStringLiteral("Individus");
        numero = 4;
        break;
    case FichierEchange::Projets:
        mot = QStringLiteral("Projets");
        numero = 2;
        break;
    case FichierEchange::Taches:
        mot = QStringLiteral("Tâches");
        numero = 11;
        break;
    case FichierEchange::Associations:
        break;
    }
    // Only the built-in word is lowered for an export, giving "Export tâches (*.tac)|*.tac"; a
    // custom term keeps the letter case it was given.
    const bool perso = numero > 0 && etat().TermesPerso;
    const QString titre = numero > 0 ? terme(numero, mot) : mot;
    // The export's filter has the word in lower case, the import's as in the title.
    const QString motFiltre = perso || import ? titre : mot.toLower();
    return {t.table, t.extension,
            (import ? QStringLiteral("Importer ") : QStringLiteral("Exporter ")) + titre,
            (import ? QStringLiteral("Import ") : QStringLiteral("Export ")) + motFiltre +
                QStringLiteral(" (*.") + t.extension + QStringLiteral(")|*.") + t.extension};
}

ColonnesEchange colonnesEchange(const plat::Base &base, const QString &table,
                                const QStringList &cles)
{
    // An unknown table throws here, unlike a bad line, which lireLigneEchange reports as a reason;
    // callers need to handle both.
    const QString nom = base.nomTable(table);
    if (nom.isEmpty())
        throw plat::ErreurBase(plat::erreurs::TableIntrouvable,
                               QStringLiteral("Table introuvable : ") + table);
    ColonnesEchange c;
    c.noms = base.colonnes(nom);
    for (const QString &n : std::as_const(c.noms)) {
        // The lists grow together, so index i means the same column in each of them;
        // lireLigneEchange relies on this.
        c.types << base.typeChamp(nom, n);
        c.largeurs << base.largeur(nom, n);
        c.cles << cles.contains(n, Qt::CaseInsensitive);
    }
    return c;
}

LectureLigneEchange lireLigneEchange(const QString &ligne, const ColonnesEchange &colonnes,
                                     const SeparateursEchange &s)
{
    const int n = int(colonnes.noms.size());
    // Each value is followed by its TAB; the last one may lack it.
    const qsizetype champs =
        ligne.count(QLatin1Char('\t')) + (ligne.endsWith(QLatin1Char('\t')) ? 0 : 1);
    // "A<TAB>B" counts 1 + 1 and "A<TAB>B<TAB>" counts 2 + 0, two values either way. The test must
    // come before valeursLigneEchange, which would fill the missing values with empty texts that
    // then read as Null.
    if (champs < n)
        return {std::nullopt,
                QStringLiteral("%1 %2 au lieu de %3")
                    .arg(champs)
                    .arg(champs > 1 ? QStringLiteral("valeurs") : QStringLiteral("valeur"))
                    .arg(n)};
    const QStringList textes = valeursLigneEchange(ligne, n);
    QVariantList valeurs;
    for (int i = 0; i < n; ++i) {
        const QString &nom = colonnes.noms[i];
        const QString &t = textes[i];
        if (t.isEmpty() && colonnes.cles.value(i))
            return {std::nullopt, QStringLiteral("%1 vide").arg(nom)};
        // The trimmed text is measured, so blanks around it do not count.
        const int largeur = colonnes.largeurs.value(i);
        if (largeur > 0 && t.size() > largeur)
            return {std::nullopt, QStringLiteral("%1 « %2 » trop long (%3 caractères au plus)")
                                      .arg(nom, t)
                                      .arg(largeur)};
        const auto v = valeurColonne(t, colonnes.types.value(i, plat::TypeChamp::Texte), s);
        // One value refused refuses the whole line: no partly filled row is returned.
        if (!v)
            return {std::nullopt, QStringLiteral("%1 « %2 » incorrect").arg(nom, t)};
        valeurs << *v;
    }
    return {valeurs, QString()};
}

void RefusLignes::ajouter(int numero, const QString &raison)
{
    // The count goes on past the 20 lines kept, so that texte can tell the rest: 23 refusals keep
    // 20 lines and end with "... et 3 autres lignes".
    if (++m_nombre <= 20)
        m_lignes << QStringLiteral("Ligne %1 : %2").arg(numero).arg(raison);
}

QString RefusLignes::texte() const
{
    QString t = m_lignes.join(QLatin1Char('\n'));
    if (m_nombre > 20)
        t += QStringLiteral("\n... et %1 autres lignes").arg(m_nombre - 20);
    return t;
}

bool ecrireFichierEchange(const plat::Base &base, const QString &table, const QString &chemin,
                          const SeparateursEchange &s, QString *erreur,
                          const std::function<void(qint64, qint64)> &progression)
{
    try {
        const QString nom = base.nomTable(table);
        if (nom.isEmpty())
            throw plat::ErreurBase(plat::erreurs::TableIntrouvable,
                                   QStringLiteral("Table introuvable : ") + table);
        // types and cites are filled in the order of colonnes, which is also the order of the
        // SELECT, so q.value(i) always goes with types[i].
        const QStringList colonnes = base.colonnes(nom);
        QList<plat::TypeChamp> types;
        QStringList cites;
        for (const QString &c : colonnes) {
            types << base.typeChamp(nom, c);
            cites << plat::Base::citer(c);
        }
        // This count comes from a separate query and serves only the progress figures; the loop
        // below ends on q.next(), not on total.
        const qint64 total =
            base.valeur(QStringLiteral("SELECT COUNT(*) FROM ") + plat::Base::citer(nom))
                .toLongLong();
        // Opened only now, so an unknown table throws before the file is touched.
        plat::EcritureTexte f;
        if (!f.ouvrir(chemin, erreur))
            return false;
        QSqlQuery q = base.executer(QStringLiteral("SELECT ") + cites.join(QStringLiteral(", ")) +
                                    QStringLiteral(" FROM ") + plat::Base::citer(nom) +
                                    plat::Base::ordreEcriture());
        QVariantList valeurs;
        qint64 n = 0;
        while (q.next()) {
            valeurs.clear();
            for (int i = 0; i < colonnes.size(); ++i)
                valeurs << q.value(i);
            f.ecrireLigne(ligneEchange(valeurs, types, s));
            if (progression)
                progression(++n, total);
        }
        // The outcome is the one terminer gives: handing over every row is not yet a success.
        return f.terminer(erreur);
    } catch (const plat::ErreurBase &e) {
        if (erreur)
            *erreur = QStringLiteral("Erreur N°%1\n%2").arg(e.numero()).arg(e.texte());
        return false;
    }
}

bool exporterVersFichier(QWidget *parent, const QString &titre, const QString &filtre,
                         const QString &extension, const QString &nomPropose,
                         const std::function<bool(const QString &chemin, QString *erreur)> &ecrire)
{
    const QString chemin = plat::choisirFichier(parent, true, titre, filtre, extension, nomPropose);
    // A cancelled dialog returns false without a message, so the caller cannot tell it from a
    // failure by the result.
    if (chemin.isEmpty())
        return false;
    CurseurAttente();
    QString erreur;
    bool ok = false;
    // Catching the database error here lets the cursor be put back, and the message below then
    // covers a throw as well as a plain false, since ok is still false.
    try {
        ok = ecrire(chemin, &erreur);
    } catch (const plat::ErreurBase &e) {
        erreur = QStringLiteral("Erreur N°%1\n%2").arg(e.numero()).arg(e.texte());
    }
    // Comes before the message box, so that the hourglass does not stay while the user has to
    // answer.
    CurseurNormal();
    if (!ok)
        plat::MsgBox(QStringLiteral("Le fichier n'a pas été écrit.\n") + erreur, plat::vbCritical,
                     titre);
    return ok;
}

QString ecrireLigneTemps(const LigneTemps &l)
{
    // Each text is cleaned because a TAB inside one would shift the fields after it. The 4 fields
    // and 31 values give 35 TABs.
    QString t = sansSeparateurs(l.individu) + QLatin1Char('\t') + sansSeparateurs(l.date) +
                QLatin1Char('\t') + sansSeparateurs(l.projet) + QLatin1Char('\t') +
                sansSeparateurs(l.tache) + QLatin1Char('\t');
    for (const QString &v : l.valeurs)
        t += sansSeparateurs(v) + QLatin1Char('\t');
    return t;
}

LectureTemps lireLigneTemps(const QString &ligne)
{
    // A line with its last TAB splits into 36 parts, the last one empty; without it, into 35. Only
    // a part beyond the 35th is dropped, so a blank 31st value stays in a line that lacks the last
    // TAB.
    QStringList champs = ligne.split(QLatin1Char('\t'));
    // The last value may or may not be followed by its TAB.
    if (champs.size() > 4 + kJoursTemps && plat::Trim(champs.last()).isEmpty())
        champs.removeLast();
    // The count must be exact: unlike lireLigneEchange, extra fields are refused too.
    if (champs.size() != 4 + kJoursTemps)
        return {std::nullopt,
                QStringLiteral("%1 champs au lieu de %2").arg(champs.size()).arg(4 + kJoursTemps)};
    TempsLu t;
    t.individu = plat::Trim(champs[0]);
    t.projet = plat::Trim(champs[2]);
    t.tache = plat::Trim(champs[3]);
    if (t.tache.isEmpty())
        t.tache = QStringLiteral("DIVERS");
    if (t.individu.isEmpty())
        return {std::nullopt, QStringLiteral("individu absent")};
    if (t.projet.isEmpty())
        return {std::nullopt, QStringLiteral("projet absent")};
    // The pattern fixes only the shape and would let 99/99/2024 through, so lireDate must succeed
    // as well.
    static const QRegularExpression jjmmaaaa(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    const auto d = plat::lireDate(plat::Trim(champs[1]));
    if (!d || !jjmmaaaa.match(plat::Trim(champs[1])).hasMatch())
        return {std::nullopt, QStringLiteral("date invalide « %1 »").arg(plat::Trim(champs[1]))};
    t.date = *d;
    for (int j = 0; j < kJoursTemps; ++j) {
        const QString v = plat::Trim(champs[4 + j]);
        if (v.isEmpty() || v == QLatin1String("0"))
            continue; // most days of a sheet: nothing to add
        const auto c = plat::Currency::fromText(v);
        // A blank inside the value is refused whatever fromText makes of it: "1 250" is an invalid
        // time. Index 0 is day 1, hence j + 1 in the message.
        if (!c || v.contains(QLatin1Char(' ')))
            return {std::nullopt,
                    QStringLiteral("temps invalide « %1 » (jour %2)").arg(v).arg(j + 1)};
        // Only the sum is kept, not the day of each value: 7,5 and 0,5 give a total of 8.
        t.total += *c;
    }
    return {t, QString()};
}
