/*
 * Turns a secret into a salted, iterated hash line and checks typed text against what a settings
 * file holds. empreinteSecret draws a salt, derives 32 bytes with pbkdf2Sha256 and joins the parts
 * with '$'; verifierSecret has analyser split such a line back and derives again with the stored
 * salt and iteration count. A stored value that analyser rejects is compared as plain text, and a
 * match is reported as AccepteeEnClair. Both comparisons go through egauxTempsConstant.
 */
#include "platform/profile/secret.h"
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace plat {

namespace {

const QString kPrefixe = QStringLiteral("PBKDF2-SHA256");
constexpr int kLongueurSel = 16;
constexpr int kLongueurHash = 32;
constexpr int kIterationsMax = 100000000;

bool hexaMinuscule(const QString &s, qsizetype longueur)
{
    if (s.size() != longueur)
        return false;
    for (const QChar c : s)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    return true;
}

struct Empreinte
{
    int iterations = 0;
    QByteArray sel;
    QByteArray hash;
};

// Fills e only once every part has passed, so a rejected value leaves it untouched; e may be null
// when only the verdict matters.
bool analyser(const QString &valeur, Empreinte *e)
{
    const QStringList p = valeur.split(QLatin1Char('$'));
    if (p.size() != 4 || p[0] != kPrefixe)
        return false;
    const QString &n = p[1];
    // At most 9 digits keeps toInt from overflowing, and refusing a leading zero leaves one
    // spelling per count: "210000" passes, "0210000" does not.
    if (n.isEmpty() || n.size() > 9 || n.startsWith(QLatin1Char('0')))
        return false;
    for (const QChar c : n)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    const int iterations = n.toInt();
    if (iterations < 1 || iterations > kIterationsMax)
        return false;
    if (!hexaMinuscule(p[2], 2 * kLongueurSel) || !hexaMinuscule(p[3], 2 * kLongueurHash))
        return false;
    if (e) {
        e->iterations = iterations;
        e->sel = QByteArray::fromHex(p[2].toLatin1());
        e->hash = QByteArray::fromHex(p[3].toLatin1());
    }
    return true;
}

} // namespace

QByteArray pbkdf2Sha256(const QByteArray &motDePasse, const QByteArray &sel, int iterations,
                        int longueur)
{
    QByteArray resultat;
    if (iterations < 1 || longueur <= 0)
        return resultat;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, motDePasse);
    // Each block gives 32 bytes: 32 asked takes one block, 40 takes two and truncate drops the
    // last 24. The block number, from 1 and big-endian, follows the salt in the first HMAC.
    for (quint32 bloc = 1; resultat.size() < longueur; ++bloc) {
        QByteArray numero(4, '\0');
        numero[0] = char(bloc >> 24);
        numero[1] = char(bloc >> 16);
        numero[2] = char(bloc >> 8);
        numero[3] = char(bloc);
        mac.reset();
        mac.addData(sel);
        mac.addData(numero);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            // reset drops the message but keeps the key, so one object serves every HMAC.
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype k = 0; k < t.size(); ++k)
                t[k] = char(t[k] ^ u[k]);
        }
        resultat += t;
    }
    resultat.truncate(longueur);
    return resultat;
}

bool egauxTempsConstant(const QByteArray &a, const QByteArray &b)
{
    // The length is no secret here (hashes have one length); the contents are.
    const qsizetype n = std::max(a.size(), b.size());
    // Different lengths are already a mismatch, yet the loop still runs over the longer array,
    // with zeros in place of the absent bytes.
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char x = i < a.size() ? uchar(a[i]) : 0;
        const unsigned char y = i < b.size() ? uchar(b[i]) : 0;
        diff |= uchar(x ^ y);
    }
    return diff == 0;
}

QString empreinteSecret(const QString &secret, int iterations)
{
    QByteArray sel(kLongueurSel, '\0');
    QRandomGenerator::system()->generate(sel.begin(), sel.end());
    const QByteArray hash = pbkdf2Sha256(secret.toUtf8(), sel, iterations, kLongueurHash);
    return kPrefixe + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$') +
           QString::fromLatin1(sel.toHex()) + QLatin1Char('$') + QString::fromLatin1(hash.toHex());
}

bool estEmpreinte(const QString &valeur)
{
    return analyser(valeur, nullptr);
}

Verification verifierSecret(const QString &saisie, const QString &valeurStockee)
{
    if (valeurStockee.isEmpty())
        return Verification::Refusee;
    Empreinte e;
    // A value in hash form is checked by derivation only, never as text.
    if (analyser(valeurStockee, &e)) {
        const QByteArray h = pbkdf2Sha256(saisie.toUtf8(), e.sel, e.iterations, kLongueurHash);
        return egauxTempsConstant(h, e.hash) ? Verification::Acceptee : Verification::Refusee;
    }
    return egauxTempsConstant(saisie.toUtf8(), valeurStockee.toUtf8())
               ? Verification::AccepteeEnClair
               : Verification::Refusee;
}

} // namespace plat
