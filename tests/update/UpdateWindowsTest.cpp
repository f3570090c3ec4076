#include "UpdateTestSupport.h"

#include "core/error/AppError.h"
#include "core/settings/UserSettings.h"
#include "ui/update/TfrmUpdateNotify.h"
#include "ui/update/TfrmUpdatePigmora.h"
#include "ui/update/UpdateCommands.h"
#include "ui/widgets/MessageBox.h"
#include "support/RecordingMessages.h"
#include "update/UpdateNoticePolicy.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The update window against the reference server on loopback; the running program is 5.13.0.0 with
// database 5.13, and the database file is never reached (no archive is offered).
class UpdateWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageBox::setUnattended(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userDir.path());
        server = std::make_unique<UpdateServerProcess>(root.path());
    }

    void announce(const char *program, const char *database)
    {
        WriteFile(QDir(root.path()).filePath(QStringLiteral("pigmora5.inf")),
                  QByteArray("[update]\r\nnewversion=") + program + "\r\n[dbversion]\r\nnewversion=" + database + "\r\n");
    }

    UpdateWindowSetup setup()
    {
        UpdateWindowSetup setup;
        setup.server = UpdateServerAddress(server->baseUrl(), {}, {});
        setup.tempDir = temp.path();
        setup.installDir = temp.path();
        setup.ownDataDir = temp.path();
        setup.programVersion = QStringLiteral("5.13.0.0");
        setup.databaseVersion = [] { return std::pair{5, 13}; };
        setup.database.params.database = QDir(temp.path()).filePath(QStringLiteral("Marokom.gdb"));
        setup.database.closeConnections = [this] { ++closed; };
        setup.database.reopenConnections = [] {};
        return setup;
    }

    template <typename T>
    static T *child(const QWidget &window, const char *name)
    {
        return window.findChild<T *>(QString::fromLatin1(name));
    }

    // Shows the window and waits for its own first step to leave the source page.
    static void showAndWaitForCheck(TfrmUpdatePigmora &window)
    {
        window.show();
        QDeadlineTimer deadline(15000);
        while (window.page() == TfrmUpdatePigmora::SourcePage && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    QTemporaryDir userDir, root, temp;
    std::unique_ptr<UpdateServerProcess> server;
    int closed = 0;
};

TEST_F(UpdateWindowsTest, FirstShowingChecksTheServerAndMarksWhatIsNewer)
{
    const struct
    {
        const char *program, *database;
        bool application, databaseNewer;
    } cases[] = {{"5.13.0.0", "5.13", false, false}, {"5.13.0.10", "5.13", true, false},
                 {"0", "5.14", false, true},         {"6.0.0.0", "6.0", true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.database);
        announce(c.program, c.database);
        TfrmUpdatePigmora window(setup());
        showAndWaitForCheck(window);
        ASSERT_EQ(window.page(), TfrmUpdatePigmora::WebPage);
        const bool nothing = !c.application && !c.databaseNewer;
        EXPECT_EQ(child<QLabel>(window, "lblApplication")->property("updatable").toBool(), c.application);
        EXPECT_EQ(child<QLabel>(window, "lblDatabase")->property("updatable").toBool(), c.databaseNewer);
        EXPECT_EQ(child<QLabel>(window, "lblNoNew")->isVisible(), nothing);
        EXPECT_EQ(child<QPushButton>(window, "btnNaprej")->isEnabled(), !nothing);
        EXPECT_EQ(child<QPushButton>(window, "btnCheck")->isVisible(), nothing);
        EXPECT_FALSE(child<QPushButton>(window, "btnCheck")->isEnabled()) << "no online update was given";
        window.accept();
    }
}

TEST_F(UpdateWindowsTest, CheckRunsTheOnlineUpdateAndThenEndsTheProgram)
{
    announce("5.13.0.0", "5.13");
    UpdateWindowSetup withOnline = setup();
    QStringList calls;
    withOnline.onlineUpdate = [&](QWidget *) { calls.append(QStringLiteral("online")); };
    withOnline.terminate = [&] { calls.append(QStringLiteral("terminate")); };
    TfrmUpdatePigmora window(withOnline);
    showAndWaitForCheck(window);
    QPushButton *check = child<QPushButton>(window, "btnCheck");
    ASSERT_TRUE(check->isVisible() && check->isEnabled());
    RecordingMessages messages;
    check->click();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("online"), QStringLiteral("terminate")}));
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("information: Application will now be terminated")});

    // An update that cannot even start says why, and the program goes on.
    window.accept();
    calls.clear();
    withOnline.onlineUpdate = [](QWidget *) { throw AppError(QStringLiteral("no settings file")); };
    TfrmUpdatePigmora failing(withOnline);
    showAndWaitForCheck(failing);
    RecordingMessages failure;
    child<QPushButton>(failing, "btnCheck")->click();
    EXPECT_TRUE(calls.isEmpty());
    ASSERT_EQ(failure.shown.size(), 1);
    EXPECT_TRUE(failure.shown[0].contains(QStringLiteral("no settings file"))) << failure.shown[0].toStdString();
    failing.accept();
    EXPECT_FALSE(failing.isVisible()) << "the window closes again";
}

TEST_F(UpdateWindowsTest, DiskSourceOnlyTellsAndStays)
{
    announce("6.0.0.0", "6.0");
    TfrmUpdatePigmora window(setup());
    child<QRadioButton>(window, "rgDiskCD")->setChecked(true);
    MessageBox::setNextAnswer(MessageBox::Ok);
    window.Naprej();
    EXPECT_EQ(window.page(), TfrmUpdatePigmora::SourcePage);
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Zaprite program in zaženite namestitev z diska."));
}

TEST_F(UpdateWindowsTest, ServerWithoutDescriptionLeavesOnlyKonec)
{
    TfrmUpdatePigmora window(setup());
    MessageBox::setNextAnswer(MessageBox::Ok);
    showAndWaitForCheck(window);
    EXPECT_TRUE(MessageBox::lastText().startsWith(QStringLiteral("Ni dostopa do strežnika posodobitev."))) << MessageBox::lastText().toStdString();
    EXPECT_FALSE(child<QPushButton>(window, "btnNaprej")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(window, "btnNazaj")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(window, "btnKonec")->isEnabled());
}

TEST_F(UpdateWindowsTest, DatabaseUpdateThatCannotFetchTheArchiveLogsAndLeavesTheDatabaseAlone)
{
    announce("5.13.0.0", "5.14");
    TfrmUpdatePigmora window(setup());
    showAndWaitForCheck(window);
    MessageBox::setNextAnswer(MessageBox::Ok);
    window.Naprej();
    EXPECT_EQ(window.page(), TfrmUpdatePigmora::ProgressPage);
    EXPECT_TRUE(window.log().has(QStringLiteral("Error 404. File does not exists: ") + server->baseUrl() + QStringLiteral("baza51.zip")))
        << window.log().text().toStdString();
    EXPECT_TRUE(window.log().has(QStringLiteral("Upgrade not complete!")));
    EXPECT_EQ(child<QPlainTextEdit>(window, "memLog")->toPlainText(), window.log().text()) << "the memo shows the log";
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Posodobitev ni uspela."));
    EXPECT_EQ(closed, 0) << "the database is not touched";
    EXPECT_TRUE(child<QPushButton>(window, "btnKonec")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(window, "btnStop")->isVisible());
}

// The notice at start-up: the skip box keeps these versions quiet; "Posodobi" opens the update
// window, which goes on to the update by itself.
TEST_F(UpdateWindowsTest, StartupNoticeSkipsOrStartsTheUpdate)
{
    announce("5.13.0.0", "5.14");
    UserSettings settings;
    QWidget mainWindow;
    UpdateCommands commands(&mainWindow, settings, [this] { return setup(); });
    bool unreachable = false;
    commands.onServerUnreachable = [&] { unreachable = true; };
    const QDate today(2026, 12, 15);

    // Answers the notice once it shows (the server's question runs first, with events flowing).
    QTimer answerer;
    const auto answerNotice = [&answerer](bool skip, const char *button) {
        answerer.disconnect();
        QObject::connect(&answerer, &QTimer::timeout, [&answerer, skip, button] {
            for (QWidget *window : QApplication::topLevelWidgets())
                if (auto *notice = qobject_cast<TfrmUpdateNotify *>(window); notice && notice->isVisible()) {
                    answerer.stop();
                    notice->findChild<QCheckBox *>(QStringLiteral("chkSkipVersion"))->setChecked(skip);
                    notice->findChild<QPushButton *>(QString::fromLatin1(button))->click();
                }
        });
        answerer.start(50);
    };
    answerNotice(true, "btnVerCancel");
    EXPECT_EQ(commands.startupCheck(today), StartupUpdateCheck::Notify);
    EXPECT_EQ(settings.readString(QStringLiteral("Nastavitve"), QStringLiteral("SkipVerDB"), {}), QStringLiteral("5.14"));

    const int daysAgo8 = int(UpdateNoticePolicy::dayNumber(today) - 8);
    settings.writeInteger(QStringLiteral("Nastavitve"), QStringLiteral("LastCheckDate"), daysAgo8);
    EXPECT_EQ(commands.startupCheck(today), StartupUpdateCheck::AlreadySkipped);

    announce("5.13.0.0", "5.15");
    settings.writeInteger(QStringLiteral("Nastavitve"), QStringLiteral("LastCheckDate"), daysAgo8);
    answerNotice(false, "btnVerUpdate");
    MessageBox::setNextAnswer(MessageBox::Ok);
    EXPECT_EQ(commands.startupCheck(today), StartupUpdateCheck::Notify);
    TfrmUpdatePigmora *window = mainWindow.findChild<TfrmUpdatePigmora *>();
    ASSERT_NE(window, nullptr);
    QDeadlineTimer deadline(15000);
    while (window->page() != TfrmUpdatePigmora::ProgressPage && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(window->log().has(QStringLiteral("Upgrade not complete!"))) << "the update ran by itself";
    window->close();

    QDir(root.path()).remove(QStringLiteral("pigmora5.inf"));
    settings.writeInteger(QStringLiteral("Nastavitve"), QStringLiteral("LastCheckDate"), daysAgo8);
    EXPECT_EQ(commands.startupCheck(today), StartupUpdateCheck::Unreachable);
    EXPECT_TRUE(unreachable);
}

} // namespace
