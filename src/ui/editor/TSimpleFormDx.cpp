/*
 * Runs a dialog that edits one record at a time. The tool bar actions and the bound inputs both
 * end in RecordForm, which holds the rules and works on the same record set as the binding; its
 * signals then refresh the inputs and the enabled commands. OpenDataset() has to succeed before
 * there is a record to work on, and insert() calls it when needed. Closing by any result passes
 * through done(), which first settles a pending change.
 */
#include "ui/editor/TSimpleFormDx.h"

#include "ui/editor/EditorCommand.h"

#include "core/context/AppContext.h"
#include "core/error/AppError.h"
#include "dataset/ApplyError.h"
#include "dataset/RecordSet.h"
#include "ui/widgets/DatabaseErrorHandlers.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/WaitCursor.h"

#include <QAction>
#include <QKeyEvent>
#include <QToolBar>
#include <QVBoxLayout>

// The form and the binding take a reference to the record set, so it must be created before them.
TSimpleFormDx::TSimpleFormDx(const QString &name, TableSource source, QWidget *parent)
    : QDialog(parent)
    , m_source(std::move(source))
    , m_records(new RecordSet(this))
    , m_form(std::make_unique<RecordForm>(*m_records, m_source.write))
    , m_binding(*m_records)
{
    setObjectName(name);
    // The actions have to exist before the tool bar is filled, since action() finds them by name
    // and gives null for an unknown one.
    buildActions();
    auto *toolbar = new QToolBar(this);
    for (const char *command : {"bitInsert", "bitDelete", "bitPost", "bitCancel", "spSkipUp", "spSkipDown", "tbIzpis",
                                "tbIzhod"})
        toolbar->addAction(action(QString::fromLatin1(command)));
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("pnlBody"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(m_body, 1);

    // Called by the binding at the first change of a browsed record. Returning false makes it show
    // the stored values again, so a refused edit leaves nothing typed on screen.
    m_binding.setGuard(
        [this] {
            try {
                m_form->edit();
                return true;
            } catch (const AppError &error) {
                MessageBox::error(this, error.message());
                return false;
            }
        },
        [this](const QString &message) { MessageBox::error(this, message); });
    connect(m_form.get(), &RecordForm::commandsChanged, this, &TSimpleFormDx::updateCommands);
    connect(m_form.get(), &RecordForm::recordChanged, this, [this] { m_binding.show(); });
    connect(m_records, &RecordSet::resetDone, this, [this] { m_binding.show(); });
    updateCommands();
}

TSimpleFormDx::~TSimpleFormDx() = default;

QAction *TSimpleFormDx::action(const QString &name) const
{
    return findChild<QAction *>(name);
}

void TSimpleFormDx::buildActions()
{
    EditorCommand::addTo(this, {
        {"bitInsert", "Dodaj", "Dodaj", Qt::Key_F9, [this] { insert(); }},
        {"bitDelete", "Brisi", "Briši", {}, [this] { deleteRecord(); }},
        {"bitPost", "ShraniZapis", "Shrani", {}, [this] { SpremembeZapisi(); }},
        {"bitCancel", "Preklici", "Prekliči", {}, [this] { cancel(); }},
        {"spSkipUp", "Nazaj", "Nazaj", {}, [this] { m_form->previous(); }},
        {"spSkipDown", "Naprej", "Naprej", {}, [this] { m_form->next(); }},
        {"tbIzpis", "Tiskanje", "Izpis", {}, {}},
        {"tbIzhod", "Izhod", "Izhod", {}, [this] { reject(); }},
    });
    // Moving between records is hidden by default; a screen that wants it can make the actions
    // visible through action().
    for (const char *hidden : {"spSkipUp", "spSkipDown"})
        action(QString::fromLatin1(hidden))->setVisible(false);
}

void TSimpleFormDx::updateCommands()
{
    const RecordForm::Commands commands = m_form->commands();
    action(QStringLiteral("bitInsert"))->setEnabled(commands.insert);
    action(QStringLiteral("bitDelete"))->setEnabled(commands.remove);
    action(QStringLiteral("bitPost"))->setEnabled(commands.save);
    action(QStringLiteral("bitCancel"))->setEnabled(commands.cancel);
    action(QStringLiteral("spSkipUp"))->setEnabled(commands.previous);
    action(QStringLiteral("spSkipDown"))->setEnabled(commands.next);
}

// An ApplyError goes to the reconcile handler together with the records it concerns; other errors
// are shown as ordinary post errors.
void TSimpleFormDx::refused(const std::exception &error)
{
    if (const auto *apply = dynamic_cast<const ApplyError *>(&error))
        DatabaseErrorHandlers::ReconcileError(this, *m_records, *apply);
    else
        DatabaseErrorHandlers::PostError(this, error);
}

bool TSimpleFormDx::OpenDataset()
{
    try {
        WaitCursor wait;
        m_source.open(*m_records);
        if (m_source.loginRights)
            m_form->setLoginRights(m_source.loginRights());
        // Opening may leave no row current, and the inputs would then stay blank although records
        // exist.
        if (m_records->recordCount() > 0 && m_records->currentRow() < 0)
            m_records->setCurrentRow(0);
        m_form->setOpen(true);
        m_binding.show();
        return true;
    } catch (const std::exception &error) {
        MessageBox::error(this, errorMessage(error));
        return false;
    }
}

// Callers read false as "the edit is still pending" and stop what they were doing. A missing input
// is caught before the general case so that focus can go to the control the user has to fill.
bool TSimpleFormDx::SpremembeZapisi()
{
    try {
        m_form->save();
        m_binding.show();
        return true;
    } catch (const MissingInput &missing) {
        MessageBox::warning(this, missing.warning());
        if (QWidget *input = m_binding.control(missing.input().field))
            input->setFocus();
    } catch (const std::exception &error) {
        refused(error);
    }
    return false;
}

void TSimpleFormDx::insert()
{
    // A closed form is opened first, and a pending edit must be saved before a new record replaces
    // it in the buffer; failure of either abandons the insert.
    if (!m_form->isOpen() && !OpenDataset())
        return;
    if (m_form->editing().isEditing() && !SpremembeZapisi())
        return;
    try {
        m_form->insert();
    } catch (const std::exception &error) {
        MessageBox::error(this, errorMessage(error));
    }
}

void TSimpleFormDx::cancel()
{
    m_form->cancel();
    m_binding.show();
}

void TSimpleFormDx::deleteRecord()
{
    // Any answer but Yes, including closing the question, keeps the record and says so.
    if (MessageBox::warning(this, RecordForm::deleteQuestion(), MessageBox::Yes | MessageBox::No) != MessageBox::Yes) {
        MessageBox::error(this, RecordForm::deleteDeclined());
        return;
    }
    try {
        m_form->removeCurrent();
    } catch (const std::exception &error) {
        refused(error);
    }
}

void TSimpleFormDx::keyPressEvent(QKeyEvent *event)
{
    // Enter moves to the next input, except in memos and grids.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const QWidget *focused = focusWidget();
        const QString name = focused ? focused->objectName().toUpper() : QString();
        // The object name decides: a focused control called memOpomba becomes MEMOPOMBA, matches
        // MEM and receives Enter itself.
        if (!name.startsWith(QLatin1String("MEM")) && !name.startsWith(QLatin1String("GRD"))) {
            focusNextChild();
            return;
        }
    }
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Runs before the dialog closes. True means nothing is pending any more: there was no change, it
// was dropped, or it was saved.
bool TSimpleFormDx::confirmClose()
{
    if (!m_form->closeNeedsAnswer())
        return true;
    const MessageBox::Button answer = MessageBox::question(this, RecordForm::closeQuestion(m_description),
                                                            MessageBox::Yes | MessageBox::No | MessageBox::Cancel);
    // NoButton means the question was closed without an answer and counts as Cancel.
    if (answer == MessageBox::Cancel || answer == MessageBox::NoButton)
        return false;
    if (answer == MessageBox::No) {
        cancel();
        return true;
    }
    return SpremembeZapisi();
}

// QDialog sends accept(), reject() and the window's close button through here, so one check covers
// them all. Without the base call the dialog stays open.
void TSimpleFormDx::done(int result)
{
    if (confirmClose())
        QDialog::done(result);
}
