/*
 * Keeps the own formulas in memory and writes headers and lines back as one transaction. m_headers
 * holds the headers, m_allLines the lines of all formulas, m_lineIndex the line positions by
 * formula number, and m_lines an editable copy of the lines of m_shownRecept. Edits in m_lines
 * reach m_allLines through foldShownLines(), which has to run before the shown formula changes or
 * m_allLines is saved. The methods that change formulas load first, work in memory and end in
 * save(), which emits changed() after writing.
 */
#include "local/OwnFormulaStore.h"

#include "core/error/AppError.h"
#include "dataset/DatasetFile.h"
#include "dataset/FieldValue.h"
#include "local/FolderTransaction.h"
#include "local/OwnDataSchema.h"
#include "local/StoreColumns.h"

#include <algorithm>

using namespace OwnDataSchema;
using StoreColumns::emptyTable;

// The tables start empty but with their fields, because loadFiles() takes the fields from the
// record sets.
OwnFormulaStore::OwnFormulaStore(const OwnDataFolder &folder, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
    , m_allLines(emptyTable(OwnDataSchema::lineFields()))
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

// Unsaved header and line edits are lost; the shown formula number stays.
void OwnFormulaStore::reload()
{
    m_loaded = false;
    loadFiles();
}

// Resets the tables, finishes an interrupted replacement and then reads both files. After a read
// failure the tables are empty, yet m_loaded is set and changed() is emitted before the error is
// thrown. Screens thus show the empty state, and a later load() does not read again; reload()
// does.
void OwnFormulaStore::loadFiles()
{
    m_empty = true;
    m_linesChanged = false;
    m_headers.assign(emptyTable(m_headers.fields()));
    m_allLines = emptyTable(m_lines.fields());
    m_folder.recoverPendingChanges();
    QString failure;
    // Headers and lines belong together, so with one file missing the store counts as empty.
    if (m_folder.exists(OwnDataSchema::HeaderFile) && m_folder.exists(OwnDataSchema::LineFile)) {
        try {
            // The record sets' own fields keep the formats that screens gave them.
            DatasetContent headers = StoreColumns::conform(m_folder.read(OwnDataSchema::HeaderFile), m_headers.fields());
            m_allLines = StoreColumns::conform(m_folder.read(OwnDataSchema::LineFile), m_lines.fields());
            // Assigned after both reads have succeeded, so headers do not appear without their
            // lines.
            m_headers.assign(std::move(headers));
            m_empty = false;
        } catch (const AppError &error) {
            m_allLines = emptyTable(OwnDataSchema::lineFields());
            failure = error.message();
        }
    }
    rebuildLineIndex();
    assignShownLines();
    m_loaded = true;
    emit changed();
    if (!failure.isEmpty())
        throw AppError(QStringLiteral("Error: ") + failure);
}

// Creates just the files that are missing, both in one transaction. If none is missing and the
// store is loaded, memory stays untouched; otherwise it is reloaded from disk.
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

// Maps each RECEPT to its rows in ascending order: lines of formulas 5, 7, 5 give 5 -> {0, 2} and
// 7 -> {1}. Run it after adding or removing rows in m_allLines, since the stored positions are
// then out of date.
void OwnFormulaStore::rebuildLineIndex()
{
    m_lineIndex.clear();
    for (int i = 0; i < m_allLines.rowCount(); ++i)
        m_lineIndex[m_allLines.value(i, lRecept).toInt()].push_back(i);
}

// Overwrites m_lines, including edits not yet folded, so fold first if those are to be kept.
void OwnFormulaStore::assignShownLines()
{
    DatasetContent shown = emptyTable(m_lines.fields());
    for (int row : m_lineIndex.value(m_shownRecept))
        shown.appendRow(m_allLines.rowValues(row));
    m_lines.assign(std::move(shown));
}

// Replaces the shown formula's rows in m_allLines by the edited ones. Merging the change log makes
// the edits count as taken over, and m_linesChanged remembers that they still have to be written.
void OwnFormulaStore::foldShownLines()
{
    if (!m_lines.hasChanges())
        return;
    // The shown lines go to the end; after the first time they already stand there, so removing them
    // moves nothing else.
    removeLines(m_lineIndex.value(m_shownRecept));
    const DatasetContent &shown = m_lines.content();
    for (int row = 0; row < shown.rowCount(); ++row)
        m_allLines.appendRow(shown.rowValues(row));
    m_lines.mergeChangeLog();
    m_linesChanged = true;
    rebuildLineIndex();
}

// Goes from the last row to the first, so a removal does not shift rows still to be removed: for
// {2, 5}, removing 2 first would turn row 5 into row 4. The caller must rebuild the index.
void OwnFormulaStore::removeLines(const std::vector<int> &ascendingRows)
{
    for (auto row = ascendingRows.rbegin(); row != ascendingRows.rend(); ++row)
        m_allLines.removeRow(*row);
}

// Looks at the shown lines too, because newly entered ones may not be in m_allLines yet.
int OwnFormulaStore::largestLineValue(int field) const
{
    int result = 0;
    for (int row = 0; row < m_allLines.rowCount(); ++row)
        result = std::max(result, m_allLines.value(row, field).toInt());
    const DatasetContent &shown = m_lines.content();
    for (int row = 0; row < shown.rowCount(); ++row)
        result = std::max(result, shown.value(row, field).toInt());
    return result;
}

// Line rows count as well as headers, so a number that survives only in lines is not given out
// again and a new formula does not inherit them. With headers up to 12 and a line of formula 15
// the result is 16; an empty store gives 1.
int OwnFormulaStore::nextRecept() const
{
    int result = largestLineValue(lRecept);
    const DatasetContent &headers = m_headers.content();
    for (int row = 0; row < headers.rowCount(); ++row)
        result = std::max(result, headers.value(row, hRecept).toInt());
    return result + 1;
}

int OwnFormulaStore::nextMixRecId() const
{
    return largestLineValue(lMixRecId) + 1;
}

// Folding must come before m_shownRecept changes, because it uses that number to find the rows to
// replace. Otherwise the edits would replace the lines of the newly chosen formula.
void OwnFormulaStore::showLinesOf(int recept)
{
    foldShownLines();
    m_shownRecept = recept;
    assignShownLines();
}

// The shown formula is answered from m_lines, where its latest edits are; the others come from
// m_allLines.
std::vector<QVector<QVariant>> OwnFormulaStore::linesOf(int recept) const
{
    std::vector<QVector<QVariant>> result;
    if (recept == m_shownRecept) {
        const DatasetContent &shown = m_lines.content();
        for (int row = 0; row < shown.rowCount(); ++row)
            result.push_back(shown.rowValues(row));
        return result;
    }
    for (int row : m_lineIndex.value(recept))
        result.push_back(m_allLines.rowValues(row));
    return result;
}

// Swaps the stored count of the shown formula for its edited count: 100 lines in total, 4 stored
// and 6 now shown give 102.
int OwnFormulaStore::lineCount() const
{
    return m_allLines.rowCount() - int(m_lineIndex.value(m_shownRecept).size()) + m_lines.content().rowCount();
}

// Gives a row of the view, or -1; use storageIndex() before applying it to content().
int OwnFormulaStore::headerRowOf(int recept) const
{
    for (int row = 0; row < m_headers.recordCount(); ++row) {
        if (m_headers.value(row, hRecept).toInt() == recept)
            return row;
    }
    return -1;
}

// Only prepares a row and reserves nothing: until a header is stored, a second call gives the same
// number.
QVector<QVariant> OwnFormulaStore::newHeader() const
{
    QVector<QVariant> values(OwnDataSchema::headerFields().size());
    values[hRecept] = nextRecept();
    values[hAktualnost] = now();
    values[hAktivnost] = 1;
    return values;
}

// The values stand in LineColumn order. An empty mix name becomes null.
QVector<QVariant> OwnFormulaStore::newLine(int recept, const QString &mix, double quantity) const
{
    // MIX_REC_ID, RECEPT, MIX, MIX_KOLICINA, MIX_SUMA, MIX_TEHTANJE, DTSTAMP, VOC, CENA, ZALOGA
    return {nextMixRecId(), recept, mix.isEmpty() ? QVariant() : QVariant(mix), quantity, 0.0, 0.0, now(), 0.0, 0.0, 0.0};
}

// The number, date and activity in `header` are overwritten; its other columns are kept, and
// missing ones become null. Returns the number given.
int OwnFormulaStore::InsertRecept(const QVector<QVariant> &header, const QVector<OwnFormulaLine> &lines)
{
    load();
    if (m_empty)
        createMissingFiles();
    QVector<QVariant> row = header;
    row.resize(OwnDataSchema::headerFields().size());
    // Taken after load() and createMissingFiles(), so that it follows the numbers on disk.
    const int recept = nextRecept();
    row[hRecept] = recept;
    row[hAktualnost] = now();
    row[hAktivnost] = 1;
    std::vector<QVector<QVariant>> lineRows;
    for (int i = 0; i < lines.size(); ++i) {
        QVector<QVariant> line = newLine(recept, lines[i].mix, lines[i].quantity);
        line[lMixRecId] = i;
        lineRows.push_back(line);
    }
    append({row}, lineRows);
    return recept;
}

// Stores the rows together or not at all. On failure the store is reloaded from disk, which also
// drops edits that were unsaved before the call, and the error is passed on.
void OwnFormulaStore::append(const std::vector<QVector<QVariant>> &headerRows,
                             const std::vector<QVector<QVariant>> &lineRows)
{
    load();
    try {
        foldShownLines();
        // Checks required columns, then converts each value to the type of its field. Rows that
        // are too short are filled up with nulls.
        const auto typed = [](const RecordSet &checker, const QVector<DatasetField> &fields, const QVector<QVariant> &values) {
            checker.checkRequired(values);
            QVector<QVariant> result(fields.size());
            for (int i = 0; i < result.size(); ++i)
                result[i] = FieldValue::coerce(values.value(i), fields[i].type);
            return result;
        };
        // Works on a copy, so a row that fails its check leaves m_headers as it was.
        DatasetContent headers = m_headers.content();
        for (const QVector<QVariant> &values : headerRows)
            headers.appendRow(typed(m_headers, headers.fields, values), RowStatus::Inserted);
        std::vector<QVector<QVariant>> newLines;
        newLines.reserve(lineRows.size());
        for (const QVector<QVariant> &values : lineRows)
            newLines.push_back(typed(m_lines, m_allLines.fields, values));
        m_headers.assign(std::move(headers));
        for (const QVector<QVariant> &values : newLines)
            m_allLines.appendRow(values);
        m_linesChanged = true;
        rebuildLineIndex();
        assignShownLines();
        save();
    } catch (...) {
        reload();
        throw;
    }
}

// A stricter set than the required flags of the schema, which none of these columns carries.
QStringList OwnFormulaStore::mandatoryColumns()
{
    return {QStringLiteral("KVALITETA_IME"), QStringLiteral("VAR_IME"), QStringLiteral("ZNA_IME"),
            QStringLiteral("BAR_IME"), QStringLiteral("BAR_KODA")};
}

// Returns the names in schema order, for the caller to act on; nothing is thrown.
QStringList OwnFormulaStore::emptyMandatory(const QVector<QVariant> &header)
{
    const QVector<DatasetField> fields = OwnDataSchema::headerFields();
    QStringList empty;
    for (int i = 0; i < fields.size(); ++i) {
        if (mandatoryColumns().contains(fields[i].name) && FieldValue::isBlank(header.value(i)))
            empty << fields[i].name;
    }
    return empty;
}

// An unknown number gives a row of nulls in full width, so it can still be indexed by
// HeaderColumn.
QVector<QVariant> OwnFormulaStore::header(int recept) const
{
    const int row = headerRowOf(recept);
    if (row < 0)
        return QVector<QVariant>(m_headers.fieldCount());
    return m_headers.content().rowValues(m_headers.storageIndex(row));
}

// Changes the header with the same number or adds a new one, then saves.
void OwnFormulaStore::postHeader(const QVector<QVariant> &header)
{
    load();
    if (m_empty)
        createMissingFiles();
    // Looked up after createMissingFiles(), whose reload may replace the rows.
    const int row = headerRowOf(header.value(hRecept).toInt());
    m_headers.setCurrentRow(row);
    if (row >= 0)
        m_headers.edit();
    else
        m_headers.append();
    try {
        for (int i = 0; i < m_headers.fieldCount(); ++i)
            m_headers.setValue(i, header.value(i));
        m_headers.post();
    } catch (...) {
        // Takes back the half-filled row, so it cannot be saved later.
        m_headers.cancel();
        throw;
    }
    save();
}

// Folding first brings the index up to date and keeps pending line edits. An unknown number
// removes nothing.
void OwnFormulaStore::deleteFormula(int recept)
{
    load();
    foldShownLines();
    const std::vector<int> rows = m_lineIndex.value(recept);
    removeLines(rows);
    if (!rows.empty()) {
        m_linesChanged = true;
        rebuildLineIndex();
        // Without this, linesOf() would go on returning the deleted lines from m_lines.
        if (recept == m_shownRecept)
            assignShownLines();
    }
    const int row = headerRowOf(recept);
    if (row >= 0) {
        m_headers.setCurrentRow(row);
        m_headers.removeCurrent();
    }
    save();
}

// Folds before asking for changes, so edits to the shown lines count. Both files are written even
// if one changed, which keeps headers and lines on disk in step.
void OwnFormulaStore::save()
{
    foldShownLines();
    if (!hasChanges())
        return;
    m_folder.CreateDirLastne();
    FolderTransaction transaction(m_folder.path());
    transaction.put(OwnDataSchema::HeaderFile, DatasetFile::encode(m_headers.content(), DatasetFile::Form::XmlUtf8, {}));
    transaction.put(OwnDataSchema::LineFile, DatasetFile::encode(m_allLines, DatasetFile::Form::XmlUtf8, {}));
    transaction.commit();
    // Changes are marked as saved after the commit, so when writing throws they stay pending for
    // the next save().
    m_headers.mergeChangeLog();
    m_linesChanged = false;
    m_empty = false;
    emit changed();
}
