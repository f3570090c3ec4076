/*
 * Compares line settings and writes them in the usual short form; the defaults read "1200 7N1".
 */
#include "scale/ScaleLineSettings.h"

bool ScaleLineSettings::sameFraming(const ScaleLineSettings &other) const
{
    return baudRate == other.baudRate && dataBits == other.dataBits && parity == other.parity
        && stopBits == other.stopBits;
}

QString ScaleLineSettings::describe() const
{
    // Indexed by Qt's parity values (none 0, even 2, odd 3, space 4, mark 5); 1 is unused.
    static const char parityLetters[] = "N?EOSM";
    // OneAndHalfStop has the enum value 3, so printing the number would mislead.
    const QString stop = stopBits == QSerialPort::OneAndHalfStop ? QStringLiteral("1.5")
                                                                 : QString::number(int(stopBits));
    return QStringLiteral("%1 %2%3%4").arg(baudRate).arg(int(dataBits)).arg(QLatin1Char(parityLetters[parity])).arg(stop);
}
