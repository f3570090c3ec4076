#pragma once

#include "data/coding/CodingRun.h"

#include <QDialog>
#include <QElapsedTimer>

class DbConnection;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;
class TdmPigmora;

// "Kodiranje": the administrator's run that codes the protected columns of a plain database, with its
// log, status panels and stop button. The run itself is CodingRun; this window shows it.
class TfrmKodiranje : public QDialog, private CodingRun::Observer
{
    Q_OBJECT

public:
    TfrmKodiranje(DbConnection &connection, TdmPigmora &pigmora, QWidget *parent = nullptr);

    // "Začni s kodiranjem": asks for the go-ahead, then runs.
    void btnZacniClick();
    void btnStopClick() { m_stopRequested = true; }

    QString logText() const;
    QString statusText(int panel) const;

protected:
    void reject() override;

private:
    void buildWindow();
    void timerTick();
    void logLine(const QString &text);
    void finish(CodingRun::Outcome outcome, const CodingRun &run);

    // CodingRun::Observer
    void log(const QString &text) override { logLine(text); }
    void status(const QString &counts, const QString &position) override;
    void tableStarted(const QString &table) override;
    void tableEnded() override;
    bool stopConfirmed(qint64 rowsDone) override;

    DbConnection &m_connection;
    TdmPigmora &m_pigmora;
    QPushButton *m_btnZacni;
    QPushButton *m_btnStop;
    QPushButton *m_btnIzhod;
    QCheckBox *m_cbPreverjanje;
    QSpinBox *m_seStatus;
    QPlainTextEdit *m_memo;
    QLabel *m_panels[4];
    QProgressBar *m_progress;
    QTimer *m_timer;
    QElapsedTimer m_runTimer;
    QElapsedTimer m_tableTimer;
    QElapsedTimer m_sinceEvents;
    qint64 m_rowsDone = 0;
    bool m_running = false;
    bool m_stopRequested = false;
};
