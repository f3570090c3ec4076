#pragma once

#include "dataset/DatasetContent.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <ostream>
#include <vector>

// History folders as a shop would have them.
namespace HistoryFixtures {

struct Record
{
    int recept;
    QString naziv1;
    QString vozilo;
    int em = 0;
    double kolicina = 1;
};

struct Mix
{
    int recept;
    QString mix;
    double grams;
};

DatasetContent records(const std::vector<Record> &rows);
DatasetContent mixes(const std::vector<Mix> &rows);
// Writes the record file and the mix file into `folder`.
void writeHistory(const QString &folder, const std::vector<Record> &recordRows, const std::vector<Mix> &mixRows);
// Writes only the mix file: the state a crash between the two files of a save would leave.
void writeMixesOnly(const QString &folder, const std::vector<Mix> &mixRows);
QByteArray fileBytes(const QString &path);

} // namespace HistoryFixtures

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
