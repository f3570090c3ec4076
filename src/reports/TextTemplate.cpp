/*
 * Splits text into pieces in one left-to-right scan. parse() gathers plain characters in a buffer,
 * flushes it as a literal when a reference opens, and passes what stands between the brackets to
 * reference(), which matches it against one shared pattern and picks the kind. Bad input throws,
 * so a caller gets a complete template or none.
 */
#include "reports/TextTemplate.h"

#include <QRegularExpression>

#include <stdexcept>

namespace {

const QRegularExpression &referencePattern()
{
    // name, or table "." followed by a quoted or a plain field name
    static const QRegularExpression pattern(QStringLiteral(
        R"re(^\s*([A-Za-z_][A-Za-z0-9_]*)\s*(?:\.\s*(?:"([^"]+)"|([A-Za-z_][A-Za-z0-9_]*)))?\s*$)re"));
    return pattern;
}

TextPiece reference(const QString &inside, qsizetype column)
{
    const QRegularExpressionMatch match = referencePattern().match(inside);
    if (!match.hasMatch())
        throw std::invalid_argument(
            QStringLiteral("column %1: expected a variable name or Table.\"FIELD\" inside [ ], found \"%2\"")
                .arg(column)
                .arg(inside)
                .toStdString());
    TextPiece piece;
    piece.name = match.captured(1);
    // Group 2 is the quoted name and needs at least one character, so empty means the name was
    // plain or absent.
    piece.field = match.captured(2).isEmpty() ? match.captured(3) : match.captured(2);
    // A field is tested first, so [Page.No] reads a table named Page, while [page] alone is the
    // page number.
    if (!piece.field.isEmpty())
        piece.kind = TextPiece::Kind::Field;
    else if (piece.name.compare(QLatin1String("Page"), Qt::CaseInsensitive) == 0)
        piece.kind = TextPiece::Kind::PageNumber;
    else if (piece.name.compare(QLatin1String("TotalPages"), Qt::CaseInsensitive) == 0)
        piece.kind = TextPiece::Kind::PageCount;
    else
        piece.kind = TextPiece::Kind::Variable;
    return piece;
}

} // namespace

TextTemplate TextTemplate::literal(const QString &text)
{
    TextTemplate result;
    result.appendLiteral(text);
    return result;
}

TextTemplate TextTemplate::parse(const QString &source)
{
    TextTemplate result;
    QString text;
    qsizetype i = 0;
    while (i < source.size()) {
        const QChar c = source.at(i);
        if (c != QLatin1Char('[')) {
            text.append(c);
            ++i;
            continue;
        }
        if (i + 1 < source.size() && source.at(i + 1) == QLatin1Char('[')) {
            text.append(c);
            i += 2;
            continue;
        }
        // The first "]" closes the reference even within quotes, so a quoted field name cannot
        // contain one.
        const qsizetype close = source.indexOf(QLatin1Char(']'), i + 1);
        if (close < 0)
            throw std::invalid_argument(
                QStringLiteral("column %1: expected \"]\" to close the reference (write \"[[\" for a literal \"[\")")
                    .arg(i + 1)
                    .toStdString());
        result.appendLiteral(text);
        text.clear();
        // For "ab[x]", i is 2 and close is 4: mid(3, 1) gives "x", reported as column 3.
        result.m_pieces.append(reference(source.mid(i + 1, close - i - 1), i + 1));
        i = close + 1;
    }
    result.appendLiteral(text);
    return result;
}

void TextTemplate::appendLiteral(const QString &text)
{
    // Adjacent references such as "[a][b]" flush an empty buffer, which must not become a piece.
    if (!text.isEmpty())
        m_pieces.append(TextPiece{TextPiece::Kind::Literal, text, {}});
}

bool TextTemplate::hasPageNumbers() const
{
    for (const TextPiece &piece : m_pieces)
        if (piece.kind == TextPiece::Kind::PageNumber || piece.kind == TextPiece::Kind::PageCount)
            return true;
    return false;
}
