#pragma once

#include "core/context/UserMessages.h"

#include <QList>
#include <QStringList>

// The one test double of the operator seam. While it lives it is the seam: it records every box as
// "warning: ...", "error: ...", "information: ...", "question: ..." and every text question as
// "text: <prompt>", and answers them from its queues. A box the queue does not answer takes its most
// cautious answer; with FailUnanswered it also fails the running test (the test main installs one such,
// so a box no test expected fails at once instead of waiting for a person).
class RecordingMessages : public UserMessages
{
public:
    enum Unanswered { AnswerCautiously, FailUnanswered };

    explicit RecordingMessages(Unanswered unanswered = AnswerCautiously);
    ~RecordingMessages() override;
    RecordingMessages(const RecordingMessages &) = delete;
    RecordingMessages &operator=(const RecordingMessages &) = delete;

    Button ask(Kind kind, const QString &text, Buttons buttons, QObject *parent = nullptr) override;
    std::optional<QString> askText(const QString &title, const QString &prompt, bool masked,
                                   const QString &initial, QObject *parent = nullptr) override;

    // The text of the last box, without its kind.
    QString lastText() const { return m_lastText; }

    QStringList shown;
    QList<Button> answers;
    QList<std::optional<QString>> textAnswers;

private:
    void unanswered(const QString &what);

    Unanswered m_unanswered;
    UserMessages *m_previous;
    bool m_previousUnattended;
    QString m_lastText;
};
