/*
 * Binds widgets to the columns of a record set and moves through its rows, with a navigation bar
 * as an optional front. A move first calls the validation, writes the pending edits if it agrees,
 * then moves the record set and redraws the widgets, which clears their change flags. Edits that
 * were not written are therefore lost at the redraw. A new row is only a state, m_nouvelle, until
 * it is written; the record set keeps its former position meanwhile. Errors are thrown to direct
 * callers, while those raised by the bar's buttons are caught in depuisBarre.
 */
#include "platform/data/sourcedonnees.h"
#include "platform/values/dates.h"
#include "platform/values/nombre.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QToolButton>
#include <QtDebug>

namespace plat {

// ---------------------------------------------------------------------------------------
// Navigation bar

static QToolButton *bouton(QWidget *parent, const char *nom, const QString &texte,
                           const QString &aide)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(nom));
    b->setText(texte);
    b->setToolTip(aide);
    // The button's text is only an arrow, so the tooltip's wording also serves as its accessible
    // name.
    b->setAccessibleName(aide);
    b->setAutoRaise(false);
    // Without focus of its own, a button leaves the keyboard focus in the field being edited when
    // it is clicked.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

BarreNavigation::BarreNavigation(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(1, 1, 1, 1);
    l->setSpacing(0);
    m_premier = bouton(this, "premier", QStringLiteral("|◀"), QStringLiteral("Premier"));
    m_precedent = bouton(this, "precedent", QStringLiteral("◀"), QStringLiteral("Précédent"));
    m_suivant = bouton(this, "suivant", QStringLiteral("▶"), QStringLiteral("Suivant"));
    m_dernier = bouton(this, "dernier", QStringLiteral("▶|"), QStringLiteral("Dernier"));
    m_legende = new QLabel(this);
    m_legende->setObjectName(QStringLiteral("legende"));
    m_legende->setAlignment(Qt::AlignCenter);
    l->addWidget(m_premier);
    l->addWidget(m_precedent);
    l->addWidget(m_legende, 1);
    l->addWidget(m_suivant);
    l->addWidget(m_dernier);
    connect(m_premier, &QToolButton::clicked, this, &BarreNavigation::premierDemande);
    connect(m_precedent, &QToolButton::clicked, this, &BarreNavigation::precedentDemande);
    connect(m_suivant, &QToolButton::clicked, this, &BarreNavigation::suivantDemande);
    connect(m_dernier, &QToolButton::clicked, this, &BarreNavigation::dernierDemande);
}

void BarreNavigation::setCaption(const QString &texte)
{
    m_legende->setText(texte);
    setAccessibleName(texte);
}

QString BarreNavigation::caption() const
{
    return m_legende->text();
}

// ---------------------------------------------------------------------------------------
// Data source

struct SourceDonnees::Liaison
{
    // The kind decides which static_cast is applied to widget, so it must match the widget's real
    // class; the lier overloads set the two together.
    enum Genre { Ligne, Etiquette, Case, Combo } genre;
    // Becomes null when the widget is destroyed, and the loops that use the widget test it before
    // the cast.
    QPointer<QWidget> widget;
    QString colonne;
    bool modifie = false;
};

SourceDonnees::SourceDonnees(QObject *parent) : QObject(parent) {}
// Defined here, where Liaison is complete, because destroying the unique_ptr elements of
// m_liaisons needs the full type.
SourceDonnees::~SourceDonnees() = default;

void SourceDonnees::setRecordSource(const QString &source, const QVariantList &params)
{
    // Only remembers the source; nothing is read until rafraichir opens it.
    m_source = source;
    m_params = params;
}

void SourceDonnees::verifierLiaisons(const Recordset &rs) const
{
    for (const auto &l : m_liaisons)
        if (!rs.aChamp(l->colonne))
            throw ErreurBase(erreurs::ChampIntrouvable,
                             QStringLiteral("Le champ « %1 » n'existe pas dans la source « %2 ».")
                                 .arg(l->colonne, rs.source()));
}

void SourceDonnees::ouvrir(const QString &source, const QVariantList &params)
{
    // The new set is opened and checked in a local variable before any member changes. If the
    // query fails or a bound column is missing, the former rows and source stay in use. On success
    // pending edits are dropped without calling the validation.
    Recordset rs(m_base, source, params);
    verifierLiaisons(rs);
    m_source = source;
    m_params = params;
    m_rs = std::move(rs);
    m_nouvelle = false;
    afficher();
}

void SourceDonnees::rafraichir()
{
    // The arguments are the members themselves, passed by reference, so ouvrir assigns each to
    // itself; Qt's strings and lists keep their value in that case.
    ouvrir(m_source, m_params);
}

template <class F> void SourceDonnees::depuisBarre(F f)
{
    // Exceptions must not cross the event loop: the window reports them.
    try {
        f();
    } catch (const ErreurBase &e) {
        if (m_erreur)
            m_erreur(e);
        else
            qWarning("%s", e.what());
    }
}

void SourceDonnees::setBarre(BarreNavigation *barre)
{
    // The former bar is detached first, so setting the same bar twice does not make one click move
    // two rows. A null bar only detaches.
    if (m_barre)
        disconnect(m_barre, nullptr, this, nullptr);
    m_barre = barre;
    if (!barre)
        return;
    connect(barre, &BarreNavigation::premierDemande, this,
            [this] { depuisBarre([this] { premier(); }); });
    connect(barre, &BarreNavigation::precedentDemande, this,
            [this] { depuisBarre([this] { precedent(); }); });
    connect(barre, &BarreNavigation::suivantDemande, this,
            [this] { depuisBarre([this] { suivant(); }); });
    connect(barre, &BarreNavigation::dernierDemande, this,
            [this] { depuisBarre([this] { dernier(); }); });
}

void SourceDonnees::lier(QLineEdit *w, const QString &colonne)
{
    auto l = std::make_unique<Liaison>(Liaison{Liaison::Ligne, w, colonne});
    connect(w, &QLineEdit::textChanged, this, [this, w] { surChangement(w); });
    m_liaisons.push_back(std::move(l));
}

void SourceDonnees::lier(QLabel *w, const QString &colonne)
{
    // A label has no change signal to connect: it is shown but never written back.
    m_liaisons.push_back(std::make_unique<Liaison>(Liaison{Liaison::Etiquette, w, colonne}));
}

void SourceDonnees::lier(QCheckBox *w, const QString &colonne)
{
    auto l = std::make_unique<Liaison>(Liaison{Liaison::Case, w, colonne});
    connect(w, &QCheckBox::stateChanged, this, [this, w] { surChangement(w); });
    m_liaisons.push_back(std::move(l));
}

void SourceDonnees::lier(QComboBox *w, const QString &colonne)
{
    auto l = std::make_unique<Liaison>(Liaison{Liaison::Combo, w, colonne});
    connect(w, &QComboBox::currentTextChanged, this, [this, w] { surChangement(w); });
    m_liaisons.push_back(std::move(l));
}

void SourceDonnees::surChangement(QWidget *w)
{
    // Changes made by montrer while it fills the widgets are not user edits and must not raise the
    // flags.
    if (m_affichage)
        return;
    // The loop does not stop at the first match: a widget bound to several columns is flagged for
    // each of them.
    for (auto &l : m_liaisons)
        if (l->widget == w)
            l->modifie = true;
}

bool SourceDonnees::modifie() const
{
    // A changed field whose widget has since been destroyed does not count, as its text can no
    // longer be read.
    for (const auto &l : m_liaisons)
        if (l->modifie && l->widget)
            return true;
    return false;
}

bool SourceDonnees::champModifie(const QWidget *w) const
{
    for (const auto &l : m_liaisons)
        if (l->widget == w)
            return l->modifie;
    return false;
}

QString SourceDonnees::texteAffiche(const Liaison &l) const
{
    const QVariant v = m_rs.valeur(l.colonne);
    if (v.isNull())
        return QString();
    const QString sep(m_sepDecimal);
    switch (m_rs.typeChamp(l.colonne)) {
    case TypeChamp::Date: {
        const QString t = v.toString();
        // A stored date is shown in short form and whatever follows its first ten characters is
        // added unchanged: for "2024-03-05 14:30", " 14:30" comes after the short date. Text that
        // does not read as a date is shown as it is.
        if (const auto d = lireDateIso(t)) {
            QString r = dateCourte(*d);
            if (t.size() > 10)
                r += t.mid(10); // a time part, as stored
            return r;
        }
        return t;
    }
    case TypeChamp::OuiNon:
        return m_rs.ouiNon(l.colonne) ? QStringLiteral("Vrai") : QStringLiteral("Faux");
    case TypeChamp::Monnaie:
        return texteNombre(m_rs.monnaie(l.colonne), sep);
    default:
        break;
    }
    // For the other column types the type of the value itself decides, so that numbers with
    // decimals also get the chosen separator.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return texteNombre(v.toDouble(), sep);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return texteNombre(v.toLongLong());
    default:
        return v.toString();
    }
}

QVariant SourceDonnees::valeurEcrite(const Liaison &l) const
{
    switch (l.genre) {
    case Liaison::Case:
        return static_cast<QCheckBox *>(l.widget.data())->isChecked();
    case Liaison::Ligne: {
        const QString t = static_cast<QLineEdit *>(l.widget.data())->text();
        // An emptied box is written as Null, not as an empty string; a check box, by contrast,
        // gives true or false.
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    case Liaison::Combo: {
        const QString t = static_cast<QComboBox *>(l.widget.data())->currentText();
        return t.isEmpty() ? QVariant() : QVariant(t);
    }
    case Liaison::Etiquette:
        break;
    }
    return QVariant();
}

void SourceDonnees::viderChamps()
{
    montrer(false);
}

void SourceDonnees::afficher()
{
    // On a new row the fields are blank even though the record set still has a current row.
    montrer(!m_nouvelle && m_rs.aLigneCourante());
    if (m_reposition)
        m_reposition();
}

void SourceDonnees::montrer(bool ligne)
{
    m_affichage = true;
    for (auto &l : m_liaisons) {
        // The flag is cleared before the widget is tested, so a binding whose widget is gone does
        // not keep an old change.
        l->modifie = false;
        if (!l->widget)
            continue;
        // A box or a label: the row's text, else cleared.
        auto texte = [&](auto *w) {
            if (ligne)
                w->setText(texteAffiche(*l));
            else
                w->clear();
        };
        switch (l->genre) {
        case Liaison::Ligne:
            texte(static_cast<QLineEdit *>(l->widget.data()));
            break;
        case Liaison::Etiquette:
            texte(static_cast<QLabel *>(l->widget.data()));
            break;
        case Liaison::Case:
            static_cast<QCheckBox *>(l->widget.data())
                ->setChecked(ligne && m_rs.ouiNon(l->colonne));
            break;
        case Liaison::Combo:
            static_cast<QComboBox *>(l->widget.data())
                ->setCurrentText(ligne ? texteAffiche(*l) : QString());
            break;
        }
    }
    m_affichage = false;
}

bool SourceDonnees::valider(int action)
{
    // The flag starts as "something has changed" and the validation may alter it. Callers test
    // modifie() again afterwards, so a flag raised with no change pending writes nothing.
    bool save = modifie();
    if (m_validation)
        m_validation(action, save);
    return save;
}

// Writes the changed fields; on failure the record set's buffer is dropped but the widgets,
// their flags and the new-row state stay as they were.
void SourceDonnees::ecrireTampon()
{
    if (!m_rs.estOuvert())
        throw ErreurBase(erreurs::NoEnrCourant, QStringLiteral("Aucun enregistrement en cours."));
    try {
        if (m_nouvelle)
            m_rs.addNew();
        else
            m_rs.edit(); // 3021 without a current row
        // Only changed fields are sent, so an update leaves the other columns alone and an
        // insertion does not set them.
        for (const auto &l : m_liaisons)
            if (l->modifie && l->widget && l->genre != Liaison::Etiquette)
                m_rs.setValeur(l->colonne, valeurEcrite(*l));
        m_rs.update();
    } catch (...) {
        m_rs.cancelUpdate();
        throw;
    }
    const bool insertion = m_nouvelle;
    // Cleared before afficher, which would otherwise show blank fields instead of the current row.
    // After an insertion the row is read again and m_reposition is called; after an update the
    // widgets keep the text typed and only the flags fall.
    m_nouvelle = false;
    if (insertion) {
        afficher();
    } else {
        for (auto &l : m_liaisons)
            l->modifie = false;
    }
}

// Every action that leaves the shown row: the validation decides whether the pending edits
// are written first; a new row not written is left.
void SourceDonnees::quitterLigne(int action)
{
    const bool save = valider(action);
    // If the write fails, the exception leaves before the caller moves: the user stays on the same
    // row with the edits still in place.
    if (save && modifie())
        ecrireTampon();
    m_nouvelle = false;
}

void SourceDonnees::premier()
{
    quitterLigne(Premier);
    m_rs.moveFirst();
    // Redraws even if the position has not changed, which discards edits the validation refused to
    // write.
    afficher();
}

void SourceDonnees::dernier()
{
    quitterLigne(Dernier);
    m_rs.moveLast();
    afficher();
}

// From a new row the moves start from the row that was current before nouveau().
void SourceDonnees::precedent()
{
    quitterLigne(Precedent);
    // At position 0 the set does not move, so the first row is simply shown again.
    if (!m_rs.aLigneCourante())
        m_rs.moveLast();
    else if (m_rs.absolutePosition() > 0)
        m_rs.movePrevious();
    afficher();
}

void SourceDonnees::suivant()
{
    quitterLigne(Suivant);
    // The last row is recordCount() - 1: with 5 rows, position 3 moves to 4 and position 4 stays.
    if (!m_rs.aLigneCourante())
        m_rs.moveFirst();
    else if (m_rs.absolutePosition() < m_rs.recordCount() - 1)
        m_rs.moveNext();
    afficher();
}

void SourceDonnees::nouveau()
{
    const bool save = valider(Nouveau);
    if (save && modifie())
        ecrireTampon();
    if (!m_rs.estOuvert())
        throw ErreurBase(erreurs::NoEnrCourant,
                         QStringLiteral("La source de données n'est pas ouverte."));
    if (m_rs.lectureSeule())
        throw ErreurBase(
            erreurs::LectureSeuleRs,
            QStringLiteral("Ajout impossible : cette source de données est en lecture seule."));
    // Nothing is added to the record set yet: addNew is called by ecrireTampon, so a new row
    // abandoned before that leaves no trace.
    m_nouvelle = true;
    afficher();
}

bool SourceDonnees::mettreAJour()
{
    const bool save = valider(MiseAJour);
    // Without changes nothing is written, and a blank new row stays on screen. True is returned
    // only when the row has really been written.
    if (!modifie())
        return false;
    if (!save) {
        // Edits refused by the validation are dropped here, and a new row gives way to the row
        // that was current before it.
        m_nouvelle = false;
        afficher();
        return false;
    }
    ecrireTampon();
    return true;
}

void SourceDonnees::supprimer()
{
    valider(Suppression); // reported; the row goes whatever the flag says
    // A new row is not in the record set yet, so deleting now would remove the row that was
    // current before nouveau(). The new row is left and an error raised instead.
    if (m_nouvelle) {
        m_nouvelle = false;
        afficher();
        throw ErreurBase(erreurs::NoEnrCourant, QStringLiteral("Aucun enregistrement en cours."));
    }
    if (!m_rs.estOuvert())
        throw ErreurBase(erreurs::NoEnrCourant, QStringLiteral("Aucun enregistrement en cours."));
    m_rs.deleteCurrent();
    afficher();
}

bool SourceDonnees::trouver(const QString &condition)
{
    const bool save = valider(Recherche);
    // Edits are written or dropped before the query, so the search sees the table as the user left
    // it.
    if (save && modifie())
        ecrireTampon();
    else if (modifie() || m_nouvelle) {
        m_nouvelle = false;
        afficher();
    }
    if (!m_rs.estOuvert() || m_rs.lectureSeule())
        throw ErreurBase(erreurs::LectureSeuleRs,
                         QStringLiteral("Recherche impossible sur cette source de données."));
    const ConditionSql c = traduireCondition(m_base, m_rs.table(), condition);
    QString sql = QStringLiteral("SELECT rowid FROM ") + Base::citer(m_rs.table());
    if (!c.sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + c.sql;
    // The query only tells which rowids match; the record set's own order picks the row. With
    // matches 7 and 9 and rows 3, 9, 7, the search stops on 9. It starts from the first row each
    // time, so repeating it finds the same row.
    QSet<qint64> trouves;
    QSqlQuery q = m_base.executer(sql, c.params);
    while (q.next())
        trouves.insert(q.value(0).toLongLong());
    const int depart = m_rs.absolutePosition();
    for (int i = 0; i < m_rs.recordCount(); ++i) {
        m_rs.setAbsolutePosition(i);
        if (trouves.contains(m_rs.bookmark().toLongLong())) {
            afficher();
            return true;
        }
    }
    // The walk has left the set on its last row, so the starting position is put back; the widgets
    // were not redrawn meanwhile.
    if (depart >= 0)
        m_rs.setAbsolutePosition(depart);
    else
        m_rs.moveFirst();
    return false;
}

void SourceDonnees::allerAuSignet(const QVariant &signet)
{
    // Pending edits are settled while their own row is still current; after the jump they would go
    // to another row.
    quitterLigne(Signet);
    try {
        m_rs.setBookmark(signet);
    } catch (const ErreurBase &) {
        afficher(); // the edits are gone all the same
        throw;
    }
    afficher();
}

void SourceDonnees::fermer()
{
    // The pending write needs the set still open. If it fails, the exception leaves the set open
    // and the fields filled.
    quitterLigne(Fermeture);
    m_rs.fermer();
    viderChamps();
}

void SourceDonnees::decharger()
{
    // Same steps as fermer, but the validation receives another action code and can tell the two
    // apart. viderChamps does not call m_reposition.
    quitterLigne(Dechargement);
    m_rs.fermer();
    viderChamps();
}

} // namespace plat
