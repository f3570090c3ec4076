#pragma once

#include "ui/editor/TTableFormDX.h"

class MixPriceBook;
class QCheckBox;
class QComboBox;

// "Mixi / Cene": the local price list of the mixes with their price groups. Choosing a group brings
// its database price; on closing after a change every mix's price and group go to the database.
class TfrmMixiCene : public TTableFormDX
{
    Q_OBJECT

public:
    TfrmMixiCene(MixPriceBook &book, UserSettings &settings, bool adminLogged, QWidget *parent = nullptr);

    // Groups in use, as the check box says when the window closed.
    bool FUseMixSkupine() const { return m_useGroups; }
    QCheckBox *groupsBox() const { return m_groupsBox; }
    QComboBox *qualityFilter() const { return m_qualityFilter; }

protected:
    bool closing() override;

private:
    static TableSource sourceFor(MixPriceBook &book, bool &changed);
    void showGroups(bool shown);
    void askGroupDecimals();
    void filterByQualityGroup();

    MixPriceBook &m_book;
    UserSettings &m_userSettings;
    bool m_changed = false;
    bool m_useGroups = false;
    QCheckBox *m_groupsBox = nullptr;
    QComboBox *m_qualityFilter = nullptr;
};
