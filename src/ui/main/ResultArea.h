#pragma once

#include "search/TSearchType.h"

#include <QWidget>

class DataGrid;
class QSplitter;
class RowTableModel;

// The result list with the related colours below it and the variants at the bottom.
class ResultArea : public QWidget
{
    Q_OBJECT

public:
    explicit ResultArea(QWidget *parent = nullptr);

    DataGrid *results() const { return m_results; }
    DataGrid *related() const { return m_related; }
    DataGrid *variants() const { return m_variants; }
    RowTableModel &resultModel() const { return *m_resultModel; }
    RowTableModel &relatedModel() const { return *m_relatedModel; }
    RowTableModel &variantModel() const { return *m_variantModel; }
    QWidget *relatedPanel() const { return m_relatedPanel; }
    QWidget *variantPanel() const { return m_variantPanel; }

    // The keyboard's way to the variants: their list gets the focus, a row focused (false when none shown).
    bool focusVariants();
    // Titles, widths, visible columns and the filter row for a kind of search.
    void adaptTo(TSearchType type);
    // A new search starts without the column filters the last one was narrowed by.
    void clearFilters();
    // Administrator mode: column choice, the result footer and the variants' comment and activity.
    void setAdministrator(bool on);

private:
    void styleColumns();

    RowTableModel *m_resultModel;
    RowTableModel *m_relatedModel;
    RowTableModel *m_variantModel;
    DataGrid *m_results;
    DataGrid *m_related;
    DataGrid *m_variants;
    QWidget *m_relatedPanel;
    QWidget *m_variantPanel;
};
