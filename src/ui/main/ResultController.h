#pragma once

#include "data/formula/FormulaScaling.h"
#include "formula/TReceptura.h"
#include "search/TSearchType.h"

#include <QObject>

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
    AmountUnit scalingUnit() const { return m_unit; }

    void resultFocusChanged(int row);
    void resultClicked(int row);
    void relatedClicked(int row);
    void OpenVariante(int colourName, int recept, const QString &positionCode);
    void variantFocusChanged(int row);
    void commentLeft();
    // False (after the warning) when the focused colour has no formula.
    bool FillReceptura();
    // The formula view over lines kept in local files (history, own formulas), scaled and priced.
    void showLocalFormula(const QVector<FormulaLine> &lines);
    const TReceptura &receptura() const { return m_receptura; }

signals:
    void formulaAvailable(bool available);
    void topRowShown(int row);

private:
    void showFormula(int recept);
    void showScaledFormula(const QVector<FormulaLine> &lines, const QStringList &unconvertible);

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
};
