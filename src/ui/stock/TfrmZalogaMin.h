#pragma once

#include <QDialog>

class MixStockStore;
class QCheckBox;
class QLineEdit;
class UserSettings;

// "Min. zaloga": a new default minimum, for the mixes still at the old default or, with "replace
// all", for every mix; the value is kept as the next default.
class TfrmZalogaMin : public QDialog
{
    Q_OBJECT

public:
    TfrmZalogaMin(MixStockStore &store, UserSettings &settings, QWidget *parent = nullptr);

    // Shrani: true when minimums were set.
    bool save();

private:
    MixStockStore &m_store;
    UserSettings &m_settings;
    QLineEdit *m_value;
    QCheckBox *m_replaceAll;
};
