#pragma once

#include <QKeySequence>

#include <functional>
#include <initializer_list>

class QWidget;

// One command of an editor window: its object name, caption (a translation key, or none for the
// built-in text), shortcut and what it does (nothing: the command waits for work that has not landed).
struct EditorCommand
{
    const char *name;
    const char *key;
    const char *text;
    QKeySequence shortcut;
    std::function<void()> run;

    // Adds the commands to the window as actions found by their names; a command without work is
    // disabled and its tooltip says why.
    static void addTo(QWidget *window, std::initializer_list<EditorCommand> commands);
};
