/*
 * Builds a record set's filter text from picked values and a base filter: addCondition() turns
 * each value into a condition through literal(), and text() joins them afresh on each call.
 */
#include "editor/GridFilter.h"

#include "dataset/FieldType.h"

std::optional<QString> GridFilter::literal(const DatasetField &field, const QVariant &value)
{
    // 17 significant digits bring a double back exactly; 0.1 becomes 0.10000000000000001.
    if (FieldTypes::isNumeric(field.type))
        return QString::number(value.toDouble(), 'g', 17);
    switch (field.type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::WideString:
        break;
    default:
        return std::nullopt;
    }
    QString text = value.toString();
    text.replace(QLatin1String("'"), QLatin1String("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

bool GridFilter::addCondition(const DatasetField &field, const QVariant &value)
{
    // Tested before the type, so a null is accepted even on a field whose values literal()
    // refuses.
    if (value.isNull() || !value.isValid()) {
        m_conditions << field.name + QStringLiteral(" IS NULL");
        return true;
    }
    const std::optional<QString> text = literal(field, value);
    if (!text)
        return false;
    const QString condition = field.name + QStringLiteral(" = ") + *text;
    if (!m_conditions.contains(condition))
        m_conditions << condition;
    return true;
}

QString GridFilter::text() const
{
    const QString picked = m_conditions.join(QStringLiteral(" OR "));
    if (m_base.isEmpty())
        return picked;
    if (picked.isEmpty())
        return m_base;
    // One arg() call for both, so a "%2" inside a picked value is left alone.
    return QStringLiteral("(%1) AND (%2)").arg(picked, m_base);
}
