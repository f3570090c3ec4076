#pragma once

#include <QString>

// One place of the print menu: a template with its caption, or a separator line.
struct PrintMenuEntry
{
    enum class Kind { Template, Separator };
    Kind kind = Kind::Template;
    QString caption;
    QString fileName; // the template this entry prints, whatever its caption

    bool operator==(const PrintMenuEntry &) const = default;
};
