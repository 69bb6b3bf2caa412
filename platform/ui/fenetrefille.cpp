#include "platform/ui/fenetrefille.h"
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace plat {

FenetreFille::FenetreFille(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

FenetreFille::~FenetreFille()
{
    // Destroying the controls moves the focus: nothing may call back into this half-gone window.
    disconnect(m_suiviFocus);
    ecouter(false);
}

void FenetreFille::charger()
{
    if (m_chargee)
        return;
    m_chargee = true;
    Form_Load();
}

void FenetreFille::activer()
{
    charger();
    Form_Activate();
}

void FenetreFille::setBoutonDefaut(QPushButton *bouton)
{
    if (m_defaut)
        m_defaut->setDefault(false);
    m_defaut = bouton;
    if (m_defaut)
        m_defaut->setDefault(true);
    if (m_defaut && !m_suiviFocus && qApp)
        m_suiviFocus = connect(qApp, &QApplication::focusChanged, this, [this] { suivreFocus(); });
    suivreFocus();
}

void FenetreFille::suivreFocus()
{
    // Enter typed in a child (line edit, combo) reaches the child first, which swallows it: the
    // window listens at the application's level, but only while one of its controls has the
    // focus, which is the only time a key typed can be meant for it.
    QWidget *f = QApplication::focusWidget();
    ecouter(m_defaut && f && f != this && isAncestorOf(f));
}

void FenetreFille::ecouter(bool oui)
{
    if (oui == m_ecoute || !qApp)
        return;
    m_ecoute = oui;
    if (oui)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool FenetreFille::traiterEntree(QKeyEvent *e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    if (e->modifiers() & ~(Qt::KeypadModifier))
        return false;
    QWidget *f = QApplication::focusWidget();
    // Enter on a button presses that button (ours do not take it themselves, being no
    // dialog's auto-default buttons).
    if (auto *b = qobject_cast<QPushButton *>(f); b && b != m_defaut.data() && isAncestorOf(b)) {
        if (!b->isEnabled())
            return false;
        b->click();
        return true;
    }
    if (!m_defaut || !m_defaut->isVisible() || !m_defaut->isEnabled())
        return false;
    if (f && (qobject_cast<QTextEdit *>(f) || qobject_cast<QPlainTextEdit *>(f)))
        return false;
    m_defaut->click();
    return true;
}

bool FenetreFille::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress && o->isWidgetType()) {
        QWidget *w = static_cast<QWidget *>(o);
        if (w != this && isAncestorOf(w)) {
            if (traiterEntree(static_cast<QKeyEvent *>(e)))
                return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void FenetreFille::keyPressEvent(QKeyEvent *e)
{
    if (!traiterEntree(e))
        QWidget::keyPressEvent(e);
}

void FenetreFille::closeEvent(QCloseEvent *e)
{
    if (!Form_QueryUnload()) {
        e->ignore();
        return;
    }
    Form_Unload();
    ecouter(false);
    emit fermee();
    e->accept();
}

} // namespace plat
