#include "tableadmin/echangesadmin.h"
#include "commun/echanges.h"
#include "commun/etat.h"
#include "commun/procedures.h"
#include "platform/files/fichiers.h"
#include "platform/ui/dialoguefichier.h"
#include "platform/ui/msgbox.h"
#include "platform/values/dates.h"
#include "platform/values/texte.h"
#include <QCoreApplication>
#include <QHash>
#include <QProgressDialog>
#include <QSqlQuery>

namespace {

const QString kTitreImport = QStringLiteral("Importation temps");

std::optional<plat::Currency> monnaie(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::QString && plat::Trim(v.toString()).isEmpty())
        return std::nullopt;
    return plat::Currency::fromVariant(v);
}

// A progress window for the long runs (shown after half a second).
class Progression
{
public:
    Progression(QWidget *parent, const QString &texte, qint64 total)
        : m_d(texte, QString(), 0, 1000, parent), m_total(total)
    {
        m_d.setObjectName(QStringLiteral("mesg"));
        m_d.setWindowTitle(texte);
        m_d.setCancelButton(nullptr);
        m_d.setMinimumDuration(500);
        m_d.setWindowModality(Qt::WindowModal);
    }
    void avancer(qint64 n)
    {
        if (m_total <= 0 || (n % 500 != 0 && n != m_total))
            return;
        m_d.setValue(int(n * 1000 / m_total));
    }

private:
    QProgressDialog m_d;
    qint64 m_total;
};

} // namespace

DescriptionEchange descriptionEchange(FichierEchange f)
{
    const Etat &e = etat();
    auto avecTerme = [&e](int n, const QString &mot, const QString &ext, const QString &table) {
        const QString t = e.TermesPerso ? e.Termes[size_t(n)] : mot;
        return DescriptionEchange{table, ext, QStringLiteral("Exporter ") + t,
                                  QStringLiteral("Export ") + (e.TermesPerso ? t : mot.toLower())
                                      + QStringLiteral(" (*.") + ext + QStringLiteral(")|*.") + ext};
    };
    switch (f) {
    case FichierEchange::Individus:
        return avecTerme(4, QStringLiteral("Individus"), QStringLiteral("ind"), QStringLiteral("individus"));
    case FichierEchange::Projets:
        return avecTerme(2, QStringLiteral("Projets"), QStringLiteral("prj"), QStringLiteral("projets"));
    case FichierEchange::Taches:
        return avecTerme(11, QStringLiteral("Tâches"), QStringLiteral("tac"), QStringLiteral("taches"));
    case FichierEchange::Associations:
        break;
    }
    return {QStringLiteral("associer"), QStringLiteral("ass"), QStringLiteral("Exporter Associations"),
            QStringLiteral("Export associations (*.ass)|*.ass")};
}

void exporterEchange(QWidget *parent, FichierEchange f)
{
    const DescriptionEchange d = descriptionEchange(f);
    plat::ChoixFichier c;
    c.titre = d.titre;
    c.filtre = d.filtre;
    c.nomPropose = QStringLiteral("*.") + d.extension;
    c.extension = d.extension;
    const QString chemin = plat::choisirFichier(parent, c);
    if (chemin.isEmpty())
        return;
    CurseurAttente();
    QString erreur;
    bool ok = false;
    try {
        const plat::Base base = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
        const qint64 total = base.valeur(QStringLiteral("SELECT COUNT(*) FROM ") + plat::Base::citer(d.table)).toLongLong();
        Progression p(parent, d.titre, total);
        ok = ecrireFichierEchange(base, d.table, chemin, separateursWindows(), &erreur,
                                  [&p](qint64 n, qint64) { p.avancer(n); });
    } catch (const plat::ErreurBase &e) {
        erreur = QStringLiteral("Erreur N°%1\n%2").arg(e.numero()).arg(e.texte());
    }
    CurseurNormal();
    if (!ok)
        plat::MsgBox(QStringLiteral("Le fichier n'a pas été écrit.\n") + erreur, plat::vbCritical, d.titre);
}

Valorisation valoriser(const plat::Currency &temps, const plat::Currency &usuel, const plat::Currency &usuelEuro,
                       const std::optional<plat::Currency> &tarifAffecte,
                       const std::optional<plat::Currency> &tarifAffecteEuro)
{
    Valorisation v;
    if (tarifAffecte) {
        v.tarif = *tarifAffecte;
        v.tarifEuro = tarifAffecteEuro.value_or(plat::Currency());
    } else {
        v.tarif = usuel;
        v.tarifEuro = usuelEuro;
    }
    v.montant = temps * v.tarif;
    v.montantEuro = temps * v.tarifEuro;
    return v;
}

int importerFichierTemps(QWidget *parent, const plat::Base &base, const QString &chemin)
{
    QString erreur;
    const std::optional<QStringList> lues = plat::lireLignes(chemin, &erreur);
    if (!lues) {
        plat::MsgBox(erreur, plat::vbCritical, kTitreImport);
        return -1;
    }
    struct Ligne
    {
        int numero;
        TempsLu t;
        Valorisation v;
        QString donneur;
    };
    QList<Ligne> lignes;
    QStringList refus;
    int nombreRefus = 0;
    auto refuser = [&](int numero, const QString &raison) {
        if (++nombreRefus <= 20)
            refus << QStringLiteral("Ligne %1 : %2").arg(numero).arg(raison);
    };
    for (int i = 0; i < lues->size(); ++i) {
        if (plat::Trim(lues->at(i)).isEmpty())
            continue;   // a blank line holds no time
        const LectureTemps l = lireLigneTemps(lues->at(i));
        if (!l.temps)
            refuser(i + 1, l.raison);
        else
            lignes.append({i + 1, *l.temps, {}, {}});
    }

    const QString sqlDoublon = QStringLiteral("SELECT 1 FROM travailler WHERE individu = ? AND date_travail = ? LIMIT 1");
    auto doublon = [&](const Ligne &l) {
        return !base.valeur(sqlDoublon, {l.t.individu, plat::dateIso(l.t.date)}).isNull();
    };
    auto messageDoublon = [&](const Ligne &l) {
        CurseurNormal();
        plat::MsgBox(QStringLiteral("Temps déjà existants au ") + plat::dateCourte(l.t.date)
                         + QStringLiteral(" pour ") + l.t.individu,
                     plat::vbExclamation, kTitreImport);
    };

    try {
        CurseurAttente();
        // Only the first line's individual and day are looked for, as the timesheet program
        // exports a period at a time.
        if (!lignes.isEmpty() && lignes.first().numero == 1 && doublon(lignes.first())) {
            messageDoublon(lignes.first());
            return -1;
        }
        struct Usuel { bool trouve; std::optional<plat::Currency> f, e; };
        QHash<QString, Usuel> usuels;
        QHash<QString, std::pair<std::optional<plat::Currency>, std::optional<plat::Currency>>> affectes;
        QHash<QString, std::optional<QString>> clients;
        QStringList inconnus;
        for (Ligne &l : lignes) {
            auto u = usuels.find(l.t.individu);
            if (u == usuels.end()) {
                QSqlQuery q = base.executer(QStringLiteral("SELECT tarif_usuel, tarif_Euro FROM individus WHERE individu = ?"),
                                            {l.t.individu});
                Usuel x{false, {}, {}};
                if (q.next())
                    x = {true, monnaie(q.value(0)), monnaie(q.value(1))};
                u = usuels.insert(l.t.individu, x);
            }
            if (!u->trouve) {
                refuser(l.numero, QStringLiteral("individu %1 inconnu").arg(l.t.individu));
                continue;
            }
            if (!u->f || !u->e) {
                refuser(l.numero, QStringLiteral("tarif usuel de %1 non renseigné").arg(l.t.individu));
                continue;
            }
            const QString cleAff = l.t.individu + QLatin1Char('\t') + l.t.projet;
            auto a = affectes.find(cleAff);
            if (a == affectes.end()) {
                QSqlQuery q = base.executer(QStringLiteral("SELECT tarif, tarif_euro FROM affecter WHERE individu = ? "
                                                           "AND projet = ? ORDER BY rowid LIMIT 1"),
                                            {l.t.individu, l.t.projet});
                std::pair<std::optional<plat::Currency>, std::optional<plat::Currency>> p;
                if (q.next())
                    p = {monnaie(q.value(0)), monnaie(q.value(1))};
                a = affectes.insert(cleAff, p);
            }
            if (a->first && !a->second) {
                refuser(l.numero, QStringLiteral("tarif en euros de %1 sur %2 non renseigné").arg(l.t.individu, l.t.projet));
                continue;
            }
            l.v = valoriser(l.t.total, *u->f, *u->e, a->first, a->second);
            auto c = clients.find(l.t.projet);
            if (c == clients.end()) {
                QSqlQuery q = base.executer(QStringLiteral("SELECT donneur FROM projets WHERE projet = ?"), {l.t.projet});
                std::optional<QString> d;
                if (q.next()) {
                    const QString client = plat::Trim(q.value(0).toString());
                    d = client.isNull() ? QStringLiteral("") : client;
                } else {
                    inconnus << l.t.projet;
                }
                c = clients.insert(l.t.projet, d);
            }
            l.donneur = c->value_or(QStringLiteral(""));   // empty, not Null, as a client never given
        }
        CurseurNormal();
        if (nombreRefus > 0) {
            QString m = QStringLiteral("Aucun temps n'a été importé : ") + QString::number(nombreRefus)
                        + (nombreRefus > 1 ? QStringLiteral(" lignes refusées.") : QStringLiteral(" ligne refusée."));
            m += QLatin1Char('\n') + refus.join(QLatin1Char('\n'));
            if (nombreRefus > 20)
                m += QStringLiteral("\n... et %1 autres lignes").arg(nombreRefus - 20);
            plat::MsgBox(m, plat::vbCritical, kTitreImport);
            return -1;
        }
        // A project missing from the database: said once, its lines imported without a client.
        for (const QString &p : std::as_const(inconnus))
            plat::MsgBox(QStringLiteral("ATTENTION !\n") + etat().Termes[2] + QLatin1Char(' ') + p
                             + QStringLiteral(" inconnu !"),
                         plat::vbExclamation, kTitreImport);

        CurseurAttente();
        int ajoutees = 0;
        {
            Progression prog(parent, kTitreImport, lignes.size());
            plat::Transaction tr(base);
            // Looked for again under the write lock: another import may have run meanwhile.
            if (!lignes.isEmpty() && lignes.first().numero == 1 && doublon(lignes.first())) {
                messageDoublon(lignes.first());
                return -1;
            }
            const QString insertion = QStringLiteral(
                "INSERT INTO travailler (individu, date_travail, projet, donneur, TACHE, temps_travail, "
                "tarif_travail, tarif_euro, montant_travail, Mnt_Euro) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            qint64 n = 0;
            for (const Ligne &l : std::as_const(lignes)) {
                prog.avancer(++n);
                if (l.t.total.isZero())
                    continue;   // a zero line adds nothing
                base.executerModif(insertion, {l.t.individu, plat::dateIso(l.t.date), l.t.projet, l.donneur,
                                               l.t.tache, l.t.total.toVariant(), l.v.tarif.toVariant(),
                                               l.v.tarifEuro.toVariant(), l.v.montant.toVariant(),
                                               l.v.montantEuro.toVariant()});
                ++ajoutees;
            }
            tr.valider();
        }
        plat::libererVerrous();
        CurseurNormal();
        return ajoutees;
    } catch (const plat::ErreurBase &e) {
        CurseurNormal();
        plat::MsgBox(QStringLiteral("Aucun temps n'a été importé.\n") + QStringLiteral(" %1 %2").arg(e.numero()).arg(e.texte()),
                     plat::vbCritical, kTitreImport);
        return -1;
    }
}

void importerTemps(QWidget *parent)
{
    plat::ChoixFichier c;
    c.enregistrer = false;
    c.titre = QStringLiteral("Importer Temps");
    c.filtre = QStringLiteral("Import Temps (*.tps)|*.tps");
    c.nomPropose = QStringLiteral("*.tps");
    c.extension = QStringLiteral("tps");
    const QString chemin = plat::choisirFichier(parent, c);
    if (chemin.isEmpty())
        return;
    try {
        const plat::Base base = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
        importerFichierTemps(parent, base, chemin);
    } catch (const plat::ErreurBase &e) {
        CurseurNormal();
        plat::MsgBox(QStringLiteral(" %1 %2").arg(e.numero()).arg(e.texte()), plat::vbCritical, kTitreImport);
    }
}
