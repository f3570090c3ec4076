/*
 * Turns bare file names into paths under one folder and reads or writes whole dataset files there.
 * The object holds nothing but the path, so each question about a number or a column goes back to
 * disk. Queries check that the file exists and answer 0 or false without it, while read() goes
 * straight to DatasetFile. Call recoverPendingChanges() before reading, since no read here does it
 * by itself.
 */
#include "local/OwnDataFolder.h"

#include "core/error/AppError.h"
#include "dataset/DatasetFile.h"
#include "local/FolderTransaction.h"
#include "local/OwnDataSchema.h"

#include <QDir>
#include <QFile>

#include <algorithm>

OwnDataFolder::OwnDataFolder(const QString &path)
    : m_path(path)
{
}

OwnDataFolder OwnDataFolder::beside(const QString &installDir)
{
    return OwnDataFolder(QDir(installDir).filePath(OwnDataSchema::FolderName));
}

QString OwnDataFolder::filePath(const QString &name) const
{
    return QDir(m_path).filePath(name);
}

bool OwnDataFolder::exists(const QString &name) const
{
    return QFile::exists(filePath(name));
}

void OwnDataFolder::CreateDirLastne() const
{
    if (!QDir().mkpath(m_path))
        throw AppError(QStringLiteral("%1: cannot be created").arg(m_path));
}

// A folder that does not exist yet has nothing to recover, so it is left alone and not created.
void OwnDataFolder::recoverPendingChanges() const
{
    if (QDir(m_path).exists())
        FolderTransaction::recover(m_path);
}

DatasetContent OwnDataFolder::read(const QString &name) const
{
    return DatasetFile::read(filePath(name));
}

void OwnDataFolder::write(const QString &name, const DatasetContent &content) const
{
    CreateDirLastne();
    DatasetFile::write(filePath(name), content, DatasetFile::formFor(name));
}

// Scans the whole file. Values that are not whole numbers count as 0 and the result starts at 0,
// so a column holding 3, blank and 7 gives 7, and a missing column or negative numbers give 0.
int OwnDataFolder::largest(const QString &name, const QString &column) const
{
    if (!exists(name))
        return 0;
    const DatasetContent content = read(name);
    int index = -1;
    for (int i = 0; i < content.fields.size(); ++i) {
        if (content.fields[i].name.compare(column, Qt::CaseInsensitive) == 0)
            index = i;
    }
    if (index < 0)
        return 0;
    int result = 0;
    for (int row = 0; row < content.rowCount(); ++row)
        result = std::max(result, content.value(row, index).toInt());
    return result;
}

int OwnDataFolder::GetReceptLastneMax(int nLastOrHistory) const
{
    return largest(nLastOrHistory == 1 ? OwnDataSchema::HeaderFile : OwnDataSchema::HistoryFile, QStringLiteral("RECEPT"));
}

int OwnDataFolder::GetMixRecLastneMax(int nLastOrHistory) const
{
    return largest(nLastOrHistory == 1 ? OwnDataSchema::LineFile : OwnDataSchema::HistoryLineFile,
                   QStringLiteral("MIX_REC_ID"));
}

// Reads the whole file to look at its field list; the name is compared without regard to case.
bool OwnDataFolder::FieldExistInXML(const QString &cFileName, const QString &cField) const
{
    if (!exists(cFileName))
        return false;
    const DatasetContent content = read(cFileName);
    return std::any_of(content.fields.cbegin(), content.fields.cend(), [&](const DatasetField &field) {
        return field.name.compare(cField, Qt::CaseInsensitive) == 0;
    });
}

// An existing comment file is replaced by one without rows.
void OwnDataFolder::CreateXMLReceptKomentar() const
{
    DatasetContent comments;
    comments.fields = OwnDataSchema::commentFields();
    try {
        write(OwnDataSchema::CommentFile, comments);
    } catch (const AppError &error) {
        throw AppError(QStringLiteral("Error: ") + error.message());
    }
}
