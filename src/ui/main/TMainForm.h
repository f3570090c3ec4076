#pragma once

#include "core/startup/CommandLine.h"
#include "data/formula/FormulaScaling.h"
#include "formula/TReceptura.h"
#include "search/TSearchType.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

class ColourDetails;
class CriteriaLookups;
class FormulaCalculation;
class FormulaPanel;
class HistoryCommands;
class HistoryStore;
class HistoryTab;
class MainMenu;
class QLabel;
class QPushButton;
class QStackedLayout;
class QTabWidget;
class QUrl;
class ResultArea;
class ResultController;
class ResultPager;
class RowTableModel;
class SearchButtonRow;
class SearchPanels;
class TdmMain;
class TdmPigmora;
class OwnDataCommands;
class OwnFormulaStore;
class OwnFormulaTab;
class UpdateCommands;
class StockCommands;
class UserCommentStore;
class UserSettings;

// The main window: the search tabs over one result area, the button row, the hidden menu and the
// commands. The rules live in plain classes (pick-lists, searches, paging, formula arithmetic); the
// window wires them to its controls.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    // Logs in; when that fails the window tells why and loggedIn() is false.
    TMainForm(const QString &installDir, const CommandLine &commandLine, QWidget *parent = nullptr);
    // With a module already logged in (tests, tools).
    TMainForm(std::unique_ptr<TdmMain> dmMain, std::unique_ptr<UserSettings> userSettings,
              const QString &installDir, QWidget *parent = nullptr);
    ~TMainForm() override;

    bool loggedIn() const { return m_dmMain != nullptr; }
    TdmMain &dmMain() const { return *m_dmMain; }
    TdmPigmora &dmPigmora() const { return *m_dmPigmora; }
    UserSettings &userSettings() const { return *m_userSettings; }

    void PreActivate();
    // Once the window is up: asks the update server when due and offers what it has.
    void runStartupUpdateCheck();
    void TranslateCaptions();

    TSearchType SearchType() const { return m_searchType; }
    void setSearchType(TSearchType type);
    TSearchType LastSearchType() const { return m_lastSearchType; }
    void actSearchExecute();
    void RunSearch(TSearchType kind);
    void btnSkipClick(QPushButton *button);
    void btnResetClick();
    void ResetResults(bool own);
    bool FillReceptura();
    const TReceptura &receptura() const;
    void StockMode(int value);
    int stockMode() const { return m_stockMode; }
    bool adminLogged() const;
    void prAdminLoginExecute();

    // The formula lines of the focused formula (`dsMixi`) and the unit they are scaled to.
    const RowTableModel &formulaLines() const;
    void setScalingUnit(AmountUnit unit);
    // The weighing and printing commands hand the focused formula to whoever does them.
    using FormulaHandler = std::function<void(const TReceptura &, const RowTableModel &lines)>;
    void setWeighingHandler(FormulaHandler handler) { m_weighingHandler = std::move(handler); }
    void setPrintHandler(FormulaHandler handler);

    const ResultPager &pager() const { return *m_pager; }
    // The weighing history the main window, its list and the weighing share.
    HistoryCommands &history() const { return *m_history; }
    QString ownDataFolder() const;
    OwnFormulaStore &ownFormulas() const { return *m_ownFormulas; }
    OwnDataCommands &ownData() const { return *m_ownData; }
    StockCommands &stockCommands() const { return *m_stock; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildWindow();
    void connectSignals();
    void login(const CommandLine &commandLine);
    std::optional<QString> chooseLanguage();
    void loadPicture(QLabel *label, const QString &fileName);
    void showResultArea(bool shown);
    void setFormulaActionsEnabled(bool enabled);
    void clearColour(); // variants, related colours, the formula and its details
    void updatePagingButtons();
    void tabChanging(int index);
    void runFormulaCommand(const FormulaHandler &handler);
    // Rows of a search over local files in the result list, the first one focused.
    void showLocalResult(const QVector<QVector<QVariant>> &rows);
    // Closes the result shown and whatever shows its colour, for a new result.
    void beginResult();
    // The record chosen in the history list, alone in the result list on the history tab.
    void showChosenHistoryRecord(int recept);
    void connectHistory();
    void leaveToTheAdministrator();
    void showSettings();
    void showAbout();
    void openHelp();
    void openInfo();
    // Hands a file or address to the system's program for it; says so when there is none.
    void openDocument(const QUrl &target);
    // Own formulas changed by their list: the tab's lists and an own result shown are stale.
    void ownFormulasChanged();
    int language();

    QString m_installDir;
    std::unique_ptr<UserSettings> m_userSettings;
    std::unique_ptr<TdmMain> m_dmMain;
    std::unique_ptr<TdmPigmora> m_dmPigmora; // after the core module: freed before it
    std::unique_ptr<CriteriaLookups> m_lookups;
    std::unique_ptr<ColourDetails> m_details;
    std::unique_ptr<FormulaCalculation> m_calculation;
    std::unique_ptr<ResultPager> m_pager;
    std::unique_ptr<UserCommentStore> m_comments;
    std::unique_ptr<OwnFormulaStore> m_ownFormulas;
    OwnDataCommands *m_ownData = nullptr;
    UpdateCommands *m_updates = nullptr;
    OwnFormulaTab *m_ownTab = nullptr;
    std::unique_ptr<HistoryStore> m_historyStore;
    HistoryCommands *m_history = nullptr;
    HistoryTab *m_historyTab = nullptr;
    StockCommands *m_stock = nullptr;
    ResultController *m_resultFlow = nullptr;
    bool m_firstActivation = true;
    bool m_updateServerUnreachable = false;

    TSearchType m_searchType = stNone;
    TSearchType m_lastSearchType = stSelectionA;
    int m_shownTab = 0;
    int m_searchTabRow = -1; // the result row focused when the search tab was left with a result
    int m_stockMode = -1;
    int m_languageKey = -1;
    FormulaHandler m_weighingHandler;
    FormulaHandler m_printHandler;

    MainMenu *m_menu = nullptr;
    QTabWidget *m_pageMain = nullptr;
    SearchPanels *m_search = nullptr;
    ResultArea *m_results = nullptr;
    FormulaPanel *m_formula = nullptr;
    QStackedLayout *m_resultStack = nullptr;
    QWidget *m_pnlZadetki = nullptr;
    QLabel *m_imgBackground = nullptr;
    QLabel *m_imgMain = nullptr;
    SearchButtonRow *m_buttons = nullptr;
};
