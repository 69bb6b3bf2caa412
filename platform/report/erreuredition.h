#pragma once
// Failures of the report engine: a number and a French text, as the printing windows show them
// in the standard error box. docs/impression.md lists every number.
#include <QString>
#include <exception>

namespace plat {

namespace erreursEdition {
constexpr int ModeleIntrouvable = 9001; // template file not named or missing
constexpr int ModeleIllisible = 9002;   // template file cannot be read
constexpr int ModeleIncorrect = 9003;   // template text outside the format
constexpr int FormuleSyntaxe = 9010;    // selection formula outside the language
constexpr int FormuleTable = 9011;      // table that the template does not read
constexpr int FormuleChamp = 9012;      // column that the table does not have
constexpr int FormuleType = 9013;       // date compared with a text column or the reverse
constexpr int FormuleNommee = 9014;     // named formula not written "name = value"
constexpr int FormuleInconnue = 9015;   // named formula the template does not declare
constexpr int AucuneBase = 9020;        // neither the request nor the template names a database
constexpr int BasesMultiples = 9021;    // data files naming two different databases
constexpr int Impression = 9030;        // the printer refused the job
constexpr int FichierSortie = 9031;     // output file cannot be written
constexpr int Destination = 9032;       // destination value unknown
constexpr int Depassement = 9033;       // a total beyond the money range
} // namespace erreursEdition

class ErreurEdition : public std::exception
{
public:
    ErreurEdition(int numero, QString texte)
        : m_numero(numero), m_texte(std::move(texte)), m_what(m_texte.toUtf8())
    {
    }
    int numero() const { return m_numero; }
    QString texte() const { return m_texte; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    int m_numero;
    QString m_texte;
    QByteArray m_what;
};

} // namespace plat
