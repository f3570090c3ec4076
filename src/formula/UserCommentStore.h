#pragma once

#include "dataset/RecordSet.h"

#include <QString>

// The operator's own comment per formula, in "qryRecepti_komentar.xml" of the own-data folder: one
// record per formula. The whole file is written after every post and every delete.
class UserCommentStore
{
public:
    explicit UserCommentStore(const QString &folder);

    static QString fileName() { return QStringLiteral("qryRecepti_komentar.xml"); }
    QString path() const;

    QString comment(int recept);
    // A non-empty text is posted, an empty one deletes the formula's record.
    void setComment(int recept, const QString &text);
    // Reads the file again at the next use (after a restore replaced it).
    void reload() { m_open = false; }

private:
    void open();
    bool locate(int recept);
    void save();

    QString m_folder;
    RecordSet m_records;
    bool m_open = false;
};
