#pragma once

#include "formula/FormulaCalculation.h"

#include <QAbstractTableModel>
#include <QColor>

class WeighingSession;

// The weighing's lines as the grid shows them: name, target, running total, weighed, stock, price and
// minimum stock, with the colours of the line being weighed, of weighed cells and of short stock.
class WeighingLineModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { IME, KOLICINA, SUMARNO, NATEHTANO, ZALOGA, CENA, MINZALOGA, ColumnCount };

    static inline const QColor CurrentBackground = Qt::yellow;
    static inline const QColor CurrentText = Qt::magenta; // fuchsia
    static inline const QColor WeighedBackground = QColor(0, 255, 0); // lime
    static inline const QColor ShortText = Qt::red;

    WeighingLineModel(const WeighingSession &session, const FormatSettings &formats, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void retranslate();
    // Quantities in the format of Nastavitve\fmtDec, prices "#,##0.00".
    QString quantityText(double grams) const;
    QString priceText(double price) const { return m_calculation.grouped(price, 2); }
    QString vocText(double voc) const { return m_calculation.vocText(voc); }

private:
    QVariant value(int row, int column) const;
    QString text(int row, int column) const;

    const WeighingSession &m_session;
    FormulaCalculation m_calculation;
    QStringList m_captions;
};
