/*
 * Builds own-data tables in memory and writes them as a folder of files for tests to read.
 * `headers` and `lines` turn short rows into full-width ones with fixed dates, so the same
 * arguments give the same tables; `writeFormulas` saves that pair, and `writeFullSet` adds the
 * other seven files. `folderBytes` reads a folder back into a map by name, so two folders can be
 * compared with one `==`.
 */
#include "OwnDataFixtures.h"

#include "dataset/DatasetFile.h"
#include "local/OwnDataFolder.h"
#include "local/OwnDataSchema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace OwnDataFixtures {

DatasetContent table(const QVector<DatasetField> &fields, const std::vector<QVector<QVariant>> &rows)
{
    DatasetContent content{fields, {}, {}};
    for (const QVector<QVariant> &row : rows)
        content.appendRow(row);
    return content;
}

DatasetContent headers(const std::vector<std::pair<int, QString>> &receptAndColour)
{
    DatasetContent content{OwnDataSchema::headerFields(), {}, {}};
    for (const auto &[recept, colour] : receptAndColour) {
        // Columns not set below stay null; the indexes follow the order of `headerFields()`, so a
        // column inserted there makes them point elsewhere.
        QVector<QVariant> values(content.fields.size());
        values[0] = recept;
        values[1] = QStringLiteral("VW");
        values[3] = QStringLiteral("C%1").arg(recept);
        values[4] = colour;
        values[5] = QStringLiteral("2001");
        values[7] = QDateTime(QDate(2020, 5, 4), QTime(10, 30));
        values[9] = 1;
        content.appendRow(values);
    }
    return content;
}

DatasetContent lines(const std::vector<Line> &lineRows)
{
    DatasetContent content{OwnDataSchema::lineFields(), {}, {}};
    for (const Line &line : lineRows) {
        // The ten values must stand in the order of `lineFields()`, with `id` in the first column
        // and `recept` in the second.
        content.appendRow({line.id, line.recept, line.mix, line.quantity, 0.0, 0.0,
                           QDateTime(QDate(2020, 5, 4), QTime(10, 31)), 0.0, 0.0, 0.0});
    }
    return content;
}

void writeFormulas(const QString &folder, const std::vector<std::pair<int, QString>> &receptAndColour,
                   const std::vector<Line> &lineRows)
{
    const OwnDataFolder own(folder);
    own.write(OwnDataSchema::HeaderFile, headers(receptAndColour));
    own.write(OwnDataSchema::LineFile, lines(lineRows));
}

void writeFullSet(const QString &folder, int version, int rows)
{
    std::vector<std::pair<int, QString>> formulas;
    std::vector<Line> lineRows;
    // Formula i gets one line with the same number: version 2 and i = 3 give "RED 3 v2" with 31.5
    // of mix "M2".
    for (int i = 1; i <= rows; ++i) {
        formulas.emplace_back(i, QStringLiteral("RED %1 v%2").arg(i).arg(version));
        lineRows.push_back({i, i, QStringLiteral("M%1").arg(version), 10.5 * i});
    }
    writeFormulas(folder, formulas, lineRows);
    const OwnDataFolder own(folder);
    // The other files travel as whole files: any table serves, as long as versions differ.
    for (const QString &name : {OwnDataSchema::HistoryFile, OwnDataSchema::HistoryLineFile, OwnDataSchema::StockFile,
                                OwnDataSchema::StockMovementFile, OwnDataSchema::MixGroupFile}) {
        DatasetContent content{OwnDataSchema::mixGroupFields(), {}, {}};
        for (int i = 0; i < rows; ++i)
            content.appendRow({QStringLiteral("%1 v%2 #%3").arg(name).arg(version).arg(i), double(version), QVariant()});
        own.write(name, content);
    }
    own.write(OwnDataSchema::MixPriceFile,
              table(OwnDataSchema::mixPriceFields(),
                    {{QStringLiteral("M%1").arg(version), 1.1, 0.0, 12.0 * version, 0.0, QVariant(), QVariant()}}));
    // The text holds XML's special characters and a letter outside ASCII, so it comes back intact
    // only if the file escapes and encodes it properly.
    own.write(OwnDataSchema::CommentFile,
              table(OwnDataSchema::commentFields(), {{7, QStringLiteral("note v%1 <&> \"č\"").arg(version)}}));
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that can't be opened gives the same empty array as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::map<QString, QByteArray> folderBytes(const QString &folder)
{
    std::map<QString, QByteArray> result;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        result[name] = fileBytes(dir.filePath(name));
    return result;
}

} // namespace OwnDataFixtures
