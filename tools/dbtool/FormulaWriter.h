#pragma once

#include "InsertStatement.h"

#include <QDateTime>
#include <QString>
#include <QVector>

class DbConnection;
class DemoRandom;

// Writes colours with their names, shades, variants, formulas, lines and positions, each kind through
// one prepared insert; the database gives every row its key.
class FormulaWriter
{
public:
    explicit FormulaWriter(DbConnection &connection);

    int addColour(int brand, const QString &code);
    int addName(int colour, const QString &name, const QString &country, int from, int to, int language,
                const QString &rgb);
    int addShade(int basicColour, int chip, int effect);
    int addVariant(int colourName, int shade, const QString &variantName);
    int addFormula(int shade, int quality, int layer, int version, const QDate &date, const QString &comment);
    void addLine(int formula, int mix, double grams);
    void addPosition(int shade, const QString &code, int box, int supplement);

    struct Line
    {
        int mix = 0;
        double grams = 0;
    };
    // Lines of distinct mixes, the first the largest, quantities to 0.1 g.
    static QVector<Line> randomLines(const QVector<int> &mixes, DemoRandom &random, int fewest, int most);
    // Adds randomLines to the formula; returns how many.
    int addRandomLines(int formula, const QVector<int> &mixes, DemoRandom &random, int fewest, int most);

private:
    InsertStatement m_colour;
    InsertStatement m_name;
    InsertStatement m_shade;
    InsertStatement m_variant;
    InsertStatement m_formula;
    InsertStatement m_line;
    InsertStatement m_position;
};
