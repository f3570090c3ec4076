/*
 * Each command first makes sure the local files its list needs are there, then builds the list on
 * the stack, loads it with OpenDataset and runs it modally. A file that can't be made only brings
 * a warning, and the list still opens. The price and group lists work on the same m_book, while
 * the mix list takes just its folder.
 */
#include "ui/mix/MixCommands.h"

#include "ui/mix/TfrmMixSkupine.h"
#include "ui/mix/TfrmMixi.h"
#include "ui/mix/TfrmMixiCene.h"
#include "ui/widgets/MessageBox.h"

MixCommands::MixCommands(QWidget *window, const OwnDataFolder &folder, TdmPigmora &dm, DbConnection &connection,
                         UserSettings &settings)
    : QObject(window)
    , m_window(window)
    , m_dm(dm)
    , m_book(folder, dm, connection)
    , m_settings(settings)
{
}

void MixCommands::ensureGroupFile()
{
    if (!m_book.ensureGroupFile())
        MessageBox::warning(m_window, QStringLiteral("Error converting table MIX"));
}

bool MixCommands::openPrices(bool adminLogged)
{
    if (!m_book.ensureMixFile())
        MessageBox::warning(m_window, QStringLiteral("Error creating table MIX in private folder"));
    ensureGroupFile();
    TfrmMixiCene list(m_book, m_settings, adminLogged, m_window);
    list.OpenDataset();
    list.exec();
    // Read after exec, because the list takes the check box into this flag while it closes.
    return list.FUseMixSkupine();
}

void MixCommands::openGroups()
{
    ensureGroupFile();
    if (!m_book.ensureMixFile())
        MessageBox::warning(m_window, QStringLiteral("Error creating table MIX in private folder"));
    TfrmMixSkupine list(m_book, m_settings, m_window);
    list.OpenDataset();
    list.exec();
}

void MixCommands::openMixes()
{
    ensureGroupFile(); // the group column chooses from it
    TfrmMixi list(m_dm, m_book.folder(), m_settings, m_window);
    list.OpenDataset();
    list.exec();
}
