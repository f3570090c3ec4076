#pragma once

#include "core/settings/SettingKeys.h"

#include <QHash>
#include <QString>
#include <QStringList>

class CodePage;

// A read-only INI text: [section] lines and key=value lines, names matched without regard to case,
// the first occurrence of a key winning. A missing file reads as empty.
class IniFile
{
public:
    IniFile() = default;
    static IniFile load(const QString &path, const CodePage &codePage);
    static IniFile fromText(const QString &text);

    bool exists() const { return m_exists; }
    bool hasSection(const QString &section) const;
    // Surrounding blanks of a value are dropped, as INI readers do.
    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // The same by the named keys of SettingKeys.h; `byDefault` replaces a default the installation makes.
    QString read(const TextKey &key) const;
    QString read(const TextKey &key, const QString &byDefault) const;
    int read(const IntKey &key) const;
    // The lines as they stand, for readers that look at the file beyond sections and keys.
    const QStringList &lines() const { return m_lines; }

private:
    bool m_exists = false;
    QStringList m_lines;
    QHash<QString, QHash<QString, QString>> m_values; // lower-case section -> lower-case key -> value
};
