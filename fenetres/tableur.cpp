#include "fenetres/tableur.h"
#include "commun/etat.h"
#include "platform/values/currency.h"
#include "platform/values/dates.h"
#include "platform/values/format.h"
#include "platform/values/nombre.h"
#include <QFile>
#include <cmath>
#include <optional>

namespace tableur {

namespace {
QString sepDecimal()
{
    return etat().SepDecimal.isEmpty() ? QStringLiteral(",") : etat().SepDecimal;
}
QString sepDate()
{
    return etat().SepDate.isEmpty() ? QStringLiteral("/") : etat().SepDate;
}
// "# ##0.00" from the amount's four decimals, rounded half away from zero to the cent, as
// plat::Format writes it; written out here because an export formats millions of them.
QString montant(const plat::Currency &c, const QString &sep)
{
    const qint64 raw = c.raw();
    const bool negatif = raw < 0;
    const quint64 a = quint64(negatif ? -raw : raw);
    const quint64 centimes = (a + 50) / 100;
    if (centimes == 0)
        return QStringLiteral(" 0") + sep + QStringLiteral("00");
    const QString entier = QString::number(centimes / 100);
    QString r;
    r.reserve(int(entier.size()) + 6);
    if (negatif)
        r += QLatin1Char('-');
    if (entier.size() > 3)
        r += QStringView(entier).left(entier.size() - 3);
    r += QLatin1Char(' ');
    r += entier.size() > 3 ? QStringView(entier).right(3) : QStringView(entier);
    r += sep;
    const int d = int(centimes % 100);
    r += QLatin1Char(char('0' + d / 10));
    r += QLatin1Char(char('0' + d % 10));
    return r;
}

// A stored number as whole ten-thousandths when it has at most four decimals (every amount is
// stored so), without going through its decimal text; nullopt otherwise.
std::optional<qint64> dixMilliemes(const QVariant &v)
{
    const int t = v.typeId();
    if (t == QMetaType::Int || t == QMetaType::LongLong) {
        const qint64 n = v.toLongLong();
        if (n > -900000000000LL && n < 900000000000LL)
            return n * 10000;
        return std::nullopt;
    }
    if (t != QMetaType::Double)
        return std::nullopt;
    const double x = v.toDouble() * 10000.0;
    if (!(std::fabs(x) < 9e15))
        return std::nullopt;
    const double r = std::nearbyint(x);
    if (std::fabs(x - r) > std::max(1e-7, std::fabs(x) * 2e-15))
        return std::nullopt;
    return qint64(r);
}

// The plain print of a number of at most four decimals, from its ten-thousandths.
QString nombreSimple(qint64 dm, const QString &sep)
{
    const bool negatif = dm < 0;
    const quint64 a = quint64(negatif ? -dm : dm);
    QString r = QString::number(a / 10000);
    if (negatif)
        r.prepend(QLatin1Char('-'));
    quint64 f = a % 10000;
    if (f) {
        int chiffres = 4;
        while (f % 10 == 0) {
            f /= 10;
            --chiffres;
        }
        r += sep;
        r += QString::number(f).rightJustified(chiffres, QLatin1Char('0'));
    }
    return r;
}

// The stored 'YYYY-MM-DD' as dd/mm/yyyy without building a date.
bool dateRapide(const QString &iso, const QString &sep, QString *r)
{
    if (iso.size() != 10 || iso.at(4) != QLatin1Char('-') || iso.at(7) != QLatin1Char('-'))
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!iso.at(i).isDigit())
            return false;
    r->clear();
    r->reserve(10);
    *r += QStringView(iso).mid(8, 2);
    *r += sep;
    *r += QStringView(iso).mid(5, 2);
    *r += sep;
    *r += QStringView(iso).left(4);
    return true;
}
} // namespace

QString texteValeur(const QVariant &v, Genre genre, const QString &manquant)
{
    if (v.isNull())
        return manquant;
    switch (genre) {
    case Genre::Texte:
        return v.toString();
    case Genre::TexteRogne:
        return v.toString().trimmed();
    case Genre::Montant:
        if (const auto dm = dixMilliemes(v))
            return montant(plat::Currency::fromRaw(*dm), sepDecimal());
        return montant(plat::Currency::fromVariant(v), sepDecimal());
    case Genre::Date: {
        QString r;
        if (dateRapide(v.toString(), sepDate(), &r))
            return r;
        const auto d = plat::lireDateIso(v.toString());
        return d ? plat::dateCourte(*d, sepDate()) : v.toString();
    }
    case Genre::Nombre: {
        if (const auto dm = dixMilliemes(v);
            dm && *dm > -100000000000000LL && *dm < 100000000000000LL)
            return nombreSimple(*dm, sepDecimal());
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? plat::texteNombre(d, sepDecimal()) : v.toString();
    }
    case Genre::OuiNon:
        return v.toLongLong() != 0 ? QStringLiteral("Vrai") : QStringLiteral("Faux");
    }
    return v.toString();
}

QString extensionParDefaut(const QString &nom, const QString &motif)
{
    if (nom.contains(QLatin1Char('.')) || motif.contains(QLatin1Char(';')))
        return nom;
    QString ext = motif.right(4);
    if (ext.isEmpty() || ext.contains(QLatin1Char('*')) || ext.contains(QLatin1Char('?')))
        return nom;
    if (!ext.contains(QLatin1Char('.'))) {
        // "*.xlsx": the extension is what follows the pattern's last dot.
        const int point = int(motif.lastIndexOf(QLatin1Char('.')));
        if (point < 0)
            return nom;
        ext = motif.mid(point);
        if (ext.contains(QLatin1Char('*')) || ext.contains(QLatin1Char('?')))
            return nom;
    }
    return nom + ext;
}

static bool estChemin(const QString &nom)
{
    return nom.contains(QLatin1Char('\\')) || nom.contains(QLatin1Char('/')) ||
           nom.contains(QLatin1Char(':'));
}

QString texteChemin(const QString &nom, const QString &dossier)
{
    if (estChemin(nom))
        return nom;
    QString d = dossier;
    if (d.endsWith(QLatin1Char('/')))
        d.chop(1);
    return d + QLatin1Char('/') + nom.trimmed();
}

QString cheminExport(const QString &nom, const QString &dossier)
{
    QString c = texteChemin(nom, dossier);
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return c;
}

QStringList argumentsTableur(const QString &fichier, bool encours, const QString &formatage,
                             const QString &dossierCourant)
{
    QStringList r{fichier};
    const int xls = int(fichier.toUpper().indexOf(QLatin1String(".XLS")));
    if (xls < 0)
        return r;
    const QString feuille = fichier.left(xls) + QStringLiteral(".xlm");
    QFile f(feuille);
    if (f.open(QIODevice::ReadOnly))
        r << feuille;
    else if (encours)
        r << dossierCourant + QLatin1Char('/') + formatage;
    return r;
}

bool FichierTableur::ouvrir(const QString &chemin, QString *erreur)
{
    return m_ecriture.ouvrir(chemin, erreur);
}

QString FichierTableur::texteLigne(const QStringList &valeurs)
{
    QString l;
    for (QString v : valeurs) {
        for (QChar &c : v)
            if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                c = QLatin1Char(' ');
        l += v;
        l += QLatin1Char('\t');
    }
    return l;
}

void FichierTableur::ligne(const QStringList &valeurs)
{
    m_ecriture.ecrireLigne(texteLigne(valeurs));
}

void FichierTableur::texte(const QString &ligne)
{
    m_ecriture.ecrireLigne(ligne);
}

bool FichierTableur::terminer(QString *erreur)
{
    return m_ecriture.terminer(erreur);
}

} // namespace tableur
