/*
 * Connects the main window's menu entries to the master-data lists and opens those lists.
 * menuEntries() pairs action names with screen names, connectEntry() wires one such pair, and a
 * click ends in openList(), which loads the data and then runs the list modally.
 */
#include "ui/masterdata/MasterDataCommands.h"

#include "masterdata/MasterDataScreen.h"
#include "ui/masterdata/MasterDataForm.h"
#include "ui/masterdata/TfrmZnamke.h"
#include "ui/widgets/CommandGuard.h"

#include <QAction>

MasterDataCommands::MasterDataCommands(QWidget *window, const MasterDataContext &context)
    : QObject(window)
    , m_window(window)
    , m_context(context)
{
}

QVector<std::pair<QString, QString>> MasterDataCommands::menuEntries()
{
    const auto entry = [](const char *action, const char *screen) {
        return std::pair{QString::fromLatin1(action), QString::fromLatin1(screen)};
    };
    // The second name of each pair must be known to MasterDataScreens::named(), since a click
    // looks it up there; this includes "TfrmZnamke", although openList() gives that one its own
    // window.
    return {entry("prSifZnamk", "TfrmZnamke"),
            entry("prSifKvalitet", "TfrmKvalitete"),
            entry("prSifJezikov", "TfrmJeziki"),
            entry("prVrsteInfo", "TfrmTipInfo"),
            entry("prSloji", "TfrmSloji"),
            entry("prBarve_Osnovne", "TfrmBarveOsnovne"),
            entry("prMixLastnosti", "TfrmLastnosti"),
            entry("btnBoksi", "TfrmBoksi"),
            entry("btnDrzave", "TfrmDrzave"),
            entry("prKomentarji", "TfrmKomentarji")};
}

void MasterDataCommands::connectEntry(QAction *entry, const QString &screen)
{
    entry->setEnabled(true);
    // The caption is read at the click, not at connection, so a text changed in between is
    // respected. Removing "&" drops the menu's shortcut mark: "&Jeziki" becomes "Jeziki".
    connect(entry, &QAction::triggered, m_window, CommandGuard::slot(m_window, [this, entry, screen] {
                // Lists without a title of their own take the entry's caption.
                const MasterDataScreen &described = MasterDataScreens::named(screen);
                openList(screen,
                         described.titleAction.isEmpty() ? described.title : entry->text().remove(QLatin1Char('&')));
            }));
}

void MasterDataCommands::openList(const QString &screen, const QString &title)
{
    // Brands have a window class of their own; the other names are built from their screen
    // description. The list lives on the stack, so exec() has to return before it is destroyed.
    if (screen == QLatin1String("TfrmZnamke")) {
        TfrmZnamke brands(m_context, title, m_window);
        brands.OpenDataset();
        brands.exec();
        return;
    }
    MasterDataForm list(MasterDataScreens::named(screen), m_context, title, m_window);
    list.OpenDataset();
    list.exec();
}
