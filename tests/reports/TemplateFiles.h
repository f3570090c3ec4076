#pragma once

#include <QDir>
#include <QFile>
#include <QString>

// Writes a template (or any file) into a test folder and returns its path.
inline QString writeFile(const QDir &folder, const QString &name, const QByteArray &content)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}
