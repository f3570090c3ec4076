#pragma once

#include "core/settings/SettingKeys.h"

#include <QSettings>
#include <QString>

// The per-user store: HKEY_CURRENT_USER\Software\Dravik\Pigmora50 on Windows, an INI file of the same
// sections and keys in the user's config folder elsewhere. Every value is kept as text.
class UserSettings
{
public:
    UserSettings();

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    // Throw std::runtime_error when the store refuses the value.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);

    // The same by the named keys of SettingKeys.h, with their defaults.
    QString read(const TextKey &key) const;
    int read(const IntKey &key) const;
    bool read(const BoolKey &key) const;
    void write(const TextKey &key, const QString &value);
    void write(const IntKey &key, int value);
    void write(const BoolKey &key, bool value);

private:
    static QString path(const QString &section, const QString &key);

    mutable QSettings m_settings;
};
