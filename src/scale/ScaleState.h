#pragma once

#include <QString>

// What the scale's latest packet, or its silence, says. Only Reading carries a weight.
enum class ScaleState {
    Reading,
    Overload,
    Underload,
    Error,
    UnitRefused, // a unit other than grams or kilograms
    TareReply,   // the answer to a tare or zero command, not a weight
    NotANumber,
    NoReading,   // no packet yet, none for a while, or the port is gone
};

// The state's name as the scale probe prints it ("reading", "overload", ..., "no reading").
QString scaleStateName(ScaleState state);
// The state in words for the operator, through the translation files; `unit` fills UnitRefused.
QString scaleStateText(ScaleState state, const QString &unit = QString());
