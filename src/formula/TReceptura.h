#pragma once

#include <QDateTime>
#include <QString>

// The focused formula ("receptura": a formula) as weighing, printing, own formulas and history read it.
// The field names are the system's own; each is glossed in English.
struct TReceptura
{
    qint32 Recept = 0;           // formula key; an own formula's or history entry's key on those searches
    QString Zna_Ime;             // brand name ("znamka": vehicle brand)
    QString Var_Ime;             // variant name ("varianta")
    QString Bar_Koda;            // colour code ("barva": colour, "koda": code)
    QString Bar_Ime;             // colour name ("ime": name)
    QString Baza_Od, Baza_Do;    // the colour name's years: valid from, valid to ("od", "do")
    QDateTime Aktualnost;        // when the formula was last brought up to date ("aktualnost": currency)
    QString Komentar_Dravik;     // the maker's comments, one per line ("komentar": comment)
    QString Komentar_User;       // the operator's own comment on the formula
    qint32 Aktivnost = 0;        // the formula's activity flag ("aktivnost")
    QString Kvaliteta_Ime;       // paint quality name ("kvaliteta": quality, the paint system)
    QString Lastnosti;           // the colour's information texts, one per line ("lastnosti": properties)
    qint32 Barva_Osnova = 0;     // basic colour key ("osnovna barva": basic colour)
    QString Barva_Osnova_Opis;   // basic colour name ("opis": description)
    QString Tip_Ime;             // vehicle type name ("tip": type); on history, the amount and its unit
    QString Drzava;              // country name ("država")
    QString Vnesel;              // who entered it ("vnesel": entered by); not filled by the main window
    QDateTime DTStamp;           // when it was entered; not filled by the main window
    QString Pigmkoda;            // position code of the shade's last position ("pigmkoda": pigment code)
    QString Boks;                // storage box of that position ("boks": box)
    QString Dopolnilo;           // supplement of that position ("dopolnilo": supplement)
    qint32 Vrsta = 0;            // kind ("vrsta"); not filled by the main window
    qint32 Varianta = 0;         // variant key
    qint32 Chip = 0;             // chip number on the colour card
    qint32 Kvaliteta = 0;        // quality key
    qint32 Razlicica = 0;        // formula version ("različica": version)
    QString Sloj;                // layer name ("sloj": layer, such as base coat or clear coat)
    QString Komentar;            // the maker's comment on the formula
    QString TehtanjeNaslov;      // the header text shown over a weighing ("tehtanje": weighing, "naslov": title)
    QString Pozicije;            // all position codes of the shade ("pozicije": positions)
    QString OpombeIzpis;         // remarks for the printout ("opombe": remarks, "izpis": printout)

    // "brand/ code/ name, variant/ quality/ layer/ positions", leaving out what is empty.
    QString headerText() const;
};
