#include "local/OwnFormulaStore.h"

#include "core/error/AppError.h"
#include "dataset/DatasetFile.h"
#include "dataset/FieldValue.h"
#include "local/FolderTransaction.h"
#include "local/OwnDataSchema.h"

#include <algorithm>

namespace {

enum HeaderColumn { hRecept = 0, hAktualnost = 7, hAktivnost = 9 };
enum LineColumn { lMixRecId = 0, lRecept = 1, lMix = 2, lKolicina = 3 };

DatasetContent emptyTable(const QVector<DatasetField> &fields)
{
    return DatasetContent{fields, {}, {}};
}

// Files written elsewhere may carry the columns in another order; rows are kept in the order of the
// store's columns so that code can address them by position.
DatasetContent inStoreColumns(DatasetContent content, const QVector<DatasetField> &fields)
{
    bool same = content.fields.size() == fields.size();
    for (int i = 0; same && i < fields.size(); ++i)
        same = content.fields[i].name.compare(fields[i].name, Qt::CaseInsensitive) == 0;
    if (same)
        return content;
    QVector<int> from;
    for (const DatasetField &field : fields) {
        const auto found = std::find_if(content.fields.cbegin(), content.fields.cend(), [&](const DatasetField &f) {
            return f.name.compare(field.name, Qt::CaseInsensitive) == 0;
        });
        from.push_back(found == content.fields.cend() ? -1 : int(found - content.fields.cbegin()));
    }
    DatasetContent result{fields, {}, {}};
    result.rows.reserve(content.rows.size());
    for (const RecordRow &row : content.rows) {
        QVector<QVariant> values(fields.size());
        for (int i = 0; i < fields.size(); ++i) {
            if (from[i] >= 0)
                values[i] = FieldValue::coerce(row.values[from[i]], fields[i].type);
        }
        result.rows.push_back({values, {}, RowStatus::Unchanged});
    }
    return result;
}

} // namespace

OwnFormulaStore::OwnFormulaStore(const OwnDataFolder &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
{
    m_headers.assign(emptyTable(OwnDataSchema::headerFields()));
    m_lines.assign(emptyTable(OwnDataSchema::lineFields()));
}

QDateTime OwnFormulaStore::now()
{
    return QDateTime::currentDateTime();
}

void OwnFormulaStore::load()
{
    if (!m_loaded)
        loadFiles();
}

void OwnFormulaStore::reload()
{
    m_loaded = false;
    loadFiles();
}

void OwnFormulaStore::loadFiles()
{
    m_empty = true;
    m_headers.assign(emptyTable(OwnDataSchema::headerFields()));
    m_lines.assign(emptyTable(OwnDataSchema::lineFields()));
    m_folder.recoverPendingChanges();
    if (m_folder.exists(OwnDataSchema::HeaderFile) && m_folder.exists(OwnDataSchema::LineFile)) {
        try {
            DatasetContent headers = inStoreColumns(m_folder.read(OwnDataSchema::HeaderFile), OwnDataSchema::headerFields());
            DatasetContent lines = inStoreColumns(m_folder.read(OwnDataSchema::LineFile), OwnDataSchema::lineFields());
            m_headers.assign(std::move(headers));
            m_lines.assign(std::move(lines));
            m_empty = false;
        } catch (const AppError &error) {
            m_loaded = true;
            emit changed();
            throw AppError(QStringLiteral("Error: ") + error.message());
        }
    }
    m_loaded = true;
    emit changed();
}

void OwnFormulaStore::createMissingFiles()
{
    m_folder.CreateDirLastne();
    m_folder.recoverPendingChanges();
    FolderTransaction transaction(m_folder.path());
    if (!m_folder.exists(OwnDataSchema::HeaderFile))
        transaction.put(OwnDataSchema::HeaderFile, DatasetFile::encode(emptyTable(OwnDataSchema::headerFields()),
                                                                       DatasetFile::Form::XmlUtf8, {}));
    if (!m_folder.exists(OwnDataSchema::LineFile))
        transaction.put(OwnDataSchema::LineFile, DatasetFile::encode(emptyTable(OwnDataSchema::lineFields()),
                                                                     DatasetFile::Form::XmlUtf8, {}));
    if (transaction.isEmpty() && m_loaded)
        return;
    transaction.commit();
    reload();
}

int OwnFormulaStore::largest(const RecordSet &set, int field) const
{
    int result = 0;
    for (const RecordRow &row : set.content().rows)
        result = std::max(result, row.values[field].toInt());
    return result;
}

int OwnFormulaStore::nextRecept() const
{
    return std::max(largest(m_headers, hRecept), largest(m_lines, lRecept)) + 1;
}

int OwnFormulaStore::nextMixRecId() const
{
    return largest(m_lines, lMixRecId) + 1;
}

void OwnFormulaStore::showLinesOf(int recept)
{
    m_lines.setFilter(QStringLiteral("RECEPT = %1").arg(recept));
}

std::vector<int> OwnFormulaStore::lineRowsOf(int recept) const
{
    std::vector<int> rows;
    const auto &all = m_lines.content().rows;
    for (int i = 0; i < int(all.size()); ++i) {
        if (all[i].values[lRecept].toInt() == recept)
            rows.push_back(i);
    }
    return rows;
}

int OwnFormulaStore::headerRowOf(int recept) const
{
    for (int row = 0; row < m_headers.recordCount(); ++row) {
        if (m_headers.value(row, hRecept).toInt() == recept)
            return row;
    }
    return -1;
}

QVector<QVariant> OwnFormulaStore::newHeader() const
{
    QVector<QVariant> values(OwnDataSchema::headerFields().size());
    values[hRecept] = nextRecept();
    values[hAktualnost] = now();
    values[hAktivnost] = 1;
    return values;
}

QVector<QVariant> OwnFormulaStore::newLine(int recept, const QString &mix, double quantity) const
{
    // MIX_REC_ID, RECEPT, MIX, MIX_KOLICINA, MIX_SUMA, MIX_TEHTANJE, DTSTAMP, VOC, CENA, ZALOGA
    return {nextMixRecId(), recept, mix.isEmpty() ? QVariant() : QVariant(mix), quantity, 0.0, 0.0, now(), 0.0, 0.0, 0.0};
}

int OwnFormulaStore::InsertRecept(const QVector<QVariant> &header, const QVector<OwnFormulaLine> &lines)
{
    load();
    if (m_empty)
        createMissingFiles();
    QVector<QVariant> row = header;
    row.resize(OwnDataSchema::headerFields().size());
    const int recept = nextRecept();
    row[hRecept] = recept;
    row[hAktualnost] = now();
    row[hAktivnost] = 1;
    std::vector<QVector<QVariant>> lineRows;
    for (int i = 0; i < lines.size(); ++i) {
        QVector<QVariant> line = newLine(recept, lines[i].mix, lines[i].quantity);
        line[lMixRecId] = i;
        m_lines.checkRequired(line);
        lineRows.push_back(line);
    }
    append({row}, lineRows);
    return recept;
}

void OwnFormulaStore::append(const std::vector<QVector<QVariant>> &headerRows,
                             const std::vector<QVector<QVariant>> &lineRows)
{
    load();
    try {
        const auto appended = [](const RecordSet &set, const std::vector<QVector<QVariant>> &rows) {
            DatasetContent content = set.content();
            content.rows.reserve(content.rows.size() + rows.size());
            for (const QVector<QVariant> &values : rows) {
                set.checkRequired(values);
                QVector<QVariant> typed(content.fields.size());
                for (int i = 0; i < typed.size(); ++i)
                    typed[i] = FieldValue::coerce(values.value(i), content.fields[i].type);
                content.rows.push_back({typed, {}, RowStatus::Inserted});
            }
            return content;
        };
        DatasetContent headers = appended(m_headers, headerRows);
        DatasetContent lines = appended(m_lines, lineRows);
        m_headers.assign(std::move(headers));
        m_lines.assign(std::move(lines));
        save();
    } catch (...) {
        reload();
        throw;
    }
}

void OwnFormulaStore::deleteFormula(int recept)
{
    load();
    const QString lineFilter = m_lines.filter();
    m_lines.setFilter(QStringLiteral("RECEPT = %1").arg(recept));
    while (m_lines.recordCount() > 0) {
        m_lines.setCurrentRow(0);
        m_lines.removeCurrent();
    }
    m_lines.setFilter(lineFilter);
    const int row = headerRowOf(recept);
    if (row >= 0) {
        m_headers.setCurrentRow(row);
        m_headers.removeCurrent();
    }
    save();
}

void OwnFormulaStore::save()
{
    if (!hasChanges())
        return;
    m_folder.CreateDirLastne();
    FolderTransaction transaction(m_folder.path());
    transaction.put(OwnDataSchema::HeaderFile, DatasetFile::encode(m_headers.content(), DatasetFile::Form::XmlUtf8, {}));
    transaction.put(OwnDataSchema::LineFile, DatasetFile::encode(m_lines.content(), DatasetFile::Form::XmlUtf8, {}));
    transaction.commit();
    m_headers.mergeChangeLog();
    m_lines.mergeChangeLog();
    m_empty = false;
    emit changed();
}
