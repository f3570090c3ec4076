#pragma once

#include <QByteArray>
#include <QString>

// A scale type's tare command as stored spells ESC, CR and LF as the capitals E, C and L, so those
// three letters can never be sent as themselves.
QByteArray tareCommandBytes(const QString &stored);
