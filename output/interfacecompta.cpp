#include "output/interfacecompta.h"
#include "platform/files/fichiers.h"
#include "platform/values/dates.h"
#include "platform/values/texte.h"
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace exportcompta {

namespace {

// Pieces are marked a block of numbers at a time: a few statements for a year of pieces.
constexpr int TailleBloc = 100;

QString cle(const QVariant &code)
{
    return code.isNull() ? QString() : plat::Trim(code.toString()).toUpper();
}

QString marques(qsizetype n)
{
    QString t;
    t.reserve(n * 2);
    for (qsizetype i = 0; i < n; ++i)
        t += i ? QStringLiteral(",?") : QStringLiteral("?");
    return t;
}

std::optional<plat::Currency> monnaie(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return plat::Currency::fromVariant(v);
}

std::optional<QDate> dateDe(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return plat::lireDateIso(v.toString());
}

bool ordreTexte(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

// A piece changed under the run: nothing is marked and the user starts again.
struct Interrompu
{
    QString message;
};

// The rows a run looks up, read once: code tables whole, clients and projects on first use.
class Lecteur
{
public:
    Lecteur(const plat::Base &b, const Demande &d) : m_b(b), m_d(d)
    {
        QSqlQuery q = m_b.executer(QStringLiteral("SELECT type_operation, nature FROM typop"));
        while (q.next())
            m_natures.insert(cle(q.value(0)), q.value(1));
        q = m_b.executer(QStringLiteral("SELECT type_de_projet, cpt_vente FROM typproj"));
        while (q.next())
            m_ventes.insert(cle(q.value(0)), q.value(1));
        m_honoraires = plat::texteFixe(d.natureHonoraires, 10);
    }

    struct Client
    {
        QVariant mode, jours, regroupement;
    };
    struct Projet
    {
        bool existe = false;
        QVariant type, debours, analytique, produit;
    };

    // Cached by the code as stored: the few spellings of one code each read its row once.
    const Client &client(const QVariant &code)
    {
        const QString k = code.toString();
        auto it = m_clients.find(k);
        if (it == m_clients.end()) {
            Client c;
            if (!code.isNull()) {
                QSqlQuery q = m_b.executer(
                    QStringLiteral(
                        "SELECT mode_paiement, jours_paiement, code_regroup FROM donneurs "
                        "WHERE donneur = ?"),
                    {code});
                if (q.next())
                    c = Client{q.value(0), q.value(1), q.value(2)};
            }
            it = m_clients.insert(k, c);
        }
        return *it;
    }

    const Projet &projet(const QVariant &code)
    {
        const QString k = code.toString();
        auto it = m_projets.find(k);
        if (it == m_projets.end()) {
            Projet p;
            if (!code.isNull()) {
                QSqlQuery q = m_b.executer(
                    QStringLiteral(
                        "SELECT type_de_projet, cpt_debours, analytique, produit FROM projets "
                        "WHERE projet = ?"),
                    {code});
                if (q.next())
                    p = Projet{true, q.value(0), q.value(1), q.value(2), q.value(3)};
            }
            it = m_projets.insert(k, p);
        }
        return *it;
    }

    // The account of a line, or nullopt when its operation type has no row.
    std::optional<QString> compte(const QVariant &typeOperation, const Projet &p)
    {
        const auto nature = m_natures.constFind(cle(typeOperation));
        if (typeOperation.isNull() || nature == m_natures.constEnd())
            return std::nullopt;
        const bool honoraires =
            !nature->isNull() && plat::texteFixe(nature->toString(), 10) == m_honoraires;
        if (honoraires) {
            // A project without a type (or a type without a row) has no sales account.
            const QVariant vente = m_ventes.value(cle(p.type));
            return vente.isNull() ? QString() : vente.toString();
        }
        return p.debours.isNull() ? m_d.compteDebours : p.debours.toString();
    }

private:
    const plat::Base &m_b;
    const Demande &m_d;
    QHash<QString, QVariant> m_natures;
    QHash<QString, QVariant> m_ventes;
    QHash<QString, Client> m_clients;
    QHash<QString, Projet> m_projets;
    QString m_honoraires;
};

struct LigneOperation
{
    QVariant projet, type, montant, texte;
};

// A piece of the company never exported, as its header row gives it.
Piece enTete(const QSqlQuery &q)
{
    Piece p;
    p.numero = plat::texteFixe(plat::RTrim(q.value(0).toString()), 8);
    p.type = q.value(1);
    p.ttc = monnaie(q.value(2));
    p.tva = monnaie(q.value(3));
    p.acompte = monnaie(q.value(4));
    p.datePiece = dateDe(q.value(5));
    p.dateEcheance = dateDe(q.value(6));
    p.cptClient = q.value(7);
    p.donneur = q.value(8);
    p.raisonSociale = q.value(9);
    return p;
}

// The piece completed from its client, its lines and their accounts; false when the layout
// cannot write it.
bool completer(Piece &p, const QList<LigneOperation> &lignes, Lecteur &lecteur, Logiciel logiciel)
{
    const Lecteur::Client &c = lecteur.client(p.donneur);
    p.modePaiement = c.mode;
    p.joursPaiement = c.jours;
    p.codeRegroup = c.regroupement;
    p.aDesOperations = !lignes.isEmpty();
    if (p.aDesOperations) {
        p.projetPremiere = lignes.first().projet;
        p.produitPremiere = lecteur.projet(lignes.first().projet).produit;
    }
    if (!pieceValide(p, logiciel))
        return false;
    for (const LigneOperation &l : lignes) {
        const std::optional<plat::Currency> m = monnaie(l.montant);
        if (!m || m->isZero())
            continue;
        const Lecteur::Projet &projet = lecteur.projet(l.projet);
        const std::optional<QString> compte =
            projet.existe ? lecteur.compte(l.type, projet) : std::nullopt;
        if (!compte)
            return false; // a line whose project or operation type is unknown has no account
        p.lignes.append({l.projet, *m, l.texte, *compte, projet.analytique, projet.produit});
    }
    return true;
}

} // namespace

QStringList piecesNonInterfacees(const plat::Base &b, const QString &societe)
{
    QStringList numeros;
    QSqlQuery q = b.executer(QStringLiteral("SELECT no_piece FROM factures WHERE societe = ? "
                                            "AND (interface IS NULL OR interface = 0)"),
                             {societe});
    while (q.next())
        numeros << q.value(0).toString();
    std::stable_sort(numeros.begin(), numeros.end(), ordreTexte);
    return numeros;
}

QString messagePieceIncorrecte(const QString &numero)
{
    return QStringLiteral("Pièce ") + plat::texteFixe(numero, 8) +
           QStringLiteral(" incorrecte !\nInterface impossible");
}

QString controlerDemande(const Demande &d)
{
    if (logicielDe(d.contexte.reglages.compta) == Logiciel::Microges)
        return QStringLiteral(
            "Le format d'export MICROGES n'existe pas : aucune pièce n'est interfacée.");
    if (plat::Trim(d.chemin).isEmpty())
        return QStringLiteral("Aucun fichier d'export n'est indiqué dans les paramètres "
                              "([Interface] Fichier).");
    const QFileInfo info(d.chemin);
    if (info.exists() && !info.isDir() && !(info.permissions() & QFile::WriteOwner))
        return QStringLiteral("Le fichier %1 est en lecture seule : il ne peut pas être remplacé.")
            .arg(d.chemin);
    return QString();
}

Resultat interfacer(const plat::Base &b, const Demande &d)
{
    Resultat r;
    const Logiciel logiciel = logicielDe(d.contexte.reglages.compta);
    r.erreur = controlerDemande(d);
    if (!r.erreur.isEmpty())
        return r;

    QSet<QString> voulues;
    for (const QString &n : d.pieces)
        voulues.insert(cle(n));

    plat::EcritureTexte fichier;
    QString erreurFichier;
    if (!fichier.ouvrir(d.chemin, &erreurFichier)) {
        r.erreur = erreurFichier;
        return r;
    }
    try {
        // The write lock is held from the first read to the commit, so the file and the flags
        // describe the same pieces and no other program exports them meanwhile.
        plat::Transaction t(b);
        Lecteur lecteur(b, d);
        if (logiciel == Logiciel::Sage)
            fichier.ecrireLigne(d.societe);
        int mouvement = 0;
        int faites = 0;
        // One pass over the company's pieces never exported with their lines, in the order of
        // their numbers and of the lines written; the pieces asked for are taken as they come.
        QSqlQuery q = b.executer(
            QStringLiteral(
                "SELECT f.no_piece, f.type_piece, f.TTC, f.TVA, f.acompte, f.date_piece, "
                "f.date_echeance, f.cpt_client, f.donneur, f.raison_sociale, o.projet, "
                "o.type_operation, o.mnt_operation, o.texte_operation, o.no_piece "
                "FROM factures f LEFT JOIN operations o ON o.no_piece = f.no_piece "
                "WHERE f.societe = ? AND (f.interface IS NULL OR f.interface = 0) "
                "ORDER BY f.no_piece, o.rowid"),
            {d.societe});
        bool suite = q.next();
        while (suite) {
            const QString stocke = q.value(0).toString();
            const QString numero = cle(stocke);
            const bool voulue = voulues.contains(numero);
            Piece p;
            QList<LigneOperation> lignes;
            if (voulue)
                p = enTete(q);
            do {
                if (voulue && !q.value(14).isNull())
                    lignes.append({q.value(10), q.value(11), q.value(12), q.value(13)});
                suite = q.next();
            } while (suite && q.value(0).toString() == stocke);
            if (!voulue)
                continue;
            voulues.remove(numero);
            if (completer(p, lignes, lecteur, logiciel)) {
                for (const QString &ligne : exporterPiece(logiciel, p, d.contexte, mouvement))
                    fichier.ecrireLigne(ligne);
                r.ecrites << plat::RTrim(p.numero);
            } else {
                r.refusees << p.numero;
            }
            if (d.progression && ++faites % 100 == 0)
                d.progression(faites, int(d.pieces.size()));
        }
        q = QSqlQuery();
        if (!voulues.isEmpty())
            throw Interrompu{QStringLiteral("La pièce %1 n'existe plus ou vient d'être interfacée.")
                                 .arg(*voulues.cbegin())};
        for (qsizetype debut = 0; debut < r.ecrites.size(); debut += TailleBloc) {
            const QStringList bloc = r.ecrites.mid(debut, TailleBloc);
            QVariantList params;
            for (const QString &n : bloc)
                params << n;
            const int marquees = b.executerModif(
                QStringLiteral("UPDATE factures SET interface = 1 WHERE no_piece IN (%1) "
                               "AND (interface IS NULL OR interface = 0)")
                    .arg(marques(bloc.size())),
                params);
            if (marquees != bloc.size())
                throw Interrompu{
                    QStringLiteral("Une pièce vient d'être modifiée par un autre poste.")};
        }
        if (d.progression)
            d.progression(int(d.pieces.size()), int(d.pieces.size()));
        if (!fichier.terminer(&erreurFichier)) {
            r.erreur = erreurFichier;
            r.ecrites.clear();
            return r; // the transaction rolls back: nothing marked
        }
        try {
            t.valider();
        } catch (const plat::ErreurBase &) {
            // The new file describes pieces that stay unmarked: it must not be imported.
            QFile::remove(d.chemin);
            throw;
        }
    } catch (const plat::ErreurBase &e) {
        fichier.abandonner();
        r.erreur = QStringLiteral("Erreur N°%1\n%2").arg(e.numero()).arg(e.texte());
        r.ecrites.clear();
        return r;
    } catch (const Interrompu &i) {
        fichier.abandonner();
        r.erreur = i.message + QStringLiteral("\nAucune pièce n'est interfacée : recommencez.");
        r.ecrites.clear();
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace exportcompta
