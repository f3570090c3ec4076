#pragma once

#include "update/OnlineServiceSettings.h"

#include <QDialog>

#include <memory>

class CodePage;
class QProgressBar;
class QPushButton;
class TdmDSMain;
class TdmMain;

// "Online database update": logs on to the online service, runs its pending scripts and copies the
// rows the local tables lack, with a bar for the tables and one for the rows of the current table.
// The service module lives as long as the window.
class TfrmUpdate_Online : public QDialog
{
    Q_OBJECT

public:
    TfrmUpdate_Online(TdmMain &local, OnlineServiceSettings settings, const CodePage &codePage, QWidget *parent = nullptr);
    ~TfrmUpdate_Online() override;

    // The whole update on the interface's thread, painting between rows. Sets the finished flag at
    // its end, whatever the outcome.
    void Execute();
    bool finished() const { return FFinished; }

private:
    // Logs on unless the module is logged on; the reason when it could not.
    QString logOn();
    void abort(const QString &reason);
    void askStop();
    void keepPainting();

    TdmMain &m_local;
    OnlineServiceSettings m_settings;
    const CodePage &m_codePage;
    std::unique_ptr<TdmDSMain> m_service;
    bool FFinished = false;
    bool m_stop = false;

    QProgressBar *m_tables = nullptr;
    QProgressBar *m_rows = nullptr;
    QPushButton *m_stopButton = nullptr;
};
