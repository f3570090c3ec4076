#pragma once

#include <QDialog>

class QButtonGroup;
class UserSettings;

// The stock mode: none, reduce after asking, reduce automatically (`Tehtanje\Stock`). Read when the
// window opens, written when it closes.
class TfrmSettingsStock : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmSettingsStock(UserSettings &settings, QWidget *parent = nullptr);

    int mode() const;
    void setMode(int mode);
    void done(int result) override;

private:
    UserSettings &m_settings;
    QButtonGroup *m_modes;
};
