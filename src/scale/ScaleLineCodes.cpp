/*
 * Translates between the small integer codes stored for a scale type and the values QSerialPort
 * uses. A code is simply the position of its value in one of four tables, so one helper indexes a
 * table and the other searches it. Both report a miss through the callback given at construction
 * and then return a fallback rather than fail.
 */
#include "scale/ScaleLineCodes.h"

namespace {

// Order matters: moving or inserting an entry changes the meaning of codes already stored. Code 6
// is 9600, for example, and 9600 gives 6 back.
constexpr qint32 baudRates[] = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200};
constexpr QSerialPort::DataBits dataBitsTable[] = {QSerialPort::Data5, QSerialPort::Data6, QSerialPort::Data7,
                                                   QSerialPort::Data8};
constexpr QSerialPort::StopBits stopBitsTable[] = {QSerialPort::OneStop, QSerialPort::OneAndHalfStop,
                                                   QSerialPort::TwoStop};
// Positions differ from Qt's own enum values: code 1 is OddParity, which Qt numbers 3.
constexpr QSerialPort::Parity parityTable[] = {QSerialPort::NoParity, QSerialPort::OddParity, QSerialPort::EvenParity,
                                               QSerialPort::MarkParity, QSerialPort::SpaceParity};

constexpr char baudSuffix[] = " BaudRate !";
constexpr char dataBitsSuffix[] = " DataBits !";
constexpr char stopBitsSuffix[] = " StopBits !";
constexpr char paritySuffix[] = "ParityBits !";

} // namespace

ScaleLineCodes::ScaleLineCodes(UnknownReport reportUnknown)
    : m_reportUnknown(std::move(reportUnknown))
{
}

template<typename T, std::size_t N>
T ScaleLineCodes::toSetting(const T (&table)[N], int code, T fallback, const char *suffix) const
{
    // The sign is tested before the cast, since a negative code turned into size_t would become a
    // huge index.
    if (code >= 0 && std::size_t(code) < N)
        return table[code];
    m_reportUnknown(QString::fromLatin1(suffix));
    return fallback;
}

template<typename T, std::size_t N>
int ScaleLineCodes::toCode(const T (&table)[N], T setting, const char *suffix) const
{
    for (std::size_t code = 0; code < N; ++code) {
        if (table[code] == setting)
            return int(code);
    }
    // Code 0 also belongs to the first entry, so only the report tells a miss from a match.
    m_reportUnknown(QString::fromLatin1(suffix));
    return 0;
}

qint32 ScaleLineCodes::IntToBr(int code) const
{
    return toSetting(baudRates, code, CustomBaudRate, baudSuffix);
}

QSerialPort::DataBits ScaleLineCodes::IntToDataBits(int code) const
{
    return toSetting(dataBitsTable, code, dataBitsTable[0], dataBitsSuffix);
}

QSerialPort::StopBits ScaleLineCodes::IntToStopBits(int code) const
{
    return toSetting(stopBitsTable, code, stopBitsTable[0], stopBitsSuffix);
}

QSerialPort::Parity ScaleLineCodes::IntToParBits(int code) const
{
    return toSetting(parityTable, code, parityTable[0], paritySuffix);
}

int ScaleLineCodes::BrToInt(qint32 baudRate) const
{
    return toCode(baudRates, baudRate, baudSuffix);
}

int ScaleLineCodes::DataBitsToInt(QSerialPort::DataBits dataBits) const
{
    return toCode(dataBitsTable, dataBits, dataBitsSuffix);
}

int ScaleLineCodes::StopBitsToInt(QSerialPort::StopBits stopBits) const
{
    return toCode(stopBitsTable, stopBits, stopBitsSuffix);
}

int ScaleLineCodes::ParBitsToInt(QSerialPort::Parity parity) const
{
    return toCode(parityTable, parity, paritySuffix);
}
