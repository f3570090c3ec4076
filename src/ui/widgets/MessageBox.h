#pragma once

#include "core/context/UserMessages.h"

class QWidget;

// The screens' shorthand for the operator seam (OperatorMessages()): every message box and question
// of the system goes through it, so that tests answer it and unattended runs never wait.
class MessageBox : public MessageButtons
{
public:
    static Button warning(QWidget *parent, const QString &text, Buttons buttons = Ok);
    static Button error(QWidget *parent, const QString &text, Buttons buttons = Ok);
    static Button information(QWidget *parent, const QString &text, Buttons buttons = Ok);
    static Button question(QWidget *parent, const QString &text, Buttons buttons = Buttons(Yes) | No);

    // Test hooks over the seam (see PresetAnswers): the next box is answered in advance, the last
    // text asked, and boxes nobody answered in advance taking their most cautious answer.
    static void setNextAnswer(Button answer);
    static QString lastText();
    static void setUnattended(bool unattended);
};
