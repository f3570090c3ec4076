#pragma once

#include <QByteArrayView>

// Checks of text a file delivers before anything reads it as UTF-8.
namespace Utf8Check {

// The offset of the first byte that does not belong to well-formed UTF-8 (overlong forms, surrogates
// and code points past U+10FFFF included), or -1 when all of it is well-formed.
qsizetype firstInvalidByte(QByteArrayView text);

// The offset of the first XML character reference to U+0000 ("&#0;", "&#x00;"), which no XML text may
// hold and which would cut a value short, or -1.
qsizetype firstNullReference(QByteArrayView text);

} // namespace Utf8Check
