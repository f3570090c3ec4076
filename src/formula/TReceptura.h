#pragma once

#include <QDateTime>
#include <QString>

// The focused formula as weighing, printing, own formulas and history read it.
struct TReceptura
{
    qint32 Recept = 0;
    QString Zna_Ime, Var_Ime, Bar_Koda, Bar_Ime;
    QString Baza_Od, Baza_Do;
    QDateTime Aktualnost;
    QString Komentar_Dravik;
    QString Komentar_User;
    qint32 Aktivnost = 0;
    QString Kvaliteta_Ime;
    QString Lastnosti;
    qint32 Barva_Osnova = 0;
    QString Barva_Osnova_Opis, Tip_Ime, Drzava, Vnesel;
    QDateTime DTStamp;
    QString Pigmkoda, Boks, Dopolnilo;
    qint32 Vrsta = 0, Varianta = 0, Chip = 0, Kvaliteta = 0, Razlicica = 0;
    QString Sloj, Komentar, TehtanjeNaslov, Pozicije, OpombeIzpis;

    // "brand/ code/ name, variant/ quality/ layer/ positions", leaving out what is empty.
    QString headerText() const;
};
