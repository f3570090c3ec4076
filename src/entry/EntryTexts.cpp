/*
 * Supplies the wording of the formula entry's questions, warnings and captions as ready strings.
 * Most functions look up a message key, passing a built-in Slovene text beside it; a few return
 * fixed text or pass only a key. Values such as a code or a name are appended after the lookup, so
 * the looked-up text has to read as the beginning of the message. Nothing is cached here.
 */
#include "entry/EntryTexts.h"

#include "core/context/AppContext.h"

namespace EntryTexts {

QString codedDatabase()
{
    return GetTextDef(QStringLiteral("msgVnosKodiranaBaza"), QStringLiteral("V kodirani bazi ni mogoče urejati receptov"));
}

QString addBrand()
{
    return GetTextDef(QStringLiteral("msgDodamZnamko"), QStringLiteral("Dodam novo znamko?"));
}

QString codeNotFound(const QString &code)
{
    // The blank at the end of the text separates the code: "A1" gives "Ne najdem barve za kodo
    // A1". Another text under this key needs that blank too.
    return GetTextDef(QStringLiteral("msgNeNajdemKode"), QStringLiteral("Ne najdem barve za kodo ")) + code;
}

QString addCode()
{
    return GetTextDef(QStringLiteral("msgDodamKodo"), QStringLiteral("Dodam novo Kodo barve?"));
}

QString colourNotChosen()
{
    return GetTextDef(QStringLiteral("msgBarvaNiIzbrana"), QStringLiteral("Barva ni izbrana "));
}

QString brandNotChosen()
{
    return GetTextDef(QStringLiteral("msgZnamkaNiIzbrana"), QStringLiteral("Znamka ni izbrana "));
}

QString addColourName()
{
    return GetTextDef(QStringLiteral("msgDodamBarvo"), QStringLiteral("Dodam novo barvo?"));
}

QString colourNameStatus(int barvaIme)
{
    // Not looked up: 12 gives "Barva_Ime: 12" whatever the other texts are.
    return QStringLiteral("Barva_Ime: ") + QString::number(barvaIme);
}

QString defaultVariant()
{
    return QStringLiteral("OSNOVNA"); // a name of the data, never translated
}

QString addDefaultVariant()
{
    return GetTextDef(QStringLiteral("msgDodamOsnovnoVarianto"), QStringLiteral("Dodam novo osnovno varianto?"));
}

QString addVariant()
{
    return GetTextDef(QStringLiteral("msgDodamVarianto"), QStringLiteral("Dodam novo varianto?"));
}

QString invalidVariant()
{
    return GetTextDef(QStringLiteral("msgNepravilnaVarianta"), QStringLiteral("Nepravilna varianta"));
}

QString invalidVariantName()
{
    return GetTextDef(QStringLiteral("msgImeVarianteNapacno"), QStringLiteral("Ime variante ni pravilno"));
}

QString deleteVariant(const QString &varIme)
{
    // Only the opening words are looked up; the name and the closing " ?" are added here, so "MAT"
    // gives "Brišem varianto MAT ?".
    return GetTextDef(QStringLiteral("msgBrisemVarianto"), QStringLiteral("Brišem varianto ")) + varIme + QStringLiteral(" ?");
}

QString otherVariantsUseShade()
{
    // The line break is part of the text: first the statement, then the question to answer.
    return GetTextDef(QStringLiteral("msgDrugeVarianteNiansa"),
                      QStringLiteral("Tudi druge variante uporabljajo to nianso.\r\nAli pobrišem samo to varianto?"));
}

QString onlyVariantOfShade()
{
    return GetTextDef(QStringLiteral("msgEdinaVariantaNianse"),
                      QStringLiteral("Varianta je edina, ki uporablja to nianso.\r\nNajprej briši recepte..."));
}

QString chipNotSet()
{
    return GetTextDef(QStringLiteral("hintChipNiDolocen"), QStringLiteral("Chip še ni določen"));
}

QString findShade()
{
    return GetTextDef(QStringLiteral("hintNajdiNianso"), QStringLiteral("Najdi nianso"));
}

QString replaceChip()
{
    return GetTextDef(QStringLiteral("msgZamenjamChip"), QStringLiteral("Zamenjam chip?"));
}

QString chipNotSaved()
{
    return GetTextDef(QStringLiteral("msgChipNiShranjen"), QStringLiteral("Chip še ni shranjen. Želite shraniti?"));
}

QString chipNotNumber(const QString &text)
{
    // Takes the input as text, since what is not a number can only be shown as it was given.
    return GetTextDef(QStringLiteral("msgChipNiStevilo"), QStringLiteral("Chip mora biti celo število: ")) + text;
}

QString shadeNotCreated(int chip)
{
    // QString::number() writes plain digits without group separators: 1234567 stays "1234567".
    return GetTextDef(QStringLiteral("msgNiansaNiUstvarjena"), QStringLiteral("Nianse s chipom ni mogoče ustvariti: "))
           + QString::number(chip);
}

QString addFormula()
{
    // Only a key is passed, with no built-in wording beside it; deleteFormula() does the same.
    return GetText(QStringLiteral("MsgDodamRecept"));
}

QString deleteFormula()
{
    return GetText(QStringLiteral("MsgBrisiRecept"));
}

QString formulaCreationFailed(const QString &reason)
{
    return QStringLiteral("Error creating (ReceptDodaj)") + reason;
}

QString formulaMissing()
{
    return GetTextDef(QStringLiteral("msgReceptNiIzbran"), QStringLiteral("Recept ni izbran"));
}

QString editorMissing()
{
    return GetTextDef(QStringLiteral("msgUrejevalnikNiNaVoljo"), QStringLiteral("Ta urejevalnik še ni na voljo."));
}

QString shadeNotFound()
{
    // ChipSearch throws this when the chosen variant has no shade number above 0.
    return GetTextDef(QStringLiteral("msgNeNajdemNianse"), QStringLiteral("Ne najdem nianse"));
}

QString notAllChosen()
{
    // ChipSearch throws this when at least one of its four levels has key 0.
    return GetTextDef(QStringLiteral("msgNisoIzbranaVsaPolja"), QStringLiteral("Niso izbrana vsa polja"));
}

QString boxCaption()
{
    return GetTextDef(QStringLiteral("colBoks"), QStringLiteral("Boks"));
}

} // namespace EntryTexts
