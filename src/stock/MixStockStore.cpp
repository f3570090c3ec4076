/*
 * Keeps the mix stock and its movements in memory and in two files that other programs may also
 * write. Changes run through change(), which refreshes from disk, lets a function edit the tables
 * in memory, and commits the touched files in one transaction. Fingerprints tell refresh() which
 * file has to be read again, and a missing file is seeded from the source. A movement's quantity
 * is also added to its mix's stock, so the methods that add, change or delete movements adjust
 * both tables together.
 */
#include "stock/MixStockStore.h"

#include "core/context/AppContext.h"
#include "core/error/AppError.h"
#include "dataset/DatasetFile.h"
#include "local/FolderTransaction.h"
#include "local/OwnDataSchema.h"
#include "stock/StockMessages.h"
#include "stock/StockSchema.h"

#include <QDir>

#include <algorithm>

using namespace StockSchema;

namespace {

// A file written by another program may order or extend the fields differently: the columns are
// taken by name into the stock's own order.
DatasetContent conformed(DatasetContent content, const QVector<DatasetField> &fields)
{
    // Content that already has the same names, in the same order and with the same types, is
    // returned as it is.
    bool same = content.fields.size() == fields.size();
    for (qsizetype f = 0; same && f < fields.size(); ++f)
        same = content.fields[f].name.compare(fields[f].name, Qt::CaseInsensitive) == 0 && content.fields[f].type == fields[f].type;
    if (same)
        return content;
    // Fields the content lacks get index -1 and are filled with empty values; columns unknown to
    // the stock are dropped.
    QVector<int> from;
    for (const DatasetField &field : fields) {
        int found = -1;
        for (qsizetype f = 0; f < content.fields.size(); ++f)
            if (content.fields[f].name.compare(field.name, Qt::CaseInsensitive) == 0)
                found = int(f);
        from << found;
    }
    DatasetContent result;
    result.fields = fields;
    result.prepareColumns(content.rowCount());
    for (int row = 0; row < content.rowCount(); ++row) {
        QVector<QVariant> values;
        for (int f : std::as_const(from))
            values << (f >= 0 ? content.value(row, f) : QVariant());
        result.appendRow(values);
    }
    return result;
}

// Returns the first row holding the key, or -1. Null keys are skipped so that they can't be taken
// for a number.
int rowWithKey(const DatasetContent &content, int column, qint64 key)
{
    const ValueColumn &keys = content.columns[size_t(column)];
    for (int row = 0; row < content.rowCount(); ++row)
        if (!keys.isNull(row) && keys.integer(row) == key)
            return row;
    return -1;
}

QDateTime today()
{
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

} // namespace

// The user name is cut to ten characters here, once, before it goes into movement rows. Both
// tables get their columns at once, so they are valid and empty before the first refresh().
MixStockStore::MixStockStore(OwnDataFolder folder, Source source, QString user)
    : m_folder(std::move(folder))
    , m_source(std::move(source))
    , m_user(user.left(10))
{
    m_stock.fields = stockFields();
    m_stock.prepareColumns();
    m_movements.fields = movementFields();
    m_movements.prepareColumns();
}

// Creates a missing file from the seed function, or as an empty table when there is none. Content
// and fingerprint are replaced after the commit, so a failed write leaves both as they were.
void MixStockStore::seed(const QString &name, DatasetContent &content, FileFingerprint &seen,
                         const std::function<DatasetContent()> &seed, const QVector<DatasetField> &fields)
{
    DatasetContent made;
    if (seed) {
        made = conformed(seed(), fields);
    } else {
        made.fields = fields;
        made.prepareColumns();
    }
    m_folder.CreateDirLastne();
    FolderTransaction transaction(m_folder.path());
    transaction.put(name, DatasetFile::encode(made, DatasetFile::Form::Binary, DatasetFile::defaultCodePage()));
    transaction.commit();
    content = std::move(made);
    seen = FileFingerprint::of(m_folder.filePath(name));
}

void MixStockStore::refresh()
{
    // Stays false if anything below throws, which makes stockOf() and minimumOf() answer 0 instead
    // of using a half refreshed state.
    m_loaded = false;
    // Has to come before the fingerprints are taken, so that files altered by the recovery are
    // noticed below.
    m_folder.recoverPendingChanges();
    struct File
    {
        const QString &name;
        DatasetContent &content;
        FileFingerprint &seen;
        const std::function<DatasetContent()> &seed;
        QVector<DatasetField> fields;
        FileFingerprint now;
    };
    File files[] = {{OwnDataSchema::StockFile, m_stock, m_stockSeen, m_source.stockSeed, stockFields(), {}},
                    {OwnDataSchema::StockMovementFile, m_movements, m_movementsSeen, m_source.movementSeed,
                     movementFields(), {}}};
    // Both files are read before either is made: beside a file that cannot be read nothing is seeded.
    for (File &file : files) {
        // Taken before the file is read. If another program replaces the file meanwhile, the older
        // fingerprint is remembered and the next refresh reads the file again.
        file.now = FileFingerprint::of(m_folder.filePath(file.name));
        if (!file.now.exists || file.now == file.seen)
            continue;
        try {
            file.content = conformed(m_folder.read(file.name), file.fields);
        } catch (const std::exception &error) {
            // An empty fingerprint has exists false and so can't equal that of an existing file,
            // which forces a new read next time.
            file.seen = {};
            throw AppError(StockMessages::unreadable(errorMessage(error)));
        }
        file.seen = file.now;
    }
    for (File &file : files)
        if (!file.now.exists)
            seed(file.name, file.content, file.seen, file.seed, file.fields);
    const ValueColumn &ids = m_movements.columns[mRecordId];
    // The highest id only rises while this object lives. If movement 12 was the last and is
    // deleted, the next one still gets 13.
    for (int row = 0; row < m_movements.rowCount(); ++row)
        m_lastRecordId = std::max(m_lastRecordId, int(ids.integer(row)));
    m_loaded = true;
}

// Names are compared without outer blanks but with case; the first match wins, and -1 means there
// is none.
int MixStockStore::stockRowOf(const QString &name) const
{
    const QString wanted = name.trimmed();
    const ValueColumn &names = m_stock.columns[sIme];
    for (int row = 0; row < m_stock.rowCount(); ++row)
        if (!names.isNull(row) && names.text(row).trimmed() == wanted)
            return row;
    return -1;
}

int MixStockStore::stockRowOfMix(int mix) const
{
    return rowWithKey(m_stock, sMix, mix);
}

int MixStockStore::movementRowOf(int recordId) const
{
    return rowWithKey(m_movements, mRecordId, recordId);
}

// Answers from memory as of the last refresh, without looking at the files. An unknown name gives
// 0, just like a mix with no stock.
double MixStockStore::stockOf(const QString &name) const
{
    const int row = m_loaded ? stockRowOf(name) : -1;
    return row >= 0 ? m_stock.columns[sZaloga].real(row) : 0;
}

double MixStockStore::minimumOf(const QString &name) const
{
    const int row = m_loaded ? stockRowOf(name) : -1;
    return row >= 0 ? m_stock.columns[sMinZaloga].real(row) : 0;
}

int MixStockStore::nextRecordId() const
{
    return m_lastRecordId + 1;
}

// Runs one edit as a unit. The function given edits the tables in memory and returns which files
// it touched, as StockFile and MovementFile combined, or None when it changed nothing. It must
// look up its rows itself, since the refresh before it may have replaced the tables.
void MixStockStore::change(const std::function<int()> &apply)
{
    refresh();
    try {
        const int changed = apply();
        if (changed == None)
            return;
        FolderTransaction transaction(m_folder.path());
        const QByteArray codePage = DatasetFile::defaultCodePage();
        if (changed & StockFile)
            transaction.put(OwnDataSchema::StockFile, DatasetFile::encode(m_stock, DatasetFile::Form::Binary, codePage));
        if (changed & MovementFile)
            transaction.put(OwnDataSchema::StockMovementFile,
                            DatasetFile::encode(m_movements, DatasetFile::Form::Binary, codePage));
        transaction.commit();
    } catch (...) {
        // What is in memory may be half changed: the next use reads the files again.
        m_stockSeen = {};
        m_movementsSeen = {};
        m_loaded = false;
        throw;
    }
    // Remembers the files as just written, so the next refresh does not read back what memory
    // already holds.
    m_stockSeen = FileFingerprint::of(m_folder.filePath(OwnDataSchema::StockFile));
    m_movementsSeen = FileFingerprint::of(m_folder.filePath(OwnDataSchema::StockMovementFile));
}

// Finds the key for the message about a mix the stock doesn't have. The source is asked on each
// call; without a source or a match the result is "?".
QString MixStockStore::keyOf(const QString &name) const
{
    if (m_source.mixes)
        for (const Mix &mix : m_source.mixes())
            if (mix.name.trimmed() == name.trimmed())
                return QString::number(mix.key);
    return QStringLiteral("?");
}

QString MixStockStore::nameOf(int key) const
{
    if (m_source.mixes)
        for (const Mix &mix : m_source.mixes())
            if (mix.key == key)
                return mix.name;
    return {};
}

// Meant for use inside change(), whose handler discards the edits in memory when this throws.
int MixStockStore::requireStockRow(int mix) const
{
    const int row = stockRowOfMix(mix);
    if (row < 0)
        throw AppError(StockMessages::mixNotUpdated(nameOf(mix), QString::number(mix)));
    return row;
}

// A null stock counts as 0. A negative row is ignored, which lets a movement be changed or deleted
// when its old mix no longer has a stock row.
void MixStockStore::adjust(int stockRow, double amount)
{
    if (amount == 0 || stockRow < 0)
        return;
    ValueColumn &stock = m_stock.columns[sZaloga];
    stock.set(stockRow, (stock.isNull(stockRow) ? 0.0 : stock.real(stockRow)) + amount);
}

int MixStockStore::addMovement(const StockMovement &movement)
{
    int recordId = 0;
    change([&] {
        const int stockRow = requireStockRow(movement.mix);
        recordId = nextRecordId();
        // The values stand in the order of movementFields(). The name is copied from the stock
        // row, and a movement without a valid date gets today's.
        m_movements.appendRow({recordId, movement.mix, m_stock.value(stockRow, sIme), 1, 0, movement.kolicina,
                               movement.datum.isValid() ? movement.datum : today(), m_user,
                               QDateTime::currentDateTime(), QVariant()});
        m_lastRecordId = recordId;
        adjust(stockRow, movement.kolicina);
        return StockFile | MovementFile;
    });
    return recordId;
}

// Takes the old quantity off the old mix and adds the new one to the new mix, which may be the
// same. With a stock of 20 and a movement changed from 5 to 3, the stock goes to 15 and then 18.
void MixStockStore::changeMovement(int recordId, const StockMovement &movement)
{
    change([&] {
        const int row = movementRowOf(recordId);
        if (row < 0)
            throw AppError(GetTextDef(QStringLiteral("MsgNipodatkov"), QStringLiteral("Podatka ne najdem!")));
        const int newStockRow = requireStockRow(movement.mix);
        const int oldMix = m_movements.columns[mMix].integer(row);
        // Must run before the row is overwritten below, as it needs the old mix and quantity.
        adjust(stockRowOfMix(oldMix), -m_movements.columns[mKolicina].real(row));
        adjust(newStockRow, movement.kolicina);
        m_movements.setValue(row, mMix, movement.mix);
        m_movements.setValue(row, mIme, m_stock.value(newStockRow, sIme));
        m_movements.setValue(row, mKolicina, movement.kolicina);
        // Without a valid new date the movement keeps the one it has.
        if (movement.datum.isValid())
            m_movements.setValue(row, mDatum, movement.datum);
        m_movements.setValue(row, mDtstamp, QDateTime::currentDateTime());
        return StockFile | MovementFile;
    });
}

void MixStockStore::deleteMovement(int recordId)
{
    change([&] {
        const int row = movementRowOf(recordId);
        if (row < 0)
            return int(None); // gone already: another copy deleted it, and its stock with it
        // Undoes the movement's effect: deleting one of -4 raises a stock of 20 to 24.
        adjust(stockRowOfMix(m_movements.columns[mMix].integer(row)), -m_movements.columns[mKolicina].real(row));
        m_movements.removeRow(row);
        return StockFile | MovementFile;
    });
}

// Sets an absolute stock and removes the mix's movements, so the given figure becomes the new
// starting point.
void MixStockStore::setStock(int mix, double zaloga)
{
    change([&] {
        const int stockRow = requireStockRow(mix);
        m_stock.setValue(stockRow, sZaloga, zaloga);
        const ValueColumn &mixes = m_movements.columns[mMix];
        // Runs from the last row up, because removing a row shifts those after it and a forward
        // loop would skip one.
        for (int row = m_movements.rowCount() - 1; row >= 0; --row)
            if (mixes.integer(row) == mix)
                m_movements.removeRow(row);
        return StockFile | MovementFile;
    });
}

void MixStockStore::setMinimum(int mix, double minimum)
{
    change([&] {
        m_stock.setValue(requireStockRow(mix), sMinZaloga, minimum);
        return int(StockFile);
    });
}

// Gives the new default to the mixes still on the previous one, or to all of them with replaceAll.
// Going from 5 to 8, a minimum of 5 becomes 8 and one of 7 stays. A null minimum counts as 0, so
// it is replaced when the previous default was 0.
void MixStockStore::applyDefaultMinimum(double value, double previousDefault, bool replaceAll)
{
    change([&] {
        ValueColumn &minimums = m_stock.columns[sMinZaloga];
        for (int row = 0; row < m_stock.rowCount(); ++row) {
            const double current = minimums.isNull(row) ? 0.0 : minimums.real(row);
            if (replaceAll || current == previousDefault)
                minimums.set(row, value);
        }
        return int(StockFile);
    });
}

void MixStockStore::reduce(const QString &name, double litres)
{
    reduceAll({{name, litres}});
}

// Refreshes first, so the check is made against the files as they are now; a missing mix throws
// the same error as reduceAll().
void MixStockStore::requireMix(const QString &name)
{
    refresh();
    if (stockRowOf(name) < 0)
        throw AppError(StockMessages::mixNotUpdated(name, keyOf(name)));
}

// Books all the reductions in one transaction. If the second name is unknown, the first has been
// applied in memory only; change() drops it and neither file is written.
void MixStockStore::reduceAll(const QVector<QPair<QString, double>> &reductions)
{
    change([&] {
        int changed = None;
        for (const auto &[name, litres] : reductions) {
            // Zero amounts leave no movement, and if all are zero the result stays None and
            // nothing is written.
            if (litres == 0)
                continue;
            const int stockRow = stockRowOf(name);
            if (stockRow < 0)
                throw AppError(StockMessages::mixNotUpdated(name, keyOf(name)));
            const int recordId = nextRecordId();
            m_movements.appendRow({recordId, m_stock.value(stockRow, sMix), m_stock.value(stockRow, sIme), 1, 0, -litres,
                                   today(), m_user, QDateTime::currentDateTime(), QVariant()});
            m_lastRecordId = recordId;
            // A name listed twice gets two movements, and its stock falls by both amounts.
            adjust(stockRow, -litres);
            changed = StockFile | MovementFile;
        }
        return changed;
    });
}
