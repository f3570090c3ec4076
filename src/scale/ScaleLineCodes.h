#pragma once

#include <QSerialPort>
#include <QString>

#include <functional>

// The codes under which a scale type stores its line settings (columns BAUD_RATE, DATABITS, STOPBITS,
// PARITYBITS) and back. A code or setting outside a table is reported with the column's suffix
// (" BaudRate !", " DataBits !", " StopBits !", "ParityBits !") and gives the table's first entry: for
// speeds that is no standard speed at all going to the port and code 0 coming back.
class ScaleLineCodes
{
public:
    // Stands for a speed with no code; no port accepts it.
    static constexpr qint32 CustomBaudRate = 0;

    using UnknownReport = std::function<void(const QString &suffix)>;
    explicit ScaleLineCodes(UnknownReport reportUnknown);

    qint32 IntToBr(int code) const;
    QSerialPort::DataBits IntToDataBits(int code) const;
    QSerialPort::StopBits IntToStopBits(int code) const;
    QSerialPort::Parity IntToParBits(int code) const;

    int BrToInt(qint32 baudRate) const;
    int DataBitsToInt(QSerialPort::DataBits dataBits) const;
    int StopBitsToInt(QSerialPort::StopBits stopBits) const;
    int ParBitsToInt(QSerialPort::Parity parity) const;

private:
    template<typename T, std::size_t N>
    T toSetting(const T (&table)[N], int code, T fallback, const char *suffix) const;
    template<typename T, std::size_t N>
    int toCode(const T (&table)[N], T setting, const char *suffix) const;

    UnknownReport m_reportUnknown;
};
