/*
 * Gives each scale state two wordings: a fixed English name, and a text for the operator that goes
 * through translation.
 */
#include "scale/ScaleState.h"

#include "core/context/AppContext.h"

QString scaleStateName(ScaleState state)
{
    // Without a default case, compilers can warn when a new state is missing here; the final
    // return covers values outside the enum.
    switch (state) {
    case ScaleState::Reading: return QStringLiteral("reading");
    case ScaleState::Overload: return QStringLiteral("overload");
    case ScaleState::Underload: return QStringLiteral("underload");
    case ScaleState::Error: return QStringLiteral("error");
    case ScaleState::UnitRefused: return QStringLiteral("unit refused");
    case ScaleState::TareReply: return QStringLiteral("tare reply");
    case ScaleState::NotANumber: return QStringLiteral("not a number");
    case ScaleState::NoReading: return QStringLiteral("no reading");
    }
    return {};
}

QString scaleStateText(ScaleState state, const QString &unit)
{
    switch (state) {
    // A reading needs no words, because ScaleLink displays the weight itself.
    case ScaleState::Reading: return {};
    case ScaleState::Overload: return GetTextDef(QStringLiteral("ScaleOverload"), QStringLiteral("Overload"));
    case ScaleState::Underload: return GetTextDef(QStringLiteral("ScaleUnderload"), QStringLiteral("Underload"));
    case ScaleState::Error: return GetTextDef(QStringLiteral("ScaleError"), QStringLiteral("Scale error"));
    case ScaleState::UnitRefused:
        // The unit is inserted after the lookup, so a translation must keep "%1". With "lb" the
        // built-in text becomes "Unit lb: set the scale to grams".
        return GetTextDef(QStringLiteral("ScaleUnitRefused"), QStringLiteral("Unit %1: set the scale to grams")).arg(unit);
    case ScaleState::TareReply: return GetTextDef(QStringLiteral("ScaleTared"), QStringLiteral("Tared"));
    case ScaleState::NotANumber: return GetTextDef(QStringLiteral("ScaleNotANumber"), QStringLiteral("Unreadable reading"));
    case ScaleState::NoReading: return GetTextDef(QStringLiteral("ScaleNoReading"), QStringLiteral("No reading"));
    }
    return {};
}
