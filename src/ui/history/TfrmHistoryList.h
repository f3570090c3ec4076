#pragma once

#include "dataset/DatasetContent.h"
#include "ui/editor/TTableFormDX.h"

#include <memory>

class DataGrid;
class HistoryStore;
class QPlainTextEdit;
class RecordSet;
class TfrmHistoryEdit;

// "Zgodovina tehtanja": the history records, read only, with a filter row; below, the focused
// record's mixes with their sum and its comment. Opening a record shows the record form (one for the
// list's lifetime); deleting removes the record with all its mixes at once.
class TfrmHistoryList : public TTableFormDX
{
    Q_OBJECT

public:
    TfrmHistoryList(HistoryStore &store, UserSettings &settings, const QString &fmtDec, QWidget *parent = nullptr);
    ~TfrmHistoryList() override;

    // The focused record's key, 0 when none.
    int Recept() const;
    void setRecept(int recept);
    // Whether the list changed records since the last call.
    bool takeRequestRefresh();
    void openRecord();
    // Reads the records again from the store (the list is kept between uses).
    void reload();

    // The list's columns: the key (hidden), name, address, vehicle, quantity, unit ("kg" / "l") and
    // date, ordered by NAZIV1, NAZIV2 and VOZILO.
    static DatasetContent listContent(const HistoryStore &store);

private:
    void open(RecordSet &records);
    void writeChanges(RecordSet &records);
    void showFocusedRecord();

    HistoryStore &m_store;
    std::unique_ptr<TfrmHistoryEdit> oFrm;
    RecordSet *m_mixes;
    DataGrid *m_mixGrid;
    QPlainTextEdit *m_comment;
    bool m_changed = false;
};
