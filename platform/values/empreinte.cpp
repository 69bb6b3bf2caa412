/*
 * Turns a text into a salted PBKDF2 hash string and checks a text against such a string. Both
 * directions derive the hash with pbkdf2Sha256, and lire is the one parser, so estEmpreinte and
 * verifierEmpreinte accept the same values. Verification takes the salt and the iteration count
 * from the stored string, so a hash made with another count still verifies.
 */
#include "platform/values/empreinte.h"
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace plat {

namespace {

const QLatin1String kPrefixe("PBKDF2-SHA256");
constexpr int LongueurSel = 16;
constexpr int LongueurHash = 32;
constexpr int IterationsMax = 10000000;   // a hand-edited value cannot stall the program

bool hexaMinuscule(const QString &s, int octets)
{
    if (s.size() != 2 * octets)
        return false;
    for (QChar c : s) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    }
    return true;
}

struct Parties { int iterations = 0; QByteArray sel, hash; };

bool lire(const QString &valeur, Parties &p)
{
    const QStringList v = valeur.split(QLatin1Char('$'));
    if (v.size() != 4 || v.at(0) != kPrefixe)
        return false;
    const QString &n = v.at(1);
    // Eight digits at most keep toInt within an int, and refusing a leading zero leaves one
    // spelling per count.
    if (n.isEmpty() || n.size() > 8 || n.at(0) == u'0')
        return false;
    for (QChar c : n) {
        if (c < u'0' || c > u'9')
            return false;
    }
    p.iterations = n.toInt();
    if (p.iterations < 1 || p.iterations > IterationsMax)
        return false;
    // Checked before fromHex, which skips characters that are not hexadecimal instead of failing.
    if (!hexaMinuscule(v.at(2), LongueurSel) || !hexaMinuscule(v.at(3), LongueurHash))
        return false;
    p.sel = QByteArray::fromHex(v.at(2).toLatin1());
    p.hash = QByteArray::fromHex(v.at(3).toLatin1());
    return true;
}

} // namespace

QByteArray pbkdf2Sha256(const QByteArray &secret, const QByteArray &sel, int iterations, int longueur)
{
    QByteArray resultat;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, secret);
    // Blocks are numbered from 1, high byte first. Each adds 32 bytes: a 32-byte result takes one
    // block, 40 bytes would take two, cut by left().
    for (quint32 bloc = 1; resultat.size() < longueur; ++bloc) {
        QByteArray numero(4, '\0');
        numero[0] = char(bloc >> 24);
        numero[1] = char(bloc >> 16);
        numero[2] = char(bloc >> 8);
        numero[3] = char(bloc);
        // reset() drops the message but keeps the key, so one object serves every round.
        mac.reset();
        mac.addData(sel);
        mac.addData(numero);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (int k = 0; k < t.size(); ++k)
                t[k] = char(t[k] ^ u[k]);
        }
        resultat += t;
    }
    return resultat.left(longueur);
}

QString empreinte(const QString &texte, const QByteArray &sel, int iterations)
{
    // A salt that is not 16 bytes, or a count outside 1 to IterationsMax, gives a string that lire
    // refuses.
    const QByteArray h = pbkdf2Sha256(texte.toUtf8(), sel, iterations, LongueurHash);
    return kPrefixe + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$')
           + QString::fromLatin1(sel.toHex()) + QLatin1Char('$') + QString::fromLatin1(h.toHex());
}

QString empreinte(const QString &texte, int iterations)
{
    QByteArray sel(LongueurSel, '\0');
    QRandomGenerator::system()->generate(sel.begin(), sel.end());
    return empreinte(texte, sel, iterations);
}

bool estEmpreinte(const QString &valeur)
{
    Parties p;
    return lire(valeur, p);
}

bool verifierEmpreinte(const QString &texte, const QString &valeur)
{
    Parties p;
    if (!lire(valeur, p))
        return false;
    const QByteArray h = pbkdf2Sha256(texte.toUtf8(), p.sel, p.iterations, LongueurHash);
    // Differences are OR-ed over all the bytes with no early exit, so the time taken does not tell
    // where the first mismatch is.
    unsigned char diff = 0;
    for (int i = 0; i < LongueurHash; ++i)
        diff |= static_cast<unsigned char>(h[i] ^ p.hash[i]);
    return diff == 0;
}

} // namespace plat
