#pragma once

#include "editor/TableEditor.h"
#include "reports/ListReport.h"
#include "ui/editor/TableSource.h"

#include <QDialog>
#include <QHash>

class DataGrid;
class GridRowEditing;
class QAction;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QMenu;
class RecordSet;
class RecordSetModel;
class UserSettings;

// The table editor every list screen is built on: a grid over one record set with search by number,
// name or column, filter by the selected value, row-buffered editing written after every post and
// delete, export, printing (the grid as shown, or the screen's template), and the grid layout and window
// geometry kept per window. A screen gives it a source,
// captions and required inputs; the rules live in TableEditor.
class TTableFormDX : public QDialog
{
    Q_OBJECT

public:
    TTableFormDX(const QString &name, TableSource source, UserSettings &settings, QWidget *parent = nullptr);
    ~TTableFormDX() override;

    TableEditor &editor() { return *m_editor; }
    RecordSet &dsTabela() { return *m_records; }
    DataGrid *grid() const { return m_grid; }
    bool RequestRefresh() const { return m_editor->requestRefresh(); }
    void setTableDescription(const QString &description) { m_description = description; }
    // A column's heading and visibility by field name; kept for fields the records get only when opened.
    void setCaption(const QString &field, const QString &caption);
    void setColumnHidden(const QString &field, bool hidden);
    // Lists edited only through a record form keep their grid read-only; the others edit in the grid
    // while the rights let the user change records.
    void setEditsInGrid(bool edits);
    // Some lists have nothing worth searching: their search row is hidden.
    void setSearchPanelVisible(bool visible);
    // With a pending edit, asks whether to keep it (the closing question with `description`): Yes
    // posts, No drops it; false when the answer was Cancel or the post was refused.
    bool confirmClose(const QString &description);

    // Opens the records under the wait cursor when closed; errors show and leave the list closed.
    void OpenDataset();
    bool AutoRefresh() const { return m_autoRefresh; }
    void setAutoRefresh(bool on);
    // Re-reads the records when AutoRefresh is on (a failing refresh is ignored).
    void refresh();
    // Re-reads the records whatever AutoRefresh says (after a record form wrote them); failures show.
    void reload();

    // The screen's template in the report folder; empty prints the grid itself.
    const QString &ReportName() const { return m_reportName; }
    void setReportName(const QString &fileName) { m_reportName = fileName; }
    // The name under which the screen's template reads the list's records ("Tabela" unless set).
    void setReportTableName(const QString &name) { m_reportTableName = name; }

    enum class ReportMode { Design, Preview, Print };
    // Print becomes Preview while "Predogled pred izpisom" is down. Design opens the template in the
    // desktop's program, or keeps the grid's present columns as the list's print layout.
    void ReportExecute(const QString &reportName, ReportMode mode);
    // The named template filled with the shown rows and the company's texts, or the grid's visible
    // columns and rows as shown. Throws with a message for the operator. A screen with lists of its
    // own gives their reports here, so its print commands show one report.
    virtual Report listReport(const QString &reportName);
    // The grid's print layout: window name + ".tbw" in the report folder.
    QString printLayoutPath() const;

    QAction *action(const QString &name) const;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // The records the grid shows, in its order, all fields with their stored values.
    DatasetContent shownRecords() const;
    // Runs when closing passed the pending-edit question: a screen writes what it keeps until then.
    // False keeps the window open.
    virtual bool closing() { return true; }

private:
    void buildActions();
    void buildLayout();
    void updateCommands();
    void applyColumnSettings();
    void runSafely(const std::function<void()> &command);
    // Posts the pending edit; a refusal is shown and keeps the edit. False when refused.
    bool postEdit();
    void insert();
    void deleteRecord();
    void search();
    void setSearchMode(TableEditor::SearchMode mode);
    void filterBySelection();
    void exportData();
    // The screen's template file; AppError when the report folder has none of that name.
    QString reportPath(const QString &reportName) const;
    QVector<ListReport::Column> printedColumns();
    QString shownText(const QModelIndex &cell) const;
    void savePrintLayout();
    void saveLayout();
    void restoreLayout();
    int focusedField() const;

    QString m_name;
    TableSource m_source;
    UserSettings &m_settings;
    RecordSet *m_records;
    RecordSetModel *m_model;
    std::unique_ptr<TableEditor> m_editor;
    DataGrid *m_grid = nullptr;
    GridRowEditing *m_rowEditing = nullptr;
    QLineEdit *m_searchText = nullptr;
    QButtonGroup *m_searchModes = nullptr;
    QMenu *m_gridMenu = nullptr;
    QCheckBox *m_previewFirst = nullptr;
    QString m_reportName;
    QString m_reportTableName = ListReport::DefaultTableName;
    QString m_description;
    QHash<QString, QString> m_captions;
    QHash<QString, bool> m_hiddenFields;
    bool m_autoRefresh = true;
    bool m_editsInGrid = true;
};
