/*
 * Replaces the references in template texts with values from the report's data. The caller runs
 * check() first, which throws at the first reference that has no data; the later lookups then give
 * empty text instead of failing. While rows are printed, setCurrentRow() moves the position that
 * field references read from, and resolve() builds texts for whatever row is current. Page numbers
 * pass through unfilled. Template, data and formats are held by reference and must outlive the
 * resolver.
 */
#include "reports/ReferenceResolver.h"

#include "core/context/FormatSettings.h"
#include "dataset/DisplayFormat.h"
#include "reports/ReportError.h"

#include <QFileInfo>

namespace {

int fieldIndex(const DatasetContent &table, const QString &name)
{
    for (int i = 0; i < table.fields.size(); ++i)
        if (table.fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// A variable has no field description, so its type is derived from the value it holds; the numeric
// kinds count as Float.
FieldType typeOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return FieldType::Date;
    case QMetaType::QTime: return FieldType::Time;
    case QMetaType::QDateTime: return FieldType::DateTime;
    case QMetaType::Bool: return FieldType::Boolean;
    default: return isNumber(value) ? FieldType::Float : FieldType::String;
    }
}

// A value as the object's formats want it: a number mask applies to numbers and to texts that read
// as numbers, a date mask to dates and times; anything else prints as it stands.
QString formatted(const QVariant &value, const DatasetField &field, const ReportObject *object, const FormatSettings &formats)
{
    if (value.isNull())
        return {};
    // The number mask comes first and also covers a string that parses as a number, such as "12";
    // text that does not parse falls through and prints unchanged unless its field type asks for
    // more.
    if (object && !object->numberFormat.isEmpty()) {
        if (isNumber(value))
            return DisplayFormat::number(value.toDouble(), object->numberFormat, formats);
        if (value.typeId() == QMetaType::QString) {
            bool ok = false;
            const double number = formats.parseNumber(value.toString().trimmed(), &ok);
            if (ok)
                return DisplayFormat::number(number, object->numberFormat, formats);
        }
    }
    // From here on the field's declared type decides, not the type of the value.
    const bool temporal = FieldTypes::isTemporal(field.type);
    if (object && !object->dateFormat.isEmpty() && temporal)
        return DisplayFormat::text(value, field, object->dateFormat, formats);
    if (temporal || FieldTypes::isNumeric(field.type))
        return DisplayFormat::text(value, field, QString(), formats);
    return value.toString();
}

} // namespace

ReferenceResolver::ReferenceResolver(const ReportTemplate &report, const ReportData &data, const FormatSettings &formats)
    : m_report(report)
    , m_data(data)
    , m_formats(formats)
{
}

void ReferenceResolver::check() const
{
    const QString file = QFileInfo(m_report.fileName()).fileName();
    for (const ReportBand &band : m_report.bands()) {
        // Hidden bands, like hidden objects below, are skipped, so a reference the data lacks
        // there does not stop the printing.
        if (!band.visible)
            continue;
        if (band.type == ReportBand::Type::MasterData && !m_data.table(band.table))
            throw ReportError(file, band.line, QStringLiteral("expected a table the program provides, found \"%1\"").arg(band.table));
        checkText(band.condition, band.line);
        for (const ReportObject &object : band.objects)
            if (object.visible && object.isText())
                checkText(object.text, object.line);
    }
}

void ReferenceResolver::checkText(const TextTemplate &text, int line) const
{
    const QString file = QFileInfo(m_report.fileName()).fileName();
    for (const TextPiece &piece : text.pieces()) {
        if (piece.kind == TextPiece::Kind::Variable && !m_data.variable(piece.name))
            throw ReportError(file, line, QStringLiteral("expected a variable the program sets, found \"%1\"").arg(piece.name));
        // Literals and page numbers need no data and end here, as does a variable that was found.
        if (piece.kind != TextPiece::Kind::Field)
            continue;
        const DatasetContent *table = m_data.table(piece.name);
        if (!table)
            throw ReportError(file, line, QStringLiteral("expected a table the program provides, found \"%1\"").arg(piece.name));
        if (fieldIndex(*table, piece.field) < 0)
            throw ReportError(file, line, QStringLiteral("expected a field of table \"%1\", found \"%2\"").arg(piece.name, piece.field));
    }
}

int ReferenceResolver::rowCount(const QString &table) const
{
    const DatasetContent *found = m_data.table(table);
    return found ? found->rowCount() : 0;
}

void ReferenceResolver::setCurrentRow(const QString &table, int row)
{
    // Lower case, as in fieldText(), so a band and a text may spell the table differently.
    m_rows.insert(table.toLower(), row);
}

QString ReferenceResolver::fieldText(const TextPiece &piece, const ReportObject *object) const
{
    const DatasetContent *table = m_data.table(piece.name);
    const int field = table ? fieldIndex(*table, piece.field) : -1;
    if (field < 0)
        return {};
    // A table whose row was never set reads its first row, so a page header can show fields before
    // any data band runs; afterwards the last row set stays current.
    const int row = m_rows.value(piece.name.toLower(), 0);
    // An empty table ends here, since row 0 is already past its end.
    if (row < 0 || row >= table->rowCount() || size_t(field) >= table->columns.size())
        return {};
    return formatted(table->value(row, field), table->fields[field], object, m_formats);
}

QString ReferenceResolver::variableText(const TextPiece &piece, const ReportObject *object) const
{
    const QVariant value = m_data.variable(piece.name).value_or(QVariant());
    return formatted(value, DatasetField::make(piece.name, typeOf(value)), object, m_formats);
}

QVector<TextPiece> ReferenceResolver::resolve(const TextTemplate &text, const ReportObject *object) const
{
    // Runs of filled text are joined into one literal, so a text without page numbers gives at
    // most one piece. "Page [Page] of [TotalPages]" gives four: two literals and two page numbers.
    QVector<TextPiece> result;
    QString literal;
    for (const TextPiece &piece : text.pieces()) {
        switch (piece.kind) {
        case TextPiece::Kind::Literal: literal += piece.name; break;
        case TextPiece::Kind::Variable: literal += variableText(piece, object); break;
        case TextPiece::Kind::Field: literal += fieldText(piece, object); break;
        default:
            if (!literal.isEmpty())
                result.append(TextPiece{TextPiece::Kind::Literal, literal, {}});
            literal.clear();
            result.append(piece);
            break;
        }
    }
    if (!literal.isEmpty())
        result.append(TextPiece{TextPiece::Kind::Literal, literal, {}});
    return result;
}

QString ReferenceResolver::resolveText(const TextTemplate &text, const ReportObject *object) const
{
    // Serves group conditions and memo heights, where a plain string is enough.
    QString result;
    for (const TextPiece &piece : resolve(text, object))
        if (piece.kind == TextPiece::Kind::Literal)
            result += piece.name; // page numbers are not known yet
    return result;
}
