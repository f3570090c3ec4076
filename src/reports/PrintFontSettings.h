#pragma once

#include <QString>

// va_print.def, section Recepture: the font size every text of a formula sheet may be given.
struct PrintFontSettings
{
    int fontSize = 10;     // PrintFontSize
    bool userFont = false; // PrintUserFont

    // A missing file gives the defaults.
    static PrintFontSettings read(const QString &path, const QString &codePage);
};
