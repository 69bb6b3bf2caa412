#pragma once
// Secrets kept in settings files as a salted hash, never in clear:
// "PBKDF2-SHA256$iterations$salt$hash", PBKDF2-HMAC-SHA256 over the UTF-8 text, a 16-byte
// random salt, a 32-byte hash, salt and hash in lower-case hexadecimal.
#include <QByteArray>
#include <QString>

namespace plat {

constexpr int IterationsEmpreinte = 100000;

// A new hash of the text with a fresh random salt.
QString empreinte(const QString &texte, int iterations = IterationsEmpreinte);
// The same with a given salt (tests, tools).
QString empreinte(const QString &texte, const QByteArray &sel, int iterations);

// Whether the value parses wholly as such a hash.
bool estEmpreinte(const QString &valeur);

// The text against a stored hash, compared in constant time; false for a value that is not a
// hash (a clear or malformed value never matches).
bool verifierEmpreinte(const QString &texte, const QString &valeur);

// PBKDF2-HMAC-SHA256 (RFC 8018).
QByteArray pbkdf2Sha256(const QByteArray &secret, const QByteArray &sel, int iterations, int longueur);

} // namespace plat
