#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

#include <utility>

class TdmPigmora;

// The entries of a pick-list read from a data source: each shows a text and stores a value.
namespace PickList {

using Entries = QVector<std::pair<QString, QVariant>>;

// Ordered by their texts.
Entries read(TdmPigmora &pigmora, const QString &provider, const QString &valueField, const QString &textField,
             const QVariantList &params = {});
inline Entries vehicleTypes(TdmPigmora &pigmora)
{
    return read(pigmora, QStringLiteral("dpZnamkeTipi"), QStringLiteral("TIP_ZNAMKE"), QStringLiteral("TIP_IME"));
}

} // namespace PickList
