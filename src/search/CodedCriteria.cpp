/*
 * Translates criteria and list values between their plain and stored forms, passing them through
 * while active() is false. Texts go through the module, prefixes and chip numbers through
 * FieldCoder, while plainChipSql() has the database itself do the decoding.
 */
#include "search/CodedCriteria.h"

#include "data/TdmPigmora.h"

#include <cmath>

bool CodedCriteria::active() const
{
    // Asked afresh on each call, so a change of the module's flag takes effect at once.
    return m_pigmora && m_pigmora->bEncripted();
}

QString CodedCriteria::storedText(const QString &plain) const
{
    return active() ? m_pigmora->Encrypt(plain, CodingMethod::Shift, CodedFieldType::Text) : plain;
}

QString CodedCriteria::storedPrefix(const QString &prefix) const
{
    return active() ? FieldCoder::shiftedPrefix(prefix) : prefix;
}

int CodedCriteria::storedChip(int chip) const
{
    return active() ? int(std::lround(FieldCoder::shiftNumber(chip))) : chip;
}

QStringList CodedCriteria::plainTexts(const QStringList &stored) const
{
    if (!active())
        return stored;
    QStringList plain;
    for (const QString &value : stored)
        plain << m_pigmora->Decrypt(value, CodingMethod::Shift, CodedFieldType::Text);
    return plain;
}

QString CodedCriteria::plainChipSql(const QString &column) const
{
    if (!active())
        return column;
    // The bands' coded ranges, lowest first, as the decoding tests them.
    QString sql = QStringLiteral("(case");
    const int bands = int(std::size(FieldCoder::Bands));
    for (int band = 0; band < bands; ++band) {
        const FieldCoder::Band &b = FieldCoder::Bands[band];
        sql += QStringLiteral(" when %1 >= %2").arg(column).arg(qint64(b.from + b.offset));
        // The upper limit is the next band's start moved by this band's offset. If bands began at
        // 0 and 100 with offsets 5 and 7, the first would cover 5 up to but not including 105 and
        // subtract 5.
        if (band + 1 < bands)
            sql += QStringLiteral(" and %1 < %2").arg(column).arg(qint64(FieldCoder::Bands[band + 1].from + b.offset));
        sql += QStringLiteral(" then %1 - %2").arg(column).arg(qint64(b.offset));
    }
    return sql + QStringLiteral(" else %1 end)").arg(column);
}
