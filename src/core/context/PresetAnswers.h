#pragma once

#include "core/context/UserMessages.h"

// What OperatorMessages() hands out: it passes every box and text question to the installed seam,
// unless a test answered it in advance through the static fronts (MessageBox, InputBox). It keeps the
// last text asked, whoever answered it.
class PresetAnswers : public UserMessages
{
public:
    static PresetAnswers &front();

    // The next box is not passed on and returns `answer`.
    static void setNextAnswer(Button answer);
    // The next text question is not passed on and returns `text` (nothing: cancelled).
    static void setNextText(const std::optional<QString> &text);
    // The text of the last box or text question.
    static QString lastText();
    // Where nobody answers (tests of whole windows): a box not answered in advance takes its most
    // cautious answer instead of reaching the seam.
    static void setUnattended(bool unattended);
    static bool unattended();

    Button ask(Kind kind, const QString &text, Buttons buttons, QObject *parent = nullptr) override;
    std::optional<QString> askText(const QString &title, const QString &prompt, bool masked,
                                   const QString &initial, QObject *parent = nullptr) override;

private:
    PresetAnswers() = default;

    std::optional<Button> m_nextAnswer;
    std::optional<std::optional<QString>> m_nextText;
    QString m_lastText;
    bool m_unattended = false;
};
