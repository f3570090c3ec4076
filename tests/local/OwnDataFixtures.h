#pragma once

#include "dataset/DatasetContent.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <ostream>
#include <vector>

// Own-data files as a shop would have them, for the tests of the store and its archives.
namespace OwnDataFixtures {

struct Line
{
    int id;
    int recept;
    QString mix;
    double quantity;
};

// A table of the fields holding the rows as they stand.
DatasetContent table(const QVector<DatasetField> &fields, const std::vector<QVector<QVariant>> &rows);
DatasetContent headers(const std::vector<std::pair<int, QString>> &receptAndColour);
DatasetContent lines(const std::vector<Line> &lines);
void writeFormulas(const QString &folder, const std::vector<std::pair<int, QString>> &receptAndColour,
                   const std::vector<Line> &lineRows);
// All nine files, their contents telling `version` apart; `rows` lines per formula file.
void writeFullSet(const QString &folder, int version, int rows = 3);
// The bytes of every regular file of the folder, by name.
std::map<QString, QByteArray> folderBytes(const QString &folder);
QByteArray fileBytes(const QString &path);

} // namespace OwnDataFixtures

// Readable failures: gtest prints texts as texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
