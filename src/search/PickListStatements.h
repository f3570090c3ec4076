#pragma once

#include "data/query/BoundStatement.h"
#include "search/CodedCriteria.h"
#include "search/TSelectionA.h"
#include "search/TSelectionB.h"

// The list statements of the search boxes. Each narrows its list by the criteria already chosen in
// its group; every value (typed text, keys, language) travels as a bound parameter.
namespace PickListStatements {

// `typedText` is the box's text as it stands; boxes that filter by it upper-case it themselves.
BoundStatement selectionA(TFieldsA box, const TSelectionA &criteria, const QString &typedText,
                          const QString &languageId);
// Null statement (empty sql) when the box's list is simply emptied. Against a coded database the
// typed position code is coded and chips are decoded inside the statement; box and position-code
// lists still arrive stored (CodedCriteria::plainTexts).
BoundStatement selectionB(TFieldsB box, const TSelectionB &criteria, const QString &typedText,
                          const CodedCriteria &coding = CodedCriteria());

// Drops a trailing " AND", " OR" or " WHERE" (any case) and ends the text with a blank.
QString trimStatementEnd(const QString &sql);

} // namespace PickListStatements
