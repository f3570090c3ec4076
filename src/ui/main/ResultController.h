#pragma once

#include "data/formula/FormulaScaling.h"
#include "formula/TReceptura.h"
#include "local/LocalFormula.h"
#include "search/TSearchType.h"

#include <QObject>

#include <QHash>

#include <functional>

class ColourDetails;
class DbConnection;
class FormulaCalculation;
class FormulaPanel;
class QWidget;
class ResultArea;
class SearchPanels;
class TdmPigmora;
class UserCommentStore;

// What moving through the results opens: related colours and variants of the focused colour name, and
// for the focused variant its positions, comments, the operator's comment and the scaled formula lines.
class ResultController : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        ResultArea &results;
        FormulaPanel &formula;
        SearchPanels &search;
        ColourDetails &details;
        FormulaCalculation &calculation;
        UserCommentStore &comments;
        DbConnection &connection;
        TdmPigmora &pigmora;
        std::function<int()> language; // `JEZIKI.JEZIK` of the interface language
    };

    ResultController(const Parts &parts, QWidget *messageParent);

    void setSearchType(TSearchType type) { m_searchType = type; }
    void setRelatedFocused(bool focused) { m_dopolnilneFocused = focused; }
    void setScalingUnit(AmountUnit unit) { m_unit = unit; }
    // Where the formulas of a local kind of search (own formulas, history) come from, by their key.
    using LocalFormulaSource = std::function<LocalFormula(int key)>;
    void setLocalFormulaSource(TSearchType type, LocalFormulaSource source) { m_localSources[type] = std::move(source); }
    AmountUnit scalingUnit() const { return m_unit; }

    void resultFocusChanged(int row);
    void resultClicked(int row);
    void relatedClicked(int row);
    void OpenVariante(int colourName, int recept, const QString &positionCode);
    void variantFocusChanged(int row);
    void commentLeft();
    // The focused own formula or history record: its lines scaled, price, VOC and comment.
    void ShowLocalFormula(int key);
    // False (after the warning) when the focused colour has no formula.
    bool FillReceptura();
    const TReceptura &receptura() const { return m_receptura; }

signals:
    void formulaAvailable(bool available);
    void topRowShown(int row);

private:
    void showFormula(int recept);
    // After the line grid was filled: fits it to its rows, warns of the mixes it could not convert
    // to litres, and returns the lines with their targets as the grid scaled them.
    QVector<FormulaLine> presentLines(const QVector<FormulaLine> &lines, const QStringList &unconvertible);
    QString priceText(const QVector<FormulaLine> &scaled) const;

    ResultArea &m_results;
    FormulaPanel &m_formula;
    SearchPanels &m_search;
    ColourDetails &m_details;
    TdmPigmora &m_pigmora;
    FormulaCalculation &m_calculation;
    UserCommentStore &m_comments;
    DbConnection &m_connection;
    std::function<int()> m_language;
    QWidget *m_parent;
    TSearchType m_searchType = stNone;
    bool m_dopolnilneFocused = false;
    AmountUnit m_unit = AmountUnit::Litres;
    TReceptura m_receptura;
    QHash<TSearchType, LocalFormulaSource> m_localSources;
};
