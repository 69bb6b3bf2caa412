/*
 * Turns one invoice or credit note into text records for an accounting package: tab-separated for
 * METEOR, fixed-width for CIEL and SAGE. logicielDe maps the setting to a format and exporterPiece
 * calls its writer; pieceValide is a separate test that the writers do not repeat, so it belongs
 * before them. On an invoice the client is debited while the tax and the lines are credited, and a
 * credit note swaps the two senses. The mouvement counter belongs to the caller and has to be
 * carried from piece to piece for CIEL.
 */
#include "output/exportcompta.h"
#include "platform/values/format.h"
#include "platform/values/nombre.h"
#include "platform/values/texte.h"
#include <QStringDecoder>
#include <array>
#include <cmath>

namespace exportcompta {

namespace {

QString texteDe(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

bool vide(const QVariant &v)
{
    return v.isNull() || plat::Trim(v.toString()).isEmpty();
}

// A fixed-width field: the text as exported, cut or padded on the right.
QString champ(const QString &texte, int largeur)
{
    // Serves the fields that repeat on the records of a piece, so they are converted and padded
    // once.
    return plat::texteFixe(texteExporte(texte), largeur);
}

// A record of fixed-width fields, built in one buffer.
class Enregistrement
{
public:
    // The length only reserves memory; the field widths set the real size. They add up to 103 for
    // CIEL and 105 for SAGE, so a changed width calls for a changed figure.
    explicit Enregistrement(int longueur) { m_texte.reserve(longueur); }
    Enregistrement &champ(const QString &texte, int largeur)
    {
        // The text is converted before it is measured, because the conversion can change its
        // length and the width counts exported characters.
        const QString t = texteExporte(texte);
        m_texte += QStringView(t).left(largeur);
        for (qsizetype i = t.size(); i < largeur; ++i)
            m_texte += QLatin1Char(' ');
        return *this;
    }
    Enregistrement &blancs(int n)
    {
        m_texte.append(QString(n, QLatin1Char(' ')));
        return *this;
    }
    // Appends without cutting or padding: the caller passes a text already converted and at its
    // exact width, or the following columns shift.
    Enregistrement &operator<<(const QString &tel)
    {
        m_texte += tel;
        return *this;
    }
    Enregistrement &operator<<(QChar c)
    {
        m_texte += c;
        return *this;
    }
    Enregistrement &operator<<(QLatin1StringView tel)
    {
        m_texte += tel;
        return *this;
    }
    QString texte() const { return m_texte; }

private:
    QString m_texte;
};

// "#0.00" with the decimal separator given: the money value to the cent, half away from zero.
QString deuxDecimales(const plat::Currency &m, const QString &sep)
{
    const qint64 brut = m.raw();
    // raw() counts ten-thousandths, so adding 50 before dividing by 100 rounds to the cent: 12.345
    // is 123450, which gives 1235 and prints 12.35. Working on the absolute value makes -12.345
    // print -12.35.
    const quint64 centimes = (quint64(brut < 0 ? -brut : brut) + 50) / 100;
    QString t;
    // The sign depends on the rounded value: -0.004 prints 0.00, not -0.00.
    if (brut < 0 && centimes != 0)
        t += QLatin1Char('-');
    t += QString::number(centimes / 100) + sep;
    const quint64 c = centimes % 100;
    t += QLatin1Char(char('0' + c / 10));
    t += QLatin1Char(char('0' + c % 10));
    return t;
}

QString date(const std::optional<QDate> &d, const QString &motif)
{
    return d ? plat::Format(*d, motif) : QString();
}

// First letter and "/", "?/" when there is no letter.
QString initiale(const QVariant &v)
{
    const QString t = plat::Trim(texteDe(v));
    return t.isEmpty() ? QStringLiteral("?/") : texteExporte(t.left(1)) + QLatin1Char('/');
}

bool estZero(const std::optional<plat::Currency> &m)
{
    // A missing amount counts as zero, so callers can dereference the optional once this returns
    // false.
    return !m || m->isZero();
}

QString typePiece(const Piece &p)
{
    return texteDe(p.type);
}

} // namespace

Logiciel logicielDe(const QString &compta)
{
    // Case is ignored but blanks are not. An empty or unknown name falls through to Meteor.
    const QString c = plat::UCase(compta);
    if (c == QLatin1String("CIEL"))
        return Logiciel::Ciel;
    if (c == QLatin1String("CIELDOS"))
        return Logiciel::CielDos;
    if (c == QLatin1String("SAGE"))
        return Logiciel::Sage;
    if (c == QLatin1String("MICROGES"))
        return Logiciel::Microges;
    return Logiciel::Meteor;
}

QString Reglages::tresorerie() const
{
    // The default replaces a blank setting only; any other text is returned untrimmed.
    return plat::Trim(treso).isEmpty() ? QStringLiteral("512001") : treso;
}

QString Reglages::journalBanque() const
{
    return plat::Trim(banque).isEmpty() ? QStringLiteral("BQ") : banque;
}

QString VirguleEnPoint(const QString &texte)
{
    QString t = texte;
    // Only the first comma is changed, which is enough for an amount without thousands separators:
    // "1234,50" becomes "1234.50".
    const qsizetype i = t.indexOf(QLatin1Char(','));
    if (i >= 0)
        t[i] = QLatin1Char('.');
    return t;
}

QString texteExporte(const QString &texte)
{
    // Most texts are plain ASCII without a control character: nothing to change.
    bool simple = true;
    for (const QChar c : texte)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) {
            simple = false;
            break;
        }
    if (simple)
        return texte;
    // Maps each byte back to its character. It is built at the first call that needs it and then
    // reused; a byte that does not decode to one character keeps its own number.
    static const std::array<QChar, 256> page = [] {
        std::array<QChar, 256> p;
        QStringDecoder decodeur("windows-1252");
        for (int b = 0; b < 256; ++b) {
            const QString c = decodeur.decode(QByteArray(1, char(b)));
            p[b] = c.size() == 1 ? c.at(0) : QChar(b);
        }
        return p;
    }();
    // Tabs and line ends become blanks first: a tab inside a label would add a METEOR column, and
    // a line end would break a record in two.
    QString t = texte;
    for (QChar &c : t)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    // Through the code page and back: one "?" for each character it lacks.
    const QByteArray octets = plat::encoderWindows1252(t);
    // Sized from the bytes, not from the source text, as the two lengths can differ.
    QString r(octets.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < octets.size(); ++i)
        r[i] = page[uchar(octets.at(i))];
    return r;
}

bool pieceValide(const Piece &p, Logiciel l)
{
    if (p.type.isNull() || estZero(p.ttc))
        return false;
    // The match is exact, capitals included, because ExportMeteor compares the same two words to
    // choose the sense.
    if (l == Logiciel::Meteor) {
        const QString t = typePiece(p);
        if (t != QLatin1String("Facture") && t != QLatin1String("Avoir"))
            return false;
    }
    if (l == Logiciel::Sage && !p.aDesOperations)
        return false;
    return true;
}

// ---------------------------------------------------------------------------------- METEOR

QStringList ExportMeteor(const Piece &p, const Contexte &c)
{
    // With any type other than these two, the debit and credit fields would both stay empty;
    // pieceValide keeps such pieces out.
    const QString type = typePiece(p);
    const bool facture = type == QLatin1String("Facture");
    const bool avoir = type == QLatin1String("Avoir");
    const QString datePiece = date(p.datePiece, QStringLiteral("ddmmyy"));
    const QString jour = plat::Format(c.jour, QStringLiteral("ddmmyy"));
    auto montant = [&c](const plat::Currency &m) { return plat::texteNombre(m, c.sepDecimal); };
    auto ligne = [&](const QString &compte, const QString &analytique, const QString &libelle,
                     const QString &dateLigne, const QString &debit, const QString &credit) {
        QStringList champs{texteExporte(c.reglages.journal),
                           datePiece,
                           p.numero,
                           texteExporte(compte),
                           texteExporte(analytique),
                           texteExporte(libelle),
                           dateLigne,
                           debit,
                           credit};
        // Nine filled fields, seven empty ones and the export day make 17 columns. The empty ones
        // have to be kept, since a column is known only by its tabs.
        for (int i = 0; i < 7; ++i)
            champs << QString();
        champs << jour;
        return champs.join(QLatin1Char('\t'));
    };
    const QString libelle = type + QStringLiteral(" No ") + p.numero;
    const QString ttc = montant(p.ttc.value_or(plat::Currency()));

    QStringList lignes;
    lignes << ligne(texteDe(p.cptClient), QString(), libelle, datePiece, facture ? ttc : QString(),
                    avoir ? ttc : QString());
    if (!estZero(p.tva)) {
        // The tax takes the opposite side to the client. Its seventh field is left empty, while
        // the second still carries the date of the piece.
        const QString tva = montant(*p.tva);
        lignes << ligne(c.reglages.tva, QString(), libelle, QString(), avoir ? tva : QString(),
                        facture ? tva : QString());
    }
    for (const LignePiece &l : p.lignes) {
        const QString texte =
            l.texte.isNull() ? QStringLiteral("Pièce No ") + p.numero : l.texte.toString();
        const QString m = montant(l.montant);
        lignes << ligne(l.compte, texteDe(l.analytique), texte, datePiece, avoir ? m : QString(),
                        facture ? m : QString());
    }
    return lignes;
}

// ------------------------------------------------------------------------------------ CIEL

QStringList ExportCiel(const Piece &p, const Contexte &c, int &mouvement)
{
    const QString type = plat::UCase(typePiece(p));
    const bool facture = type == QLatin1String("FACTURE");
    const bool avoir = type == QLatin1String("AVOIR");
    // Eight blanks stand in for a missing date so that the next columns keep their place.
    const QString dateEcriture = p.datePiece
                                     ? plat::Format(*p.datePiece, QStringLiteral("yyyymmdd"))
                                     : QString(8, QLatin1Char(' '));
    QString dateEcheance = dateEcriture;
    if (p.datePiece) {
        // The due date is computed from the payment days, not taken from p.dateEcheance. The days
        // are rounded down: 30.7 days after 31/01/2024 gives 01/03/2024. Days that are Null or not
        // a number leave the date of the piece.
        QDate echeance = *p.datePiece;
        if (!p.joursPaiement.isNull())
            if (const std::optional<double> j = plat::lireNombre(p.joursPaiement.toString()))
                echeance = echeance.addDays(qint64(std::floor(*j)));
        dateEcheance = plat::Format(echeance, QStringLiteral("yyyymmdd"));
    }
    const QString libelleClient = plat::Trim(texteDe(p.donneur)) + QStringLiteral(" / ") + p.numero;
    const QString cpt = texteDe(p.cptClient);
    auto montant = [&c](const plat::Currency &m) { return plat::texteNombre(m, c.sepDecimal); };

    // ligne captures the counter by reference and reads it at each call. Entering with 7, the
    // records of the piece carry 8; a deposit raises it to 9, which is what the caller gets back.
    ++mouvement;
    const QString numero = champ(p.numero, 12);
    auto ligne = [&](const QString &journal, const QString &compte, const QString &libelle,
                     const plat::Currency &m, bool debit, const QString &analytique) {
        Enregistrement e(103);
        e.champ(QString::number(mouvement), 5).champ(journal, 2)
            << dateEcriture << dateEcheance << numero;
        e.champ(compte, 11).champ(libelle, 25).champ(montant(m), 13)
            << (debit ? QLatin1Char('D') : QLatin1Char('C')) << numero;
        e.champ(analytique, 6);
        return e.texte();
    };
    const QString journal = c.reglages.journal;
    const plat::Currency ttc = p.ttc.value_or(plat::Currency());

    QStringList lignes;
    // The flag passed is "debit": facture for the client, avoir for the tax and the lines, so the
    // two sides stay opposed.
    lignes << ligne(journal, cpt, libelleClient, ttc, facture, QString());
    if (!estZero(p.tva))
        lignes << ligne(journal, c.reglages.tva, libelleClient, *p.tva, avoir, QString());
    for (const LignePiece &l : p.lignes)
        lignes << ligne(journal, l.compte, l.texte.isNull() ? libelleClient : l.texte.toString(),
                        l.montant, avoir, texteDe(l.analytique));
    if (plat::UCase(plat::Trim(texteDe(p.modePaiement))) == QLatin1String("TRAITE")) {
        // The bill covers what the deposit leaves: 1200 less 200 gives 1000.
        const plat::Currency reste = ttc - p.acompte.value_or(plat::Currency());
        // The bill's account: "413" and the client account from its fourth character on.
        const QString effet = QStringLiteral("413") + plat::Mid(cpt, 4);
        // On an invoice the first record credits the client and the second debits the bill's
        // account, moving the sum across: client 4110012 gives 4130012.
        lignes << ligne(journal, cpt, libelleClient, reste, !facture, QString());
        lignes << ligne(journal, effet, libelleClient, reste, facture, QString());
    }
    if (!estZero(p.acompte)) {
        // The deposit is a movement of its own in the bank journal: on an invoice the client is
        // credited and the treasury account debited.
        ++mouvement;
        const QString banque = c.reglages.journalBanque();
        lignes << ligne(banque, cpt, libelleClient, *p.acompte, !facture, QString());
        lignes << ligne(banque, c.reglages.tresorerie(), libelleClient, *p.acompte, facture,
                        QString());
    }
    return lignes;
}

QStringList ExportCielDos(const Piece &p, const Contexte &c, int &mouvement)
{
    // The DOS version reads the same records: its dates are "yyyymmdd" too.
    return ExportCiel(p, c, mouvement);
}

// ------------------------------------------------------------------------------------ SAGE

QStringList ExportSage(const Piece &p, const Contexte &c)
{
    const bool facture = typePiece(p) == QLatin1String("Facture");
    // The first 11 characters are common to the records of the piece: journal 3, date 6, kind 2.
    // "000000" holds the place of a missing date.
    const QString debut = champ(c.reglages.journal, 3) +
                          (p.datePiece ? plat::Format(*p.datePiece, QStringLiteral("ddmmyy"))
                                       : QStringLiteral("000000")) +
                          (facture ? QStringLiteral("FC") : QStringLiteral("AV"));
    const QString regroupement = initiale(p.codeRegroup);
    const QString echeance = p.dateEcheance
                                 ? plat::Format(*p.dateEcheance, QStringLiteral("ddmmyy"))
                                 : QStringLiteral("000000");
    const QString raison = champ(texteDe(p.raisonSociale), 18);
    auto montant = [&c](const plat::Currency &m) {
        // The amount is written with a point whatever the separator in use, and set to the right
        // of 20 columns.
        return plat::texteFixeDroite(VirguleEnPoint(deuxDecimales(m, c.sepDecimal)), 20);
    };
    const QString numero = champ(p.numero, 8);
    auto ligne = [&](const QString &compte, QChar lettre, const QString &compteTiers,
                     const QString &produit, const QVariant &projet, bool debit,
                     const plat::Currency &m) {
        Enregistrement e(105);
        e << debut;
        e.champ(compte, 8).blancs(5) << lettre;
        e.champ(compteTiers, 6).blancs(7)
            << produit << regroupement << numero << QLatin1Char(' ') << raison;
        e.champ(texteDe(projet), 6)
            << QLatin1StringView(" C") << echeance << (debit ? QLatin1Char('D') : QLatin1Char('C'))
            << montant(m) << QLatin1Char('N');
        return e.texte();
    };

    QStringList lignes;
    const QString produitPiece = initiale(p.produitPremiere);
    // The client's record goes to the fixed account 41100000, and the client's own account goes in
    // the compteTiers field. Product and project are those of the first line, as the total has
    // none of its own.
    lignes << ligne(QStringLiteral("41100000"), QLatin1Char('X'), texteDe(p.cptClient),
                    produitPiece, p.projetPremiere, facture, p.ttc.value_or(plat::Currency()));
    if (!estZero(p.tva))
        lignes << ligne(c.reglages.tva, QLatin1Char(' '), QString(), produitPiece, p.projetPremiere,
                        !facture, *p.tva);
    for (const LignePiece &l : p.lignes) {
        // A negative line is written as its absolute value in the other sense.
        const bool negatif = l.montant.estNegatif();
        // On an invoice a line of -50.00 becomes a debit of 50.00, where a positive one is a
        // credit.
        const bool debit = negatif ? facture : !facture;
        const plat::Currency m = negatif ? -l.montant : l.montant;
        const QString produit = initiale(l.produit);
        lignes << ligne(l.compte, QLatin1Char(' '), QString(), produit, l.projet, debit, m);
        // A line with an analytic code is written twice, with the same amount and sense; the
        // second record is marked A and carries the code in the compteTiers field.
        if (!vide(l.analytique))
            lignes << ligne(l.compte, QLatin1Char('A'), l.analytique.toString(), produit, l.projet,
                            debit, m);
    }
    return lignes;
}

QStringList exporterPiece(Logiciel l, const Piece &p, const Contexte &c, int &mouvement)
{
    switch (l) {
    case Logiciel::Meteor:
        return ExportMeteor(p, c);
    case Logiciel::Ciel:
        return ExportCiel(p, c, mouvement);
    case Logiciel::CielDos:
        return ExportCielDos(p, c, mouvement);
    case Logiciel::Sage:
        return ExportSage(p, c);
    // No record is produced for this choice: the caller gets an empty list and the counter is
    // unchanged.
    case Logiciel::Microges:
        break;
    }
    return {};
}

} // namespace exportcompta
