#pragma once

#include "core/context/AppContext.h"
#include "core/error/AppError.h"
#include "data/PigmoraFixture.h"
#include "entry/FormulaEntry.h"
#include "support/RecordingMessages.h"

// The demo copy behind the formula entry, with a colour editor that does what the real one does when
// it opens on a code: the brand gets the code, and the new name is stored under it.
class EntryFixture : public PigmoraFixture
{
protected:
    void SetUp() override
    {
        PigmoraFixture::SetUp();
        AppContext::instance().currentLanguageId = QStringLiteral("slv");
        audi = scalar(QStringLiteral("select ZNAMKA from ZNAMKE where ZNA_IME = 'AUDI'")).toInt();
        EntryEditors editors;
        editors.editColour = [this](int znamka, const QString &code, const QString &newName, int barvaIme) {
            return createColour(znamka, code, newName, barvaIme);
        };
        entry = std::make_unique<FormulaEntry>(*pigmora, editors);
        entry->OpenDataset();
    }

    ColourEditorOutcome createColour(int znamka, const QString &code, const QString &newName, int barvaIme)
    {
        ColourEditorOutcome outcome{true, 0, code, barvaIme};
        outcome.barva = scalar(QStringLiteral("select BARVA from BARVE where ZNAMKA = ? and BAR_KODA = ?"), {znamka, code}).toInt();
        if (outcome.barva == 0) {
            exec(QStringLiteral("insert into BARVE (BAR_KODA, ZNAMKA) values (?, ?)"), {code, znamka});
            outcome.barva = scalar(QStringLiteral("select BARVA from BARVE where ZNAMKA = ? and BAR_KODA = ?"), {znamka, code}).toInt();
        }
        if (!newName.isEmpty()) {
            exec(QStringLiteral("insert into BARVE_IMENA (BAR_IME, BARVA) values (?, ?)"), {newName, outcome.barva});
            outcome.barvaIme = scalar(QStringLiteral("select BARVA_IME from BARVE_IMENA where BARVA = ? and BAR_IME = ?"),
                                      {outcome.barva, newName}).toInt();
        }
        return outcome;
    }

    // AUDI / LY7W / TORNADOROT with its variant "1" (shade 1, chip 1001, formulas of 2K and WB).
    void chooseTornadorot()
    {
        entry->setZnamka(audi);
        entry->setBarKoda(QStringLiteral("LY7W"));
        entry->setBarva_Ime(scalar(QStringLiteral("select BARVA_IME from BARVE_IMENA where BAR_IME = 'TORNADOROT'")).toInt());
        entry->setVarianta(scalar(QStringLiteral("select VARIANTA from VARIANTE where BARVA_IME = ? and VAR_IME = '1'"),
                                  {entry->Barva_Ime()}).toInt());
    }

    // The operator's text of the refusal a step throws; empty when it went through.
    static QString refusal(const std::function<void()> &step)
    {
        try {
            step();
        } catch (const AppError &error) {
            return error.message();
        }
        return {};
    }

    RecordingMessages boxes;
    int audi = 0;
    std::unique_ptr<FormulaEntry> entry;
};
