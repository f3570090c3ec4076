#pragma once

#include "entry/EntryEditors.h"

#include <QObject>

class QWidget;
class TdmPigmora;

// The main window's command "Nove recepture": the formula entry over the formula data module, refused
// on a coded database. The editors of brands, colours and variants are installed from outside.
class EntryCommands : public QObject
{
    Q_OBJECT

public:
    EntryCommands(QWidget *window, TdmPigmora &dm);

    void setEditors(EntryEditors editors) { m_editors = std::move(editors); }
    const EntryEditors &editors() const { return m_editors; }
    // Shows the entry modally; false when it was refused or could not open.
    bool openFormulaEntry();

private:
    QWidget *m_window;
    TdmPigmora &m_dm;
    EntryEditors m_editors;
};
