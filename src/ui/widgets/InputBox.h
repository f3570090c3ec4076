#pragma once

#include <QString>

#include <optional>

class QWidget;

// The screens' shorthand for the operator seam's one-line text question (a password, a number).
class InputBox
{
public:
    // The typed text, or nothing when cancelled.
    static std::optional<QString> getText(QWidget *parent, const QString &title, const QString &prompt,
                                          bool masked = false, const QString &initial = QString());

    // Test hook over the seam: the next question is answered in advance; nothing answers it as cancelled.
    static void setNextAnswer(const std::optional<QString> &answer);
};
