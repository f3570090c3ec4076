/*
 * Expands a stored tare command into raw bytes: "ECL" gives 1B 0D 0A.
 */
#include "scale/TareCommand.h"

QByteArray tareCommandBytes(const QString &stored)
{
    QByteArray bytes = stored.toLatin1();
    bytes.replace('E', '\x1b');
    bytes.replace('C', '\r');
    bytes.replace('L', '\n');
    return bytes;
}
