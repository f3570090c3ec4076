/*
 * Drives one coding run from a dialog and shows its progress. btnZacniClick asks for consent, then
 * calls CodingRun::run directly with this window as observer, so the run calls back for log lines,
 * status, table limits and the question whether to stop. The click handler does not return until
 * the run ends; the window reacts meanwhile only where a callback processes events. m_running
 * guards against a second start or a close during those moments, and finish turns the outcome into
 * messages and button states.
 */
#include "ui/coding/TfrmKodiranje.h"

#include "core/context/AppContext.h"
#include "data/TdmPigmora.h"
#include "ui/widgets/CommandGuard.h"
#include "ui/widgets/MessageBox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <limits>

namespace {

// Events are handled between rows at most this often, so a long table stays fast and the window alive.
constexpr int EventIntervalMs = 50;

// Shared by the stopped and the failed outcome, so that log and message box say the same.
QString undoneText()
{
    return GetTextDef(QStringLiteral("txtKodiranjePreklicano"),
                      QStringLiteral("Kodiranje je preklicano, baza je ostala nespremenjena."));
}

} // namespace

TfrmKodiranje::TfrmKodiranje(DbConnection &connection, TdmPigmora &pigmora, QWidget *parent)
    : QDialog(parent)
    , m_connection(connection)
    , m_pigmora(pigmora)
{
    buildWindow();
}

void TfrmKodiranje::buildWindow()
{
    setObjectName(QStringLiteral("frmKodiranje"));
    setWindowTitle(GetTextDef(QStringLiteral("frmKodiranje"), QStringLiteral("Kodiranje")));
    resize(640, 480);
    auto *layout = new QVBoxLayout(this);

    auto *buttons = new QHBoxLayout;
    m_btnZacni = new QPushButton(GetTextDef(QStringLiteral("btnZacniKodiranje"), QStringLiteral("Začni s kodiranjem")), this);
    m_btnZacni->setObjectName(QStringLiteral("btnZacni"));
    m_btnStop = new QPushButton(this);
    m_btnStop->setObjectName(QStringLiteral("btnStop"));
    m_btnStop->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    m_btnStop->hide();
    m_btnIzhod = new QPushButton(GetTextDef(QStringLiteral("btnIzhod"), QStringLiteral("Izhod")), this);
    m_btnIzhod->setObjectName(QStringLiteral("btnIzhod"));
    buttons->addWidget(m_btnZacni);
    buttons->addWidget(m_btnStop);
    buttons->addStretch();
    buttons->addWidget(m_btnIzhod);
    layout->addLayout(buttons);

    auto *advanced = new QGroupBox(GetTextDef(QStringLiteral("gbNapredno"), QStringLiteral("Napredno")), this);
    auto *advancedLayout = new QVBoxLayout(advanced);
    m_cbPreverjanje = new QCheckBox(GetTextDef(QStringLiteral("cbPreverjanje"),
                                               QStringLiteral("Sprotno preverjanje pravilnost kodiranja")), advanced);
    m_cbPreverjanje->setObjectName(QStringLiteral("cbPreverjanje"));
    m_cbPreverjanje->setChecked(true);
    advancedLayout->addWidget(m_cbPreverjanje);
    auto *every = new QHBoxLayout;
    every->addWidget(new QLabel(GetTextDef(QStringLiteral("lblOsveziStatus"), QStringLiteral("Osveži status vsakih")), advanced));
    m_seStatus = new QSpinBox(advanced);
    m_seStatus->setObjectName(QStringLiteral("seStatus"));
    // The value goes to the run as its status interval in rows; starting the range at 1 rules out
    // an interval of zero.
    m_seStatus->setRange(1, 10000);
    m_seStatus->setValue(100);
    every->addWidget(m_seStatus);
    every->addWidget(new QLabel(GetTextDef(QStringLiteral("lblVrstic"), QStringLiteral("vrstic")), advanced));
    every->addStretch();
    advancedLayout->addLayout(every);
    layout->addWidget(advanced);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setReadOnly(true);
    layout->addWidget(m_memo, 1);

    auto *statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    // Panels 0 and 1 are filled by status(), panels 2 and 3 by timerTick() with the time of the
    // whole run and of the current table.
    const QString initial[4] = {QString(), QString(), QStringLiteral("Skupaj 00:00:00"), QStringLiteral("00:00:00")};
    for (int panel = 0; panel < 4; ++panel) {
        m_panels[panel] = new QLabel(initial[panel], statusBar);
        m_panels[panel]->setObjectName(QStringLiteral("sbPanel%1").arg(panel));
        statusBar->addWidget(m_panels[panel]);
    }
    m_progress = new QProgressBar(statusBar);
    m_progress->setValue(0);
    statusBar->addWidget(m_progress, 1);
    statusBar->addWidget(new QLabel(statusBar));
    layout->addWidget(statusBar);

    m_timer = new QTimer(this);
    // Ticks once a second, but only between tableStarted and tableEnded, and only when events are
    // processed.
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TfrmKodiranje::timerTick);
    connect(m_btnZacni, &QPushButton::clicked, this, CommandGuard::slot(this, [this] { btnZacniClick(); }));
    connect(m_btnStop, &QPushButton::clicked, this, &TfrmKodiranje::btnStopClick);
    // Leaves through accept(), which the check in reject() does not cover; that is why the button
    // is disabled during a run.
    connect(m_btnIzhod, &QPushButton::clicked, this, &QDialog::accept);
}

QString TfrmKodiranje::logText() const
{
    return m_memo->toPlainText();
}

// `panel` must be 0 to 3, as it indexes the label array directly.
QString TfrmKodiranje::statusText(int panel) const
{
    return m_panels[panel]->text();
}

// QDialog sends both the Escape key and the window's close button here, so ignoring the call keeps
// the window, which is the run's observer, open until the run returns.
void TfrmKodiranje::reject()
{
    if (!m_running) // the run ends by its stop button, never by closing the window under it
        QDialog::reject();
}

void TfrmKodiranje::btnZacniClick()
{
    // The run processes events, so a call can arrive while an earlier one is still inside run().
    if (m_running)
        return;
    const QString warning = GetTextDef(QStringLiteral("txtKodiranjeOpozorilo"),
                                       QStringLiteral("            !!OBVEZEN BACKUP BAZE!!!!\r\n"
                                                      "Po postoku ni mogoče dobiti pokvarjenih podatkov!\r\n"
                                                      "\r\n"
                                                      "            Želite opraviti kodiranje baze?"));
    if (MessageBox::warning(this, warning, MessageBox::Buttons(MessageBox::Ok) | MessageBox::Cancel) != MessageBox::Ok)
        return;
    CodingRun run(m_connection, m_pigmora.storedValueCoder());
    // The bar counts in int, the run in qint64. A total of 3,000,000,000 rows is cut to
    // 2,147,483,647, and timerTick cuts the rows done in the same way.
    m_progress->setMaximum(int(qMin<qint64>(run.rowTotal(), std::numeric_limits<int>::max())));
    m_progress->setValue(0);
    m_running = true;
    // A confirmed stop leaves the flag set; without this reset the next run would ask its stop
    // question at the first check.
    m_stopRequested = false;
    m_rowsDone = 0;
    m_runTimer.start();
    // Must be started before the run, since stopConfirmed reads its elapsed time on the first
    // call.
    m_sinceEvents.start();
    m_btnZacni->setEnabled(false);
    m_btnIzhod->setEnabled(false);
    // The run answers every error itself, undoing what it wrote.
    const CodingRun::Outcome outcome = run.run({m_cbPreverjanje->isChecked(), m_seStatus->value()}, *this);
    // Cleared before finish() so that the window can be closed again whatever the outcome; the
    // start button is left for finish() to decide.
    m_running = false;
    m_btnIzhod->setEnabled(true);
    finish(outcome, run);
}

// The cases that return leave the start button disabled, as the database is already coded; those
// that break reach the last line and allow another try.
void TfrmKodiranje::finish(CodingRun::Outcome outcome, const CodingRun &run)
{
    switch (outcome) {
    case CodingRun::Outcome::Coded:
        m_pigmora.setCodedByRun();
        // The last tick may lie up to a second back, so the bar is filled here by hand.
        m_progress->setValue(m_progress->maximum());
        MessageBox::information(this, GetTextDef(QStringLiteral("txtKodiranjeKoncano"),
                                                 QStringLiteral("Postopek je končan. Nastavitve bodo vidne po ponovnem zagonu")));
        return; // the start button stays disabled: the database is coded
    case CodingRun::Outcome::AlreadyCoded:
        MessageBox::error(this, GetTextDef(QStringLiteral("txtBazaZeKodirana"), QStringLiteral("Baza je že kodirana!")));
        return;
    case CodingRun::Outcome::Stopped:
        logLine(undoneText());
        MessageBox::information(this, undoneText());
        break;
    case CodingRun::Outcome::Failed:
        logLine(undoneText());
        MessageBox::error(this, QStringLiteral("Napaka ") + run.failure() + QStringLiteral("\n\r") + undoneText());
        break;
    }
    m_btnZacni->setEnabled(true);
}

// Handles events after every line, without the 50 ms limit of stopConfirmed, so the line appears
// at once. A click on the stop button handled here only sets the flag; the question follows at the
// next stopConfirmed.
void TfrmKodiranje::logLine(const QString &text)
{
    m_memo->appendPlainText(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat) + QLatin1Char(' ') + text);
    QCoreApplication::processEvents();
}

// Only sets the texts; they are painted the next time events are handled.
void TfrmKodiranje::status(const QString &counts, const QString &position)
{
    m_panels[0]->setText(counts);
    m_panels[1]->setText(position);
}

void TfrmKodiranje::tableStarted(const QString &)
{
    // Started ahead of m_timer because timerTick reads it. The stop button is visible only while a
    // table is being worked on.
    m_tableTimer.start();
    m_timer->start();
    m_btnStop->show();
}

void TfrmKodiranje::tableEnded()
{
    m_btnStop->hide();
    m_timer->stop();
}

void TfrmKodiranje::timerTick()
{
    // The rows done are measured against the total of the whole run, not of the current table: 250
    // of 1000 rows fill a quarter of the bar.
    m_progress->setValue(int(qMin<qint64>(m_rowsDone, m_progress->maximum())));
    m_panels[2]->setText(QStringLiteral("Skupaj ") + CodingRun::elapsedText(m_runTimer.elapsed()));
    m_panels[3]->setText(QStringLiteral("Tren. ") + CodingRun::elapsedText(m_tableTimer.elapsed()));
}

// The run asks this as it goes along, and true makes it give up. The call also keeps the row count
// for timerTick and lets the window handle its clicks, which is how a stop request gets in at all.
bool TfrmKodiranje::stopConfirmed(qint64 rowsDone)
{
    m_rowsDone = rowsDone;
    // With rows of 1 ms each, events are handled about every 50 rows. The clock restarts after the
    // handling, so time spent there does not count towards the next interval.
    if (m_sinceEvents.elapsed() >= EventIntervalMs) {
        QCoreApplication::processEvents();
        m_sinceEvents.restart();
    }
    if (!m_stopRequested)
        return false;
    const QString question = GetTextDef(QStringLiteral("txtKodiranjePrekini"),
                                        QStringLiteral("Želite prekiniti postopek?\n\r"
                                                       "Kodiranje bo preklicano, baza bo ostala nespremenjena."));
    // The run waits inside this call until the operator answers; only Ok ends it.
    if (MessageBox::error(this, question, MessageBox::Buttons(MessageBox::Ok) | MessageBox::Cancel) == MessageBox::Ok)
        return true;
    // Forgets the refused request, or the question would come back at the next check.
    m_stopRequested = false;
    return false;
}
