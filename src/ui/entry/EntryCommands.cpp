/*
 * Runs the formula entry as a modal window after the database check and the opening of its data
 * have both succeeded.
 */
#include "ui/entry/EntryCommands.h"

#include "core/error/AppError.h"
#include "entry/FormulaEntry.h"
#include "ui/entry/TfrmReceptiVnos.h"
#include "ui/widgets/MessageBox.h"

EntryCommands::EntryCommands(QWidget *window, TdmPigmora &dm)
    : QObject(window)
    , m_window(window)
    , m_dm(dm)
{
}

bool EntryCommands::openFormulaEntry()
{
    try {
        FormulaEntry::requirePlainDatabase(m_dm);
    } catch (const AppError &refused) {
        MessageBox::error(m_window, refused.message());
        return false;
    }
    TfrmReceptiVnos entry(m_dm, m_editors, m_window);
    if (!entry.OpenDataset())
        return false;
    // The result of the window is not used: true means only that it was shown.
    entry.exec();
    return true;
}
