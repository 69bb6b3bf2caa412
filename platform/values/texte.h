#pragma once
// Text helpers with the original's semantics: blanks are spaces only (a tab is kept),
// positions count from 1 as in the original.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace plat {

QString Trim(const QString &s);
QString LTrim(const QString &s);
QString RTrim(const QString &s);
QString UCase(const QString &s);
QString LCase(const QString &s);
// First / last n characters (all of them when n is larger; "" when n <= 0).
QString Left(const QString &s, qsizetype n);
QString Right(const QString &s, qsizetype n);
// From position debut (1-based), n characters or to the end when n < 0.
QString Mid(const QString &s, qsizetype debut, qsizetype n = -1);

// Fixed text of n characters: cut after n, or padded on the right with blanks.
QString texteFixe(const QString &s, int n);
// Right-aligned in n characters: padded on the left with blanks; a longer text keeps its
// first n characters.
QString texteFixeDroite(const QString &s, int n);

// French names as the regional settings give them. mois 1..12; jour 1 (lundi) .. 7 (dimanche),
// the numbering of QDate::dayOfWeek().
QString nomMois(int mois);    // "janvier" .. "décembre"
QString abregeMois(int mois); // "janv." .. "déc."
QString nomJour(int jour);    // "lundi" .. "dimanche"
QString abregeJour(int jour); // "lun." .. "dim."
// First letter in capitals: "Janvier", "Lundi".
QString capitaliser(const QString &s);
// The month list of the monthly windows, in order: "Janvier", "Février", ... "Aout" (without
// accent, as the windows compare it), ... "Décembre".
QStringList listeMois();

// Files a person edits (settings, pointer files, report templates): UTF-8 when a byte-order
// mark says so (the mark is dropped) or when the bytes are valid UTF-8, else Windows-1252.
QString decoderTexteEdite(const QByteArray &octets);
// Files of the Windows code page (exchange, export and copy files, which the programs and
// their peers write): every byte as Windows-1252, whatever it happens to look like.
QString decoderWindows1252(const QByteArray &octets);
// Lines of a text, ended by CR, LF or CR LF (a last line end adds no empty line).
QStringList decouperLignes(const QString &texte);
// Windows-1252 bytes; a character the code page lacks is written "?".
QByteArray encoderWindows1252(const QString &texte);
// The Windows-1252 byte of one character, "?" when the code page lacks it.
char octetWindows1252(char32_t c);

} // namespace plat
