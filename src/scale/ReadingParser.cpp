#include "scale/ReadingParser.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Characters from..to, counted from 1 as the reading formats are documented.
QString chars(const QString &packet, int from, int to)
{
    return packet.mid(from - 1, to - from + 1);
}

QChar charAt(const QString &packet, int position)
{
    return position <= packet.size() ? packet.at(position - 1) : QChar();
}

// What a format's columns pick from a packet: the sign column, the number field, and what follows
// the field in the packet as received (where a unit or a stability mark may stand).
struct Columns
{
    QString status;
    QString sign;
    QString field;
    QString tail;
    bool known = true;
};

Columns cut(const QString &packet, int filterType)
{
    Columns c;
    c.status = QStringLiteral(" ");
    switch (filterType) {
    case 1:
        c.status = chars(packet, 1, 2);
        c.sign = chars(packet, 3, 3);
        c.field = chars(packet, 4, 10);
        c.tail = packet.mid(10);
        break;
    case 2:
    case 3:
        if (charAt(packet, 1) == QLatin1Char('T'))
            c.status = QStringLiteral("T");
        c.sign = chars(packet, 1, 1);
        c.field = chars(packet, 2, 9);
        c.tail = packet.mid(9);
        break;
    case 4:
        c.status = chars(packet, 1, 1);
        c.sign = chars(packet, 3, 3);
        c.field = chars(packet, 4, 16);
        c.tail = packet.mid(16);
        break;
    case 5:
        c.status = chars(packet, 3, 3);
        c.field = chars(packet, 4, 19);
        c.tail = packet.mid(19);
        break;
    case 6:
        c.field = chars(packet, 3, 18).remove(QLatin1Char('/'));
        c.tail = packet.mid(18);
        break;
    default:
        c.known = false;
        break;
    }
    return c;
}

// Overload, underload, error and tare texts, wherever the scale puts them.
std::optional<ScaleState> specialState(const QString &packet, const Columns &c, int filterType)
{
    const QChar first = charAt(packet, 1);
    if ((filterType >= 2 && filterType <= 4 && first == QLatin1Char('T'))
        || (filterType == 5 && charAt(packet, 3) == QLatin1Char('T')))
        return ScaleState::TareReply;
    if (filterType == 1 && c.status == QLatin1String("OL"))
        return c.sign == QLatin1String("-") ? ScaleState::Underload : ScaleState::Overload;
    if (filterType == 5) {
        // The standard command set's replies: "T S ..." and "Z A" answer tare and zero, "S +", "S -"
        // and "S I" report overload, underload and a command the balance cannot carry out now.
        const QString command = packet.section(QLatin1Char(' '), 0, 0);
        static const QStringList tareReplies = {QStringLiteral("T"), QStringLiteral("TA"), QStringLiteral("TAC"),
                                                QStringLiteral("Z"), QStringLiteral("ZI")};
        if (tareReplies.contains(command))
            return ScaleState::TareReply;
        static const QStringList errors = {QStringLiteral("ES"), QStringLiteral("ET"), QStringLiteral("EL")};
        if (errors.contains(packet.trimmed()))
            return ScaleState::Error;
        if (command == QLatin1String("S") || command == QLatin1String("SI")) {
            const QChar status = charAt(packet, command.size() + 2);
            if (status == QLatin1Char('+'))
                return ScaleState::Overload;
            if (status == QLatin1Char('-'))
                return ScaleState::Underload;
            if (status == QLatin1Char('I'))
                return ScaleState::Error;
        }
    }
    static const QRegularExpression separators(QStringLiteral("[\\s,;.]+"));
    static const QRegularExpression errorCode(QStringLiteral("^ERR(OR)?\\d*$"));
    const QStringList tokens = packet.toUpper().split(separators, Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        QString token = tokens[i];
        const bool negative = token.startsWith(QLatin1Char('-'));
        if (negative || token.startsWith(QLatin1Char('+')))
            token.remove(0, 1);
        // "OL" with a minus on it, before it or on the value after it is out of range below.
        if (token == QLatin1String("OL"))
            return negative || (i > 0 && tokens[i - 1] == QLatin1String("-"))
                    || (i + 1 < tokens.size() && tokens[i + 1].startsWith(QLatin1Char('-')))
                ? ScaleState::Underload
                : ScaleState::Overload;
        if (token == QLatin1String("OVERLOAD") || token == QLatin1String("OVER"))
            return ScaleState::Overload;
        if (token == QLatin1String("UNDERLOAD") || token == QLatin1String("UNDER") || token == QLatin1String("UL"))
            return ScaleState::Underload;
        if (errorCode.match(token).hasMatch())
            return ScaleState::Error;
    }
    // A display of H or L segments: over or under the range.
    static const QRegularExpression highs(QStringLiteral("^[+-]?\\s*H+$"));
    static const QRegularExpression lows(QStringLiteral("^[+-]?\\s*L+$"));
    const QString field = c.field.trimmed();
    if (highs.match(field).hasMatch())
        return ScaleState::Overload;
    if (lows.match(field).hasMatch())
        return ScaleState::Underload;
    return std::nullopt;
}

// The format's status characters and the common marks: "?" anywhere, a "U" or "US" prefix mean moving.
std::optional<bool> stability(const QString &packet, const Columns &c, int filterType)
{
    if (packet.contains(QLatin1Char('?')) || packet.startsWith(QLatin1Char('U')))
        return false;
    switch (filterType) {
    case 4:
        if (c.status == QLatin1String("*"))
            return true;
        break;
    case 5:
        if (c.status == QLatin1String("S"))
            return true;
        if (c.status == QLatin1String("D"))
            return false;
        break;
    default:
        break;
    }
    if (packet.startsWith(QLatin1String("ST")))
        return true;
    return std::nullopt;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isGrams(const QString &unit)
{
    return unit.compare(QLatin1String("g"), Qt::CaseInsensitive) == 0;
}

bool isKilograms(const QString &unit)
{
    return unit.compare(QLatin1String("kg"), Qt::CaseInsensitive) == 0;
}

// Units balances print, which may stand right after the digits; any other letters there make no number.
bool isUnitName(const QString &text)
{
    static const QStringList units = {
        QStringLiteral("g"),  QStringLiteral("kg"), QStringLiteral("mg"),  QStringLiteral("oz"), QStringLiteral("ozt"),
        QStringLiteral("lb"), QStringLiteral("ct"), QStringLiteral("dwt"), QStringLiteral("mom"), QStringLiteral("gn"),
        QStringLiteral("tl"), QStringLiteral("pc"), QStringLiteral("pcs"), QStringLiteral("%")};
    return units.contains(text, Qt::CaseInsensitive);
}

// Reads sign, number and unit from the columns: a plain decimal number, its sign in the sign column
// or in the field (apart from the digits or not), then nothing, "g" or "kg", or a unit to refuse.
void readWeight(const Columns &c, QChar mark, ParsedReading &reading)
{
    reading.state = ScaleState::NotANumber;
    const QString signColumn = c.sign.trimmed();
    QChar sign;
    if (signColumn == QLatin1String("+") || signColumn == QLatin1String("-"))
        sign = signColumn.front();
    else if (!signColumn.isEmpty() && signColumn != QLatin1String(",") && signColumn != QLatin1String(".")
             && signColumn != QLatin1String("U"))
        return;

    QString text = c.field + c.tail;
    text.remove(QLatin1Char('?'));
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && text.at(i) == QLatin1Char(' '))
            ++i;
    };
    skipBlanks();
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        if (!sign.isNull())
            return; // two signs
        sign = text.at(i++);
        skipBlanks();
    }
    // The number stays inside the field; digits running on past it make the attached text below.
    const qsizetype fieldEnd = c.field.size();
    const qsizetype start = i;
    QString digits;
    while (i < fieldEnd && isDigit(text.at(i)))
        digits += text.at(i++);
    QString number = digits;
    if (i < fieldEnd && text.at(i) == mark) {
        number += QLatin1Char('.');
        ++i;
        while (i < fieldEnd && isDigit(text.at(i))) {
            digits += text.at(i);
            number += text.at(i++);
        }
    }
    if (digits.isEmpty() || i == start)
        return;

    // Right after the digits only a blank, the end, or g / kg written onto the number.
    QString unit;
    const QString attached = text.mid(i).section(QLatin1Char(' '), 0, 0);
    if (!attached.isEmpty()) {
        if (!isUnitName(attached))
            return;
        unit = attached;
        i += attached.size();
    }
    skipBlanks();
    if (unit.isEmpty() && i < text.size()) {
        unit = text.mid(i).section(QLatin1Char(' '), 0, 0);
        // Digits after a blank are a second number, or digits the columns cut off.
        if (!unit.front().isLetter() && unit.front() != QLatin1Char('%'))
            return;
    }

    const bool negative = sign == QLatin1Char('-');
    static const QRegularExpression nines(QStringLiteral("^9{5,}$"));
    if (nines.match(digits).hasMatch()) {
        reading.state = negative ? ScaleState::Underload : ScaleState::Overload;
        return;
    }
    double grams = number.toDouble();
    if (isKilograms(unit)) {
        grams *= 1000;
    } else if (!unit.isEmpty() && !isGrams(unit)) {
        reading.state = ScaleState::UnitRefused;
        reading.unit = unit;
        return;
    }
    reading.state = ScaleState::Reading;
    reading.weight = float(negative ? -grams : grams);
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

bool ReadingParser::carriesReading(const QString &packet, int filterType)
{
    if (filterType != 4)
        return !packet.isEmpty();
    const qsizetype cr = packet.indexOf(QLatin1Char('\r'));
    return !packet.mid(cr < 0 ? 5 : cr + 6, 46).isEmpty();
}

ParsedReading ReadingParser::parse(QString packet, int filterType) const
{
    if (m_separator == QLatin1Char(','))
        packet.replace(QLatin1Char('.'), QLatin1Char(','));
    else if (m_separator == QLatin1Char('.'))
        packet.replace(QLatin1Char(','), QLatin1Char('.'));

    const Columns columns = cut(packet, filterType);
    ParsedReading reading;
    reading.status = columns.status;
    if (!columns.known)
        return reading;
    if (const std::optional<ScaleState> special = specialState(packet, columns, filterType)) {
        reading.state = *special;
        return reading;
    }
    reading.stable = stability(packet, columns, filterType);
    readWeight(columns, m_separator, reading);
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
