#include "platform/report/composition.h"
#include "platform/report/valeursedition.h"
#include <QFileInfo>

namespace plat {

namespace {

struct ChampLu
{
    QString table;      // as stored
    QString colonne;
    TypeChamp type = TypeChamp::Texte;
};

class Compositeur
{
public:
    Compositeur(const Modele &m, const Base &b, const ValeursFormules &f, const QString &titre)
        : m_m(m), m_b(b), m_formules(f), m_titre(titre) {}

    EditionMiseEnPage composer(const QString &selection)
    {
        resoudreTables();
        collecterChamps();
        const ConditionEdition condition = traduireFormule(selection, [this](const QString &t, const QString &c) {
            return champFormule(t, c);
        });
        lire(condition);

        m_edition.titre = m_titre;
        m_edition.paysage = m_m.paysage;
        m_edition.colonnes = m_m.paysage ? ColonnesPaysage : ColonnesPortrait;
        m_edition.lignesParPage = m_m.paysage ? LignesPaysage : LignesPortrait;
        m_capacite = m_edition.lignesParPage - int(m_m.entetePage.size()) - int(m_m.piedPage.size());
        if (m_capacite < 1)
            refuserModele(QStringLiteral("l'en-tête et le pied de page occupent toute la page"));

        section(m_m.entete, m_lignes.isEmpty() ? -1 : 0, 0, int(m_lignes.size()));
        groupes(0, 0, int(m_lignes.size()));
        section(m_m.pied, int(m_lignes.size()) - 1, 0, int(m_lignes.size()));
        if (m_pages.isEmpty())
            m_pages.append(QStringList());

        const int total = int(m_pages.size());
        for (int p = 0; p < total; ++p) {
            PageEditee page;
            m_page = p + 1;
            m_totalPages = total;
            for (const LigneModele &l : m_m.entetePage)
                page.entete << rendre(l, -1, 0, 0);
            page.corps = m_pages.at(p);
            for (const LigneModele &l : m_m.piedPage)
                page.pied << rendre(l, -1, 0, 0);
            m_edition.pages.append(page);
        }
        return m_edition;
    }

private:
    [[noreturn]] void refuserModele(const QString &quoi) const
    {
        throw ErreurEdition(erreursEdition::ModeleIncorrect,
                            QStringLiteral("Modèle d'édition %1 incorrect : %2")
                                .arg(QFileInfo(m_m.chemin).fileName(), quoi));
    }

    // Tables of the template, as stored in the database.
    void resoudreTables()
    {
        for (const QString &t : m_m.tables()) {
            const QString stockee = m_b.nomTable(t);
            if (stockee.isEmpty())
                refuserModele(QStringLiteral("la table « %1 » n'existe pas dans la base").arg(t));
            for (const QString &deja : std::as_const(m_tables))
                if (deja.compare(stockee, Qt::CaseInsensitive) == 0)
                    refuserModele(QStringLiteral("la table « %1 » est lue deux fois").arg(t));
            m_tables << stockee;
        }
    }

    QString tableStockee(const QString &t) const
    {
        for (const QString &s : m_tables)
            if (s.compare(t, Qt::CaseInsensitive) == 0)
                return s;
        return QString();
    }

    ChampFormule champFormule(const QString &t, const QString &c) const
    {
        const QString table = tableStockee(t);
        if (table.isEmpty())
            throw ErreurEdition(erreursEdition::FormuleTable,
                                QStringLiteral("Formule de sélection incorrecte : la table « %1 » "
                                               "n'est pas lue par le modèle %2")
                                    .arg(t, QFileInfo(m_m.chemin).fileName()));
        const QString colonne = m_b.nomColonne(table, c);
        if (colonne.isEmpty())
            throw ErreurEdition(erreursEdition::FormuleChamp,
                                QStringLiteral("Formule de sélection incorrecte : le champ {%1.%2} "
                                               "n'existe pas").arg(t, c));
        return {table, colonne, m_b.typeChamp(table, colonne)};
    }

    // Index of a template field in the selected columns (added on first use).
    int indexChamp(const RefChamp &r)
    {
        const QString cle = (r.table + QLatin1Char('.') + r.colonne).toLower();
        if (const auto it = m_index.constFind(cle); it != m_index.constEnd())
            return it.value();
        const int i = resoudreChamp(r);
        m_index.insert(cle, i);
        return i;
    }

    int resoudreChamp(const RefChamp &r)
    {
        const QString table = tableStockee(r.table);
        if (table.isEmpty())
            refuserModele(QStringLiteral("{%1.%2} : la table « %1 » n'est pas dans [Source]")
                              .arg(r.table, r.colonne));
        const QString colonne = m_b.nomColonne(table, r.colonne);
        if (colonne.isEmpty())
            refuserModele(QStringLiteral("le champ {%1.%2} n'existe pas dans la base").arg(r.table, r.colonne));
        for (int i = 0; i < m_champs.size(); ++i)
            if (m_champs.at(i).table == table && m_champs.at(i).colonne == colonne)
                return i;
        m_champs.append({table, colonne, m_b.typeChamp(table, colonne)});
        return int(m_champs.size()) - 1;
    }

    void collecterLignes(const QList<LigneModele> &lignes)
    {
        for (const LigneModele &l : lignes)
            for (const ElementLigne &e : l.elements) {
                if (e.genre == ElementLigne::Genre::Champ || e.genre == ElementLigne::Genre::Somme
                    || e.genre == ElementLigne::Genre::Compte) {
                    const int i = indexChamp(e.champ);
                    if (e.genre == ElementLigne::Genre::Somme && m_champs.at(i).type != TypeChamp::Monnaie
                        && m_champs.at(i).type != TypeChamp::Nombre)
                        refuserModele(QStringLiteral("somme({%1.%2}) : la colonne n'est pas un nombre")
                                          .arg(e.champ.table, e.champ.colonne));
                }
            }
    }

    void collecterChamps()
    {
        for (const NiveauGroupe &g : m_m.groupes)
            m_indexGroupes << indexChamp(g.champ);
        for (const CleTri &t : m_m.tris)
            m_indexTris << indexChamp(t.champ);
        for (const Jointure &j : m_m.jointures)
            for (const auto &e : j.egalites) {
                indexChamp(e.first);   // checks both sides exist
                indexChamp(e.second);
            }
        for (const LigneModele &l : m_m.entetePage + m_m.piedPage)
            for (const ElementLigne &e : l.elements)
                if (e.genre == ElementLigne::Genre::Champ)
                    refuserModele(QStringLiteral("les champs de la base ne se placent pas dans "
                                                 "[EnTetePage] ni [PiedPage]"));
        collecterLignes(m_m.entete);
        collecterLignes(m_m.detail);
        collecterLignes(m_m.pied);
        for (const NiveauGroupe &g : m_m.groupes) {
            collecterLignes(g.entete);
            collecterLignes(g.pied);
        }
    }

    QString expression(int i) const
    {
        return Base::citer(m_champs.at(i).table) + QLatin1Char('.') + Base::citer(m_champs.at(i).colonne);
    }

    QString expression(const RefChamp &r) const
    {
        return Base::citer(tableStockee(r.table)) + QLatin1Char('.')
             + Base::citer(m_b.nomColonne(tableStockee(r.table), r.colonne));
    }

    void lire(const ConditionEdition &condition)
    {
        QStringList colonnes;
        for (int i = 0; i < m_champs.size(); ++i)
            colonnes << expression(i) + QStringLiteral(" AS c") + QString::number(i);
        if (colonnes.isEmpty())
            colonnes << QStringLiteral("1 AS c0");
        QString sql = QStringLiteral("SELECT ") + colonnes.join(QStringLiteral(", "))
                    + QStringLiteral(" FROM ") + Base::citer(m_tables.first());
        for (int j = 0; j < m_m.jointures.size(); ++j) {
            const Jointure &jt = m_m.jointures.at(j);
            QStringList egalites;
            for (const auto &e : jt.egalites)
                egalites << expression(e.first) + QStringLiteral(" = ") + expression(e.second);
            sql += (jt.externe ? QStringLiteral(" LEFT JOIN ") : QStringLiteral(" INNER JOIN "))
                 + Base::citer(m_tables.at(j + 1)) + QStringLiteral(" ON ")
                 + egalites.join(QStringLiteral(" AND "));
        }
        if (!condition.sql.isEmpty())
            sql += QStringLiteral(" WHERE ") + condition.sql;
        QStringList ordre;
        for (int i : std::as_const(m_indexGroupes))
            ordre << expression(i);
        for (int k = 0; k < m_indexTris.size(); ++k)
            ordre << expression(m_indexTris.at(k))
                         + (m_m.tris.at(k).decroissant ? QStringLiteral(" DESC") : QString());
        if (!ordre.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + ordre.join(QStringLiteral(", "));

        QSqlQuery q = m_b.executer(sql, condition.params);
        while (q.next()) {
            QVariantList l;
            for (int i = 0; i < m_champs.size(); ++i)
                l << q.value(i);
            m_lignes.append(l);
        }
    }

    static bool memeCle(const QVariant &a, const QVariant &b)
    {
        if (a.isNull() || b.isNull())
            return a.isNull() == b.isNull();
        if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
            return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
        return a == b;
    }

    // Groups of level `niveau` within rows [debut, fin).
    void groupes(int niveau, int debut, int fin)
    {
        if (niveau >= m_m.groupes.size()) {
            for (int r = debut; r < fin; ++r)
                section(m_m.detail, r, r, r + 1);
            return;
        }
        const NiveauGroupe &g = m_m.groupes.at(niveau);
        const int col = m_indexGroupes.at(niveau);
        int r = debut;
        bool premier = true;
        while (r < fin) {
            int s = r + 1;
            while (s < fin && memeCle(m_lignes.at(s).at(col), m_lignes.at(r).at(col)))
                ++s;
            m_sautDemande = m_sautDemande || (g.sautDePage && !premier);
            section(g.entete, r, r, s);
            groupes(niveau + 1, r, s);
            section(g.pied, s - 1, r, s);
            premier = false;
            r = s;
        }
    }

    // Adds the lines of a section, kept on one page when they fit.
    void section(const QList<LigneModele> &lignes, int ligneCourante, int debut, int fin)
    {
        if (lignes.isEmpty())
            return;
        QStringList rendues;
        for (const LigneModele &l : lignes)
            rendues << rendre(l, ligneCourante, debut, fin);
        if (m_pages.isEmpty())
            m_pages.append(QStringList());
        if (m_sautDemande && !m_pages.last().isEmpty())
            m_pages.append(QStringList());
        m_sautDemande = false;
        if (rendues.size() <= m_capacite && m_pages.last().size() + rendues.size() > m_capacite)
            m_pages.append(QStringList());
        for (const QString &t : std::as_const(rendues)) {
            if (m_pages.last().size() >= m_capacite)
                m_pages.append(QStringList());
            m_pages.last().append(t);
        }
    }

    QString texteValeur(int i, const QVariant &v, const QString &format) const
    {
        if (v.isNull())
            return QString();
        switch (m_champs.at(i).type) {
        case TypeChamp::Monnaie:
            return edition::texteNombre(Currency::fromVariant(v),
                                        format.isEmpty() ? QStringLiteral("# ##0.00") : format);
        case TypeChamp::Nombre:
            return edition::texteNombre(Currency::fromVariant(v), format);
        case TypeChamp::Date: {
            const QDate d = v.typeId() == QMetaType::QDate ? v.toDate()
                                                           : QDate::fromString(v.toString().left(10), Qt::ISODate);
            return d.isValid() ? edition::texteDate(d, format) : v.toString();
        }
        case TypeChamp::OuiNon:
            return v.toDouble() != 0 ? QStringLiteral("Oui") : QStringLiteral("Non");
        case TypeChamp::Texte:
        case TypeChamp::Memo:
            break;
        }
        return surUneLigne(v.toString());
    }

    // A value printed in a line of the grid: line breaks and tabs become blanks.
    static QString surUneLigne(QString t)
    {
        t.replace(QLatin1String("\r\n"), QLatin1String(" "));
        t.replace(QLatin1Char('\n'), QLatin1Char(' '));
        t.replace(QLatin1Char('\r'), QLatin1Char(' '));
        t.replace(QLatin1Char('\t'), QLatin1Char(' '));
        return t;
    }

    static bool estNombre(TypeChamp t) { return t == TypeChamp::Monnaie || t == TypeChamp::Nombre; }

    // One template line with the values of row `ligne` (-1: none) and totals over [debut, fin).
    QString rendre(const LigneModele &l, int ligne, int debut, int fin)
    {
        QString s;
        for (const ElementLigne &e : l.elements) {
            QString v;
            bool nombre = false;
            switch (e.genre) {
            case ElementLigne::Genre::Texte:
                s += e.texte;
                continue;
            case ElementLigne::Genre::Champ: {
                const int i = indexChamp(e.champ);
                nombre = estNombre(m_champs.at(i).type);
                if (ligne >= 0)
                    v = texteValeur(i, m_lignes.at(ligne).at(i), e.format);
                break;
            }
            case ElementLigne::Genre::Formule:
                v = surUneLigne(m_formules.value(e.texte.toLower()));
                break;
            case ElementLigne::Genre::Page:
                v = QString::number(m_page);
                nombre = true;
                break;
            case ElementLigne::Genre::Pages:
                v = QString::number(m_totalPages);
                nombre = true;
                break;
            case ElementLigne::Genre::Date:
                v = edition::texteDate(edition::aujourdhui(), e.format);
                break;
            case ElementLigne::Genre::Titre:
                v = m_titre;
                break;
            case ElementLigne::Genre::Somme: {
                const int i = indexChamp(e.champ);
                Currency total;
                for (int r = debut; r < fin; ++r)
                    total += Currency::fromVariant(m_lignes.at(r).at(i));
                const QString f = e.format.isEmpty() && m_champs.at(i).type == TypeChamp::Monnaie
                                      ? QStringLiteral("# ##0.00") : e.format;
                v = edition::texteNombre(total, f);
                nombre = true;
                break;
            }
            case ElementLigne::Genre::Compte:
            case ElementLigne::Genre::CompteFiches: {
                int n = 0;
                if (e.genre == ElementLigne::Genre::CompteFiches) {
                    n = fin - debut;
                } else {
                    const int i = indexChamp(e.champ);
                    for (int r = debut; r < fin; ++r)
                        if (!m_lignes.at(r).at(i).isNull())
                            ++n;
                }
                v = QString::number(n);
                nombre = true;
                break;
            }
            }
            s += cadrer(v, e, nombre);
        }
        // The page is as wide as its grid; trailing blanks print nothing.
        s = s.left(m_edition.colonnes);
        int f = int(s.size());
        while (f > 0 && s.at(f - 1) == QLatin1Char(' '))
            --f;
        return s.left(f);
    }

    // A value placed in its width. Numbers are never cut: a wrong amount is worse than a
    // line pushed to the right.
    static QString cadrer(const QString &v, const ElementLigne &e, bool nombre)
    {
        if (e.largeur < 0)
            return v;
        const QChar a = e.alignement.isNull() ? (nombre ? QLatin1Char('>') : QLatin1Char('<')) : e.alignement;
        if (v.size() >= e.largeur)
            return nombre ? v : v.left(e.largeur);
        const int manque = e.largeur - int(v.size());
        if (a == QLatin1Char('>'))
            return QString(manque, QLatin1Char(' ')) + v;
        if (a == QLatin1Char('^'))
            return QString(manque / 2, QLatin1Char(' ')) + v + QString(manque - manque / 2, QLatin1Char(' '));
        return v + QString(manque, QLatin1Char(' '));
    }

    const Modele &m_m;
    const Base &m_b;
    const ValeursFormules &m_formules;
    QString m_titre;
    QStringList m_tables;
    QList<ChampLu> m_champs;
    QHash<QString, int> m_index;    // "table.colonne" lower-cased -> index in m_champs
    QList<int> m_indexGroupes, m_indexTris;
    QList<QVariantList> m_lignes;
    QList<QStringList> m_pages;
    int m_capacite = 0;
    bool m_sautDemande = false;
    int m_page = 0, m_totalPages = 0;
    EditionMiseEnPage m_edition;
};

} // namespace

EditionMiseEnPage composerEdition(const Modele &modele, const Base &base, const QString &selection,
                                  const ValeursFormules &formules, const QString &titre)
{
    Compositeur c(modele, base, formules, titre);
    return c.composer(selection);
}

} // namespace plat
