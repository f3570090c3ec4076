#pragma once

#include "local/OwnFormulaStore.h"
#include "ui/local/TfrmReceptiLastni.h"

#include <QObject>
#include <QVariant>
#include <QVector>

#include <functional>

class DbConnection;
class QWidget;
class TdmPigmora;
class UserSettings;
struct TReceptura;

// The main window's commands on own data: "V lastne", the own formula list, the price
// synchronisation at start-up, and export, restore and addition of own-data archives. Each shows
// its screens modally over `window` and ends with its message.
class OwnDataCommands : public QObject
{
    Q_OBJECT

public:
    OwnDataCommands(QWidget *window, OwnFormulaStore &store, TdmPigmora &dm, DbConnection &connection,
                    UserSettings &settings);

    // How the own formula list prints itself.
    void setListPrinter(TfrmReceptiLastni::ListPrinter printer) { m_listPrinter = std::move(printer); }

    // Runs after the own files were replaced or added to: whoever holds copies reads them again.
    void setAfterImport(std::function<void()> afterImport) { m_afterImport = std::move(afterImport); }

    // A copy of the focused database formula, names and quantities decoded; then its entry screen.
    void copyToOwn(const TReceptura &receptura);
    // What the weighing weighed ("name;grams" texts) as a new own formula, then its entry screen over
    // `parent`. From a history record only the formula's own texts (variant, quality, years) are kept.
    void copyWeighedToOwn(QWidget *parent, const TReceptura &receptura, const QStringList &weighed, bool historyRecord);
    // The list screen; true when it changed the files.
    bool openList(bool adminLogged);
    void syncPrices();
    void exportData();
    void restoreData();
    void addFormulas();

private:
    QString fmtDec() const;
    static QVector<QVariant> headerOf(const TReceptura &receptura);
    // Saves the new formula with its lines at once, then shows it in the entry screen.
    void insertAndEdit(QWidget *parent, const QVector<QVariant> &header, const QVector<OwnFormulaLine> &lines);
    QString chooseArchive();

    QWidget *m_window;
    OwnFormulaStore &m_store;
    TdmPigmora &m_dm;
    DbConnection &m_connection;
    UserSettings &m_settings;
    std::function<void()> m_afterImport;
    TfrmReceptiLastni::ListPrinter m_listPrinter;
};
