#pragma once

#include "scale/ScaleState.h"

#include <QChar>
#include <QString>

#include <optional>

// What one packet says: the format's status characters ("T" marks a tare reply), what the packet is,
// the weight in grams when it is one, and whether the scale marked it stable.
struct ParsedReading
{
    QString status;
    ScaleState state = ScaleState::NotANumber;
    float weight = 0;           // grams, only when state is Reading
    std::optional<bool> stable; // nothing where the packet carries no mark
    QString unit;               // the unit the scale sent, when it is refused

    bool valid() const { return state == ScaleState::Reading; }
};

// Turns a framed packet into a reading by the scale type's reading format (1 to 6), with the decimal
// mark of the system. The format's columns pick the sign and the number; what they pick is a weight
// only when it is a plain decimal number in grams or kilograms. Overload, underload and error texts,
// a field of nines, other units and tare replies are recognised as such; anything else is no number.
class ReadingParser
{
public:
    explicit ReadingParser(QChar decimalSeparator);

    QChar decimalSeparator() const { return m_separator; }
    // Only "," and "." can be read; with any other separator packets are read unchanged.
    bool separatorKnown() const;

    ParsedReading parse(QString packet, int filterType) const;
    // False for packets the link passes over unread: empty ones, and for format 4 those with nothing
    // from the sixth character after the first CR on (or from the sixth character, without one).
    static bool carriesReading(const QString &packet, int filterType);

    // The weight in fixed notation with one decimal, as the display shows it.
    QString formatWeight(float weight) const;

private:
    QChar m_separator;
};
