#pragma once

#include "data/coding/ColumnCoding.h"
#include "data/query/QueryRows.h"

#include <QDateTime>
#include <QString>

class DbConnection;
class RowTableModel;
class TdmPigmora;

// Reads what the main window shows for a focused colour name and formula: variants, related colours,
// colour information, positions and the maker's comments.
class ColourDetails
{
public:
    // With the formula data module, coded columns of a coded database come decoded.
    explicit ColourDetails(DbConnection &connection, const TdmPigmora *pigmora = nullptr)
        : m_connection(connection)
        , m_pigmora(pigmora)
    {
    }

    void variants(int colourName, const QString &languageId, int recept, const QString &positionCode, int chip,
                  RowTableModel &model);
    void relatedColours(int colourName, int language, RowTableModel &model);
    void colourInformation(int colourName, const QString &languageId, RowTableModel &model);
    void positions(int shade, RowTableModel &model);
    void comments(int recept, const QString &languageId, RowTableModel &model);

    struct Freshness { QVariant aktualnost; QVariant aktivnost; };
    Freshness receptFreshness(int recept);

private:
    RowDecoder decoder(const ColumnCodings &codings) const;
    RowDecoder decoderOf(const QString &dataSource) const;

    DbConnection &m_connection;
    const TdmPigmora *m_pigmora;
};
