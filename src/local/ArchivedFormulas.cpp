/*
 * Converts an archive's two tables into rows with the own files' column order and fresh formula
 * numbers. The headers go first and build a map from old to new number; the lines are then looked
 * up in that map, so the order of the two loops matters. Columns are matched by name, and a column
 * the archive lacks becomes a null value.
 */
#include "local/ArchivedFormulas.h"

#include "local/OwnDataSchema.h"

#include <QHash>

namespace {

int columnOf(const DatasetContent &content, const QString &name)
{
    for (int i = 0; i < content.fields.size(); ++i) {
        if (content.fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The source column of each header column; empty where the earlier form has none.
QStringList sourceColumns(const DatasetContent &headers)
{
    QStringList columns;
    for (const DatasetField &field : OwnDataSchema::headerFields())
        columns << field.name;
    if (columnOf(headers, QStringLiteral("BOSNOVNA_OPIS")) < 0)
        return columns;
    // The names stand in the order of `OwnDataSchema::headerFields`, position by position, so a
    // change there needs the same change here. An empty name ends up as -1 and gives a null value.
    return {QStringLiteral("RECEPT"), QStringLiteral("ZNA_IME"), QString(), QStringLiteral("OPIS"),
            QStringLiteral("VAR_OPIS"), QStringLiteral("REC_VELJAOD"), QStringLiteral("REC_VELJADO"),
            QStringLiteral("AKTUALNOST"), QStringLiteral("KOMENTAR_USER"), QStringLiteral("AKTIVEN"),
            QStringLiteral("KVALITETA"), QStringLiteral("BARVA_OSNOVNA"), QStringLiteral("BOSNOVNA_OPIS"),
            QString(), QStringLiteral("VNESEL"), QStringLiteral("DTSTAMP")};
}

QVector<QVariant> pick(const DatasetContent &content, int row, const QVector<int> &from)
{
    // `from` holds the source column for each target column, so the result has one value per
    // target even where the source has none.
    QVector<QVariant> values(from.size());
    for (int i = 0; i < from.size(); ++i) {
        if (from[i] >= 0)
            values[i] = content.value(row, from[i]);
    }
    return values;
}

} // namespace

ArchivedFormulas::ArchivedFormulas(const DatasetContent &headers, const DatasetContent &lines, int firstRecept,
                                   const QDateTime &now)
{
    QVector<int> headerFrom;
    for (const QString &column : sourceColumns(headers))
        headerFrom.push_back(column.isEmpty() ? -1 : columnOf(headers, column));
    QHash<int, int> renumbered;
    for (int row = 0; row < headers.rowCount(); ++row) {
        QVector<QVariant> values = pick(headers, row, headerFrom);
        // Counts on from the rows already stored: with `firstRecept` 100 the headers get 100, 101,
        // 102. A header with a repeated old number still gets a number of its own.
        const int number = firstRecept + int(m_headers.size());
        // Two headers under one old number: the lines go with the first.
        if (!renumbered.contains(values[0].toInt()))
            renumbered.insert(values[0].toInt(), number);
        values[0] = number;
        m_headers.push_back(values);
    }

    QVector<int> lineFrom;
    for (const DatasetField &field : OwnDataSchema::lineFields())
        lineFrom.push_back(columnOf(lines, field.name));
    // These positions index rows built from `OwnDataSchema::lineFields` and must follow its order.
    enum { MixRecId, Recept, Mix, Kolicina, Suma, Tehtanje, Dtstamp, Voc, Cena, Zaloga };
    for (int row = 0; row < lines.rowCount(); ++row) {
        QVector<QVariant> values = pick(lines, row, lineFrom);
        // The old number has to be read before it is overwritten below.
        const auto target = renumbered.constFind(values[Recept].toInt());
        if (target == renumbered.constEnd())
            continue;
        values[Recept] = *target;
        values[Dtstamp] = now;
        for (int numeric : {Kolicina, Suma, Tehtanje, Voc, Cena, Zaloga}) {
            // Amounts that are null or empty text become 0.0, so the own files hold a number in
            // these columns.
            if (!values[numeric].isValid() || values[numeric].toString().isEmpty())
                values[numeric] = 0.0;
        }
        m_lines.push_back(values);
    }
}
