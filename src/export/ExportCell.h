#pragma once

#include <QString>

#include <optional>

class QAbstractItemModel;

// One cell of a list as the grid shows it: its text, and its number where the value is one, so a
// spreadsheet can compute with it.
struct ExportCell
{
    QString text;
    std::optional<double> number;

    // The cell at `row`, `column` of a model: the display text and, for numeric edit values, the number.
    static ExportCell of(const QAbstractItemModel &model, int row, int column);

    // A text a spreadsheet would take for a formula ("=", "+", "-" or "@" first).
    bool looksLikeFormula() const;
};
