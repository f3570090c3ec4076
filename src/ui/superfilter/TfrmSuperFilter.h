#pragma once

#include "search/SuperFilterChoice.h"

#include <QDialog>

#include <array>

class QListWidget;
class TdmMain;
class UserSettings;

// "Superfilter": four check lists (countries, vehicle types, qualities, boxes) with check-all and
// uncheck-all; "Shrani" writes the choice to both stores and closes, "Izhod" closes without saving.
class TfrmSuperFilter : public QDialog
{
    Q_OBJECT

public:
    TfrmSuperFilter(SuperFilterChoice choice, UserSettings &settings, TdmMain &dm, QWidget *parent = nullptr);

    QListWidget *list(SuperFilterChoice::List list) const { return m_lists[list]; }

private:
    QWidget *buildList(SuperFilterChoice::List list, const char *name, const QString &caption);
    void btnShraniClick();

    SuperFilterChoice m_choice;
    UserSettings &m_settings;
    TdmMain &m_dm;
    std::array<QListWidget *, SuperFilterChoice::ListCount> m_lists {};
};
