#pragma once

#include <QString>
#include <QVector>

// One piece of an object's text: as written, or a reference filled at print time.
struct TextPiece
{
    enum class Kind { Literal, Variable, Field, PageNumber, PageCount };
    Kind kind = Kind::Literal;
    QString name;  // the literal text, the variable's name or the table's name
    QString field; // the field's name of a Field reference
};

// An object's text split into literal text and references: `[name]` a variable, `[Table."FIELD"]` (or
// `[Table.FIELD]`) a field of the table's current row, `[Page]` and `[TotalPages]` the page numbers,
// `[[` a literal "[". Values are filled in as they stand and never read as references again.
class TextTemplate
{
public:
    TextTemplate() = default;
    // Throws std::invalid_argument saying what was expected where.
    static TextTemplate parse(const QString &source);
    static TextTemplate literal(const QString &text);

    const QVector<TextPiece> &pieces() const { return m_pieces; }
    bool hasPageNumbers() const;

private:
    void appendLiteral(const QString &text);

    QVector<TextPiece> m_pieces;
};
