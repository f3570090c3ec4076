#pragma once

#include "dataset/DatasetContent.h"

#include <QString>

// The own-data folder "lastne" beside the executable and the file-level operations on it. Reading
// a folder first finishes a replacement that a crash interrupted (FolderTransaction).
class OwnDataFolder
{
public:
    explicit OwnDataFolder(const QString &path);
    // The folder inside the installation folder `installDir`.
    static OwnDataFolder beside(const QString &installDir);

    const QString &path() const { return m_path; }
    QString filePath(const QString &name) const;
    bool exists(const QString &name) const;

    void CreateDirLastne() const;
    void recoverPendingChanges() const;

    // 1 asks the own formulas, any other value the weighing history; 0 when the file is missing.
    int GetReceptLastneMax(int nLastOrHistory) const;
    int GetMixRecLastneMax(int nLastOrHistory) const;
    bool FieldExistInXML(const QString &cFileName, const QString &cField) const;
    // A new, empty comment file; failures raise "Error: " + the cause.
    void CreateXMLReceptKomentar() const;

    DatasetContent read(const QString &name) const;
    // Writes one file whole and atomically, in the UTF-8 form (creating the folder when needed).
    void write(const QString &name, const DatasetContent &content) const;

private:
    int largest(const QString &name, const QString &column) const;

    QString m_path;
};
