#pragma once

#include "dataset/FieldType.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <vector>

// The values of one field down all records, held in the field's own type: integers, booleans, dates
// (Julian day), times (milliseconds of the day) and time stamps (milliseconds of the wall-clock time
// since Julian day 0) as numbers, floats as doubles, texts as strings, binaries as bytes. Files and
// queries fill it without a QVariant or a QDateTime per value; value() converts at the edge.
class ValueColumn
{
public:
    explicit ValueColumn(FieldType type = FieldType::String);

    FieldType type() const { return m_type; }
    int size() const { return int(m_null.size()); }
    void reserve(int rows);

    bool isNull(int row) const { return m_null[size_t(row)] != 0; }
    // The value in the canonical Qt type of the field type (FieldValue), or an invalid QVariant.
    QVariant value(int row) const;
    qint64 integer(int row) const { return m_integers[size_t(row)]; }
    double real(int row) const { return m_reals[size_t(row)]; }
    const QString &text(int row) const { return m_texts[size_t(row)]; }
    const QByteArray &bytes(int row) const { return m_bytes[size_t(row)]; }

    // Takes a value already in the field's canonical type (FieldValue::coerce).
    void append(const QVariant &value);
    void set(int row, const QVariant &value);
    void appendNull();
    void appendInteger(qint64 number);
    void appendReal(double number);
    void appendText(const QString &text);
    void appendBytes(const QByteArray &bytes);
    void erase(int row);

    // Orders two rows as FieldValue::compare orders their values: null first.
    int compare(int a, int b, bool caseInsensitive = false) const;

    static constexpr qint64 MillisPerDay = 86400000;
    struct StampParts
    {
        qint64 julianDay;
        int millisOfDay;
    };
    // A time stamp's day and time of day; stamps before Julian day 0 included.
    static StampParts split(qint64 stamp)
    {
        const qint64 day = stamp >= 0 ? stamp / MillisPerDay : (stamp - MillisPerDay + 1) / MillisPerDay;
        return {day, int(stamp - day * MillisPerDay)};
    }

private:
    enum class Storage { Integer, Real, Text, Bytes };
    static Storage storageOf(FieldType type);
    void store(size_t row, const QVariant &value);
    void grow();

    FieldType m_type;
    Storage m_storage;
    std::vector<char> m_null;
    std::vector<qint64> m_integers;
    std::vector<double> m_reals;
    std::vector<QString> m_texts;
    std::vector<QByteArray> m_bytes;
};
