#pragma once

#include <QDate>
#include <QString>

#include <functional>

class UpdateCheck;
class UserSettings;

// The check at start-up: at the interval the operator chose (section Nastavitve: CheckNewVersion,
// LastCheckDate, SkipVerApp, SkipVerDB) it asks the update server, within a few seconds, whether a newer
// program or database exists. The window shows the notice; this class decides.
class StartupUpdateCheck
{
public:
    enum Outcome {
        NotDue,         // nothing asked
        Unreachable,    // the server did not answer: the main window's title gets " *"
        NothingNew,
        AlreadySkipped, // the operator chose to skip exactly these versions
        Notify,         // show the notice
    };

    // Seconds the whole question may take at start-up.
    static constexpr int timeLimitSeconds = 4;

    StartupUpdateCheck(UserSettings &settings, UpdateCheck &check);

    // Runs the server's question (which touches nothing but the network and its temporary folder);
    // a window runs it on a worker while its events flow. Plainly calls it unless set.
    using QuestionRunner = std::function<int(const std::function<int()> &question)>;
    void setQuestionRunner(QuestionRunner runner) { m_runner = std::move(runner); }

    // LastCheckDate is written before the server is asked, so an unreachable server is asked again
    // only after the next interval.
    Outcome run(const QString &programVersion, int databaseMajor, int databaseMinor, const QDate &today);
    // The notice's skip box: these versions bring no notice again.
    void skipAnnounced();

private:
    UserSettings &m_settings;
    UpdateCheck &m_check;
    QuestionRunner m_runner;
};
