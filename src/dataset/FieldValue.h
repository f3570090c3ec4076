#pragma once

#include "dataset/FieldType.h"

#include <QVariant>

// Values of a record set: an invalid QVariant is a missing value (null); anything else is held in
// the canonical Qt type of its field type, so comparisons and files see one form only.
namespace FieldValue {

// Converts to the canonical type; throws DatasetError when the value does not fit the type.
QVariant coerce(const QVariant &value, FieldType type);

// Orders two values of one field: null first, texts by code point or without regard to case.
int compare(const QVariant &a, const QVariant &b, FieldType type, bool caseInsensitive = false);

// Null, or an empty text, counts as not filled in for required-field checks.
bool isBlank(const QVariant &value);

// The value as text without the blanks around it (fixed-width columns come padded).
QString trimmedText(const QVariant &value);

} // namespace FieldValue
