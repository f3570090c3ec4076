#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

// Replaces several files of one folder so that a crash at any moment leaves either all old or all
// new files. The new files are written and synced into a staging folder beside them; a journal
// written atomically is the point of no return; then each staged file is renamed over its target.
// `recover` finishes a replacement whose journal exists and drops staging that never got one.
class FolderTransaction
{
public:
    explicit FolderTransaction(const QString &folder);

    void put(const QString &name, const QByteArray &content);
    bool isEmpty() const { return m_files.empty(); }
    // Throws AppError; before the journal is written nothing in the folder has changed.
    void commit();

    static void recover(const QString &folder);

private:
    QString m_folder;
    std::map<QString, QByteArray> m_files;
};
