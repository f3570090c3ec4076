/*
 * Splits a model cell into the shown text and, when the edit value has a numeric type, a double.
 */
#include "export/ExportCell.h"

#include <QAbstractItemModel>

ExportCell ExportCell::of(const QAbstractItemModel &model, int row, int column)
{
    const QModelIndex index = model.index(row, column);
    ExportCell cell{model.data(index, Qt::DisplayRole).toString(), std::nullopt};
    const QVariant value = model.data(index, Qt::EditRole);
    // The stored type decides, not the look of the text: a string "0012" gets no number, so its
    // leading zeros are not lost to a numeric cell.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        cell.number = value.toDouble();
        break;
    default:
        break;
    }
    return cell;
}

bool ExportCell::looksLikeFormula() const
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    return first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-')
        || first == QLatin1Char('@');
}
