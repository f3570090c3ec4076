#pragma once

#include "core/settings/GeneralSettings.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class TdmMain;
class UserSettings;

// The general settings ("nastavitve"): display switches kept in the database's parameter table and the
// quantity format kept per user. OK writes everything; Cancel nothing.
class TfrmNastavitve : public QDialog
{
    Q_OBJECT

public:
    TfrmNastavitve(TdmMain &dmMain, UserSettings &userSettings, QWidget *parent = nullptr);

    // The settings into the controls, and the controls into the settings.
    void setSettings(const GeneralSettings &settings);
    GeneralSettings settings() const;

    void load();
    void save();

private:
    QCheckBox *addCheck(const char *name, const QString &caption);
    void checkMinimum(const QString &text);

    TdmMain &m_dmMain;
    UserSettings &m_userSettings;
    QWidget *m_display;
    QCheckBox *m_pigmkoda;
    QCheckBox *m_osnBarve;
    QCheckBox *m_showHeader;
    QCheckBox *m_mixOverflow;
    QCheckBox *m_chipFilter;
    QLineEdit *m_minimum;
    QButtonGroup *m_format;
};
