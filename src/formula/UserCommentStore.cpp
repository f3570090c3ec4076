/*
 * Keeps the comments in a record set that is read from its file at the first use. Lookups go
 * through `locate`, which opens the store and leaves the record set standing on the found record;
 * reading, editing and deleting then act on that position. A change is saved at once.
 */
#include "formula/UserCommentStore.h"

#include "dataset/DatasetFile.h"

#include <QDir>
#include <QFile>

UserCommentStore::UserCommentStore(const QString &folder)
    : m_folder(folder)
{
}

QString UserCommentStore::path() const
{
    return QDir(m_folder).filePath(fileName());
}

void UserCommentStore::open()
{
    if (m_open)
        return;
    if (QFile::exists(path())) {
        DatasetFile::load(path(), m_records);
    } else {
        // Even a mere lookup creates the folder and an empty file here when there is none yet.
        m_records.assign(DatasetContent{{DatasetField::make(QStringLiteral("RECEPT"), FieldType::Integer),
                                         DatasetField::make(QStringLiteral("KOMENTAR_USER"), FieldType::Memo)},
                                        {}});
        QDir().mkpath(m_folder);
        save();
    }
    // Set last, so an exception above leaves the store closed and the next use tries again.
    m_open = true;
}

bool UserCommentStore::locate(int recept)
{
    open();
    return m_records.locate({QStringLiteral("RECEPT")}, {recept});
}

QString UserCommentStore::comment(int recept)
{
    return locate(recept) ? m_records.value(QStringLiteral("KOMENTAR_USER")).toString() : QString();
}

void UserCommentStore::setComment(int recept, const QString &text)
{
    const bool found = locate(recept);
    if (text.isEmpty()) {
        if (!found)
            return;
        m_records.removeCurrent();
    } else {
        if (found) {
            // An unchanged text returns before the edit, which spares rewriting the file.
            if (m_records.value(QStringLiteral("KOMENTAR_USER")).toString() == text)
                return;
            m_records.edit();
        } else {
            m_records.append();
            m_records.setValue(QStringLiteral("RECEPT"), recept);
        }
        m_records.setValue(QStringLiteral("KOMENTAR_USER"), text);
        m_records.post();
    }
    save();
}

void UserCommentStore::save()
{
    DatasetFile::save(path(), m_records, true);
}
