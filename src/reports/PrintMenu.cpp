/*
 * Builds the whole menu in the constructor and passes clicks on through the onEdit and onPrint
 * callbacks. These are looked up at click time, so they may be assigned after construction, and a
 * click without one does nothing.
 */
#include "reports/PrintMenu.h"

#include "core/context/AppContext.h"

PrintMenu::PrintMenu(const QVector<PrintMenuEntry> &entries, bool administrator, QWidget *parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("popMenuTisk"));
    QMenu *editing = addMenu(GetTextDef(QStringLiteral("UrejanjeIzpisov"), QStringLiteral("Urejanje izpisov")));
    const auto addEdit = [this, editing](const QString &key, const QString &caption, Edit which) {
        QAction *action = editing->addAction(GetTextDef(key, caption));
        connect(action, &QAction::triggered, this, [this, which] {
            if (onEdit)
                onEdit(which);
        });
        return action;
    };
    addEdit(QStringLiteral("Receptura"), QStringLiteral("Receptura"), Edit::Sheet);
    addEdit(QStringLiteral("Etikete"), QStringLiteral("Etikete"), Edit::Label);
    m_lastShown = addEdit(QStringLiteral("ZadnjiIzpis"), QStringLiteral("Zadnji prikazani izpis"), Edit::LastShown);
    m_lastShown->setEnabled(false);
    // Hidden rather than left out, so m_lastShown exists for every user and
    // setLastShownAvailable() can rely on it.
    editing->menuAction()->setVisible(administrator);
    addSeparator()->setVisible(administrator);

    for (const PrintMenuEntry &entry : entries) {
        if (entry.kind == PrintMenuEntry::Kind::Separator) {
            addSeparator();
            continue;
        }
        QAction *action = addAction(entry.caption);
        action->setData(entry.fileName);
        // The handler keeps its own copy of the name, as it runs long after the caller's entries
        // may be gone.
        const QString fileName = entry.fileName;
        connect(action, &QAction::triggered, this, [this, fileName] {
            if (onPrint)
                onPrint(fileName);
        });
    }
}

void PrintMenu::setLastShownAvailable(bool available)
{
    m_lastShown->setEnabled(available);
}
