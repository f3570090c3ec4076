/*
 * Runs the own-formula operations started from the main window: copying a formula into the own
 * store, opening the list, updating prices, and exporting or importing archives. Both copy
 * commands build a header with headerOf(), obtain lines from the database or from the weighing,
 * and meet in insertAndEdit(). Both import commands pick a file through chooseArchive(), ask for
 * confirmation, work on the store and then call m_afterImport. An AppError thrown in a command's
 * try block ends there as a message box.
 */
#include "ui/local/OwnDataCommands.h"

#include "core/context/AppContext.h"
#include "core/error/AppError.h"
#include "core/settings/UserSettings.h"
#include "local/MixPriceFiles.h"
#include "local/OwnDataArchive.h"
#include "local/OwnDataMessages.h"
#include "local/OwnDataSchema.h"
#include "local/OwnFormulaDatabase.h"
#include "local/OwnFormulaLines.h"
#include "local/OwnFormulaStore.h"
#include "ui/local/TfrmReceptiLastni.h"
#include "ui/local/TfrmReceptiLastniVnos.h"
#include "formula/TReceptura.h"
#include "ui/widgets/MessageBox.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

using namespace OwnDataSchema;

namespace {

const QString Section = QStringLiteral("Nastavitve");
// One setting serves export and import: exportData() writes the folder, and chooseArchive() starts
// from it.
const QString ExportFolderKey = QStringLiteral("dlgIzvozPath");
QString zipFilter()
{
    return GetTextDef(QStringLiteral("ZipFilter"), QStringLiteral("Compressed files (*.zip)"));
}

// Empty texts become null values, so a missing name is stored as no value instead of as an empty
// string.
QVariant textValue(const QString &value)
{
    return value.isEmpty() ? QVariant() : QVariant(value);
}

} // namespace

// The window is the QObject parent and deletes this object. The store, data module, connection and
// settings are held by reference and must outlive it.
OwnDataCommands::OwnDataCommands(QWidget *window, OwnFormulaStore &store, TdmPigmora &dm, DbConnection &connection,
                                 UserSettings &settings)
    : QObject(window)
    , m_window(window)
    , m_store(store)
    , m_dm(dm)
    , m_connection(connection)
    , m_settings(settings)
{
}

QString OwnDataCommands::fmtDec() const
{
    // Read at each use, so a changed setting applies to the next screen that is opened.
    return m_settings.readString(Section, QStringLiteral("fmtDec"), QStringLiteral("####0.0"));
}

void OwnDataCommands::copyToOwn(const TReceptura &receptura)
{
    try {
        // A formula without a key is refused before anything is stored. The throw lands in the
        // catch below, which shows it like any other failure.
        if (receptura.Recept == 0)
            throw AppError(QStringLiteral("Recept je prazen"));
        insertAndEdit(m_window, headerOf(receptura), OwnFormulaDatabase(m_dm, m_connection).formulaLines(receptura.Recept));
    } catch (const AppError &error) {
        MessageBox::error(m_window, error.message());
    }
}

// Differs from copyToOwn() in the source of the lines: they come from the weighed texts, not from
// the database, so they hold what was weighed. Errors appear over `parent`, the same window that
// carries the entry screen.
void OwnDataCommands::copyWeighedToOwn(QWidget *parent, const TReceptura &receptura, const QStringList &weighed,
                                       bool historyRecord)
{
    try {
        if (receptura.Recept == 0)
            throw AppError(QStringLiteral("Recept je prazen"));
        QVector<QVariant> header = headerOf(receptura);
        if (historyRecord) {
            // A history record's header holds the customer, the date, the vehicle and the amount, not a colour.
            for (const int column : {hZnaIme, hBarKoda, hBarIme, hBarvaOsnovnaOpis, hTipIme})
                header[column] = QVariant();
        }
        insertAndEdit(parent, header, OwnFormulaLines::fromWeighing(weighed, AppContext::instance().formats));
    } catch (const AppError &error) {
        MessageBox::error(parent, error.message());
    }
}

QVector<QVariant> OwnDataCommands::headerOf(const TReceptura &receptura)
{
    // Sized to the full header layout; columns not assigned below remain null.
    QVector<QVariant> header(headerFields().size());
    header[hKvalitetaIme] = textValue(receptura.Kvaliteta_Ime);
    header[hVarIme] = textValue(receptura.Var_Ime);
    header[hZnaIme] = textValue(receptura.Zna_Ime);
    header[hBarIme] = textValue(receptura.Bar_Ime);
    header[hBazaOd] = textValue(receptura.Baza_Od);
    header[hBazaDo] = textValue(receptura.Baza_Do);
    header[hBarKoda] = textValue(receptura.Bar_Koda);
    header[hTipIme] = textValue(receptura.Tip_Ime);
    header[hBarvaOsnovnaOpis] = textValue(receptura.Barva_Osnova_Opis);
    return header;
}

void OwnDataCommands::insertAndEdit(QWidget *parent, const QVector<QVariant> &header, const QVector<OwnFormulaLine> &lines)
{
    // The formula is stored before the screen is built, because the screen is opened on the key
    // returned here. Both callers catch what is thrown on the way.
    const int recept = m_store.InsertRecept(header, lines);
    TfrmReceptiLastniVnos entry(m_store, OwnFormulaDatabase(m_dm, m_connection).pickLists(CurrentLanguageId()), fmtDec(),
                                parent);
    // The key has to be set before OpenDataset(), so that the screen opens on the new formula.
    entry.FRecept = recept;
    entry.OpenDataset();
    entry.exec();
}

bool OwnDataCommands::openList(bool adminLogged)
{
    try {
        // The emptiness check below relies on freshly loaded data. With no own formulas the user
        // gets a hint instead of an empty list, and the result is false.
        m_store.load();
        if (m_store.bLastneEmpty()) {
            MessageBox::information(m_window, GetTextDef(QStringLiteral("msgPrivateEmptyHelp"),
                                                         QStringLiteral("Najprej vsaj eno recepturo shranite pod lastne recepture")));
            return false;
        }
        const OwnFormulaDatabase database(m_dm, m_connection);
        TfrmReceptiLastni list(m_store, database.pickLists(CurrentLanguageId()), fmtDec(), adminLogged, m_window);
        list.setListPrinter(m_listPrinter);
        list.OpenDataset();
        list.exec();
        // Read after exec() has returned, when the list screen has finished its changes.
        return list.FRequestRefresh;
    } catch (const AppError &error) {
        MessageBox::error(m_window, error.message());
        return false;
    }
}

void OwnDataCommands::syncPrices()
{
    try {
        MixPriceFiles(m_store.folder(), m_dm, m_connection).UpdateMixCeneXML(CurrentLanguage());
    } catch (const AppError &error) {
        MessageBox::error(m_window, error.message());
    }
}

void OwnDataCommands::exportData()
{
    OwnDataArchive archive(m_store);
    // Checked before the file dialog, so nobody chooses a file name for an export that has no
    // content.
    if (!archive.canExport()) {
        MessageBox::information(m_window, OwnDataMessages::nothingToExport());
        return;
    }
    const QString folder = m_settings.readString(Section, ExportFolderKey, QString());
    QFileDialog dialog(m_window, QString(), folder, zipFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("zip"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    // Remembered before the export runs, so the folder is kept even when writing the archive
    // fails. For D:/data/a.zip the stored value is D:/data.
    m_settings.writeString(Section, ExportFolderKey, QFileInfo(path).absolutePath());
    try {
        archive.exportTo(path);
        MessageBox::information(m_window, OwnDataMessages::exported(QFileInfo(path).absoluteFilePath()));
    } catch (const AppError &error) {
        MessageBox::error(m_window, OwnDataMessages::error(error.message()));
    }
}

QString OwnDataCommands::chooseArchive()
{
    // Suggests Backup.zip in the last export folder. Cancelling yields an empty path, which both
    // callers take as a silent end.
    const QString folder = m_settings.readString(Section, ExportFolderKey, QString());
    return QFileDialog::getOpenFileName(m_window, QString(), QDir(folder).filePath(QStringLiteral("Backup.zip")), zipFilter());
}

void OwnDataCommands::restoreData()
{
    const QString path = chooseArchive();
    if (path.isEmpty())
        return;
    // Any answer but Ok, including closing the box, leaves the store alone and reports the
    // cancellation.
    if (MessageBox::warning(m_window, OwnDataMessages::restoreQuestion(),
                            MessageBox::Buttons(MessageBox::Ok) | MessageBox::Cancel)
        != MessageBox::Ok) {
        MessageBox::information(m_window, OwnDataMessages::canceled());
        return;
    }
    try {
        const bool restored = OwnDataArchive(m_store).restore(path) == OwnDataArchive::RestoreResult::Restored;
        // Holders of copies are refreshed before the closing message, so the screens behind it
        // already show the restored data. An archive that is not restored skips the callback and
        // ends with the version warning.
        if (restored && m_afterImport)
            m_afterImport();
        if (restored)
            MessageBox::information(m_window, OwnDataMessages::finished());
        else
            MessageBox::warning(m_window, OwnDataMessages::wrongVersion());
    } catch (const AppError &error) {
        MessageBox::error(m_window, OwnDataMessages::error(error.message()));
    }
}

void OwnDataCommands::addFormulas()
{
    const QString path = chooseArchive();
    if (path.isEmpty())
        return;
    if (MessageBox::warning(m_window, OwnDataMessages::addQuestion(),
                            MessageBox::Buttons(MessageBox::Ok) | MessageBox::Cancel)
        != MessageBox::Ok) {
        MessageBox::information(m_window, OwnDataMessages::canceled());
        return;
    }
    try {
        const OwnDataArchive::Addition addition = OwnDataArchive(m_store).add(path);
        // Runs after each addition that returns normally, whatever was added; an exception skips
        // it.
        if (m_afterImport)
            m_afterImport();
        // The counts of headers and lines are reported only for an archive with a line file.
        if (addition.hasLineFile)
            MessageBox::warning(m_window, OwnDataMessages::transferred(addition.headers, addition.lines));
    } catch (const AppError &error) {
        MessageBox::error(m_window, OwnDataMessages::error(error.message()));
    }
}
