#pragma once

#include "editor/RecordForm.h"
#include "ui/editor/FieldBinding.h"
#include "ui/editor/TableSource.h"

#include <QDialog>

class QAction;
class RecordSet;

// The record form every single-record screen is built on: a tool bar with insert, delete, save,
// cancel, moving and closing, a body where the screen places its inputs bound to fields, and the
// form's rules (RecordForm) behind them.
class TSimpleFormDx : public QDialog
{
    Q_OBJECT

public:
    TSimpleFormDx(const QString &name, TableSource source, QWidget *parent = nullptr);
    ~TSimpleFormDx() override;

    RecordForm &form() { return *m_form; }
    RecordSet &dsGlava() { return *m_records; }
    FieldBinding &binding() { return m_binding; }
    QWidget *body() const { return m_body; }
    QAction *action(const QString &name) const;
    void setDescription(const QString &description) { m_description = description; }
    bool RequestRefresh() const { return m_form->editing().RequestRefresh; }

    // Opens the records; a failure is shown and leaves the form closed (false).
    bool OpenDataset();
    // Posts pending changes; a refusal is shown and keeps the edit (false).
    bool SpremembeZapisi();

    // With a pending change, asks whether to save it: Yes saves, No drops it; false when the answer
    // was Cancel or the save was refused.
    bool confirmClose();

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildActions();
    void updateCommands();
    void insert();
    void deleteRecord();
    void cancel();
    void refused(const std::exception &error);

    TableSource m_source;
    RecordSet *m_records;
    std::unique_ptr<RecordForm> m_form;
    FieldBinding m_binding;
    QWidget *m_body = nullptr;
    QString m_description;
};
