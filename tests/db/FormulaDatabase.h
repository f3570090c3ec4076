#pragma once

#include "support/DatabaseFixture.h"

#include <QString>
#include <QVariantList>

// The demo formula database with the lookups the schema tests share.
class FormulaDatabase : public DatabaseFixture
{
protected:
    void writeParam(const QString &section, const QString &key, const QString &value);
    int colourName(const QString &brand, const QString &code, const QString &name);
    int jezik(const QString &iso);
};

// The statement of a colour search with the criteria given and every other argument 0 or empty.
QString selectColorA();
QVariantList criteriaA(int brand, const QString &code, const QString &name = {}, int year = 0,
                       const QString &country = {}, int language = 1);
