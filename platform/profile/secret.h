#pragma once
// The one form in which the suite keeps a secret (an identification) in a settings file:
//     PBKDF2-SHA256$<iterations>$<salt>$<hash>
// PBKDF2-HMAC-SHA256 of the secret's UTF-8 bytes, the salt 16 random bytes and the hash 32
// bytes, both in lower-case hexadecimal, the iterations a decimal number. Only a value that
// parses wholly so is a hash; any other value is a secret still written in clear, which the
// administrator may type into the file and which the program replaces by its hash the first
// time it is matched.
#include <QByteArray>
#include <QString>

namespace plat {

constexpr int kIterationsSecret = 210000;

// PBKDF2 with HMAC-SHA256 (iterations >= 1, longueur > 0 bytes).
QByteArray pbkdf2Sha256(const QByteArray &motDePasse, const QByteArray &sel, int iterations,
                        int longueur);

// Equal bytes, compared in a time that does not depend on where they first differ.
bool egauxTempsConstant(const QByteArray &a, const QByteArray &b);

// The stored form of a secret, with a fresh random salt.
QString empreinteSecret(const QString &secret, int iterations = kIterationsSecret);
bool estEmpreinte(const QString &valeur);

enum class Verification {
    Refusee,         // the text typed is not the secret (or nothing is stored)
    Acceptee,        // it matches the stored hash
    AccepteeEnClair, // it matches a value still stored in clear: to be replaced by its hash
};
// The text typed against the stored value (a hash, or a secret in clear compared character
// for character). An empty stored value accepts nothing.
Verification verifierSecret(const QString &saisie, const QString &valeurStockee);

} // namespace plat
