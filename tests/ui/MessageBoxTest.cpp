/*
 * Checks the route from the static box calls in `MessageBox` and `InputBox` to whichever messages
 * object is installed, and how three such objects behave. A recorder hands out queued answers and
 * logs what was shown, the unattended one picks an answer by itself, and `BoxMessages` opens a
 * real modal box that a timer has to click. The last test starts this same test program again as a
 * child process, because the disabled test is meant to fail.
 */
#include "core/context/AppContext.h"
#include "support/RecordingMessages.h"
#include "ui/widgets/BoxMessages.h"
#include "ui/widgets/InputBox.h"
#include "ui/widgets/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(MessageBoxTest, BoxesAndTextQuestionsReachTheInstalledSeam)
{
    // The static calls below take no reference to this object, so it has to exist before the first
    // of them.
    RecordingMessages boxes;
    // Answers are used up in call order: No goes to the question, Cancel to the warning. The error
    // and the information box then run with none queued.
    boxes.answers << MessageBox::No << MessageBox::Cancel;
    EXPECT_EQ(MessageBox::question(nullptr, QStringLiteral("Potrjujete brisanje zapisa ?")), MessageBox::No);
    EXPECT_EQ(MessageBox::warning(nullptr, QStringLiteral("x"), MessageBox::Ok | MessageBox::Cancel), MessageBox::Cancel);
    MessageBox::error(nullptr, QStringLiteral("Error!"));
    MessageBox::information(nullptr, QStringLiteral("Ni podatkov"));

    // An empty optional plays the user dismissing the prompt, which callers can tell apart from an
    // empty text.
    boxes.textAnswers << QStringLiteral("geslo") << std::nullopt;
    EXPECT_EQ(InputBox::getText(nullptr, QStringLiteral("Geslo"), QStringLiteral("Vnesite geslo"), true), QStringLiteral("geslo"));
    EXPECT_FALSE(InputBox::getText(nullptr, QStringLiteral("Geslo"), QStringLiteral("Vnesite geslo"), true).has_value());
    // Boxes and text prompts share one log in call order, as kind and message without the title.
    // The dismissed prompt is logged too.
    EXPECT_EQ(boxes.shown, (QStringList{QStringLiteral("question: Potrjujete brisanje zapisa ?"), QStringLiteral("warning: x"),
                                        QStringLiteral("error: Error!"), QStringLiteral("information: Ni podatkov"),
                                        QStringLiteral("text: Vnesite geslo"), QStringLiteral("text: Vnesite geslo")}));
}

TEST(MessageBoxTest, NobodyThereTakesTheMostCautiousAnswer)
{
    // No or Cancel wins when offered beside Yes or Ok; a lone button is the answer even when it is
    // Yes.
    const struct { UserMessages::Buttons buttons; UserMessages::Button answer; } cases[] = {
        {UserMessages::Buttons(UserMessages::Yes) | UserMessages::No, UserMessages::No},
        {UserMessages::Buttons(UserMessages::Ok) | UserMessages::Cancel, UserMessages::Cancel},
        {UserMessages::Ok, UserMessages::Ok},
        {UserMessages::Yes, UserMessages::Yes},
    };
    UnattendedMessages unattended;
    for (const auto &c : cases)
        EXPECT_EQ(unattended.ask(UserMessages::Kind::Question, QStringLiteral("Are you finished?"), c.buttons), c.answer);
    EXPECT_FALSE(unattended.askText(QStringLiteral("Geslo"), QStringLiteral("Vnesite geslo"), true, QString()));
}

// A real box's buttons speak the interface's language, not the toolkit's English.
TEST(MessageBoxTest, ButtonsSpeakTheInterfaceLanguage)
{
    Translator &translator = AppContext::instance().translator;
    // The translator is shared through `AppContext`, so a copy is kept and put back at the end;
    // otherwise later tests would run in the last language chosen here.
    const Translator before = translator;
    translator = Translator(qEnvironmentVariable("PIGMORA_DEMO_DIR"), QString(), QStringLiteral("windows-1250"));
    const struct
    {
        const char *language;
        QStringList captions; // sorted
    } cases[] = {{"S", {QStringLiteral("&Da"), QStringLiteral("&Ne")}}, {"E", {QStringLiteral("&No"), QStringLiteral("&Yes")}}};
    BoxMessages boxes;
    for (const auto &c : cases) {
        translator.chooseConstFile(QLatin1String(c.language));
        QStringList captions;
        // `ask` blocks until the box closes, so the inspection is queued first and runs from the
        // box's own event loop.
        QTimer::singleShot(0, [&captions] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (const QAbstractButton *button : box->buttons())
                captions << button->text();
            // This click ends the modal loop and gives `ask` its No.
            box->button(QMessageBox::No)->click();
        });
        EXPECT_EQ(boxes.ask(UserMessages::Kind::Question, QStringLiteral("Potrjujete brisanje zapisa?"),
                            UserMessages::Buttons(UserMessages::Yes) | UserMessages::No),
                  UserMessages::No);
        // Button order depends on the platform's style, so captions are compared sorted.
        captions.sort();
        EXPECT_EQ(captions, c.captions) << c.language;
    }
    translator = before;
}

// Run only by the next test, in a process of its own: a window's slot shows a box that nobody expects.
TEST(MessageBoxTest, DISABLED_UnexpectedBoxInAWindow)
{
    QWidget window;
    window.show();
    QTimer::singleShot(0, &window, [&window] { MessageBox::question(&window, QStringLiteral("Delete everything?")); });
    // Keeps the event loop running so that the zero timer can fire.
    QTest::qWait(100);
}

TEST(MessageBoxTest, AnUnexpectedBoxFailsItsTestWithinSeconds)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child must start without this variable even when the parent's environment has it.
    environment.remove(QStringLiteral("PIGMORA_UNATTENDED"));
    child.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    // The filter alone would not run a test with the DISABLED_ prefix, so both arguments are
    // needed.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=MessageBoxTest.DISABLED_UnexpectedBoxInAWindow")});
    // The 60 seconds only bound a hang; the real limit is the 10 seconds checked below.
    ASSERT_TRUE(child.waitForFinished(60000)) << "the box waited for a person";
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_LT(clock.elapsed(), 10000);
    // A normal exit with a non-zero code means the child reported a failed test and did not crash.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("A box no test answered: question: Delete everything?"))) << output.toStdString();
}

} // namespace
