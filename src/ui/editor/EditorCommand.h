#pragma once

#include <QKeySequence>

#include <functional>
#include <initializer_list>

class QWidget;

// One command of an editor window: its object name, the translation key of its caption (none: the
// object name is the key), its built-in caption, shortcut and what it does (nothing: the command waits for work that has not landed).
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
