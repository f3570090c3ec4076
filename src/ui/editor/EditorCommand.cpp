/*
 * Turns a table of command descriptions into window actions, which editor windows later look up by
 * object name to place on tool bars and enable.
 */
#include "ui/editor/EditorCommand.h"

#include "core/context/AppContext.h"

#include <QAction>
#include <QWidget>

void EditorCommand::addTo(QWidget *window, std::initializer_list<EditorCommand> commands)
{
    for (const EditorCommand &command : commands) {
        const QString text = QString::fromUtf8(command.text);
        // A null key falls back to the object name, so a window can look both up by one string.
        const QString key = QString::fromLatin1(command.key ? command.key : command.name);
        auto *action = new QAction(GetTextDef(key, text), window);
        action->setObjectName(QString::fromLatin1(command.name));
        action->setShortcut(command.shortcut);
        // The shortcut fires while focus is inside this window, so two open editors can both use
        // F9.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        if (command.run) {
            QObject::connect(action, &QAction::triggered, window, command.run);
        } else {
            // A command whose work has not landed says so.
            action->setEnabled(false);
            action->setToolTip(GetTextDef(QStringLiteral("MsgPrintNotYet"), QStringLiteral("Printing lists is not available yet")));
        }
        window->addAction(action);
    }
}
