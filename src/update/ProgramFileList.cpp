/*
 * Turns the description's numbered entries into a checked list of program files and builds the
 * text that each file's signature covers. Reading stops with an exception at the first bad entry,
 * so a caller gets the whole list or nothing. The signatures are only decoded here, not verified.
 */
#include "update/ProgramFileList.h"

#include "core/error/AppError.h"
#include "core/settings/IniFile.h"

#include <QRegularExpression>

namespace {

QString key(const char *name, int index)
{
    return QString::fromLatin1(name) + QString::number(index);
}

} // namespace

QByteArray ProgramFile::statement(const QString &programVersion) const
{
    // Line order, line ends and the lower-case hex digest are part of the signed bytes; changing
    // one invalidates existing signatures.
    return QStringLiteral("pigmora program file\n%1\n%2\n%3\n%4\n")
        .arg(programVersion, name)
        .arg(size)
        .arg(QString::fromLatin1(sha256.toHex()))
        .toUtf8();
}

QList<ProgramFile> ReadProgramFiles(const IniFile &description)
{
    // Without slashes, backslashes or colons a name cannot lead out of the folder it is joined to.
    static const QRegularExpression plainName(QStringLiteral(R"(^[A-Za-z0-9_][A-Za-z0-9_.+-]*$)"));
    const QString section = QStringLiteral("files");
    const int count = description.readInteger(section, QStringLiteral("count"), 0);
    QList<ProgramFile> files;
    for (int i = 1; i <= count; ++i) {
        ProgramFile file;
        file.name = description.readString(section, key("name", i), QString());
        bool sizeOk = false;
        file.size = description.readString(section, key("size", i), QString()).toLongLong(&sizeOk);
        // fromHex skips characters that are not hex digits, so the length test below catches a
        // damaged digest.
        file.sha256 = QByteArray::fromHex(description.readString(section, key("sha256_", i), QString()).toLatin1());
        const auto signature = QByteArray::fromBase64Encoding(
            description.readString(section, key("signature", i), QString()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!plainName.match(file.name).hasMatch() || file.name.contains(QStringLiteral("..")))
            throw AppError(QStringLiteral("The update names the file \"%1\", which is not a plain file name.").arg(file.name));
        if (!sizeOk || file.size < 0 || file.sha256.size() != 32 || !signature || signature.decoded.size() != 64)
            throw AppError(QStringLiteral("The update's entry for %1 is incomplete.").arg(file.name));
        file.signature = signature.decoded;
        // Names differing only in case can mean one file on disk.
        for (const ProgramFile &other : files)
            if (other.name.compare(file.name, Qt::CaseInsensitive) == 0)
                throw AppError(QStringLiteral("The update names %1 twice.").arg(file.name));
        files.append(file);
    }
    return files;
}
