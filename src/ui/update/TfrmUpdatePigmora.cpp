/*
 * Leads the user through three pages: source, offer and progress. Naprej() moves forward: it asks
 * test() for the result bits, showOffer() displays them, and a second Naprej() hands a fresh
 * result to runUpdates(), which updates the database and then the program. The updates run in the
 * window's own thread and call progress(), which keeps the window alive and carries the wish to
 * stop back to them. m_running marks the time in which the window must not close or go back, and
 * m_cancel is how stop() reaches the running update.
 */
#include "ui/update/TfrmUpdatePigmora.h"

#include "core/context/AppContext.h"
#include "ui/widgets/CommandGuard.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/WaitCursor.h"
#include "update/OwnDataBackup.h"
#include "update/ProgramUpdate.h"
#include "update/UpdateVersions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel *namedLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPushButton *namedButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

// font() gives a copy, so the changed font has to be set back on the widget.
void setBold(QWidget *widget, bool bold)
{
    QFont font = widget->font();
    font.setBold(bold);
    widget->setFont(font);
}

} // namespace

// The setup parameter is moved from first, so m_check is built from m_setup. Members are
// initialised in the order of their declaration, so m_setup has to be declared before m_check.
TfrmUpdatePigmora::TfrmUpdatePigmora(UpdateWindowSetup setup, QWidget *parent)
    : QDialog(parent)
    , m_setup(std::move(setup))
    , m_check(m_setup.server, m_setup.tempDir)
{
    setObjectName(QStringLiteral("frmUpdatePigmora"));
    setWindowTitle(GetTextDef(QStringLiteral("wuCaption"), QStringLiteral("Pigmora update")));

    auto *steps = new QVBoxLayout;
    // The step labels stand in the same order as the pages, because setPage() compares a label's
    // index with the page number.
    const std::pair<const char *, const char *> stepTexts[] = {
        {"wuStep1", "1. Izberite vir podatkov"}, {"wuStep2", "2. Dobivam podatke z medija"}, {"wuStep3", "3. Instaliram "}};
    for (const auto &[key, text] : stepTexts) {
        m_steps.append(new QLabel(GetTextDef(QLatin1String(key), QString::fromUtf8(text)), this));
        steps->addWidget(m_steps.last());
    }
    steps->addStretch(1);

    // The order of adding gives the stack index, which page() and setPage() use as the Page value.
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(buildSourcePage());
    m_pages->addWidget(buildWebPage());
    m_pages->addWidget(buildProgressPage());

    m_back = namedButton(QStringLiteral("btnNazaj"), GetTextDef(QStringLiteral("btnNazaj"), QStringLiteral("<< Nazaj")), this);
    m_next = namedButton(QStringLiteral("btnNaprej"), GetTextDef(QStringLiteral("btnNaprej"), QStringLiteral("Naprej >>")), this);
    m_finish = namedButton(QStringLiteral("btnKonec"), GetTextDef(QStringLiteral("btnKonec"), QStringLiteral("Konec")), this);
    m_stop = namedButton(QStringLiteral("btnStop"), GetTextDef(QStringLiteral("btnStop"), QStringLiteral("Stop")), this);
    m_stop->hide();
    connect(m_back, &QPushButton::clicked, this, &TfrmUpdatePigmora::Nazaj);
    connect(m_next, &QPushButton::clicked, this, &TfrmUpdatePigmora::Naprej);
    // Passes through done(), so it has no effect while an update runs.
    connect(m_finish, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_stop, &QPushButton::clicked, this, &TfrmUpdatePigmora::stop);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_stop);
    buttons->addStretch(1);
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(m_finish);

    auto *body = new QHBoxLayout;
    body->addLayout(steps);
    body->addWidget(m_pages, 1);
    auto *layout = new QVBoxLayout(this);
    const QPixmap picture(QDir(m_setup.installDir).filePath(QStringLiteral("update.jpg")));
    // The picture is optional: a missing or unreadable file gives a null pixmap and no label.
    if (!picture.isNull()) {
        auto *top = new QLabel(this);
        top->setPixmap(picture);
        layout->addWidget(top);
    }
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(620, 420);
    setPage(SourcePage);
}

QWidget *TfrmUpdatePigmora::buildSourcePage()
{
    auto *page = new QWidget(this);
    auto *source = new QGroupBox(GetTextDef(QStringLiteral("rgSource"), QStringLiteral("Source")), page);
    source->setObjectName(QStringLiteral("rgSource"));
    m_internet = new QRadioButton(GetTextDef(QStringLiteral("rgInternet"), QStringLiteral("internet")), source);
    m_internet->setObjectName(QStringLiteral("rgInternet"));
    // Preselected, because the first show calls Naprej() by itself and has to reach the web page.
    m_internet->setChecked(true);
    m_disk = new QRadioButton(GetTextDef(QStringLiteral("rgDiskCD"), QStringLiteral("disk / CD")), source);
    m_disk->setObjectName(QStringLiteral("rgDiskCD"));
    auto *choices = new QVBoxLayout(source);
    choices->addWidget(m_internet);
    choices->addWidget(m_disk);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(source);
    layout->addStretch(1);
    return page;
}

QWidget *TfrmUpdatePigmora::buildWebPage()
{
    auto *page = new QWidget(this);
    m_application = namedLabel(QStringLiteral("lblApplication"), QString(), page);
    m_database = namedLabel(QStringLiteral("lblDatabase"), QString(), page);
    m_noNew = namedLabel(QStringLiteral("lblNoNew"), GetTextDef(QStringLiteral("wuNiNovihNastrezniku"), QStringLiteral("No new updates")), page);
    m_noNew->hide();
    m_checkOnlineLabel = namedLabel(QStringLiteral("lblCheckOnline"), GetTextDef(QStringLiteral("wuCheckOnline"), QStringLiteral("Check online database")), page);
    m_checkOnline = namedButton(QStringLiteral("btnCheck"), GetTextDef(QStringLiteral("wuCheck"), QStringLiteral("Check")), page);
    // onlineUpdate may be empty, and calling an empty std::function throws, so the button works
    // only with one supplied.
    m_checkOnline->setEnabled(bool(m_setup.onlineUpdate));
    connect(m_checkOnline, &QPushButton::clicked, this, &TfrmUpdatePigmora::checkOnline);
    // The online check stays hidden until showOffer() finds nothing new.
    m_checkOnlineLabel->hide();
    m_checkOnline->hide();
    auto *online = new QHBoxLayout;
    online->addWidget(m_checkOnlineLabel);
    online->addWidget(m_checkOnline);
    online->addStretch(1);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_application);
    layout->addWidget(m_database);
    layout->addWidget(m_noNew);
    layout->addLayout(online);
    layout->addStretch(1);
    return page;
}

QWidget *TfrmUpdatePigmora::buildProgressPage()
{
    auto *page = new QWidget(this);
    m_progress = new QProgressBar(page);
    m_progress->setObjectName(QStringLiteral("pbProgress"));
    m_progress->setRange(0, 100);
    m_logMemo = new QPlainTextEdit(page);
    m_logMemo->setObjectName(QStringLiteral("memLog"));
    m_logMemo->setReadOnly(true);
    // Lines added to m_log appear in the memo as they come; the memo has to exist before the
    // listener is set.
    m_log.setListener([this](const QString &line) { m_logMemo->appendPlainText(line); });
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_progress);
    layout->addWidget(new QLabel(GetTextDef(QStringLiteral("wuLog"), QStringLiteral("Update log:")), page));
    layout->addWidget(m_logMemo, 1);
    return page;
}

TfrmUpdatePigmora::Page TfrmUpdatePigmora::page() const
{
    return Page(m_pages->currentIndex());
}

// Shows the page, marks its step in bold and sets the back button. The next button is left to the
// callers, since it depends on the result of the check.
void TfrmUpdatePigmora::setPage(Page page)
{
    m_pages->setCurrentIndex(page);
    for (int step = 0; step < m_steps.size(); ++step)
        setBold(m_steps[step], step == page);
    m_back->setEnabled(page != SourcePage);
}

void TfrmUpdatePigmora::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show event can come more than once, but the automatic check belongs to the first.
    if (!m_firstShow)
        return;
    m_firstShow = false;
    // Until here connectionFailed() just logs; from now on it also opens a message box.
    m_showErrors = true;
    // The zero timer starts the check from the event loop, after this show event has been handled.
    QTimer::singleShot(0, this, [this] {
        Naprej();
        // The next button is enabled here only if the check succeeded and found something, so the
        // second step does not run on an empty or failed offer.
        if (m_continueAfterCheck && page() == WebPage && m_next->isEnabled())
            Naprej();
    });
}

// Reads the database version anew for each check. A negative result means that the check failed;
// otherwise it holds the UpdateVersions bits.
int TfrmUpdatePigmora::test()
{
    WaitCursor wait;
    const auto [major, minor] = m_setup.databaseVersion();
    return m_check.TestForUpdate(m_setup.programVersion, major, minor);
}

// One step forward from the current page. The disk choice shows its instruction and stays where it
// is; the progress page has no next step.
void TfrmUpdatePigmora::Naprej()
{
    switch (page()) {
    case SourcePage: {
        if (m_disk->isChecked()) {
            MessageBox::information(this, GetTextDef(QStringLiteral("MsgUgasniProgram"),
                                                     QStringLiteral("Zaprite program in zaženite namestitev z diska.")));
            return;
        }
        setPage(WebPage);
        const auto [major, minor] = m_setup.databaseVersion();
        // Both texts are written afresh, because showOffer() appends the announced version to
        // them; after going back and forward again it would otherwise stand there twice.
        m_application->setText(GetTextDef(QStringLiteral("wuApplication"), QStringLiteral("Application: ")) + m_setup.programVersion);
        m_database->setText(GetTextDef(QStringLiteral("wuDatabase"), QStringLiteral("Database: %1.%2")).arg(major).arg(minor));
        const int result = test();
        if (result < 0)
            connectionFailed();
        else
            showOffer(result);
        break;
    }
    case WebPage: {
        // Checked again on leaving the page, so runUpdates() and the versions kept in m_check come
        // from the same, latest check.
        const int result = test();
        if (result < 0) {
            connectionFailed();
            return;
        }
        setPage(ProgressPage);
        runUpdates(result);
        break;
    }
    case ProgressPage:
        break;
    }
}

void TfrmUpdatePigmora::Nazaj()
{
    if (page() != SourcePage && !m_running) {
        setPage(Page(page() - 1));
        // A check that found nothing new disabled this button; without enabling it here the source
        // page would have no way forward.
        m_next->setEnabled(true);
    }
}

// Tests each bit on its own, so a result may mark the program, the database or both. With just
// NewDatabase set, the database line turns bold and gets the arrow, the program line stays plain
// and the next button is enabled.
void TfrmUpdatePigmora::showOffer(int result)
{
    const auto mark = [](QLabel *line, const QString &announced, bool newer) {
        line->setProperty("updatable", newer);
        setBold(line, newer);
        if (newer)
            line->setText(line->text() + QStringLiteral("  →  ") + announced);
    };
    mark(m_application, m_check.FAppVersionNew(), result & UpdateVersions::NewProgram);
    mark(m_database, m_check.FDBVersionNew(), result & UpdateVersions::NewDatabase);
    const bool nothing = result == UpdateVersions::NothingNew;
    m_noNew->setVisible(nothing);
    m_checkOnlineLabel->setVisible(nothing);
    m_checkOnline->setVisible(nothing);
    m_next->setEnabled(!nothing);
}

void TfrmUpdatePigmora::checkOnline()
{
    bool ran = false;
    {
        // Blocks closing and going back during the online update. The guard clears the flag at the
        // end of this block even on an exception, and so before terminate(), since done() refuses
        // to close while it is set.
        m_running = true;
        const auto ended = qScopeGuard([this] { m_running = false; });
        ran = CommandGuard::run(this, [this] { m_setup.onlineUpdate(this); });
    }
    // If the guarded work did not succeed, the program goes on running.
    if (!ran)
        return;
    // The formula tables changed under every open screen; the next start reads them afresh.
    MessageBox::information(this, GetTextDef(QStringLiteral("upgrAutoTerminate"), QStringLiteral("Application will now be terminated")));
    if (m_setup.terminate)
        m_setup.terminate();
}

// Leaves finishing as the way out: back, next and the online check are disabled. The error is
// logged in either case, also when no box is shown.
void TfrmUpdatePigmora::connectionFailed()
{
    m_checkOnline->setEnabled(false);
    m_back->setEnabled(false);
    m_next->setEnabled(false);
    m_finish->setEnabled(true);
    m_log.add(m_check.lastError());
    if (m_showErrors)
        MessageBox::warning(this, GetTextDef(QStringLiteral("MsgNiDostopaDoInterneta"),
                                             QStringLiteral("Ni dostopa do strežnika posodobitev."))
                                      + QStringLiteral("\n") + m_check.lastError());
}

// The database goes first, and the program follows only if that succeeded. With both bits set and
// updateDatabase() returning false, the warning appears and updateProgram() is not called.
void TfrmUpdatePigmora::runUpdates(int result)
{
    m_running = true;
    // Clears a stop asked for in an earlier run, which would otherwise end this one at its first
    // progress() call.
    m_cancel = false;
    m_back->setEnabled(false);
    m_next->setEnabled(false);
    m_finish->setEnabled(false);
    // Starts as true so that an update of the program alone is not held back.
    bool databaseDone = true;
    if (result & UpdateVersions::NewDatabase)
        databaseDone = updateDatabase();
    if (result & UpdateVersions::NewProgram) {
        if (databaseDone)
            updateProgram();
        else
            MessageBox::warning(this, GetTextDef(QStringLiteral("wuStopped"), QStringLiteral("Nadgradnja je prekinjena")));
    }
    m_running = false;
    m_stop->hide();
    m_progress->setValue(0);
    m_finish->setEnabled(true);
}

// Starts with an empty log and the version the database has now, and goes up to the one announced
// by the latest test().
bool TfrmUpdatePigmora::updateDatabase()
{
    m_log.clear();
    m_logMemo->clear();
    m_stop->show();
    const auto [major, minor] = m_setup.databaseVersion();
    DatabaseUpdate update(m_setup.server, m_setup.database, m_log, m_setup.tempDir);
    update.setProgress([this](qint64 done, qint64 total) { return progress(done, total); });
    bool done = false;
    {
        // The block ends the wait cursor before the message box opens.
        WaitCursor wait;
        done = update.run(m_check.FDBVersionNew(), major, minor);
    }
    m_stop->hide();
    if (!done)
        MessageBox::information(this, GetTextDef(QStringLiteral("MsgPosodobNO"), QStringLiteral("Posodobitev ni uspela.")));
    return done;
}

bool TfrmUpdatePigmora::updateProgram()
{
    // One time serves both the backup and the message, so the file named in the warning is the one
    // that was being written.
    const QDateTime now = QDateTime::currentDateTime();
    try {
        OwnDataBackup::write(m_setup.ownDataDir, now);
    } catch (const std::exception &error) {
        MessageBox::warning(this, GetTextDef(QStringLiteral("wuBackupFailed"), QStringLiteral("Error creating backup %1\r\n(%2)\r\n\n\nDownload will continue anyway..."))
                                      .arg(OwnDataBackup::fileNameFor(now), QString::fromUtf8(error.what())));
    }
    m_stop->show();
    ProgramUpdate update(m_setup.server, m_setup.installDir, m_log);
    update.setProgress([this](qint64 done, qint64 total) { return progress(done, total); });
    bool done = false;
    {
        WaitCursor wait;
        done = update.run(m_check.descriptionPath(), m_check.FAppVersionNew());
    }
    m_stop->hide();
    if (done)
        MessageBox::information(this, GetTextDef(QStringLiteral("wuMsgNextStart"),
                                                 QStringLiteral("The new program runs from the next start of Pigmora.")));
    return done;
}

// Called by the running update; false asks it to stop. The bar shows rounded percent: 25 of 200 is
// 12.5 and shows 13, and an unknown total of 0 shows 0.
bool TfrmUpdatePigmora::progress(qint64 done, qint64 total)
{
    m_progress->setValue(total > 0 ? int(qRound(100.0 * double(done) / double(total))) : 0);
    // The update occupies this thread, so without handling events here a click on the stop button
    // would not arrive and m_cancel could not change.
    QCoreApplication::processEvents();
    return !m_cancel;
}

// Sets just the flag; the update learns of it when progress() next returns. The click arrives
// inside progress(), so the update waits while the question is open.
void TfrmUpdatePigmora::stop()
{
    if (m_running && MessageBox::question(this, GetTextDef(QStringLiteral("wuAskStop"), QStringLiteral("Prekinem postopek?")), MessageBox::Ok | MessageBox::Cancel) == MessageBox::Ok)
        m_cancel = true;
}

// QDialog's accept() and reject(), and with them Esc and the window's close button, end here, so
// this one check covers them.
void TfrmUpdatePigmora::done(int result)
{
    // The files are being replaced: the window stays until the step has ended.
    if (m_running)
        return;
    QDialog::done(result);
}
