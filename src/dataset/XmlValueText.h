#pragma once

#include "dataset/ValueColumn.h"

#include <QByteArray>

// Value texts of the XML form: numbers with a decimal point, dates "YYYYMMDD", times
// "HH:MM:SSmmm", time stamps "YYYYMMDDTHH:MM:SSmmm", booleans "TRUE" / "FALSE", binary data in base64.
namespace XmlValueText {

// Appends the text of a row's value that is not of a text type (those go through XmlTextEscaper).
void appendScalar(QByteArray &out, const ValueColumn &column, int row);

// Reads an attribute's UTF-8 text of `length` bytes and appends its value to the column; false, with
// nothing appended, when it is not a value of the column's type.
bool parse(const char *text, size_t length, ValueColumn &column);

} // namespace XmlValueText
