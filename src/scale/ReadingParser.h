#pragma once

#include <QChar>
#include <QString>

#include <optional>

// What one packet says: the reading's status ("T" marks an invalid reading), the weight and the text
// for the display.
struct ParsedReading
{
    QString status;
    float weight = 0;
    QString display;
};

// Turns a framed packet into a weight by the scale type's reading format (1 to 6), with the decimal
// mark of the system. A packet that gives no number keeps the previous weight.
class ReadingParser
{
public:
    explicit ReadingParser(QChar decimalSeparator);

    QChar decimalSeparator() const { return m_separator; }
    // Only "," and "." can be read; with any other separator packets are read unchanged.
    bool separatorKnown() const;

    ParsedReading parse(QString packet, int filterType, float previousWeight) const;

    // The weight in fixed notation with one decimal, as the display shows it.
    QString formatWeight(float weight) const;
    // A decimal number with this separator; blanks around it are allowed.
    std::optional<double> readNumber(const QString &text) const;

private:
    QChar m_separator;
};
