#pragma once

#include "data/formula/FormulaScaling.h"
#include "formula/TReceptura.h"
#include "weighing/MixCatalog.h"
#include "weighing/TMixLine.h"
#include "weighing/WeighingLine.h"
#include "weighing/WeighingSettings.h"

#include <QObject>
#include <QTimer>
#include <QVector>

#include <functional>
#include <memory>

class MixStock;
class ScaleLink;

// One mix group's share of the formula being weighed (`dsMixSkupina`).
struct MixGroupTotal
{
    QString mix_skupina;
    double KolLit = 0;
    double CenaSkupine = 0;
};

// The rules of a guided weighing without its window: the lines and their rescaling, starting with a
// tare, the 100 ms readings into the current line, the warning tones, moving between lines, the
// overflow correction and the stock reduction on closing. The window shows what it reports.
//
// Only a valid reading counts. A line change waits for the scale to confirm its tare and ignores
// presses meanwhile; next line, previous line, the correction and a close that reduces stock wait
// for a stable reading (cancelWait gives up) and are refused, with the reason, while the scale gives
// no weight.
class WeighingSession : public QObject
{
    Q_OBJECT

public:
    static constexpr int ReadingIntervalMs = 100;

    using LinkFactory = std::function<std::unique_ptr<ScaleLink>()>;
    using LinkInit = std::function<bool(ScaleLink &)>;

    WeighingSession(const WeighingSettings &settings, MixCatalog catalog, MixStock &stock,
                    QObject *parent = nullptr);
    ~WeighingSession() override;

    // How the link is made and how it opens the scale type of the settings. The session gives a new
    // link the port of the settings and the system's decimal separator.
    void setScale(LinkFactory create, LinkInit init);
    ScaleLink *link() const { return m_link.get(); }

    const WeighingSettings &settings() const { return m_settings; }
    int StockMode() const { return m_settings.stockMode; }
    void setStockMode(int mode) { m_settings.stockMode = mode; }
    int nDecimalk() const { return m_decimals; }

    void setReceptura(const TReceptura &receptura);
    const TReceptura &Receptura() const { return m_receptura; }
    int SearchType() const { return m_searchType; }
    void setSearchType(int type) { m_searchType = type; }
    bool TehtnicaEnabled() const { return m_tehtnicaEnabled; }
    void setTehtnicaEnabled(bool enabled) { m_tehtnicaEnabled = enabled; }
    bool RefreshLastne() const { return m_refreshLastne; }
    void setRefreshLastne() { m_refreshLastne = true; }
    bool RefreshZgodovina() const { return m_refreshZgodovina; }
    void setRefreshZgodovina() { m_refreshZgodovina = true; }

    double ZalogaMixa(const QString &cMix) const;
    double ZalogaMin(const QString &cMix) const;
    void MixWrite(const TMixLine &MixLine);
    const QVector<WeighingLine> &lines() const { return m_lines; }
    const QVector<MixGroupTotal> &mixGroups() const { return m_groups; }

    double Kolicina() const { return m_amount; }
    AmountUnit unit() const { return m_unit; }
    // Both rescale and reprice, except during an overflow correction. Throw std::domain_error when
    // the lines cannot be scaled. During a weighing the current line, its grams and its tare stay; a
    // rescale that would need less than a line already holds is refused with a message, as is an
    // amount that is not above 0. False when refused: the old amount and unit are set back.
    bool setKolicina(double amount);
    bool setUnit(AmountUnit unit);
    void GotoFirstMix();
    void TezoPreracunaj(double nSkupna);
    double price() const;
    // Grams of VOC per litre of the paint as scaled now, by the mixes' volumes.
    double voc() const;

    int currentLine() const { return m_current; } // index of the focused line, -1 without lines
    void focusLine(int index);
    int CurrentRow() const { return m_currentRow; } // ROW of the line being weighed, 0 before starting
    bool started() const { return m_bTareStarted; }
    bool inCorrection() const { return m_bInCorrection; }
    bool readingsRunning() const { return m_timer.isActive(); }
    bool waitingForStable() const { return bool(m_whenSettled); }
    // What the scale's state means for the operator now, empty while it gives a weight.
    QString scaleStatus() const;
    bool minQuantityShown() const { return m_minQuantityShown; }
    // Running total of the targets from the first line down to `index`.
    double runningTotal(int index) const;
    // Stock is kept and this line would run short.
    bool lineShort(int index) const;

    void bitTarirajClick();
    void TezoOdcitaj();
    void bitNaslednjiMixClick();
    void bitPredhodniMixClick();
    void bitKorigirajPrelivClick();
    // Asks and reduces stock; false when the window is to stay open. When it waits for a stable
    // reading before reducing, closeReady follows once it has one.
    bool closeQuery();
    void cancelWait();
    // The stock window changed the current line's mix.
    void stockEdited();

signals:
    void linesReset();
    void lineChanged(int index);
    void currentLineChanged(int index);
    void currentRowChanged(int row);
    void readingShown(int progress, bool overflow, double remaining);
    void tone(int hz);
    void minQuantityMessage(bool shown);
    void priceChanged(double price);
    void vocChanged(double voc);
    void amountSet(double amount); // by the correction or a refusal, without rescaling
    void unitSet(AmountUnit unit); // a refused unit change set back
    void scaleStatusChanged(const QString &text);
    void waitingForStableChanged(bool waiting);
    void closeReady();
    void tareButtonFlash();
    void gridEnabled(bool enabled);
    void displayWanted(bool visible);

private:
    // The lines as the formula arithmetic takes them, with their targets as they stand.
    QVector<FormulaLine> formulaLines() const;
    bool rescale(double amount, AmountUnit unit);
    bool settledReading() const;
    void refreshCurrentLine();
    // Runs `action` with a stable weight: now, or once the scale settles. False when refused.
    bool whenSettled(std::function<void()> action);
    void waitForSettled(std::function<void()> action);
    // Why the scale gives no weight now, for the operator whose press it refuses.
    QString noWeightReason() const;
    void packetArrived();
    void updateScaleStatus();
    void moveBy(int step);
    void correctOverflow();
    void commitCurrentLine();
    void goToLine(int row);
    void tare();
    void reprice();
    void rescaleOrWarn();
    void rebuildGroups();
    void checkMinQuantity(const WeighingLine &line);
    void setMinQuantityShown(bool shown);
    void reduceStock();
    void createLink();

    WeighingSettings m_settings;
    MixCatalog m_catalog;
    MixStock &m_stock;
    LinkFactory m_createLink;
    LinkInit m_initLink;
    std::unique_ptr<ScaleLink> m_link;
    QTimer m_timer; // TimerRecepti

    TReceptura m_receptura;
    QVector<WeighingLine> m_lines;
    QVector<MixGroupTotal> m_groups;
    int m_decimals;
    int m_nMixLine = 1;
    int m_current = -1;
    int m_currentRow = 0;
    double m_amount = 1;
    AmountUnit m_unit = AmountUnit::Litres;
    double m_nPrejWeight = 0;
    int m_searchType = 0;
    bool m_bTareStarted = false;
    bool m_bInCorrection = false;
    bool m_tehtnicaEnabled = true;
    bool m_refreshLastne = false;
    bool m_refreshZgodovina = false;
    bool m_minQuantityShown = false;
    bool m_closeSettled = false;
    std::function<void()> m_whenSettled;
    QString m_lineProblem;
    QString m_shownStatus;
};
