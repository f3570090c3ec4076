#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

class DbConnection;

// The database parameter store: a cached copy of the whole PARAMS table, in either of its layouts
// (one key per row when the table has RECORD_ID, else one section per row with a "key=value" text).
// Writes change the copy; applyUpdates sends them and reads the table again.
class TIniParamsEx
{
public:
    explicit TIniParamsEx(DbConnection &connection);
    // Sends pending changes; a failure then is lost with the object. CancelUpdates first to drop them.
    ~TIniParamsEx();
    TIniParamsEx(const TIniParamsEx &) = delete;
    TIniParamsEx &operator=(const TIniParamsEx &) = delete;

    bool keyPerRow() const { return m_keyPerRow; }
    bool hasPendingChanges() const;

    QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) const;
    int ReadInteger(const QString &section, const QString &ident, int defaultValue) const;
    bool ReadBool(const QString &section, const QString &ident, bool defaultValue) const;

    void WriteString(const QString &section, const QString &ident, const QString &value);
    void WriteInteger(const QString &section, const QString &ident, int value);
    void WriteBool(const QString &section, const QString &ident, bool value);

    void ApplyUpdates();
    void CancelUpdates();

    // Integer reading shared with the callers that parse parameter texts: "0x" hexadecimal or decimal.
    static int parseInteger(const QString &text, int defaultValue);

private:
    enum class RowState { Unchanged, Modified, Inserted };
    struct Row
    {
        QString section;
        QString keyName;  // key-per-row layout
        QString value;    // KeyValue, or the Keys text of a section
        RowState state = RowState::Unchanged;
    };
    void load();
    int findRow(const QString &section, const QString &keyName) const;
    // The trimmed line of `ident` in a section's Keys text, and what follows its "=".
    static bool findKeyLine(const QString &keys, const QString &ident, QString *line, QString *value);
    static void replaceKeyLine(QString &keys, const QString &ident, const QString &newLine);
    void markModified(Row &row);

    DbConnection &m_connection;
    bool m_keyPerRow = true;
    QString m_sectionColumn, m_keyNameColumn, m_valueColumn, m_idColumn;
    QVector<Row> m_rows;
    QVector<Row> m_loadedRows; // the table as last read, for CancelUpdates
};
