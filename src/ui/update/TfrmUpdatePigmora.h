#pragma once

#include "update/DatabaseUpdate.h"
#include "update/UpdateCheck.h"
#include "update/UpdateLog.h"
#include "update/UpdateServerAddress.h"

#include <QDialog>

#include <functional>
#include <utility>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// What the update window works on.
struct UpdateWindowSetup
{
    UpdateServerAddress server;
    QString tempDir;    // the description file and the archive are fetched here
    QString installDir; // the program's files, and "update.jpg" for the window's top
    QString ownDataDir; // backed up before the program is replaced
    QString programVersion;
    std::function<std::pair<int, int>()> databaseVersion; // SysVersion's major and minor
    DatabaseUpdate::Target database;
    // "Check": the online database update, run to its end under the given window; then `terminate`
    // ends the program. Without it the button stays disabled.
    std::function<void(QWidget *parent)> onlineUpdate;
    std::function<void()> terminate;
};

// "Pigmora update": a three-step wizard (source, what the server offers, the update with its log) over
// the update library. It presses "Naprej >>" by itself when first shown.
class TfrmUpdatePigmora : public QDialog
{
    Q_OBJECT

public:
    enum Page { SourcePage, WebPage, ProgressPage };

    explicit TfrmUpdatePigmora(UpdateWindowSetup setup, QWidget *parent = nullptr);

    Page page() const;
    const UpdateLog &log() const { return m_log; }
    // After the first automatic step, goes on to the update by itself (the start-up notice's choice).
    void continueAfterCheck() { m_continueAfterCheck = true; }

    void Naprej();
    void Nazaj();

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildSourcePage();
    QWidget *buildWebPage();
    QWidget *buildProgressPage();
    void setPage(Page page);
    // The version test; -1 when the description could not be fetched.
    int test();
    void showOffer(int result);
    void connectionFailed();
    void checkOnline();
    void runUpdates(int result);
    bool updateDatabase();
    bool updateProgram();
    bool progress(qint64 done, qint64 total);
    void stop();

    UpdateWindowSetup m_setup;
    UpdateCheck m_check;
    UpdateLog m_log;
    bool m_showErrors = false; // from the first showing on; the hidden check stays silent
    bool m_firstShow = true;
    bool m_continueAfterCheck = false;
    bool m_running = false;
    bool m_cancel = false;

    QStackedWidget *m_pages = nullptr;
    QList<QLabel *> m_steps;
    QRadioButton *m_internet = nullptr;
    QRadioButton *m_disk = nullptr;
    QLabel *m_application = nullptr;
    QLabel *m_database = nullptr;
    QLabel *m_noNew = nullptr;
    QLabel *m_checkOnlineLabel = nullptr;
    QPushButton *m_checkOnline = nullptr;
    QProgressBar *m_progress = nullptr;
    QPlainTextEdit *m_logMemo = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_finish = nullptr;
    QPushButton *m_stop = nullptr;
};
