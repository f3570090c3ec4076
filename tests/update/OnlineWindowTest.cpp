/*
 * Runs the update window against the real service process and checks what the user sees and what
 * the error log receives. execute opens a window, runs one update in it and returns the message
 * boxes in the order shown, with their kind in front of the text. RecordingMessages stands in for
 * the user and gives the answers queued before the run. Each test prepares the service first,
 * since settings reads its address.
 */
#include "OnlineServiceFixture.h"

#include "ui/update/TfrmUpdate_Online.h"
#include "support/RecordingMessages.h"
#include "ui/widgets/MessageBox.h"

#include "core/log/LogFiles.h"

#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class OnlineWindowTest : public OnlineServiceFixture
{
protected:
    // Runs the window's update and returns the boxes it showed; `pressStop` presses "Stop" as soon as
    // the window paints during the run, and answers its question with yes.
    QStringList execute(const OnlineServiceSettings &serviceSettings, bool pressStop = false)
    {
        RecordingMessages messages;
        TfrmUpdate_Online window(m_local, serviceSettings, codePage());
        window.show();
        if (pressStop) {
            // The answer is queued before the run, because the question comes up in the middle of
            // Execute.
            messages.answers << MessageBox::Yes;
            // The click waits in the event queue until the window handles events inside Execute,
            // so it lands during the run. With the window as context, the call is dropped if the
            // window is gone first.
            QTimer::singleShot(0, &window, [&window] { window.findChild<QPushButton *>(QStringLiteral("btnStop"))->click(); });
        }
        window.Execute();
        EXPECT_TRUE(window.finished());
        return messages.shown;
    }

    static QString errorLog()
    {
        QFile log(ExecutableLogPath(QStringLiteral(".err")));
        // A missing log reads as empty, so a search in it fails the test with its label.
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
};

TEST_F(OnlineWindowTest, EndsWithTheTransferMessageOrTheReasonItStopped)
{
    setScript(1, 9101, QStringLiteral("update BOKSI set OPIS = OPIS where 1 = 0;"));
    setTables({QStringLiteral("BOKSI")});
    startService();
    EXPECT_EQ(execute(settings()), QStringList{QStringLiteral("information: Prenos podatkov je končan.")});
    EXPECT_TRUE(recorded(9101));

    // Built after startService, because settings needs the running process. Only the start of each
    // box is given: the reason for a failed connection follows it and can vary.
    const struct { const char *label; OnlineServiceSettings settings; QString shown, logged; } cases[] = {
        {"refused login", settings(QStringLiteral("wrong")),
         QStringLiteral("error: Server user validation failed.\r\n\r\nSynchronization aborted"),
         QStringLiteral("Aborted by reason: Server user validation failed.")},
        {"no service", [&] { OnlineServiceSettings s = settings(); s.port = 1; return s; }(),
         QStringLiteral("error: Connection to server failed:\r\n"), QStringLiteral("Aborted by reason: Connection to server failed:")},
    };
    for (const auto &c : cases) {
        // Counts the recorded updates, so an equal number afterwards shows that an aborted run
        // recorded no script.
        const int users = count(QStringLiteral("SYSUPDATES"));
        const QStringList shown = execute(c.settings);
        ASSERT_EQ(shown.size(), 1) << c.label;
        EXPECT_TRUE(shown[0].startsWith(c.shown)) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].endsWith(QStringLiteral("Synchronization aborted"))) << c.label;
        EXPECT_TRUE(errorLog().contains(c.logged)) << c.label;
        EXPECT_EQ(count(QStringLiteral("SYSUPDATES")), users) << c.label;
    }
}

TEST_F(OnlineWindowTest, AFailedScriptIsShownAndLogged)
{
    setScript(1, 9201, QStringLiteral("update NO_SUCH_TABLE set X = 1;"));
    startService();
    const QStringList shown = execute(settings());
    // Ends the test on any other count, because shown[0] is read below.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("error: "))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("NO_SUCH_TABLE")));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("Aborted by reason: "))) << errorLog().right(300).toStdString();
    EXPECT_FALSE(recorded(9201));
}

TEST_F(OnlineWindowTest, StopAsksAndEndsTheRunWithItsMessage)
{
    // The 100 rows keep the run busy long enough for the click to reach it.
    serveBoxes(100);
    EXPECT_EQ(execute(settings(), true),
              (QStringList{QStringLiteral("question: Are you sure?"), QStringLiteral("information: Postopek je prekinjen.")}));
    // The answer yes also undoes the rows already copied from the table in work.
    EXPECT_EQ(count(QStringLiteral("BOKSI"), QStringLiteral("BOKS > 5000")), 0);
}

} // namespace
