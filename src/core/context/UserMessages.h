#pragma once

#include <QFlags>
#include <QString>

#include <optional>

class QObject;

// The buttons of a message box, shared by the seam and the static MessageBox calls.
struct MessageButtons
{
    enum Button { NoButton = 0, Ok = 1, Cancel = 2, Yes = 4, No = 8 };
    Q_DECLARE_FLAGS(Buttons, Button)
};

Q_DECLARE_OPERATORS_FOR_FLAGS(MessageButtons::Buttons)

// Everything the program tells or asks the operator goes through the one instance that AppContext
// holds: the interface installs message boxes, scripted runs an unattended answerer, tests a recorder.
class UserMessages : public MessageButtons
{
public:
    enum class Kind { Warning, Error, Information, Question };

    virtual ~UserMessages() = default;

    // Shows `text` with `buttons` and returns the one chosen. `parent` is the window the box belongs
    // to, when the caller has one.
    virtual Button ask(Kind kind, const QString &text, Buttons buttons, QObject *parent = nullptr) = 0;
    // A one-line text question (a password, a number): the text typed, or nothing when cancelled.
    virtual std::optional<QString> askText(const QString &title, const QString &prompt, bool masked,
                                           const QString &initial, QObject *parent = nullptr) = 0;

    void warning(const QString &text) { ask(Kind::Warning, text, Ok); }
    void error(const QString &text) { ask(Kind::Error, text, Ok); }
    void information(const QString &text) { ask(Kind::Information, text, Ok); }
    // A question with Yes and No; true for Yes.
    bool confirm(const QString &text) { return ask(Kind::Question, text, Buttons(Yes) | No) == Yes; }

    // What nobody can answer gets: Cancel, else No, else Ok, else Yes.
    static Button cautiousAnswer(Buttons buttons);
    static QString kindName(Kind kind);
};

// Answers every box with its most cautious answer and writes it to the standard error stream: for runs
// where nobody is at the screen (scripts, before the interface exists).
class UnattendedMessages : public UserMessages
{
public:
    Button ask(Kind kind, const QString &text, Buttons buttons, QObject *parent = nullptr) override;
    // Cancelled.
    std::optional<QString> askText(const QString &title, const QString &prompt, bool masked,
                                   const QString &initial, QObject *parent = nullptr) override;
};

// The seam that is installed now.
UserMessages &OperatorMessages();
