#include "tableadmin/echangesadmin.h"
#include "commun/echanges.h"
#include "commun/etat.h"
#include "commun/parametres.h"
#include "commun/procedures.h"
#include "platform/files/fichiers.h"
#include "platform/ui/dialoguefichier.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/progression.h"
#include "platform/values/dates.h"
#include "platform/values/texte.h"
#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>
#include <QStringDecoder>
#include <functional>

namespace {

const QString kTitreImport = QStringLiteral("Importation temps");

// The lines of a file read whole, decoded from Windows-1252 one at a time as they are walked (a
// time file of years holds millions of characters: a list of its decoded lines would hold them
// twice over). Lines end with CR LF, LF or CR; a last line end adds no empty line.
void pourChaqueLigne(const QByteArray &octets, const std::function<void(int, const QString &)> &f)
{
    QStringDecoder cp1252("windows-1252");
    auto decoder = [&](qsizetype debut, qsizetype n) {
        const QByteArrayView v(octets.constData() + debut, n);
        return cp1252.isValid() ? QString(cp1252.decode(v)) : QString::fromLatin1(v);
    };
    int numero = 0;
    qsizetype debut = 0;
    for (qsizetype i = 0; i < octets.size(); ++i) {
        const char c = octets.at(i);
        if (c == '\r' || c == '\n') {
            f(++numero, decoder(debut, i - debut));
            if (c == '\r' && i + 1 < octets.size() && octets.at(i + 1) == '\n')
                ++i;
            debut = i + 1;
        }
    }
    if (debut < octets.size())
        f(++numero, decoder(debut, octets.size() - debut));
}

} // namespace

void exporterEchange(QWidget *parent, FichierEchange f)
{
    const DescriptionEchange d = descriptionEchange(f);
    exporterVersFichier(
        parent, d.titre, d.filtre, d.extension, QString(),
        [&](const QString &chemin, QString *erreur) {
            const plat::Base base = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
            const qint64 total =
                base.valeur(QStringLiteral("SELECT COUNT(*) FROM ") + plat::Base::citer(d.table))
                    .toLongLong();
            plat::Progression p(parent, d.titre, total);
            return ecrireFichierEchange(base, d.table, chemin, separateursWindows(), erreur,
                                        [&p](qint64 n, qint64) { p.avancer(n); });
        });
}

int importerFichierTemps(QWidget *parent, const plat::Base &base, const QString &chemin)
{
    QString erreur;
    // The file is read once; its lines are walked twice, to check them all and then to write
    // them, so that no list of them is kept.
    const std::optional<QByteArray> octets = plat::lireOctets(chemin, &erreur);
    if (!octets) {
        plat::MsgBox(erreur, plat::vbCritical, kTitreImport);
        return -1;
    }
    RefusLignes refus;
    auto refuser = [&](int numero, const QString &raison) { refus.ajouter(numero, raison); };

    const QString sqlDoublon =
        QStringLiteral("SELECT 1 FROM travailler WHERE individu = ? AND date_travail = ? LIMIT 1");
    auto doublon = [&](const TempsLu &t) {
        return !base.valeur(sqlDoublon, {t.individu, plat::dateIso(t.date)}).isNull();
    };
    auto messageDoublon = [&](const TempsLu &t) {
        CurseurNormal();
        plat::MsgBox(QStringLiteral("Temps déjà existants au ") + plat::dateCourte(t.date) +
                         QStringLiteral(" pour ") + t.individu,
                     plat::vbExclamation, kTitreImport);
    };

    // What the database says of the lines' individuals, pairs and projects, read once each.
    struct Usuel
    {
        bool trouve;
        std::optional<plat::Currency> f, e;
    };
    QHash<QString, Usuel> usuels;
    QHash<QString, std::pair<std::optional<plat::Currency>, std::optional<plat::Currency>>>
        affectes;
    QHash<QString, std::optional<QString>> clients;
    QStringList inconnus;
    struct Valeurs
    {
        Valorisation v;
        QString donneur;
    };
    // The rates and client of a line read without fault, or its refusal.
    auto evaluer = [&](int numero, const TempsLu &t) -> std::optional<Valeurs> {
        auto u = usuels.find(t.individu);
        if (u == usuels.end()) {
            QSqlQuery q = base.executer(
                QStringLiteral("SELECT tarif_usuel, tarif_Euro FROM individus WHERE individu = ?"),
                {t.individu});
            Usuel x{false, {}, {}};
            if (q.next())
                x = {true, tarifRenseigne(q.value(0)), tarifRenseigne(q.value(1))};
            u = usuels.insert(t.individu, x);
        }
        if (!u->trouve) {
            refuser(numero, QStringLiteral("individu %1 inconnu").arg(t.individu));
            return std::nullopt;
        }
        if (!u->f || !u->e) {
            refuser(numero, QStringLiteral("tarif usuel de %1 non renseigné").arg(t.individu));
            return std::nullopt;
        }
        const QString cleAff = t.individu + QLatin1Char('\t') + t.projet;
        auto a = affectes.find(cleAff);
        if (a == affectes.end()) {
            QSqlQuery q = base.executer(
                QStringLiteral("SELECT tarif, tarif_euro FROM affecter WHERE individu = ? "
                               "AND projet = ?") +
                    plat::Base::ordreEcriture() + QStringLiteral(" LIMIT 1"),
                {t.individu, t.projet});
            std::pair<std::optional<plat::Currency>, std::optional<plat::Currency>> p;
            if (q.next())
                p = {tarifRenseigne(q.value(0)), tarifRenseigne(q.value(1))};
            a = affectes.insert(cleAff, p);
        }
        if (a->first && !a->second) {
            refuser(numero, QStringLiteral("tarif en euros de %1 sur %2 non renseigné")
                                .arg(t.individu, t.projet));
            return std::nullopt;
        }
        auto c = clients.find(t.projet);
        if (c == clients.end()) {
            QSqlQuery q = base.executer(
                QStringLiteral("SELECT donneur FROM projets WHERE projet = ?"), {t.projet});
            std::optional<QString> d;
            if (q.next()) {
                const QString client = plat::Trim(q.value(0).toString());
                d = client.isNull() ? QStringLiteral("") : client;
            } else {
                inconnus << t.projet;
            }
            c = clients.insert(t.projet, d);
        }
        // Empty, not Null, as a client never given.
        return Valeurs{valoriser(t.total, *u->f, *u->e, a->first, a->second),
                       c->value_or(QStringLiteral(""))};
    };

    try {
        CurseurAttente();
        std::optional<TempsLu> premiere; // the first line, when it is read without fault
        qint64 nombre = 0;
        pourChaqueLigne(*octets, [&](int numero, const QString &texte) {
            if (plat::Trim(texte).isEmpty())
                return; // a blank line holds no time
            ++nombre;
            const LectureTemps l = lireLigneTemps(texte);
            if (!l.temps) {
                refuser(numero, l.raison);
                return;
            }
            if (numero == 1)
                premiere = l.temps;
            evaluer(numero, *l.temps);
        });
        // Only the first line's individual and day are looked for, as the timesheet program
        // exports a period at a time.
        if (premiere && doublon(*premiere)) {
            messageDoublon(*premiere);
            return -1;
        }
        CurseurNormal();
        if (!refus.vide()) {
            QString m = QStringLiteral("Aucun temps n'a été importé : ") +
                        QString::number(refus.nombre()) +
                        (refus.nombre() > 1 ? QStringLiteral(" lignes refusées.")
                                            : QStringLiteral(" ligne refusée."));
            m += QLatin1Char('\n') + refus.texte();
            plat::MsgBox(m, plat::vbCritical, kTitreImport);
            return -1;
        }
        // A project missing from the database: said once, its lines imported without a client.
        for (const QString &p : std::as_const(inconnus))
            plat::MsgBox(QStringLiteral("ATTENTION !\n") + terme(2) + QLatin1Char(' ') + p +
                             QStringLiteral(" inconnu !"),
                         plat::vbExclamation, kTitreImport);

        CurseurAttente();
        int ajoutees = 0;
        {
            plat::Progression prog(parent, kTitreImport, nombre);
            plat::Transaction tr(base);
            // Looked for again under the write lock: another import may have run meanwhile.
            if (premiere && doublon(*premiere)) {
                messageDoublon(*premiere);
                return -1;
            }
            plat::Instruction insertion(
                base, QStringLiteral("INSERT INTO travailler (individu, date_travail, projet, "
                                     "donneur, TACHE, temps_travail, "
                                     "tarif_travail, tarif_euro, montant_travail, Mnt_Euro) VALUES "
                                     "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            qint64 n = 0;
            // The same lines again: every one was read without fault and its lookups are known.
            pourChaqueLigne(*octets, [&](int numero, const QString &texte) {
                if (plat::Trim(texte).isEmpty())
                    return;
                prog.avancer(++n);
                const TempsLu t = *lireLigneTemps(texte).temps;
                if (t.total.isZero())
                    return; // a zero line adds nothing
                const Valeurs v = *evaluer(numero, t);
                insertion.executer({t.individu, plat::dateIso(t.date), t.projet, v.donneur, t.tache,
                                    t.total.toVariant(), v.v.tarif.toVariant(),
                                    v.v.tarifEuro.toVariant(), v.v.montant.toVariant(),
                                    v.v.montantEuro.toVariant()});
                ++ajoutees;
            });
            tr.valider();
        }
        plat::libererVerrous();
        CurseurNormal();
        return ajoutees;
    } catch (const plat::ErreurBase &e) {
        CurseurNormal();
        plat::MsgBox(QStringLiteral("Aucun temps n'a été importé.\n") +
                         QStringLiteral(" %1 %2").arg(e.numero()).arg(e.texte()),
                     plat::vbCritical, kTitreImport);
        return -1;
    }
}

void importerTemps(QWidget *parent)
{
    const QString chemin =
        plat::choisirFichier(parent, false, QStringLiteral("Importer Temps"),
                             QStringLiteral("Import Temps (*.tps)|*.tps"), QStringLiteral("tps"));
    if (chemin.isEmpty())
        return;
    try {
        const plat::Base base = plat::Base::ouvrir(etat().BaseNom, etat().BaseConnect);
        importerFichierTemps(parent, base, chemin);
    } catch (const plat::ErreurBase &e) {
        CurseurNormal();
        plat::MsgBox(QStringLiteral(" %1 %2").arg(e.numero()).arg(e.texte()), plat::vbCritical,
                     kTitreImport);
    }
}
