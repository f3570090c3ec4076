#pragma once

#include <QDialog>

class QComboBox;
class TdmMain;
class UserSettings;

// The about box (the menu's "Vizitka", business card): product, system facts, and how often to look for a new version.
class TfrmAboutBoxEx : public QDialog
{
    Q_OBJECT

public:
    TfrmAboutBoxEx(TdmMain &dmMain, UserSettings &userSettings, const QString &installDir, QWidget *parent = nullptr);

    void done(int result) override;

private:
    UserSettings &m_userSettings;
    QComboBox *m_checkInterval;
};
