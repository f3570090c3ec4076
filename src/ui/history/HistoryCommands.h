#pragma once

#include "data/formula/FormulaLine.h"
#include "data/formula/FormulaScaling.h"
#include "dataset/RowTableModel.h"
#include "local/HistorySearch.h"
#include "local/MixFacts.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class HistoryStore;
class HistoryTab;
class TfrmHistoryList;
class UserSettings;
struct TReceptura;

// The main window's and the weighing's commands on the weighing history: the record form for a
// formula of the main window or a weighing, the list (kept between uses), the history tab's search
// and the lines of a record. Each shows its screens modally and ends with its message.
class HistoryCommands : public QObject
{
    Q_OBJECT

public:
    // `mixFacts` reads the database's mixes when a search or a weighing needs them.
    HistoryCommands(QWidget *window, HistoryStore &store, UserSettings &settings, std::function<MixFacts()> mixFacts);
    ~HistoryCommands() override;

    HistoryStore &store() const { return m_store; }
    // The tab's boxes, placed into the main window's history tab.
    HistoryTab *createTab(QWidget *tabPage);

    // "V zgodovino" of the main window: the formula view's lines as they are scaled, quantity 1 in
    // their unit. True when a record was saved.
    bool copyFromFormulaView(const TReceptura &receptura, const RowTableModel &lines, AmountUnit unit);
    // "V zgodovino" of the weighing: "name;grams" texts, the total in kilograms.
    bool copyFromWeighing(QWidget *parent, const TReceptura &receptura, const QStringList &lines, double kilograms);
    // "History" and "Urejanje": the list; true when it changed the history. Closing it with "Izberi"
    // chooses the focused record (recordChosen).
    bool openList();

    // The texts "name;grams" of formula lines (IME, KOLICINA), grams written in their shortest form.
    static QStringList mixTexts(const RowTableModel &lines, QChar decimalSeparator);
    // Result rows of the tab's criteria under the result list's columns; nothing when every
    // criterion is empty. Reads the database's mixes afresh for the records shown next.
    std::optional<QVector<RowTableModel::Row>> search(const QStringList &columns);
    // The chosen record as the one row of a result (none when it is gone).
    QVector<RowTableModel::Row> chosenResult(const QStringList &columns, int recept);
    // The record's mixes as formula lines, by quantity (largest first when `descending`).
    QVector<FormulaLine> formulaLines(int recept, bool descending);

signals:
    // The history changed: the main window's copies (pick-lists, results) are stale.
    void changed();
    // A record was chosen in the list, to be shown and weighed on the main window.
    void recordChosen(int recept);

private:
    RowTableModel::Row resultRow(const QStringList &columns, int recordRow) const;
    bool enterRecord(QWidget *parent, const TReceptura &receptura, const QStringList &lines, double kolicina, int enota);

    QWidget *m_window;
    HistoryStore &m_store;
    UserSettings &m_settings;
    std::function<MixFacts()> m_loadMixFacts;
    std::optional<MixFacts> m_mixFacts;
    std::unique_ptr<TfrmHistoryList> m_list;
    HistoryTab *m_tab = nullptr;
};
