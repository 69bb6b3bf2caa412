#pragma once
// Every message box and every modal dialog of the suite goes through here, so that a test can
// record the message and answer it, and drive a dialog as a user would.
#include <QString>
#include <QList>
#include <functional>

class QDialog;

namespace plat {

// Buttons, icons and default button, combined with |, as the windows' code states them.
enum StyleMessage : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};
// Answers.
enum ReponseMessage : int { vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7 };

// Shows a message box and returns the button chosen. An empty title gives the program's name.
int MsgBox(const QString &texte, int style = vbOKOnly, const QString &titre = QString());

// The standard error box: "Erreur N°" + number + line feed + text, critical icon.
void afficherErreur(int numero, const QString &texte, const QString &titre = QString());

struct MessageEnregistre
{
    QString texte;
    int style = 0;
    QString titre;
    int icone() const { return style & 0x70; }
    int boutons() const { return style & 0x0F; }
};

// While one exists, message boxes are not shown: each is recorded and answered with the next
// queued answer, or with its default button when none is queued.
class EnregistreurMessages
{
public:
    EnregistreurMessages();
    ~EnregistreurMessages();
    EnregistreurMessages(const EnregistreurMessages &) = delete;
    EnregistreurMessages &operator=(const EnregistreurMessages &) = delete;

    void repondre(int reponse) { m_reponses.append(reponse); }
    const QList<MessageEnregistre> &messages() const { return m_messages; }
    int nombre() const { return int(m_messages.size()); }
    bool vide() const { return m_messages.isEmpty(); }
    MessageEnregistre dernier() const
    {
        return m_messages.isEmpty() ? MessageEnregistre{} : m_messages.last();
    }
    QStringList textes() const;
    void effacer() { m_messages.clear(); }

    int enregistrer(const QString &texte, int style, const QString &titre); // internal

private:
    QList<MessageEnregistre> m_messages;
    QList<int> m_reponses;
    EnregistreurMessages *m_precedent = nullptr;
};

// Shows a dialog modally and returns its result (QDialog::Accepted / Rejected).
int montrerModal(QDialog *dialogue);

// While one exists, montrerModal() runs the given function on the dialog once it is shown
// (the function plays the user: types, clicks). If the dialog is still open afterwards it is
// rejected, so a test never hangs.
class PiloteModal
{
public:
    using Action = std::function<void(QDialog *)>;
    explicit PiloteModal(Action action);
    ~PiloteModal();
    PiloteModal(const PiloteModal &) = delete;
    PiloteModal &operator=(const PiloteModal &) = delete;
    // Several dialogs in a row: each gets the next action; the last one serves the rest.
    void puis(Action action) { m_actions.append(std::move(action)); }
    int nombreOuverts() const { return m_ouverts; }

    void piloter(QDialog *dialogue); // internal

private:
    QList<Action> m_actions;
    int m_ouverts = 0;
    PiloteModal *m_precedent = nullptr;
};

} // namespace plat
