#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class IniFile;

// The program files a description file announces, beside its two version keys:
//
//   [files]
//   count=2
//   name1=pigmora        size1=123456   sha256_1=<hex>   signature1=<Base64 Ed25519 signature>
//
// Each signature covers `statement()`: the announced program version, the name, the size and the
// digest, so a file can be neither swapped nor carried over to another version.
struct ProgramFile
{
    QString name;
    qint64 size = 0;
    QByteArray sha256;    // raw 32 bytes
    QByteArray signature; // raw 64 bytes

    QByteArray statement(const QString &programVersion) const;
};

// Reads the list; throws AppError when an entry is incomplete or names anything but a plain file name.
QList<ProgramFile> ReadProgramFiles(const IniFile &description);
