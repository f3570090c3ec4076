#pragma once

#include "stock/MixStockStore.h"
#include "stock/StockViews.h"
#include "ui/editor/TTableFormDX.h"

#include <QDate>
#include <QPair>
#include <QSet>

#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QStyledItemDelegate;

// What the stock window reads from the formula database: the quality groups with their mixes and
// the mixes a movement may name.
struct StockWindowData
{
    std::function<QVector<QPair<QString, QString>>()> qualityGroups; // key, description
    std::function<QSet<QString>(const QString &group)> mixesOfGroup; // mix names
    std::function<QVector<MixStockStore::Mix>()> mixes;
    QString reportDir;
    bool administrator = false;
};

// "Stanje zaloge mixov": the stock of every mix (stock and minimum typed in the grid), the receipts
// of one day ("Prejem") and the whole journal ("Gibanje"), the default minimum and the stock lists
// printed. Every change goes to the store at once.
class TfrmZaloge : public TTableFormDX
{
    Q_OBJECT

public:
    TfrmZaloge(MixStockStore &store, StockWindowData data, UserSettings &settings, QWidget *parent = nullptr);

    StockViews::Kind view() const { return m_kind; }
    void showView(StockViews::Kind kind);
    void setReceiptDay(const QDate &day);
    // Empty: every mix.
    void setQualityGroup(const QString &group);
    bool LocateMix(const QString &cMix);
    // The stock changed here (FRequestRefresh): whoever shows levels reads them again.
    bool stockChanged() const { return m_changed || RequestRefresh(); }
    void editMinimum();
    Report listReport(const QString &reportName) override;

private:
    QWidget *buildBar();
    DatasetContent currentView();
    void fill(RecordSet &records);
    void saveEdits(RecordSet &records);
    void decorate();
    void setViewControls();
    void reshow();

    MixStockStore &m_store;
    StockWindowData m_data;
    UserSettings &m_settings;
    StockViews::Kind m_kind = StockViews::Kind::Stock;
    QDate m_day = QDate::currentDate();
    std::optional<QSet<QString>> m_onlyMixes;
    bool m_changed = false;
    QComboBox *m_quality = nullptr;
    QLabel *m_dayLabel = nullptr;
    QDateEdit *m_dayEdit = nullptr;
    QPushButton *m_filterRow = nullptr;
    QStyledItemDelegate *m_mixChoice = nullptr;
};
