#pragma once

#include "ui/stock/StockSetup.h"

#include <QObject>

#include <memory>

class MixStock;
class MixStockStore;
class QWidget;
struct StockWindowData;

// The main window's stock commands ("Zaloge", "Nastavitve zalog") and the weighing's stock. Each use
// of the stock window gets a fresh store over the files.
class StockCommands : public QObject
{
    Q_OBJECT

public:
    StockCommands(QWidget *window, StockSetup setup);

    const StockSetup &setup() const { return m_setup; }
    // The stock window; true when it changed the stock.
    bool openStock();
    // The stock mode dialog; returns the mode it left.
    int chooseMode();

    // The weighing's stock in `mode`: nothing in mode 0 (no file is made), else the stock files
    // with their window.
    static std::unique_ptr<MixStock> weighingStock(const StockSetup &setup, int mode);

private:
    static std::shared_ptr<MixStockStore> makeStore(const StockSetup &setup);
    static StockWindowData windowData(const StockSetup &setup);

    QWidget *m_window;
    StockSetup m_setup;
};
