#pragma once

#include "core/context/FormatSettings.h"
#include "core/context/UserMessages.h"
#include "core/translation/Translator.h"

#include <QString>

// The state the whole process really shares: the format settings taken from the user's locale and the
// interface language. Set at start-up; tests set it explicitly.
class AppContext
{
public:
    static AppContext &instance();

    FormatSettings formats;
    Translator translator;
    QString currentLanguageId; // JEZIK_ISO of the current language
    // Never null: until the interface installs its boxes, boxes are answered unattended.
    UserMessages *messages;

private:
    AppContext();
};

// The shorthands every screen uses.
QString GetText(const QString &key);
QString GetTextDef(const QString &key, const QString &defaultValue);
QString ReportCaption(const QString &fileName);
QString ReportFileName(const QString &caption);
QString CurrentLanguage();
QString CurrentLanguageId();
