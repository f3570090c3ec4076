#pragma once

#include "dataset/DatasetContent.h"
#include "local/OwnDataFolder.h"
#include "stock/FileFingerprint.h"

#include <QDateTime>
#include <QString>

#include <functional>

// One movement as the operator or the weighing gives it; the store adds key, name and stamps.
struct StockMovement
{
    int mix = 0;
    double kolicina = 0; // litres: positive adds to the stock, negative takes from it
    QDateTime datum;
};

// The mix stock "MixZaloge.cds" and its movements "MixGibanje.cds" in the own-data folder, kept so
// that a mix's ZALOGA changes only together with a movement of the same amount. Every change first
// reads again whatever another copy (the weighing's, the stock window's, another program) saved, then
// applies and writes both files at once in one folder replacement: no copy overwrites another's
// movements or gives a key twice, and a crash leaves both files old or both new. A file that exists
// but cannot be read is never seeded nor written over; every change is refused with its cause.
class MixStockStore
{
public:
    struct Mix
    {
        int key = 0;
        QString name;
    };
    // Where missing files come from, and the database's mixes (the choice of a movement's mix, and
    // the message about a mix the stock lacks). Any may be empty: a missing file then starts empty.
    struct Source
    {
        std::function<DatasetContent()> stockSeed;
        std::function<DatasetContent()> movementSeed;
        std::function<QVector<Mix>()> mixes;
    };

    MixStockStore(OwnDataFolder folder, Source source, QString user = {});

    const OwnDataFolder &folder() const { return m_folder; }
    // Reads the files that changed since the last read (seeding a missing one); throws AppError with
    // StockMessages::unreadable when one cannot be read.
    void refresh();
    bool isLoaded() const { return m_loaded; }

    const DatasetContent &stock() const { return m_stock; }
    const DatasetContent &movements() const { return m_movements; }
    int stockRowOf(const QString &name) const; // -1 when the stock lacks it
    int stockRowOfMix(int mix) const;
    int movementRowOf(int recordId) const;
    // Stock and minimum in litres of a mix by name; 0 when it is unknown or the stock unreadable.
    double stockOf(const QString &name) const;
    double minimumOf(const QString &name) const;
    // The key the next new movement will get as things stand now.
    int nextRecordId() const;

    // Each change below reloads, applies and saves at once; it throws AppError and changes nothing
    // when refused. Returns the new movement's RECORD_ID.
    int addMovement(const StockMovement &movement);
    // Takes the old amount back from the old mix before the new one goes to the new mix.
    void changeMovement(int recordId, const StockMovement &movement);
    void deleteMovement(int recordId);
    // A typed stock: the new starting point, so all movements of that mix go.
    void setStock(int mix, double zaloga);
    void setMinimum(int mix, double minimum);
    // Every minimum that equals `previousDefault` (or every one with `replaceAll`) becomes `value`.
    void applyDefaultMinimum(double value, double previousDefault, bool replaceAll);
    // The weighing's reduction: a movement of −litres dated today; 0 does nothing.
    void reduce(const QString &name, double litres);
    // The reductions of one weighing as one change: all of them or, when one is refused, none.
    void reduceAll(const QVector<QPair<QString, double>> &reductions);
    // Reads what changed and refuses, as a reduction would, a mix the stock does not have.
    void requireMix(const QString &name);

private:
    enum Changed { None = 0, StockFile = 1, MovementFile = 2 };
    void change(const std::function<int()> &apply);
    void seed(const QString &name, DatasetContent &content, FileFingerprint &seen,
              const std::function<DatasetContent()> &seed, const QVector<DatasetField> &fields);
    int requireStockRow(int mix) const;
    void adjust(int stockRow, double amount);
    QString keyOf(const QString &name) const;
    QString nameOf(int mix) const;

    OwnDataFolder m_folder;
    Source m_source;
    QString m_user;
    DatasetContent m_stock;
    DatasetContent m_movements;
    FileFingerprint m_stockSeen;
    FileFingerprint m_movementsSeen;
    bool m_loaded = false;
    int m_lastRecordId = 0;
};
