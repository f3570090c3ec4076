#pragma once

#include "core/translation/Language.h"

#include <QDialog>

class QListWidget;

// The language choice ("jezik izbira"): the languages of the database by name, the current one focused.
class TfrmJezikIzbira : public QDialog
{
    Q_OBJECT

public:
    TfrmJezikIzbira(const QVector<LanguageRow> &languages, const QString &caption, QWidget *parent = nullptr);

    // KODA of the focused language; empty when none.
    QString chosenCode() const;

protected:
    // A typed letter moves to the first language whose name begins with it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVector<LanguageRow> m_languages;
    QListWidget *m_list;
};
