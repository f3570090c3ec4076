#pragma once

#include "dataset/RecordSet.h"

#include <QString>

class TdmPigmora;

// The colour codes of one brand as the colour editor keeps them: a colour opened by key or by code
// (a new code is created at once), codes kept in capitals and unique within the brand, and a
// deletion refused while it would leave formulas that no variant leads to.
class ColourCodes
{
public:
    ColourCodes(TdmPigmora &pigmora, RecordSet &colours);

    int Znamka() const { return m_znamka; }
    int Barva() const { return m_barva; }
    // The current colour's code; empty while none is open.
    QString Bar_koda() const;

    // Opens the brand's colours on the colour with key `nBarva`, else on the one with code `cBarKoda`,
    // creating that code when the brand lacks it. False when it did nothing: another Init runs, or
    // there is neither key nor code. A key that no longer exists, with no code, throws
    // "Ne najdem barve " + key rather than creating a colour without a code.
    bool Init(int nZnamka, int nBarva, const QString &cBarKoda);
    bool initRunning() const { return m_initRunning; }
    // The brand's colour with that code (without regard to case); 0 when it has none.
    int colourWithCode(const QString &code) const;
    // Gives the current colour a new code in capitals. Throws when the colour is gone or another
    // colour of the brand has that code.
    void rename(const QString &newCode);
    // Deletes the current colour with its names, variants and links, then opens the colour now
    // current. False when the brand has no colours left. Throws, deleting nothing, when a formula
    // would be left without a variant that leads to it.
    bool removeCurrent();

    // Codes are kept trimmed and in capitals.
    static QString normalized(const QString &code);

private:
    void reRead();
    bool focus(int barva);
    void write();

    TdmPigmora &m_pigmora;
    RecordSet &m_colours;
    int m_znamka = 0;
    int m_barva = 0;
    bool m_initRunning = false;
};
