#pragma once

#include <QString>

// The texts the formula entry, the chip search and the colour seek tell or ask the operator, each
// through translation with its built-in text.
namespace EntryTexts {

QString codedDatabase();
QString addBrand();
QString codeNotFound(const QString &code);
QString addCode();
QString colourNotChosen();
QString brandNotChosen();
QString addColourName();
QString colourNameStatus(int barvaIme);
QString defaultVariant();
QString addDefaultVariant();
QString addVariant();
QString invalidVariant();
QString invalidVariantName();
QString deleteVariant(const QString &varIme);
QString otherVariantsUseShade();
QString onlyVariantOfShade();
QString chipNotSet();
QString findShade();
QString replaceChip();
QString chipNotSaved();
QString chipNotNumber(const QString &text);
QString shadeNotCreated(int chip);
QString addFormula();
QString deleteFormula();
QString formulaCreationFailed(const QString &reason);
QString formulaMissing();
QString editorMissing();
QString shadeNotFound();
QString notAllChosen();
// The box of a position, as its input is captioned.
QString boxCaption();

} // namespace EntryTexts
