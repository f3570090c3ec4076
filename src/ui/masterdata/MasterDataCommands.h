#pragma once

#include "ui/masterdata/MasterDataContext.h"

#include <QObject>

class QAction;
class QWidget;

// The main window's commands that open the administrator's master-data lists, each modal over
// `window` with its data opened first.
class MasterDataCommands : public QObject
{
    Q_OBJECT

public:
    MasterDataCommands(QWidget *window, const MasterDataContext &context);

    // `screen` names a list (such as "TfrmJeziki"); its title is `title` (a menu entry's caption).
    void openList(const QString &screen, const QString &title);
    // The menu entries and the lists they open.
    static QVector<std::pair<QString, QString>> menuEntries();
    // Enables an entry and connects it to its list.
    void connectEntry(QAction *entry, const QString &screen);

private:
    QWidget *m_window;
    MasterDataContext m_context;
};
