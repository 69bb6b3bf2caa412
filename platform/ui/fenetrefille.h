#pragma once
// Base of every child window of the programs' main windows (and usable on its own in tests):
// the load / activate / unload life cycle of the original windows, and the default button with
// the Enter key, which Qt only gives to dialogs.
#include <QWidget>
#include <QPointer>

#include <QPushButton>

namespace plat {

class FenetreFille : public QWidget
{
    Q_OBJECT
public:
    explicit FenetreFille(QWidget *parent = nullptr);
    ~FenetreFille() override;

    // The window's load: run once, before it is first shown (charger() guards it).
    void charger();
    bool estChargee() const { return m_chargee; }
    // The window became the active one (the main window calls it; tests may too).
    void activer();

    // Default button: Enter or Return anywhere in the window clicks it (a multi-line editor
    // keeps its Enter). Null: none.
    void setBoutonDefaut(QPushButton *bouton);
    QPushButton *boutonDefaut() const { return m_defaut; }
    // Whether the window watches the keys typed in its controls: only while it has a default
    // button and the focus is inside it, so other windows' events never pass through it.
    bool ecouteEntree() const { return m_ecoute; }

signals:
    void fermee();

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    // Return false to refuse closing.
    virtual bool Form_QueryUnload() { return true; }
    virtual void Form_Unload() {}

    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool traiterEntree(QKeyEvent *e);
    void suivreFocus();
    void ecouter(bool oui);
    bool m_chargee = false;
    bool m_ecoute = false;
    QMetaObject::Connection m_suiviFocus;
    QPointer<QPushButton> m_defaut;
};

} // namespace plat
