/*
 * Turns the text of a report template into a filled Modele, or throws ErreurEdition at the first
 * thing it cannot accept. lireModele fetches and decodes the file, lireModeleTexte runs one
 * Lecteur over the text, and the Lecteur writes straight into the Modele it was given. Key
 * sections are handled line by line, while the lines of a body section are held back and parsed
 * when the next section or the end of the text closes it. Order therefore matters: a body can use
 * just the formulas declared before it ends, and an outer join the tables named above it.
 */
#include "platform/report/modele.h"
#include "platform/values/texte.h"
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace plat {

QStringList Modele::tables() const
{
    QStringList t{table};
    for (const Jointure &j : jointures)
        t << j.table;
    return t;
}

// Returns a pointer into the formules list itself, so it holds only until that list is changed.
// Null when nothing matches; of two entries with the same name the first declared wins.
const FormuleModele *Modele::formule(const QString &nom) const
{
    for (const FormuleModele &f : formules)
        if (f.nom.compare(nom, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

namespace {

// Keeps its position and the open section between lines, so one instance serves one text. It fills
// the caller's Modele in place, and after a refusal that Modele is left half filled.
class Lecteur
{
public:
    Lecteur(Modele &m) : m_m(m) {}

    // Being noreturn, it lets callers test for the bad case and carry on without an else or a
    // return.
    [[noreturn]] void refuser(const QString &quoi) const
    {
        throw ErreurEdition(erreursEdition::ModeleIncorrect,
                            QStringLiteral("Modèle d'édition %1 incorrect, ligne %2 : %3")
                                .arg(QFileInfo(m_m.chemin).fileName())
                                .arg(m_ligne)
                                .arg(quoi));
    }

    // Comments and section headers are recognised before the test for an open body, so they work
    // inside bodies too.
    void lire(const QString &texte)
    {
        // \r\n stands first in the alternation so that a Windows line ending counts as one break,
        // not two.
        static const QRegularExpression fins(QStringLiteral("\r\n|\r|\n"));
        const QStringList lignes = texte.split(fins);
        for (const QString &brute : lignes) {
            ++m_ligne;
            // Tested on the raw line: the semicolon must be in the first column. An indented one
            // is ordinary text, and prints when it is in a body.
            if (brute.startsWith(QLatin1Char(';')))
                continue;
            const QString droite = sansBlancsDroite(brute);
            // Only the right-hand blanks are gone here, so a body line meant to print "[x]" stays
            // text if it is indented by at least one blank.
            if (droite.startsWith(QLatin1Char('[')) && droite.endsWith(QLatin1Char(']'))) {
                // Must come before ouvrirSection, which overwrites the m_corps and m_corpsNom that
                // the pending body lines still need.
                terminerCorps();
                ouvrirSection(droite.mid(1, droite.size() - 2).trimmed());
                continue;
            }
            // Blank lines are kept as well: inside a body they are part of the layout.
            if (m_corps) {
                m_lignesCorps.append({m_ligne, droite});
                continue;
            }
            if (droite.trimmed().isEmpty())
                continue;
            if (m_section.isEmpty())
                refuser(QStringLiteral("texte avant la première section"));
            // The cut is at the first equals sign, so a value may contain others, as the
            // equalities of a join do.
            const int egal = int(droite.indexOf(QLatin1Char('=')));
            if (egal <= 0)
                refuser(QStringLiteral("« clé=valeur » attendu"));
            cle(droite.left(egal).trimmed().toLower(), droite.mid(egal + 1).trimmed());
        }
        // No header follows the last section, so its body is closed here.
        terminerCorps();
        if (m_m.table.isEmpty())
            refuser(QStringLiteral("la section [Source] ne nomme aucune table (Table=)"));
        // Checked at the end because the sections of a group may come in any order. It also
        // catches gaps: a template with only [Groupe3] has levels 1 and 2 created empty, and is
        // refused for [Groupe1].
        for (int i = 0; i < m_m.groupes.size(); ++i)
            if (m_m.groupes.at(i).champ.table.isEmpty()) {
                // The fault is something absent, so no line can be pointed at.
                m_ligne = 0;
                refuser(QStringLiteral("[Groupe%1] sans Champ=").arg(i + 1));
            }
    }

private:
    // Blanks on the left stay, since they set where the text of a body line is placed.
    static QString sansBlancsDroite(const QString &s)
    {
        int f = int(s.size());
        while (f > 0 && s.at(f - 1).isSpace())
            --f;
        return s.left(f);
    }

    // Cuts at the first point: "clients.nom" gives clients and nom, while "a.b.c" leaves "b.c" as
    // the column and is refused. Blanks around the point are dropped, but a space inside either
    // name is refused.
    RefChamp refChamp(const QString &texte) const
    {
        const QString t = texte.trimmed();
        const int point = int(t.indexOf(QLatin1Char('.')));
        RefChamp r;
        if (point > 0) {
            r.table = t.left(point).trimmed();
            r.colonne = t.mid(point + 1).trimmed();
        }
        if (r.table.isEmpty() || r.colonne.isEmpty() || r.colonne.contains(QLatin1Char('.')) ||
            r.table.contains(QLatin1Char(' ')) || r.colonne.contains(QLatin1Char(' ')))
            refuser(QStringLiteral("champ « %1 » : table.colonne attendu").arg(t));
        return r;
    }

    // Anything other than these three spellings, an empty value included, counts as no and is not
    // refused.
    static bool oui(const QString &v)
    {
        const QString u = v.trimmed().toUpper();
        return u == QLatin1String("OUI") || u == QLatin1String("O") || u == QLatin1String("1");
    }

    // n counts from 1, and the levels up to n are created when needed, so [EnTeteGroupe1] may come
    // before [Groupe1]. The reference is good only until the list grows again.
    NiveauGroupe &groupe(int n)
    {
        while (m_m.groupes.size() < n)
            m_m.groupes.append(NiveauGroupe{});
        return m_m.groupes[n - 1];
    }

    // Sections with keys: modele, source, tri, groupeN, formules. Body sections: the others.
    void ouvrirSection(const QString &nom)
    {
        const QString n = nom.toLower();
        m_section = n;
        m_corpsNom = n;
        m_corps = nullptr;
        // One digit from 1 to 9, so nine levels at most: [Groupe10] does not match and ends up
        // refused as an unknown section.
        static const QRegularExpression numero(
            QStringLiteral("^(groupe|entetegroupe|piedgroupe)([1-9])$"));
        const auto mg = numero.match(n);
        if (n == QLatin1String("modele") || n == QLatin1String("source") ||
            n == QLatin1String("tri") || n == QLatin1String("formules"))
            return;
        if (mg.hasMatch()) {
            const int k = mg.captured(2).toInt();
            m_groupe = k;
            NiveauGroupe &g = groupe(k);
            // m_corps points inside an element of m_m.groupes. That holds because the list grows
            // only on opening a section, after terminerCorps has dropped the previous pointer. A
            // plain [GroupeN] leaves it null and takes the common name "groupe", which lets cle
            // treat all levels in one branch.
            if (mg.captured(1) == QLatin1String("entetegroupe"))
                m_corps = &g.entete;
            else if (mg.captured(1) == QLatin1String("piedgroupe"))
                m_corps = &g.pied;
            else
                m_section = QStringLiteral("groupe");
            return;
        }
        if (n == QLatin1String("entete"))
            m_corps = &m_m.entete;
        else if (n == QLatin1String("entetepage"))
            m_corps = &m_m.entetePage;
        else if (n == QLatin1String("detail"))
            m_corps = &m_m.detail;
        else if (n == QLatin1String("piedpage"))
            m_corps = &m_m.piedPage;
        else if (n == QLatin1String("pied"))
            m_corps = &m_m.pied;
        else
            refuser(QStringLiteral("section [%1] inconnue").arg(nom));
    }

    // c arrives trimmed and in lower case, v trimmed with its case kept. An unknown key is
    // refused, so a misspelt one does not go unnoticed.
    void cle(const QString &c, const QString &v)
    {
        if (m_section == QLatin1String("modele")) {
            if (c == QLatin1String("titre"))
                m_m.titre = v;
            else if (c == QLatin1String("orientation")) {
                const QString o = v.toLower();
                if (o == QLatin1String("portrait"))
                    m_m.paysage = false;
                else if (o == QLatin1String("paysage"))
                    m_m.paysage = true;
                else
                    refuser(QStringLiteral("Orientation=Portrait ou Paysage attendu"));
            } else if (c == QLatin1String("base"))
                m_m.base = v;
            else if (c == QLatin1String("connect"))
                m_m.connect = v;
            else
                refuser(QStringLiteral("clé « %1 » inconnue dans [Modele]").arg(c));
        } else if (m_section == QLatin1String("source")) {
            if (c == QLatin1String("table")) {
                if (v.isEmpty() || v.contains(QLatin1Char(' ')) || v.contains(QLatin1Char('.')))
                    refuser(QStringLiteral("Table= attend un nom de table"));
                if (!m_m.table.isEmpty())
                    refuser(QStringLiteral("la section [Source] nomme déjà sa table (%1)")
                                .arg(m_m.table));
                m_m.table = v;
            } else if (c == QLatin1String("jointure") || c == QLatin1String("jointureexterne")) {
                m_m.jointures.append(jointure(v, c == QLatin1String("jointureexterne")));
            } else {
                refuser(QStringLiteral("clé « %1 » inconnue dans [Source]").arg(c));
            }
        } else if (m_section == QLatin1String("tri")) {
            if (c != QLatin1String("champ"))
                refuser(QStringLiteral("clé « %1 » inconnue dans [Tri]").arg(c));
            // "clients.nom Decroissant" gives two words; the second sets the flag and is removed,
            // leaving the one word required below. Any other second word leaves two and is
            // refused. Several Champ= lines add up in the order written.
            QStringList mots = v.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            CleTri t;
            if (mots.size() == 2 &&
                mots.at(1).compare(QLatin1String("decroissant"), Qt::CaseInsensitive) == 0) {
                t.decroissant = true;
                mots.removeLast();
            }
            if (mots.size() != 1)
                refuser(QStringLiteral("Champ=table.colonne [Decroissant] attendu"));
            t.champ = refChamp(mots.first());
            m_m.tris.append(t);
        } else if (m_section == QLatin1String("groupe")) {
            // ouvrirSection has already created this level, so the call adds nothing to the list.
            NiveauGroupe &g = groupe(m_groupe);
            if (c == QLatin1String("champ"))
                g.champ = refChamp(v);
            else if (c == QLatin1String("sautdepage"))
                g.sautDePage = oui(v);
            else
                refuser(QStringLiteral("clé « %1 » inconnue dans [Groupe%2]").arg(c).arg(m_groupe));
        } else if (m_section == QLatin1String("formules")) {
            // The characters a name may have; the default after the equals sign is taken as
            // written, without any check here.
            for (const QChar ch : c)
                if (!ch.isLetterOrNumber() && ch != QLatin1Char('_'))
                    refuser(QStringLiteral("nom de formule « %1 » incorrect").arg(c));
            FormuleModele f;
            // The name is stored in lower case, as lire passes it; Modele::formule ignores case,
            // so {@Nom} still finds it.
            f.nom = c;
            f.defaut = v;
            m_m.formules.append(f);
        }
    }

    // Takes "lignes: lignes.cde = cdes.id and lignes.an = cdes.an" into the table lignes and two
    // pairs of fields. The tables of an inner join are not compared with those already read; those
    // of an outer join are, so Table= has to stand above an outer join that refers to the main
    // table.
    Jointure jointure(const QString &v, bool externe)
    {
        const int deuxPoints = int(v.indexOf(QLatin1Char(':')));
        if (deuxPoints <= 0)
            refuser(QStringLiteral("Jointure=table: table.colonne = table.colonne attendu"));
        Jointure j;
        j.externe = externe;
        j.table = v.left(deuxPoints).trimmed();
        // The tables read so far, this one included: an outer join can only compare with them.
        QStringList connues = m_m.tables();
        connues << j.table;
        // Blanks are required on both sides, so an "and" inside a name does not split it.
        static const QRegularExpression et(QStringLiteral("\\s+and\\s+"),
                                           QRegularExpression::CaseInsensitiveOption);
        const QStringList egalites = v.mid(deuxPoints + 1).split(et);
        for (const QString &e : egalites) {
            const QStringList cotes = e.split(QLatin1Char('='));
            // An empty condition gives one side instead of two, so a join that passes has at least
            // one equality.
            if (cotes.size() != 2)
                refuser(QStringLiteral("jointure « %1 » : table.colonne = table.colonne attendu")
                            .arg(e.trimmed()));
            j.egalites.append({refChamp(cotes.at(0)), refChamp(cotes.at(1))});
            if (externe)
                for (const RefChamp &r : {j.egalites.last().first, j.egalites.last().second})
                    if (!connues.contains(r.table, Qt::CaseInsensitive))
                        refuser(
                            QStringLiteral("jointure externe de « %1 » : la table « %2 » n'est pas "
                                           "lue avant elle")
                                .arg(j.table, r.table));
        }
        return j;
    }

    // Drops the blank lines at the top and bottom of the body and keeps those between: blank, A,
    // blank, B, blank becomes A, blank, B. A section opened twice adds to the same list. With no
    // open body it does nothing of note.
    void terminerCorps()
    {
        if (m_corps) {
            int debut = 0, fin = int(m_lignesCorps.size());
            while (debut < fin && m_lignesCorps.at(debut).second.trimmed().isEmpty())
                ++debut;
            while (fin > debut && m_lignesCorps.at(fin - 1).second.trimmed().isEmpty())
                --fin;
            for (int i = debut; i < fin; ++i) {
                m_ligne = m_lignesCorps.at(i).first;
                m_corps->append(ligneCorps(m_lignesCorps.at(i).second));
            }
        }
        // Cleared only after the loop, because ligneCorps looks at m_corps to know which body it
        // is reading.
        m_lignesCorps.clear();
        m_corps = nullptr;
    }

    // Splits a body line into texts and fields in their order: "Total {t.m} F" gives the text
    // "Total ", the field t.m and the text " F". A line with nothing on it gives no elements but
    // still counts as a line.
    LigneModele ligneCorps(const QString &brute)
    {
        // Tabs advance to the next multiple of 8, as an editor shows them.
        QString s;
        for (const QChar c : brute) {
            // With "ab" already there, 8 - 2 adds six blanks; at column 8 a tab adds eight. The
            // count runs on the template's own text, braces included, not on the printed widths.
            if (c == QLatin1Char('\t'))
                s += QString(8 - s.size() % 8, QLatin1Char(' '));
            else
                s += c;
        }
        LigneModele l;
        QString texte;
        // Skips an empty text, so two fields side by side have no empty element between them.
        auto pousserTexte = [&]() {
            if (!texte.isEmpty()) {
                ElementLigne e;
                e.texte = texte;
                l.elements.append(e);
                texte.clear();
            }
        };
        for (int i = 0; i < s.size(); ++i) {
            const QChar c = s.at(i);
            if (c != QLatin1Char('{')) {
                texte += c;
                continue;
            }
            // A doubled brace prints one. A closing brace outside a field needs no doubling, so
            // "{{a}" prints "{a}".
            if (i + 1 < s.size() && s.at(i + 1) == QLatin1Char('{')) {
                texte += c;
                ++i;
                continue;
            }
            // The first closing brace ends the field, so a format cannot contain one.
            const int fin = int(s.indexOf(QLatin1Char('}'), i + 1));
            if (fin < 0)
                refuser(QStringLiteral("champ sans accolade fermante"));
            pousserTexte();
            const QString descripteur = s.mid(i + 1, fin - i - 1);
            // An empty {} prints nothing, though it still cuts the text around it into two
            // elements.
            if (!descripteur.trimmed().isEmpty())
                l.elements.append(element(descripteur));
            i = fin;
        }
        pousserTexte();
        // A row total, {total(...)}, has the kind Champ and so passes this test: it may stand in
        // [Detail].
        if (m_corpsNom == QLatin1String("detail") || m_corpsNom == QLatin1String("entetepage") ||
            m_corpsNom == QLatin1String("piedpage")) {
            for (const ElementLigne &e : l.elements)
                if (e.genre == ElementLigne::Genre::Somme ||
                    e.genre == ElementLigne::Genre::Compte ||
                    e.genre == ElementLigne::Genre::CompteFiches)
                    refuser(
                        QStringLiteral("les totaux se placent dans [EnTete], [Pied] ou un groupe"));
        }
        if (m_corps && m_corps != &m_m.entetePage && m_corps != &m_m.piedPage) {
            for (const ElementLigne &e : l.elements)
                if (e.genre == ElementLigne::Genre::Pages)
                    refuser(QStringLiteral("{pages} se place dans [EnTetePage] ou [PiedPage]"));
        }
        return l;
    }

    // Reads source:width:format, where the last two may be left out. "t.c:>14:# ##0.00" gives
    // width 14, right alignment and the format "# ##0.00".
    ElementLigne element(const QString &descripteur)
    {
        QStringList parties = descripteur.split(QLatin1Char(':'));
        ElementLigne e;
        const QString source = parties.takeFirst().trimmed();
        static const QRegularExpression largeur(
            QStringLiteral("^\\s*([<>^]?)\\s*(\\d*)\\s*([<>^]?)\\s*$"));
        if (!parties.isEmpty() && parties.first().trimmed().isEmpty()) {
            parties.removeFirst(); // {source::format}: a format without a width
        } else if (!parties.isEmpty()) {
            // A first piece that is not a width stays in place as the start of the format, as in
            // {date:dd/mm/yyyy}; so does one with a mark on both sides. A format made of digits
            // alone would be taken for a width, and has to be written {t.c::0}.
            const auto m = largeur.match(parties.first());
            // Width and alignment mark, the mark before or after the width: ">14" or "14>".
            if (m.hasMatch() && !parties.first().trimmed().isEmpty() &&
                (m.captured(1).isEmpty() || m.captured(3).isEmpty())) {
                parties.removeFirst();
                if (!m.captured(2).isEmpty()) {
                    // The landscape width, 140, is the limit for portrait templates as well.
                    e.largeur = m.captured(2).toInt();
                    if (e.largeur > ColonnesPaysage)
                        refuser(QStringLiteral("largeur %1 trop grande").arg(e.largeur));
                }
                // At most one of the two captures is filled, so this is the mark or nothing. A
                // mark without digits sets the alignment and leaves the width at -1.
                const QString marque = m.captured(1) + m.captured(3);
                if (!marque.isEmpty())
                    e.alignement = marque.at(0);
            }
        }
        // Joined again with colons, so a format such as hh:mm survives the split.
        e.format = parties.join(QLatin1Char(':')).trimmed();

        const QString s = source.toLower();
        static const QRegularExpression agregat(QStringLiteral("^(somme|compte)\\s*\\((.*)\\)$"));
        const auto ma = agregat.match(s);
        if (source.startsWith(QLatin1Char('@'))) {
            e.genre = ElementLigne::Genre::Formule;
            e.texte = source.mid(1).trimmed();
            // The formula must already be in the Modele when this body is closed, hence [Formules]
            // above the bodies that use it.
            if (e.texte.isEmpty() || !m_m.formule(e.texte))
                refuser(QStringLiteral("formule « %1 » non déclarée dans [Formules]").arg(source));
        } else if (s == QLatin1String("page")) {
            e.genre = ElementLigne::Genre::Page;
        } else if (s == QLatin1String("pages")) {
            e.genre = ElementLigne::Genre::Pages;
        } else if (s == QLatin1String("date")) {
            e.genre = ElementLigne::Genre::Date;
        } else if (s == QLatin1String("titre")) {
            e.genre = ElementLigne::Genre::Titre;
        } else if (ma.hasMatch()) {
            // The argument is cut from source, not from the lower-case copy, to keep the names as
            // the template writes them. "Somme(cde.Montant)" leaves "cde.Montant)" after the
            // bracket, then loses its last character.
            const QString arg =
                source.mid(source.indexOf(QLatin1Char('(')) + 1).chopped(1).trimmed();
            // Only compte may have empty brackets; somme() goes on to refChamp, which refuses it.
            if (ma.captured(1) == QLatin1String("compte") && arg.isEmpty()) {
                e.genre = ElementLigne::Genre::CompteFiches;
            } else {
                e.genre = ma.captured(1) == QLatin1String("somme") ? ElementLigne::Genre::Somme
                                                                   : ElementLigne::Genre::Compte;
                if (!totalLigne(arg, e))
                    e.champ = refChamp(arg);
            }
        } else if (totalLigne(source, e)) {
            e.genre = ElementLigne::Genre::Champ;
        } else if (source.contains(QLatin1Char('.'))) {
            e.genre = ElementLigne::Genre::Champ;
            e.champ = refChamp(source);
        } else {
            refuser(QStringLiteral("champ {%1} inconnu").arg(source));
        }
        return e;
    }

    // total(table.colonne, table.premiere..derniere, ...): the row total's columns. False when
    // the source is not a row total.
    bool totalLigne(const QString &source, ElementLigne &e) const
    {
        // The greedy group runs to the last bracket. On a match, the ranges are added to e.total
        // and a malformed one is refused rather than answered with false.
        static const QRegularExpression total(QStringLiteral("^total\\s*\\((.*)\\)$"),
                                              QRegularExpression::CaseInsensitiveOption);
        const auto m = total.match(source.trimmed());
        if (!m.hasMatch())
            return false;
        const QStringList parties = m.captured(1).split(QLatin1Char(','));
        for (const QString &p : parties) {
            PlageTotal plage;
            // The double point is looked for first because refChamp cuts at the first single one.
            // "cde.q1..q4" gives debut cde.q1 and fin q4.
            const qsizetype points = p.indexOf(QLatin1String(".."));
            plage.debut = refChamp(points < 0 ? p : p.left(points));
            if (points >= 0) {
                QString fin = p.mid(points + 2).trimmed();
                // The end may repeat the table: "cde.q1..cde.q4" is the same range. With another
                // table's name the point remains, and the test below refuses it, so a range stays
                // within one table.
                if (fin.startsWith(plage.debut.table + QLatin1Char('.'), Qt::CaseInsensitive))
                    fin = fin.mid(plage.debut.table.size() + 1);
                if (fin.isEmpty() || fin.contains(QLatin1Char('.')) ||
                    fin.contains(QLatin1Char(' ')))
                    refuser(QStringLiteral("total « %1 » : table.colonne..colonne attendu")
                                .arg(p.trimmed()));
                plage.fin = fin;
            }
            e.total.append(plage);
        }
        return true;
    }

    Modele &m_m;
    int m_ligne = 0;
    // In lower case, and empty until the first header; lire relies on that to refuse text placed
    // above it.
    QString m_section;
    // Keeps the full section name, which ligneCorps uses to decide where totals may stand.
    QString m_corpsNom;
    int m_groupe = 0;
    // The list the open body goes to, owned by m_m; null in a key section, which is how lire tells
    // the two kinds apart.
    QList<LigneModele> *m_corps = nullptr;
    QList<QPair<int, QString>> m_lignesCorps;
};

} // namespace

Modele lireModeleTexte(const QString &texte, const QString &chemin)
{
    Modele m;
    // Set before reading, since refusals take the file name from it.
    m.chemin = chemin;
    Lecteur(m).lire(texte);
    return m;
}

Modele lireModele(const QString &chemin)
{
    if (chemin.trimmed().isEmpty())
        throw ErreurEdition(erreursEdition::ModeleIntrouvable,
                            QStringLiteral("Aucun modèle d'édition n'est indiqué."));
    const QFileInfo info(chemin);
    // A path that leads to a folder is reported as not found, like a missing one.
    if (!info.exists() || !info.isFile())
        throw ErreurEdition(erreursEdition::ModeleIntrouvable,
                            QStringLiteral("Modèle d'édition introuvable : %1").arg(chemin));
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        throw ErreurEdition(erreursEdition::ModeleIllisible,
                            QStringLiteral("Modèle d'édition illisible : %1").arg(chemin));
    const QString texte = decoderTexteEdite(f.readAll());
    return lireModeleTexte(texte, chemin);
}

} // namespace plat
