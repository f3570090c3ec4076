#pragma once

#include "core/error/AppError.h"

#include <QString>

// A field a screen will not post empty, with the name the user knows it by.
struct RequiredInput
{
    QString field;
    QString displayName;
};

// A post refused for an empty required input: the window warns with `warning()` and focuses the
// input; the post itself ends with the record set's usual refusal.
class MissingInput : public AppError
{
public:
    explicit MissingInput(const RequiredInput &input)
        : AppError(QStringLiteral("Aborting Post: mandatory field is null."))
        , m_input(input)
    {
    }

    const RequiredInput &input() const { return m_input; }
    // No blank between the name and "je": the built-in text has none.
    QString warning() const { return QStringLiteral("Vnos za ") + m_input.displayName + QStringLiteral("je obvezen!"); }

private:
    RequiredInput m_input;
};
