#pragma once

#include "core/context/FormatSettings.h"
#include "data/formula/FormulaScaling.h"
#include "data/query/QueryRows.h"

#include <QVector>

class DbConnection;
class RowTableModel;

// The formula view's arithmetic and texts: lines scaled to one litre or kilogram, price per litre,
// VOC, and the number formats with the locale's separators.
class FormulaCalculation
{
public:
    // `fmtDec` is Nastavitve\fmtDec; `sortOrder` Tehtnica\SortOrder (not 0: largest first).
    FormulaCalculation(const FormatSettings &formats, const QString &fmtDec, int sortOrder);

    int Decimalk() const { return m_decimals; }
    // Decodes each line read from the database (quantities and mix names of a coded database).
    void setLineDecoder(RowDecoder decode) { m_decodeLine = std::move(decode); }

    // The lines of a database formula, as stored, in the chosen order.
    static QString linesStatement(int sortOrder);

    // The columns of `dsMixi`; `KOLICINA` holds the scaled grams.
    static QStringList lineColumns();
    // Reads a formula's lines into `model` and scales them to one unit of paint.
    QVector<FormulaLine> loadLines(DbConnection &connection, int recept, AmountUnit unit, RowTableModel &model) const;
    // Scales to one unit and fills `model`; lines whose quantities add up to nothing stay unscaled. In
    // litres a mix without a density cannot be converted: the others are scaled among themselves, its
    // quantity shows `unconvertibleMark`, and its name is in the returned list.
    QStringList showLines(QVector<FormulaLine> lines, AmountUnit unit, const QVector<QVariantList> &extra,
                          RowTableModel &model) const;
    // The names of the mixes the last loadLines could not convert.
    const QStringList &unconvertible() const { return m_unconvertible; }
    static QString unconvertibleMark();

    QString quantityText(double grams) const;                 // "fmtDec"
    QString priceText(const QString &caption, double price) const; // caption, "#,##0.00", " /L"
    QString vocText(double voc) const;                        // "VOC: ", "#,##0.0", " g/L"
    QString grouped(double value, int decimals) const;         // "#,##0.0…"

private:
    const FormatSettings &m_formats;
    int m_decimals;
    int m_sortOrder;
    RowDecoder m_decodeLine;
    mutable QStringList m_unconvertible;
};
