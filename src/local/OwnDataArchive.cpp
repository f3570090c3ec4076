/*
 * Packs the own-data files into a zip archive and brings them back in one of two ways. Restoring
 * replaces the stored files with those of the archive, while adding appends the archived formulas
 * to the present ones under new keys. Both unpack into a temporary folder first and look for the
 * header file before they change stored formulas. The store is saved before an export and reloaded
 * after a restore, so its memory and the files agree.
 */
#include "local/OwnDataArchive.h"

#include "core/error/AppError.h"
#include "dataset/DatasetFile.h"
#include "local/ArchivedFormulas.h"
#include "local/FolderTransaction.h"
#include "local/OwnDataSchema.h"
#include "local/OwnFormulaStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return file.readAll();
}

QString freshFolderTemplate()
{
    // QTemporaryDir replaces the X characters with a unique suffix, so two runs do not share a
    // folder.
    return QDir::temp().filePath(QStringLiteral("pigmora-owndata-XXXXXX"));
}

void requireValid(const QTemporaryDir &folder)
{
    if (!folder.isValid())
        throw AppError(folder.errorString());
}

bool hasField(const DatasetContent &content, const QString &name)
{
    for (const DatasetField &field : content.fields) {
        if (field.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

OwnDataArchive::OwnDataArchive(OwnFormulaStore &store, const ArchiveLimits &limits)
    : m_store(store)
    , m_limits(limits)
{
}

bool OwnDataArchive::canExport() const
{
    // Pending changes are recovered first, because they can affect whether the header file exists.
    m_store.folder().recoverPendingChanges();
    return m_store.folder().exists(OwnDataSchema::HeaderFile);
}

QStringList OwnDataArchive::exportTo(const QString &archivePath) const
{
    if (!canExport())
        throw AppError(QStringLiteral("No private formulation"));
    // What the store has not written yet belongs in the archive too.
    m_store.save();
    std::vector<std::pair<QString, QByteArray>> entries;
    QStringList names;
    for (const QString &name : OwnDataSchema::archiveFiles()) {
        // Files that are not there are skipped, and the returned names list just what went into
        // the archive.
        if (!m_store.folder().exists(name))
            continue;
        entries.emplace_back(name, readAll(m_store.folder().filePath(name)));
        names << name;
    }
    ZipArchive::write(archivePath, entries);
    return names;
}

QStringList OwnDataArchive::unpack(const QString &archivePath, const QString &folder) const
{
    // The schema's function decides which entry names are accepted, and the limits given to the
    // constructor apply to every extraction.
    return ZipArchive::extract(archivePath, folder, &OwnDataSchema::archiveFileFor, m_limits);
}

OwnDataArchive::RestoreResult OwnDataArchive::restore(const QString &archivePath)
{
    const QTemporaryDir temp(freshFolderTemplate());
    requireValid(temp);
    const QStringList names = unpack(archivePath, temp.path());
    if (!names.contains(OwnDataSchema::HeaderFile))
        return RestoreResult::WrongVersion;
    FolderTransaction transaction(m_store.folder().path());
    for (const QString &name : names) {
        const QByteArray data = readAll(QDir(temp.path()).filePath(name));
        // Decoding serves as a check before the commit; its result is used only to look for a
        // column. The bytes put into the transaction are the archive's own, not a re-encoded copy.
        const DatasetContent content = DatasetFile::decode(data, name, DatasetFile::defaultCodePage());
        // A header file without VAR_IME is answered with WrongVersion before the commit is
        // reached.
        if (name == OwnDataSchema::HeaderFile && !hasField(content, QStringLiteral("VAR_IME")))
            return RestoreResult::WrongVersion;
        transaction.put(name, data);
    }
    m_store.folder().CreateDirLastne();
    transaction.commit();
    // Without this the store would go on holding the formulas from before the restore.
    m_store.reload();
    return RestoreResult::Restored;
}

OwnDataArchive::Addition OwnDataArchive::add(const QString &archivePath)
{
    m_store.load();
    // An empty store gets its files first, so that the append below has something to join.
    if (m_store.bLastneEmpty())
        m_store.createMissingFiles();
    const QTemporaryDir temp(freshFolderTemplate());
    requireValid(temp);
    const QStringList names = unpack(archivePath, temp.path());
    if (!names.contains(OwnDataSchema::HeaderFile))
        throw AppError(QStringLiteral("%1: no %2 in the archive").arg(archivePath, OwnDataSchema::HeaderFile));
    const DatasetContent headers = DatasetFile::read(QDir(temp.path()).filePath(OwnDataSchema::HeaderFile));
    Addition addition;
    addition.hasLineFile = names.contains(OwnDataSchema::LineFile);
    // An archive without a line file still adds its headers, with an empty set of lines.
    const DatasetContent lines = addition.hasLineFile
        ? DatasetFile::read(QDir(temp.path()).filePath(OwnDataSchema::LineFile))
        : DatasetContent{};
    // Numbering starts at the store's next free key, so the archived formulas do not take keys
    // already in use. This needs the store loaded, as done at the top.
    const ArchivedFormulas formulas(headers, lines, m_store.nextRecept(), OwnFormulaStore::now());
    m_store.append(formulas.headerRows(), formulas.lineRows());
    addition.headers = int(formulas.headerRows().size());
    addition.lines = int(formulas.lineRows().size());
    return addition;
}
