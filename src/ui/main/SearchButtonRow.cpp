/*
 * Lays out the search buttons and makes the window's actions, then keeps the two in step. The
 * actions are created first, because an action button copies its caption and enabled state from
 * its action when it is made and follows the action's changed signal from then on. Buttons passed
 * to setLanded as not landed are held in m_notLanded, the list translateHints walks to write their
 * tooltips.
 */
#include "ui/main/SearchButtonRow.h"

#include "core/context/AppContext.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>

SearchButtonRow::SearchButtonRow(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("pnlSearchButtons"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    actSearch = addWindowAction(window, "actSearch", QStringLiteral("Najdi F2"), Qt::Key_F2);
    actTehtanje = addWindowAction(window, "actTehtanje", QStringLiteral("Tehtanje F3 "), Qt::Key_F3);
    actLastne = addWindowAction(window, "actLastne", QStringLiteral("V lastne"));
    actHistory = addWindowAction(window, "actHistory", QStringLiteral("V zgodovino"));
    actIzhod = addWindowAction(window, "actIzhod", QStringLiteral("Izhod"));

    btnSearch = addActionButton("btnSearch", actSearch);
    btnPrev100 = addButton("btnPrev100", QStringLiteral("<"), QStringLiteral("Previous 100 results"));
    btnNext100 = addButton("btnNext100", QStringLiteral(">"), QStringLiteral("Next 100 results"));
    btnReset = addButton("btnReset", QStringLiteral("Ponastavi"), QStringLiteral("Reset"));
    addActionButton("btnTehtanje", actTehtanje);
    addActionButton("btnCopyToLastne", actLastne);
    QPushButton *copyToHistory = addActionButton("btnCopyToHistory", actHistory);
    btnMenu = addButton("btnMenu", QStringLiteral("Menu"));
    btnStockEdit = addButton("btnStockEdit", QStringLiteral("Zaloga"));
    btnPrint = addButton("btnPrint", QStringLiteral("Izpis"));
    layout->addStretch(1);
    btnNext100->setProperty("tag", 0); // 1 once every row of the result is fetched
    // These come after the buttons exist: the change travels through the connection made in
    // addActionButton and greys out btnCopyToLastne too.
    actLastne->setEnabled(false);
    actHistory->setEnabled(false);
    for (QPushButton *button : {copyToHistory, btnStockEdit, btnPrint})
        setLanded(button, false);
}

// The button is taken out of the list first, so repeated calls leave it there at most once.
// Landing only clears the hint; the enabled state stays as it was, and the caller sets it.
void SearchButtonRow::setLanded(QPushButton *button, bool landed)
{
    m_notLanded.removeAll(button);
    button->setToolTip(QString());
    if (!landed) {
        m_notLanded << button;
        button->setEnabled(false);
    }
    translateHints();
}

void SearchButtonRow::translateHints()
{
    for (QPushButton *button : std::as_const(m_notLanded))
        button->setToolTip(GetTextDef(QStringLiteral("hintNotLanded"), QStringLiteral("Ta ukaz še ni na voljo.")));
}

// The action belongs to the window, not to this row. With the default empty key it gets no
// shortcut.
QAction *SearchButtonRow::addWindowAction(QWidget *window, const char *name, const QString &caption,
                                          const QKeySequence &key)
{
    auto *action = new QAction(caption, window);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    return action;
}

// Buttons are appended to the layout, so the order of the calls in the constructor is the order
// from left to right.
QPushButton *SearchButtonRow::addButton(const char *name, const QString &caption, const QString &hint)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    layout()->addWidget(button);
    return button;
}

QPushButton *SearchButtonRow::addActionButton(const char *name, QAction *action)
{
    QPushButton *button = addButton(name, action->text());
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::changed, button, [button, action] {
        button->setEnabled(action->isEnabled());
        button->setText(action->text());
    });
    // The changed signal reports later changes only, so the state the action has now is copied
    // once by hand.
    button->setEnabled(action->isEnabled());
    return button;
}
