#include "scale/ReadingParser.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Characters from..to, counted from 1 as the reading formats are documented.
QString chars(const QString &packet, int from, int to)
{
    return packet.mid(from - 1, to - from + 1);
}

QString withoutAll(QString text, const QString &characters)
{
    for (QChar c : characters)
        text.remove(c);
    return text;
}

} // namespace

ReadingParser::ReadingParser(QChar decimalSeparator)
    : m_separator(decimalSeparator)
{
}

bool ReadingParser::separatorKnown() const
{
    return m_separator == QLatin1Char(',') || m_separator == QLatin1Char('.');
}

ParsedReading ReadingParser::parse(QString packet, int filterType, float previousWeight) const
{
    if (m_separator == QLatin1Char(','))
        packet.replace(QLatin1Char('.'), QLatin1Char(','));
    else if (m_separator == QLatin1Char('.'))
        packet.replace(QLatin1Char(','), QLatin1Char('.'));

    QString status = QStringLiteral(" ");
    QString sign;
    QString number;
    const auto statusWhen = [&](int position, QChar mark, const QString &value) {
        if (packet.size() >= position && packet.at(position - 1) == mark)
            status = value;
    };
    switch (filterType) {
    case 1:
        packet.truncate(10);
        status = chars(packet, 1, 2);
        sign = chars(packet, 3, 3);
        number = chars(packet, 4, 10).trimmed();
        break;
    case 2:
    case 3:
        statusWhen(1, QLatin1Char('T'), QStringLiteral("T"));
        sign = chars(packet, 1, 1);
        number = chars(packet, 2, 9).trimmed();
        break;
    case 4:
        statusWhen(1, QLatin1Char('*'), QStringLiteral("o"));
        statusWhen(1, QLatin1Char('T'), QStringLiteral("T"));
        sign = chars(packet, 3, 3);
        number = withoutAll(chars(packet, 4, 16), QStringLiteral("g"));
        break;
    case 5:
        statusWhen(3, QLatin1Char('D'), QStringLiteral("o"));
        statusWhen(3, QLatin1Char('T'), QStringLiteral("T"));
        number = withoutAll(chars(packet, 4, 19), QStringLiteral("g"));
        break;
    case 6:
        number = withoutAll(chars(packet, 3, 18), QStringLiteral("/g")).trimmed();
        break;
    default:
        break;
    }

    ParsedReading reading{status, previousWeight, {}};
    if (status == QLatin1String("T")) {
        reading.weight = 0;
    } else if (const std::optional<double> value = readNumber(sign + number)) {
        reading.weight = float(*value);
    }
    reading.display = formatWeight(reading.weight);
    return reading;
}

QString ReadingParser::formatWeight(float weight) const
{
    // A float times ten is exact in a double, so this rounds once, halves away from zero.
    QString text;
    if (std::abs(weight) >= 1e8f) {
        text = QString::number(double(weight), 'E', 7);
    } else {
        const double rounded = std::round(double(weight) * 10) / 10;
        text = QString::number(rounded == 0 ? 0.0 : rounded, 'f', 1);
    }
    if (separatorKnown())
        text.replace(QLatin1Char('.'), m_separator);
    return text;
}

std::optional<double> ReadingParser::readNumber(const QString &text) const
{
    static const QRegularExpression number(
        QStringLiteral("^ *[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)? *$"));
    QString plain = text;
    if (m_separator != QLatin1Char('.')) {
        if (plain.contains(QLatin1Char('.')))
            return std::nullopt;
        plain.replace(m_separator, QLatin1Char('.'));
    }
    if (!number.match(plain).hasMatch())
        return std::nullopt;
    return plain.toDouble();
}
