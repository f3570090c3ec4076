#pragma once

#include <QString>

#include <optional>

class DbConnection;
class DbQuery;

// The columns of a TEHTNICE row that the scale link applies to its port. The other columns of the
// table belong to the scale-type editor.
struct ScaleTypeRow
{
    int tehtnica = 0;
    int baudRate = 0;      // BAUD_RATE, DATABITS, STOPBITS, PARITYBITS: codes, see ScaleLineCodes
    int dataBits = 0;
    int stopBits = 0;
    int parityBits = 0;
    int filterType = 0;    // reading format, 1 to 6
    QString tariranje;     // tare command, E C L standing for ESC CR LF
    QString fcControlDtr;  // "dtrHandshake", "dtrEnable", anything else: DTR off
    QString fcControlRts;  // "rtsHandshake", "rtsToggle", "rtsEnable", anything else: RTS off
    bool fcOutCtsFlow = false;
    bool fcOutDsrFlow = false;
    bool fcXonXoffIn = false;
    bool fcXonXoffOut = false;

    // The current row of a query over TEHTNICE.
    static ScaleTypeRow fromQuery(DbQuery &query);
    // The row whose key is `scaleType` (a key as text, such as "0000001"); none when there is no such row.
    static std::optional<ScaleTypeRow> load(DbConnection &connection, const QString &scaleType);
};
