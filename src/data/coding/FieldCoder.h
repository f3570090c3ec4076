#pragma once

#include "core/text/CodePage.h"

#include <QString>

// How a coded column's value is read for method 0.
enum class CodedFieldType { Integer, Float, Text };

// The method of a coded column (`CriptMode`).
enum class CodingMethod { Shift = 0, RunningKey = 1 };

// The three codings of protected columns: a band shift for numbers, a character shift for short
// texts, and a running-key stream over the installation's code page. Values travel as their text form;
// decoding is the exact inverse of coding.
class FieldCoder
{
public:
    explicit FieldCoder(const CodePage &codePage, QChar decimalSeparator = QLatin1Char(','));

    QString encrypt(const QString &value, CodingMethod method, CodedFieldType type) const;
    QString decrypt(const QString &value, CodingMethod method, CodedFieldType type) const;

    // The bands' plain lower limits and offsets, ascending; the top band is open-ended.
    struct Band { double from; double offset; };
    static const Band Bands[3];
    static constexpr int CharacterShift = 3;

    static double shiftNumber(double plain);
    static double unshiftNumber(double coded);
    // The character shift of every character, also of a single one: what a coded text of two or more
    // characters begins with when the plain text begins with `prefix`.
    static QString shiftedPrefix(const QString &prefix) { return shiftEach(prefix, CharacterShift); }

private:
    QString shiftBands(const QString &value, CodedFieldType type, bool decode) const;
    static QString shiftCharacters(const QString &value, int offset);
    static QString shiftEach(const QString &value, int offset);
    QString runningKey(const QString &value, bool decode) const;

    const CodePage &m_codePage;
    QChar m_decimalSeparator;
};
