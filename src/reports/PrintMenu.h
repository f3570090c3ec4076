#pragma once

#include "reports/PrintMenuEntry.h"

#include <QMenu>
#include <QVector>

#include <functional>

// The print menu `popMenuTisk`: the administrator's "Urejanje izpisov" (visible only after the
// administrator login), a separator, then one entry per template of the report folder.
class PrintMenu : public QMenu
{
    Q_OBJECT

public:
    enum class Edit { Sheet, Label, LastShown };

    PrintMenu(const QVector<PrintMenuEntry> &entries, bool administrator, QWidget *parent = nullptr);

    std::function<void(const QString &fileName)> onPrint;
    std::function<void(Edit which)> onEdit;

    // "Zadnji prikazani izpis" is offered once a preview has been shown.
    void setLastShownAvailable(bool available);

private:
    QAction *m_lastShown = nullptr;
};
