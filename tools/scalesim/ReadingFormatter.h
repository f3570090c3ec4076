#pragma once

#include "SimulatedScale.h"

#include <QByteArray>
#include <QChar>

// Writes a reading as a scale of the given reading format (1 to 6) prints it, without the line end:
// its stable and moving marks, its sign apart from the digits or on them, its overload, underload and
// error texts, and the unit the scale is set to.
class ReadingFormatter
{
public:
    ReadingFormatter(int format, int decimals, QChar decimalMark);

    QByteArray format(const SimulatedReading &reading) const;
    // The format's answer to a tare command; empty for formats that have none.
    QByteArray tareReply() const;

private:
    QString number(double value, int decimals) const;

    int m_format;
    int m_decimals;
    QChar m_mark;
};
