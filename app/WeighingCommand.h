#pragma once

#include "weighing/TMixLine.h"
#include "weighing/WeighingServices.h"

#include <QObject>
#include <QVector>

#include <memory>

class DbConnection;
class TdmPigmora;
class TMainForm;
class TfrmTehtanjePanel;
struct TReceptura;

// The main window's weighing command: prepares the weighing window with the focused formula's lines
// in the chosen order, shows it modally over the lower part of the main window and lets the main
// window reload what the weighing changed.
class WeighingCommand : public QObject
{
    Q_OBJECT

public:
    WeighingCommand(TMainForm &mainForm, WeighingServices services);
    ~WeighingCommand() override;

    // Makes this command the main window's weighing handler; the command lives as long as the window.
    static WeighingCommand *install(TMainForm &mainForm, WeighingServices services = {});

    // Prepares the window; false when it is not to be shown (no formula, no lines).
    bool prepare(const TReceptura &receptura);
    void weigh(const TReceptura &receptura);
    TfrmTehtanjePanel *window() const { return m_window.get(); }

    // The lines of a database formula, ordered by quantity, largest first when `descending`.
    // Lines of a database formula; quantities and mix names of a coded database come decoded.
    static QVector<TMixLine> databaseLines(DbConnection &connection, const TdmPigmora &pigmora, int recept,
                                           bool descending);

private:
    void placeWindow();
    QVector<TMixLine> linesOf(const TReceptura &receptura, int searchType) const;

    TMainForm &m_mainForm;
    WeighingServices m_services;
    std::unique_ptr<TfrmTehtanjePanel> m_window;
};
