#pragma once

#include "core/db/TablePrivileges.h"
#include "data/TReceptKartica.h"
#include "data/coding/ColumnCoder.h"
#include "data/coding/FieldCoder.h"
#include "data/provider/DataSource.h"

#include <map>
#include <QString>
#include <QVariant>

class DbConnection;
class RecordSet;
class TdmMain;
class UserSettings;

// The formula data module: the named data sources of the formula database (screens fetch record sets
// from them and apply their changes back), lookups, formula creation and deletion, statement
// execution, and the coding of protected columns. Every value reaches SQL as a bound parameter.
class TdmPigmora
{
public:
    TdmPigmora(TdmMain &dmMain, const UserSettings &userSettings);
    TdmPigmora(const TdmPigmora &) = delete;
    TdmPigmora &operator=(const TdmPigmora &) = delete;

    // Reads the coded flag and the quantity format. There is no skin on this platform.
    void DataModuleCreate();

    bool AdminLogged() const { return m_adminLogged; }
    void setAdminLogged(bool logged) { m_adminLogged = logged; }
    // The setting "Nastavitve"/"Crypt" as the parameter store holds it since start-up.
    bool Encripted() const;
    // Writes the setting and switches the coding of delivered rows at once.
    void setEncripted(bool encripted);
    // The in-memory flag that the column pass follows.
    bool bEncripted() const { return m_bEncripted; }
    // The coding run wrote the flag with the coded rows in its own transaction: delivered rows are
    // decoded from now on.
    void setCodedByRun() { m_bEncripted = true; }
    // The coder of stored values (numbers with a decimal point), as the coding run writes them.
    const ColumnCoder &storedValueCoder() const { return m_columnCoder; }
    const QString &DecFmt() const { return m_decFmt; }
    int Decimalk() const { return m_decimalk; }

    // Data sources. Throws AppError for an unknown name.
    const DataSource &dataSource(const QString &name) const;
    QStringList dataSourceNames() const;
    // Fills the record set from the source's statement with the given parameters, decoded.
    void Open(const QString &name, RecordSet &recordSet, const QVariantList &params = {});
    // The same with a statement of the screen's own; only for free-SQL sources.
    void OpenSql(const QString &name, const QString &sql, RecordSet &recordSet, const QVariantList &params = {});
    // Writes the record set's changes to the source's table; coded columns are coded while the
    // database is coded. Raises ApplyError and keeps the changes when the database refuses one.
    void ApplyUpdates(const QString &name, RecordSet &recordSet);

    // Coded fields. `nNacin` 2 decodes, any other value codes; nothing happens while not coded.
    void Crypt(RecordSet &dataSet, const QString &cField, int nNacin, CodingMethod criptMode,
               CodedFieldType fType) const;
    void Crypt(DatasetContent &content, const QString &cField, int nNacin, CodingMethod criptMode,
               CodedFieldType fType) const;
    // Decodes rows that a screen read itself (formula lines, variant search rows) while coded.
    void DecodeRow(const QStringList &columnNames, QVector<QVariant> &values, const ColumnCodings &codings) const;
    // One value as text, in the locale's number format.
    QString Encrypt(const QString &src, CodedFieldType fType) const;
    QString Encrypt(const QString &src, CodingMethod mode, CodedFieldType fType) const;
    QString Decrypt(const QString &src, CodedFieldType fType) const;
    QString Decrypt(const QString &src, CodingMethod mode, CodedFieldType fType) const;

    // Lookups; 0 or an empty text when nothing matches.
    int GetNiansaValue(int nChip);
    int GetChipValue(int nNiansa);
    int AddChipValue(int nChip, int nBarvaOsn);
    int Barva_Osnovna_from_prevod(const QString &cPrevod, const QString &cJezik);
    int Tip_Vozila_from_prevod(const QString &cPrevod, const QString &cJezik);
    QString JezikKodaToId(const QString &cKoda);

    // Formulas.
    int ReceptDodaj(int Niansa, int Kvaliteta, int Sloj, int Razlicica, int Aktiven);
    void ReceptBrisi(int nRecept);
    TReceptKartica ReceptData(int nRecept);
    // What the login's grants allow with the rows the named source writes; nothing for a read-only one.
    TablePrivileges privileges(const QString &name) const;
    void BarvaImeBrisiVeze(int barvaIme);

    // A statement in its own transaction (joined when one is open): the number of rows it changed.
    int ExecQuery(const QString &cSQL, const QVariantList &params = {});
    // The column `field` of the query's first row; `defaultValue` when there is no row or it is null.
    QVariant ExecQueryResult(const QString &cSQL, const QString &field, const QVariant &defaultValue,
                             const QVariantList &params = {});

private:
    void litreValuesFromDecodedLines(int nRecept, TReceptKartica &card);
    DbConnection &connection() const;
    void load(const DataSource &source, const QString &sql, RecordSet &recordSet, const QVariantList &params);
    void decode(DatasetContent &content, const ColumnCodings &codings) const;
    int lookupKey(const QString &sql, const QVariantList &params);
    static void requireChip(int nChip);

    TdmMain &m_dmMain;
    const UserSettings &m_userSettings;
    FieldCoder m_textCoder;  // values as the screens show them
    FieldCoder m_valueCoder; // values of delivered rows, numbers with a decimal point
    ColumnCoder m_columnCoder;
    std::map<QString, DataSource> m_sources;
    bool m_adminLogged = false;
    bool m_bEncripted = false;
    QString m_decFmt = QStringLiteral("####0.0");
    int m_decimalk = 1;
};
