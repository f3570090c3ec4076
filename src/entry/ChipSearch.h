#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

class TdmPigmora;

// The chip search without a window: brand, colour code, colour name and variant chosen in turn, each
// choice refilling the next list and emptying the ones below it; the variant gives the shade and its
// chip. Only a shade above 0 with its chip shown can be returned.
class ChipSearch
{
public:
    struct Choice
    {
        int key = 0;
        QString text;
    };
    using Choices = QVector<Choice>;
    enum Level { Brand, Code, ColourName, Variant };

    explicit ChipSearch(TdmPigmora &dm);

    // Fills the brand list, ordered by name.
    void OpenDataset();

    const Choices &choices(Level level) const { return m_lists[level]; }
    int chosen(Level level) const { return m_chosen[level]; }

    // Key 0 (no choice) empties the lists below.
    void chooseBrand(int znamka);
    void chooseCode(int barva);
    void chooseColourName(int barvaIme);
    // Throws AppError "Ne najdem nianse" or "Niso izbrana vsa polja".
    void chooseVariant(int varianta);

    int FNiansa = 0;
    const QString &chipText() const { return m_chip; }
    // "Izberi F12": true when the window may close with OK.
    bool canChoose() const { return FNiansa > 0 && !m_chip.isEmpty(); }

private:
    void fill(Level level, const QString &sql, const QVariantList &params);
    void clearFrom(Level level);

    TdmPigmora &m_dm;
    Choices m_lists[4];
    int m_chosen[4] = {0, 0, 0, 0};
    QString m_chip;
};
