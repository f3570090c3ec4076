/*
 * Builds the shop window of the colour program after login and routes the operator's commands
 * between the search panels, the pager, the result grids, the formula view and the stores of own
 * data and weighing history. A search goes from actSearchExecute to RunSearch, which fills the one
 * result model shared by all kinds of search; the current row then leads ResultController to the
 * formula. The current kind of search, m_searchType, is the main shared state, and ResetResults
 * sets it to stNone, so a caller that wants to search on must set a kind afterwards. Login comes
 * first, then buildWindow, then PreActivate, which sets the language and does the work of the
 * first activation.
 */
#include "ui/main/TMainForm.h"

#include "core/context/AppContext.h"
#include "core/dm/TdmMain.h"
#include "core/settings/UserSettings.h"
#include "core/startup/DatabaseVersion.h"
#include "core/startup/StartupLogin.h"
#include "core/translation/Language.h"
#include "data/TdmPigmora.h"
#include "data/provider/FormulaDataSources.h"
#include "dataset/RowTableModel.h"
#include "formula/ColourDetails.h"
#include "formula/FormulaCalculation.h"
#include "formula/UserCommentStore.h"
#include "search/ColourSearchStatement.h"
#include "search/CriteriaLookups.h"
#include "search/ResultPager.h"
#include "search/SuperFilterMirror.h"
#include "ui/main/FormulaPanel.h"
#include "ui/main/InstallationDocuments.h"
#include "ui/main/MainMenu.h"
#include "ui/main/ResultArea.h"
#include "ui/main/ResultController.h"
#include "ui/main/SearchButtonRow.h"
#include "ui/main/SearchPanels.h"
#include "ui/main/TfrmAboutBoxEx.h"
#include "ui/main/TfrmJezikIzbira.h"
#include "ui/masterdata/EntryEditorWindows.h"
#include "ui/masterdata/MasterDataCommands.h"
#include "ui/main/TfrmNastavitve.h"
#include "local/HistorySchema.h"
#include "local/HistoryStore.h"
#include "local/MixFacts.h"
#include "local/OwnFormulaLines.h"
#include "local/OwnFormulaStore.h"
#include "ui/coding/CodingCommands.h"
#include "ui/history/HistoryCommands.h"
#include "ui/history/HistoryTab.h"
#include "ui/local/OwnDataCommands.h"
#include "ui/entry/EntryCommands.h"
#include "ui/local/OwnFormulaTab.h"
#include "ui/mix/MixCommands.h"
#include "ui/scale/ScaleCommands.h"
#include "ui/stock/StockCommands.h"
#include "ui/superfilter/SuperFilterCommand.h"
#include "ui/update/UpdateCommands.h"
#include "ui/widgets/CheckListComboBox.h"
#include "ui/widgets/CommandGuard.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridTableView.h"
#include "ui/widgets/InputBox.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/WaitCursor.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStackedLayout>
#include <QStatusBar>
#include <QTabWidget>
#include <QUrl>

#include <algorithm>
#include <utility>

// A failed login leaves m_dmMain empty and buildWindow is skipped, so the widgets, the pager and
// the command objects do not exist. The creator has to ask loggedIn() before it calls anything
// else on the window.
TMainForm::TMainForm(const QString &installDir, const CommandLine &commandLine, QWidget *parent)
    : QMainWindow(parent)
    , m_installDir(installDir)
{
    // The name is set before the settings object and the login are created, so both run with the
    // application already named.
    QCoreApplication::setApplicationName(QStringLiteral("PIGMORA50"));
    m_userSettings = std::make_unique<UserSettings>();
    login(commandLine);
    if (loggedIn())
        buildWindow();
}

// Takes a login and settings that already exist and becomes their owner. Unlike the other
// constructor it sets neither the application name nor the translator, so these stay as the caller
// left them.
TMainForm::TMainForm(std::unique_ptr<TdmMain> dmMain, std::unique_ptr<UserSettings> userSettings,
                     const QString &installDir, QWidget *parent)
    : QMainWindow(parent)
    , m_installDir(installDir)
    , m_userSettings(std::move(userSettings))
    , m_dmMain(std::move(dmMain))
{
    buildWindow();
}

TMainForm::~TMainForm() = default; // the settings object, then the module with its pending parameters

// Each result other than LoggedIn is told to the operator and leaves m_dmMain null, which is how
// the constructor learns that no window can be built.
void TMainForm::login(const CommandLine &commandLine)
{
    StartupLogin login(m_installDir, commandLine, *m_userSettings);
    const LoginResult result = login.DatabaseLogin();
    if (result != LoginResult::LoggedIn) {
        MessageBox::error(this, StartupLogin::resultMessage(result));
        return;
    }
    // The module has to be taken over from the login object before the next line, which reads the
    // print folder and the code page name through m_dmMain. The login object itself ends with this
    // method.
    m_dmMain = login.takeDmMain();
    AppContext::instance().translator = Translator(m_installDir, m_dmMain->DirIzpisi, m_dmMain->CodePageName);
}

// The order of construction follows the dependencies: the data modules, then the lookups and
// stores that refer to them, then the widgets, then the pager and controller that join both.
// Signals are connected after all of these exist, and ResetResults comes last because it uses the
// pager, the controller and the button row.
void TMainForm::buildWindow()
{
    setObjectName(QStringLiteral("MainForm"));
    setMinimumSize(800, 600);
    resize(1008, 730);
    // Comes after resize, because restoreGeometry changes nothing when the stored text is empty or
    // unusable; the window then opens at 1008 by 730.
    restoreGeometry(QByteArray::fromBase64(m_userSettings->read(UserKeys::MainFormPlacement).toLatin1()));
    DbConnection &connection = m_dmMain->dbConnection();
    m_dmPigmora = std::make_unique<TdmPigmora>(*m_dmMain, *m_userSettings);
    m_dmPigmora->DataModuleCreate();
    m_lookups = std::make_unique<CriteriaLookups>(connection, m_dmPigmora.get());
    m_details = std::make_unique<ColourDetails>(connection, m_dmPigmora.get());
    m_calculation = std::make_unique<FormulaCalculation>(AppContext::instance().formats, m_dmPigmora->DecFmt(),
                                                         m_userSettings->read(UserKeys::SortOrder));
    // Formula lines pass through this decoder before they are used in the calculation. It keeps a
    // plain pointer to the module, so m_dmPigmora must stay the same object for as long as the
    // calculation lives.
    m_calculation->setLineDecoder([pigmora = m_dmPigmora.get()](const QStringList &columns, QVector<QVariant> &row) {
        pigmora->DecodeRow(columns, row, FormulaLineCodings());
    });
    m_comments = std::make_unique<UserCommentStore>(ownDataFolder());
    m_ownFormulas = std::make_unique<OwnFormulaStore>(OwnDataFolder(ownDataFolder()));
    m_ownData = new OwnDataCommands(this, *m_ownFormulas, *m_dmPigmora, m_dmMain->dbConnection(), *m_userSettings);
    // After an import the user comments are read again and the search is reset, so nothing loaded
    // before the import stays on the screen.
    m_ownData->setAfterImport([this] { m_comments->reload(); btnResetClick(); });
    m_historyStore = std::make_unique<HistoryStore>(OwnDataFolder(ownDataFolder()));
    // The mix facts come through a function and are built when they are asked for, so they are not
    // frozen at the state the database had when the window opened.
    m_history = new HistoryCommands(this, *m_historyStore, *m_userSettings,
                                    [this] { return MixFacts(m_dmMain->dbConnection(), *m_dmPigmora); });
    // The administrator state is passed as a function and not as a value: the unlock happens
    // later, and a copied flag would still say false.
    m_stock = new StockCommands(this, {*m_dmPigmora, *m_userSettings, ownDataFolder(), m_dmMain->UserName(),
                                       m_dmMain->DirIzpisi, [this] { return adminLogged(); }});

    m_menu = new MainMenu(menuBar());
    menuBar()->hide();
    // Qt serves an action's shortcut through a visible widget that holds the action. The menu bar
    // starts hidden, so the window itself has to hold the unlock action too.
    addAction(m_menu->action(QStringLiteral("prAdminLogin")));

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    // The order in which the pages are added is a rule for other code: tabChanging takes 0 as the
    // search, 1 as the own formulas and 2 as the history.
    m_pageMain = new QTabWidget(central);
    m_pageMain->setObjectName(QStringLiteral("pageMain"));
    m_search = new SearchPanels(*m_lookups, m_pageMain);
    m_search->setObjectName(QStringLiteral("tsIskanje"));
    m_search->limitLengths();
    m_pageMain->addTab(m_search, QStringLiteral("  Iskanje"));
    m_ownTab = new OwnFormulaTab(*m_ownFormulas, m_pageMain);
    m_ownTab->setObjectName(QStringLiteral("tsLastne"));
    m_pageMain->addTab(m_ownTab, QStringLiteral("   Lastne"));
    // The history tab gets its boxes with its own screens.
    auto *historyTab = new QWidget(m_pageMain);
    historyTab->setObjectName(QStringLiteral("tsZgodovina"));
    m_pageMain->addTab(historyTab, QStringLiteral(" Zgodovina"));
    layout->addWidget(m_pageMain);
    m_buttons = new SearchButtonRow(this);
    layout->addWidget(m_buttons);

    m_pnlZadetki = new QWidget(central);
    m_pnlZadetki->setObjectName(QStringLiteral("pnlZadetki"));
    m_results = new ResultArea(m_pnlZadetki);
    m_formula = new FormulaPanel(m_pnlZadetki);
    auto *split = new QSplitter(Qt::Horizontal, m_pnlZadetki);
    split->addWidget(m_results);
    split->addWidget(m_formula);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    auto *resultLayout = new QVBoxLayout(m_pnlZadetki);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    resultLayout->addWidget(split);

    auto *stackHolder = new QWidget(central);
    // Shows one of two pages: index 0 is the pictures, index 1 the results with the formula.
    // showResultArea depends on the order in which they are added below.
    m_resultStack = new QStackedLayout(stackHolder);
    m_resultStack->setStackingMode(QStackedLayout::StackOne);
    m_imgBackground = new QLabel(stackHolder);
    m_imgBackground->setObjectName(QStringLiteral("imgBackground"));
    m_imgMain = new QLabel(stackHolder);
    m_imgMain->setObjectName(QStringLiteral("imgMain"));
    loadPicture(m_imgBackground, QStringLiteral("background.jpg"));
    loadPicture(m_imgMain, QStringLiteral("background-logo.png"));
    auto *pictures = new QWidget(stackHolder);
    auto *pictureStack = new QStackedLayout(pictures);
    // Both pictures stay visible, one over the other. The first widget added becomes the current
    // one and lies on top, so m_imgMain has to be added before m_imgBackground.
    pictureStack->setStackingMode(QStackedLayout::StackAll);
    pictureStack->addWidget(m_imgMain);
    pictureStack->addWidget(m_imgBackground);
    m_resultStack->addWidget(pictures);
    m_resultStack->addWidget(m_pnlZadetki);
    layout->addWidget(stackHolder, 1);
    setCentralWidget(central);

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("sbStatus"));
    // The labels are later found by their object names. Panel 0 shows list counts and the top row
    // of the result, panel 1 the administrator mark; a changed name would make findChild return
    // null where the text is set.
    for (int panel = 0; panel < 2; ++panel) {
        auto *label = new QLabel(status);
        label->setObjectName(QStringLiteral("sbStatusPanel%1").arg(panel));
        status->addWidget(label, 1);
    }
    setStatusBar(status);
    status->hide();

    // The pager works on the model of the result grid itself, so rows it loads appear there
    // without a copy. The own formulas and the history write into the same model.
    m_pager = std::make_unique<ResultPager>(connection, m_results->resultModel());
    // The controller takes references to the objects made above and therefore has to be created
    // after them. The language comes as a function, because the operator can change it while the
    // window is open.
    m_resultFlow = new ResultController({*m_results, *m_formula, *m_search, *m_details, *m_calculation, *m_comments,
                                         connection, *m_dmPigmora, [this] { return language(); }},
                                        this);
    // The position of the price column is looked up once and kept in the function below, so the
    // columns of the line model must not be rearranged afterwards.
    const int priceColumn = m_formula->lineModel().columnIndex(QStringLiteral("CENA"));
    m_formula->lineModel().setDisplayText([this, priceColumn](const QVariant &value, int column) {
        if (value.isNull() || !value.isValid() || value.typeId() == QMetaType::QString)
            return value.toString().trimmed();
        if (column == priceColumn)
            return m_calculation->grouped(value.toDouble(), 2);
        return m_calculation->quantityText(value.toDouble());
    });
    // Connected after the tabs were added: the first addTab makes its page current and sends
    // currentChanged, which must not reach tabChanging while the pager and the controller are
    // still missing.
    connectSignals();
    ResetResults(false);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // The counter's window opens where and as large as it was left.
    m_userSettings->write(UserKeys::MainFormPlacement, QString::fromLatin1(saveGeometry().toBase64()));
    QMainWindow::closeEvent(event);
}

void TMainForm::loadPicture(QLabel *label, const QString &fileName)
{
    label->setPixmap(QPixmap(QDir(m_installDir).filePath(fileName))); // missing: the area stays plain
    label->setScaledContents(true);
}

void TMainForm::connectSignals()
{
    // Every command runs under the error boundary: a failure is told and the window stays usable.
    const auto command = [this](auto work) { return CommandGuard::slot(this, std::move(work)); };
    connect(m_buttons->actSearch, &QAction::triggered, this, command([this] { actSearchExecute(); }));
    // The handler member is read when the action fires, not when it is connected, so a handler set
    // later still takes effect. The print button below works in the same way.
    connect(m_buttons->actTehtanje, &QAction::triggered, this, command([this] { runFormulaCommand(m_weighingHandler); }));
    connect(m_buttons->actIzhod, &QAction::triggered, this, &QWidget::close);
    connect(m_buttons->btnPrint, &QPushButton::clicked, this, command([this] { runFormulaCommand(m_printHandler); }));
    connect(m_buttons->btnPrev100, &QPushButton::clicked, this, command([this] { btnSkipClick(m_buttons->btnPrev100); }));
    connect(m_buttons->btnNext100, &QPushButton::clicked, this, command([this] { btnSkipClick(m_buttons->btnNext100); }));
    connect(m_buttons->btnReset, &QPushButton::clicked, this, command([this] { btnResetClick(); }));
    // Asks isHidden and not isVisible, so the answer depends on whether the bar itself was hidden
    // and not on the state of the window around it.
    connect(m_buttons->btnMenu, &QPushButton::clicked, this, [this] { menuBar()->setVisible(menuBar()->isHidden()); });
    connect(m_pageMain, &QTabWidget::currentChanged, this, [this](int index) { CommandGuard::run(this, [&] { tabChanging(index); }); });
    connect(m_search, &SearchPanels::panelEntered, this, [this](int type) {
        CommandGuard::run(this, [&] { setSearchType(TSearchType(type)); });
    });
    connect(m_search, &SearchPanels::searchRequested, this, command([this] { actSearchExecute(); }));
    // Panel 0 has several writers: the lists of all three tabs and topRowShown from the results.
    // The last signal to arrive decides the number shown.
    connect(m_search, &SearchPanels::listCountChanged, this, [this](int count) {
        statusBar()->findChild<QLabel *>(QStringLiteral("sbStatusPanel0"))->setText(QString::number(count));
    });
    DataGrid *results = m_results->results();
    ResultController *flow = m_resultFlow;
    // Turns a controller method that takes a row into a slot running under the error boundary.
    // CommandGuard::run is used here because the slot has to pass on the row it receives.
    const auto onRow = [this](void (ResultController::*step)(int)) {
        return [this, step](int row) { CommandGuard::run(this, [&] { (m_resultFlow->*step)(row); }); };
    };
    connect(results, &DataGrid::currentRowChanged, flow, onRow(&ResultController::resultFocusChanged));
    connect(results, &DataGrid::rowClicked, flow, onRow(&ResultController::resultClicked));
    // Activating a row goes through the weighing action and not straight to the handler, so the
    // same conditions hold as for the button; runFormulaCommand checks them once more.
    connect(results, &DataGrid::rowActivated, m_buttons->actTehtanje, &QAction::trigger);
    connect(m_results->related(), &DataGrid::rowClicked, flow, onRow(&ResultController::relatedClicked));
    // A change of the current row counts here only while the related grid has the keyboard focus.
    // When the list is refilled during work in the result grid, its row may change too, and that
    // must not be taken as the operator's choice.
    connect(m_results->related(), &DataGrid::currentRowChanged, flow, [this, related = onRow(&ResultController::relatedClicked)](int row) {
        if (m_results->related()->view()->hasFocus())
            related(row);
    });
    connect(m_results->variants(), &DataGrid::currentRowChanged, flow, onRow(&ResultController::variantFocusChanged));
    // F6 reaches the variants from anywhere in the window; the arrows choose one, Enter weighs it.
    auto *toVariants = new QShortcut(QKeySequence(Qt::Key_F6), this);
    toVariants->setObjectName(QStringLiteral("scVariante"));
    connect(toVariants, &QShortcut::activated, m_results, &ResultArea::focusVariants);
    connect(m_results->variants(), &DataGrid::rowActivated, m_buttons->actTehtanje, &QAction::trigger);
    connect(m_formula, &FormulaPanel::userCommentLeft, flow, command([flow] { flow->commentLeft(); }));
    connect(flow, &ResultController::formulaAvailable, this, &TMainForm::setFormulaActionsEnabled);
    connect(flow, &ResultController::topRowShown, this, [this](int row) {
        statusBar()->findChild<QLabel *>(QStringLiteral("sbStatusPanel0"))->setText(QString::number(row));
    });
    connect(m_menu->action(QStringLiteral("prAdminLogin")), &QAction::triggered, this, command([this] { prAdminLoginExecute(); }));
    connect(m_menu->action(QStringLiteral("prNastavitve")), &QAction::triggered, this, command([this] { showSettings(); }));
    connect(m_menu->action(QStringLiteral("prVizitka")), &QAction::triggered, this, command([this] { showAbout(); }));
    connect(m_menu->action(QStringLiteral("prPomoc")), &QAction::triggered, this, command([this] { openHelp(); }));
    connect(m_menu->action(QStringLiteral("prInfo")), &QAction::triggered, this, command([this] { openInfo(); }));
    // The copy reads receptura(), so FillReceptura has to succeed first; when it returns false
    // nothing is copied and the criteria of the own tab stay.
    connect(m_buttons->actLastne, &QAction::triggered, this, command([this] {
        if (m_buttons->actLastne->isEnabled() && FillReceptura()) {
            m_ownData->copyToOwn(receptura());
            m_ownTab->clearAll();
        }
    }));
    // Shared by the menu entry and the tab's edit request. ownFormulasChanged runs only when
    // openList returns true, so closing the list without that leaves the shown results alone.
    const auto openOwnList = command([this] {
        if (m_ownData->openList(adminLogged()))
            ownFormulasChanged();
    });
    connect(m_menu->action(QStringLiteral("prLastneBaze")), &QAction::triggered, this, openOwnList);
    connect(m_ownTab, &OwnFormulaTab::editRequested, this, openOwnList);
    connect(m_ownTab, &OwnFormulaTab::searchRequested, this, command([this] { actSearchExecute(); }));
    connect(m_ownTab, &OwnFormulaTab::listCountChanged, this, [this](int count) {
        statusBar()->findChild<QLabel *>(QStringLiteral("sbStatusPanel0"))->setText(QString::number(count));
    });
    // Supplies the formula for a chosen row of the own formulas. The sort setting and the mix
    // facts are taken anew on each call; a stored order of 1 puts the largest component first, any
    // other value does not.
    m_resultFlow->setLocalFormulaSource(stLastne, [this](int recept) {
        const bool largestFirst = m_userSettings->read(UserKeys::SortOrder) == 1;
        return OwnFormulaLines::formula(*m_ownFormulas, MixFacts(m_dmMain->dbConnection(), *m_dmPigmora), recept,
                                        largestFirst);
    });
    connect(m_menu->action(QStringLiteral("prIzvozLastnih")), &QAction::triggered, this, command([this] { m_ownData->exportData(); }));
    connect(m_menu->action(QStringLiteral("prUvozLastnePrekrij")), &QAction::triggered, this, command([this] { m_ownData->restoreData(); }));
    connect(m_menu->action(QStringLiteral("prUvozLastnePripni")), &QAction::triggered, this, command([this] { m_ownData->addFormulas(); }));
    for (const char *name : {"prLastneBaze", "prIzvozLastnih", "prUvozLastnih", "prUvozLastnePrekrij", "prUvozLastnePripni"})
        m_menu->action(QLatin1String(name))->setEnabled(true);
    // Master-data screens on the table editor; each leaves the search as a fresh one where it changes it.
    m_menu->action(QStringLiteral("prSuperfilter"))->setEnabled(true);
    connect(m_menu->action(QStringLiteral("prSuperfilter")), &QAction::triggered, this, command([this] {
        SuperFilterCommand::run(this, *m_dmPigmora, *m_dmMain, *m_userSettings);
        btnResetClick(); // the next search runs under the filter as it is now
    }));
    auto *mixes = new MixCommands(this, OwnDataFolder(ownDataFolder()), *m_dmPigmora, m_dmMain->dbConnection(), *m_userSettings);
    QAction *mixGroups = m_menu->action(QStringLiteral("prMixSkupine"));
    mixGroups->setEnabled(true);
    // The stored setting decides whether the groups entry is visible at the start. Later the
    // return value of openPrices decides it, so a change made in the prices window shows in the
    // menu at once.
    mixGroups->setVisible(m_userSettings->read(UserKeys::MixSkupine));
    m_menu->action(QStringLiteral("prMixCene"))->setEnabled(true);
    connect(m_menu->action(QStringLiteral("prMixCene")), &QAction::triggered, this, command([this, mixes, mixGroups] {
        mixGroups->setVisible(mixes->openPrices(adminLogged()));
    }));
    connect(mixGroups, &QAction::triggered, this, command([mixes] { mixes->openGroups(); }));
    m_menu->action(QStringLiteral("prMIX"))->setEnabled(true);
    connect(m_menu->action(QStringLiteral("prMIX")), &QAction::triggered, this, command([mixes] { mixes->openMixes(); }));
    QAction *scales = m_menu->action(QStringLiteral("prTehtnica"));
    scales->setEnabled(true);
    connect(scales, &QAction::triggered, this, command([this, scales] {
        ScaleCommands::openRegistry(this, scales->text(), *m_dmPigmora, m_dmMain->dbConnection(), *m_userSettings);
    }));
    // Stock: its window from the menu and the button, and the stock mode.
    const auto openStock = command([this] { m_stock->openStock(); });
    connect(m_menu->action(QStringLiteral("prZaloge")), &QAction::triggered, this, openStock);
    connect(m_buttons->btnStockEdit, &QPushButton::clicked, this, openStock);
    // The mode the operator chooses is applied straight away, so the stock entry and the stock
    // button appear or vanish without a restart.
    connect(m_menu->action(QStringLiteral("prSettingsStock")), &QAction::triggered, this,
            command([this] { StockMode(m_stock->chooseMode()); }));
    for (const char *name : {"prZaloge", "prSettingsStock"})
        m_menu->action(QLatin1String(name))->setEnabled(true);
    m_buttons->setLanded(m_buttons->btnStockEdit, true);
    m_buttons->btnStockEdit->setEnabled(true);
    connect(m_menu->action(QStringLiteral("prJezik")), &QAction::triggered, this, command([this] {
        const std::optional<QString> code = chooseLanguage();
        if (!code)
            return; // cancelled: the language stays as it was
        SetLanguage(m_dmMain->dbConnection(), *code);
        // Drops the cached key, so language() looks it up again. Otherwise the next search would
        // still ask for the texts of the previous language.
        m_languageKey = -1;
        TranslateCaptions();
    }));
    // Updates: "Posodobitve", and the notice of the start-up check (runStartupUpdateCheck).
    m_updates = new UpdateCommands(this, *m_userSettings, [this] {
        return UpdateCommands::setupFor(*m_dmMain, m_installDir, ownDataFolder(), [this] {
            m_dmPigmora->DataModuleCreate(); // the coded flag of the database now in place
            setWindowTitle(DatabaseVersion::read(*m_dmMain).windowTitle(QCoreApplication::applicationVersion(), m_updateServerUnreachable));
            btnResetClick();
        });
    });
    // The flag is kept besides the star added to the title, because the title is later built anew
    // from the database version and would otherwise lose the mark.
    m_updates->onServerUnreachable = [this] {
        m_updateServerUnreachable = true;
        setWindowTitle(windowTitle() + QStringLiteral(" *"));
    };
    m_menu->action(QStringLiteral("prUvozSprememb"))->setEnabled(true);
    connect(m_menu->action(QStringLiteral("prUvozSprememb")), &QAction::triggered, this, command([this] { m_updates->openUpdateWindow(); }));
    // The administrator's coding run and its test screen (visible after the administrator unlock).
    auto *coding = new CodingCommands(this, *m_dmPigmora, m_dmMain->dbConnection());
    // Pairs each menu name with the method it starts. The connected function takes its own copy of
    // the method pointer, since the list and its elements are gone after the loop.
    for (const auto &[name, work] : {std::pair{"Zakodirajbazo1", &CodingCommands::codeDatabase},
                                     std::pair{"Preverikodiranje1", &CodingCommands::testCoding}}) {
        QAction *action = m_menu->action(QLatin1String(name));
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, command([coding, work = work] { (coding->*work)(); }));
    }
    // Formula entry ("Nove recepture", administrator) with the administrator's brand, colour and
    // variant editors, and the master-data lists.
    const MasterDataContext masterDataContext{*m_dmPigmora, m_dmMain->dbConnection(), *m_userSettings, m_installDir};
    auto *entry = new EntryCommands(this, *m_dmPigmora);
    entry->setObjectName(QStringLiteral("entryCommands"));
    entry->setEditors(EntryEditorWindows(this, masterDataContext));
    QAction *formulaEntry = m_menu->action(QStringLiteral("prReceptiVnos"));
    formulaEntry->setEnabled(true);
    connect(formulaEntry, &QAction::triggered, this, command([entry] { entry->openFormulaEntry(); }));
    auto *masterData = new MasterDataCommands(this, masterDataContext);
    // Inside the loop, entry is the name of a menu action and hides the EntryCommands pointer of
    // the same name above.
    for (const auto &[entry, screen] : MasterDataCommands::menuEntries())
        masterData->connectEntry(m_menu->action(entry), screen);
    connectHistory();
    // Has to stay at the end: the code above enables the same entries, so blocking them any
    // earlier would be undone.
    if (m_dmMain->OperatorRole())
        leaveToTheAdministrator();
}

void TMainForm::leaveToTheAdministrator()
{
    // The database refuses these to the counter's role: the entries say so before anything is tried.
    for (const char *name : {"prUvozSprememb", "prReceptiVnos", "Zakodirajbazo1"}) {
        QAction *action = m_menu->action(QLatin1String(name));
        action->setEnabled(false);
        action->setToolTip(GetTextDef(QStringLiteral("hintSkrbnik"), QStringLiteral("To delo opravi skrbnik s svojo prijavo.")));
    }
}

// Runs the check only in language "S", and therefore belongs after PreActivate, which sets the
// language. The boundary keeps a failed check from stopping the start.
void TMainForm::runStartupUpdateCheck()
{
    if (CurrentLanguage() == QLatin1String("S"))
        CommandGuard::run(this, [this] { m_updates->startupCheck(); });
}

// The one place that names the folder of local data. The comments, own formulas, history, mixes,
// stock and updates all get it from here, so a change moves them together.
QString TMainForm::ownDataFolder() const
{
    return QDir(m_installDir).filePath(QStringLiteral("lastne"));
}

// Returns nothing both when the dialog is cancelled and when it is accepted without a code, so
// callers need a single test. The choice is stored here but not applied; the caller does that with
// SetLanguage. The ampersand that marks the menu shortcut is removed from the text given to the
// dialog.
std::optional<QString> TMainForm::chooseLanguage()
{
    TfrmJezikIzbira dialog(ReadLanguages(m_dmMain->dbConnection()), m_menu->action(QStringLiteral("prJezik"))->text().remove(QLatin1Char('&')), this);
    if (dialog.exec() != QDialog::Accepted || dialog.chosenCode().isEmpty())
        return std::nullopt;
    m_userSettings->write(UserKeys::Jezik, dialog.chosenCode());
    return dialog.chosenCode();
}

// The language part runs on each call, the rest on the first one only. In that first pass the
// brand list is filled, the filter copied to the database, the focus set, the database version
// checked and the prices brought up to date, in this order.
void TMainForm::PreActivate()
{
    QString code = m_userSettings->read(UserKeys::Jezik);
    if (code.isEmpty()) {
        // No language stored yet: ask once, at start-up; without an answer the program speaks English.
        MessageBox::information(this, QStringLiteral("Select language and double click on it! "));
        // The fallback "E" is not written to the settings, unlike a chosen language. An operator
        // who gives no answer is therefore asked again at the next start.
        code = chooseLanguage().value_or(QStringLiteral("E"));
    }
    {
        // The block ends the wait cursor before the dialogs further down can open.
        WaitCursor wait;
        SetLanguage(m_dmMain->dbConnection(), code);
        TranslateCaptions();
    }
    if (!m_firstActivation)
        return;
    try {
        m_search->FillCombo(SearchBox::Znamka);
    } catch (const std::exception &) {
        // the brand list fills again on the box's first entry
    }
    m_search->rules().bPrvic = false;
    // Cleared before the message boxes below. A second call that arrives while one of them is open
    // then stops at the check above and does not repeat the start-up work.
    m_firstActivation = false;
    // On failure the searches keep the filter the database has.
    CommandGuard::run(this, [this] { SuperFilterMirror::mirrorToParams(*m_userSettings, *m_dmMain); });
    m_search->focusFirst(); // the first, automatic entry into the brand box
    const DatabaseVersion version = DatabaseVersion::read(*m_dmMain);
    setWindowTitle(version.windowTitle(QCoreApplication::applicationVersion(), m_updateServerUnreachable));
    if (version.isObsolete())
        MessageBox::information(this, GetTextDef(QStringLiteral("msgWrongDbVer"),
                                                 QStringLiteral("You are using obsolete database version.\r\rPlease upgrade to new version.")));
    m_ownData->syncPrices();
    // The administrator unlock and the stored stock mode belong to language "S". In other
    // languages neither is touched here.
    if (CurrentLanguage() == QLatin1String("S")) {
        m_menu->action(QStringLiteral("prAdminLogin"))->setEnabled(true);
        StockMode(m_userSettings->read(UserKeys::Stock));
    }
}

// Looks the key up on first use and keeps it. A negative value means not known yet, so a lookup
// that gives a negative result is repeated on the next call.
int TMainForm::language()
{
    if (m_languageKey < 0)
        m_languageKey = m_lookups->languageKey(CurrentLanguageId());
    return m_languageKey;
}

// One switch for the commands that need a formula, with two extra conditions: copying to the own
// formulas needs a database search, and printing needs a handler. For an own formula, enabled =
// true thus turns on weighing and history but leaves copying off.
void TMainForm::setFormulaActionsEnabled(bool enabled)
{
    m_buttons->actTehtanje->setEnabled(enabled);
    m_buttons->actLastne->setEnabled(enabled && isDatabaseSearch(m_searchType)); // an own formula is one already
    m_buttons->actHistory->setEnabled(enabled);
    m_buttons->btnPrint->setEnabled(enabled && m_printHandler);
}

// The handler may arrive when a formula is already shown. The print button therefore takes its
// state from the weighing action, which holds the value last given to setFormulaActionsEnabled. An
// empty handler turns the button off.
void TMainForm::setPrintHandler(FormulaHandler handler)
{
    m_printHandler = std::move(handler);
    m_buttons->setLanded(m_buttons->btnPrint, bool(m_printHandler));
    m_buttons->btnPrint->setEnabled(m_printHandler && m_buttons->actTehtanje->isEnabled());
}

void TMainForm::showResultArea(bool shown)
{
    m_resultStack->setCurrentIndex(shown ? 1 : 0);
}

// To be called after each step that opens, moves or closes the pager, because the buttons do not
// follow it by themselves. The "tag" property carries the pager's marker for the next block.
void TMainForm::updatePagingButtons()
{
    m_buttons->btnPrev100->setEnabled(m_pager->previousEnabled());
    m_buttons->btnNext100->setEnabled(m_pager->nextEnabled());
    m_buttons->btnNext100->setProperty("tag", m_pager->nextMarker());
}

// A change of kind drops the shown colour and closes the pager, since both belong to the previous
// kind. Setting the same kind again keeps them, so entering another box of the same panel does not
// lose the result.
void TMainForm::setSearchType(TSearchType type)
{
    if (type != m_searchType) {
        clearColour();
        m_pager->close();
    }
    m_searchType = type;
    m_resultFlow->setSearchType(type);
    m_results->adaptTo(type);
    if (isDatabaseSearch(type))
        m_formula->pages()->setCurrentIndex(0);
}

// Turns the commands off before the models are emptied, so none of them can start on a formula
// that is being taken away.
void TMainForm::clearColour()
{
    setFormulaActionsEnabled(false);
    m_results->variantModel().clear();
    m_results->relatedModel().clear();
    m_formula->closeFormula();
    m_formula->colourInfoModel().clear();
}

// Goes back to the pictures with no colour and no open result. With own = true the first formula
// page is hidden and the own comment shown. It ends with stNone, a kind for which actSearchExecute
// does nothing, so most callers follow it with setSearchType.
void TMainForm::ResetResults(bool own)
{
    clearColour();
    m_pager->close();
    m_results->relatedPanel()->hide();
    m_results->variantPanel()->hide();
    showResultArea(false);
    updatePagingButtons();
    m_formula->pages()->setTabVisible(0, !own);
    m_formula->showOwnComment(own);
    setSearchType(stNone);
}

void TMainForm::btnResetClick()
{
    m_search->clearAll();
    m_ownTab->clearAll();
    m_resultFlow->setRelatedFocused(false);
    m_searchTabRow = -1; // nothing to bring back to the search tab
    // The kind is copied first because it changes below: focusFirst can send panelEntered, which
    // sets the kind of the entered panel, and ResetResults sets stNone.
    const TSearchType kind = m_searchType;
    if (isDatabaseSearch(kind)) {
        m_search->focusFirst();
        // A reset during a database search goes back to selection A, whichever panel was in use
        // before.
        m_lastSearchType = stSelectionA;
    } else if (kind == stLastne || kind == stHistory) {
        if (kind == stLastne)
            m_ownTab->focusFirst();
        m_lastSearchType = kind;
    }
    ResetResults(kind == stLastne || kind == stHistory);
    setSearchType(m_lastSearchType);
}

// Leaving the search tab remembers its kind and row; returning runs the search again. Example: the
// tab is left in stSelectionB on row 4, so m_searchTabRow is 4; on return the kind is set back,
// RunSearch repeats the search and row 4 is selected. Moving between the other two tabs leaves the
// remembered values alone, since m_shownTab is then not 0.
void TMainForm::tabChanging(int index)
{
    if (m_shownTab == 0 && index != 0) {
        if (m_searchType != stNone)
            m_lastSearchType = m_searchType;
        // The search comes back with the tab: its row is found again on return.
        m_searchTabRow = m_results->resultModel().rowCount() > 0 ? std::max(m_results->results()->currentRow(), 0) : -1;
    }
    m_shownTab = index;
    ResetResults(index != 0);
    setSearchType(index == 1 ? stLastne : index == 2 ? stHistory : m_lastSearchType);
    if (index == 0 && m_searchTabRow >= 0 && m_searchType != stNone) {
        // The row is taken and cleared in one step before the search starts, so it serves a single
        // return to the tab.
        const int row = std::exchange(m_searchTabRow, -1);
        showResultArea(true);
        RunSearch(m_searchType);
        // The repeated search may find fewer rows. With row 4 remembered and 3 rows found, the
        // selection made by RunSearch stays.
        if (row < m_results->resultModel().rowCount())
            m_results->results()->setCurrentRow(row);
    }
}

// Checks in an order that protects the shown result: until criteriaKnown has agreed, nothing on
// the screen is cleared. Moving the focus comes before that check, as the check would otherwise
// see the box without the text just typed.
void TMainForm::actSearchExecute()
{
    m_resultFlow->setRelatedFocused(false);
    if (m_searchType == stNone)
        return;
    m_buttons->btnSearch->setFocus(Qt::OtherFocusReason); // the box left commits its text
    if (!m_search->criteriaKnown(m_searchType))
        return; // the result shown stays, the typed text too
    showResultArea(true);
    // Both buttons go off before the query, because they still describe the previous result.
    // updatePagingButtons turns them on again once the new one is open.
    m_buttons->btnPrev100->setEnabled(false);
    m_buttons->btnNext100->setEnabled(false);
    m_buttons->btnNext100->setProperty("tag", 0);
    RunSearch(m_searchType);
}

// Common start of each new result, from a search or from a chosen history record.
void TMainForm::beginResult()
{
    // Has to come first: the comment belongs to the colour still shown, and clearColour closes
    // that formula.
    m_resultFlow->commentLeft();
    m_pager->close();
    clearColour(); // nothing of the last colour stays beside a result that is not its own
    m_results->clearFilters();
}

// The history fills the model by itself and leaves early; the other kinds need a statement from
// ColourSearchStatement. Without one the operator is told and the kind is set again after the
// reset. With one, the pager opens it, further rows are fetched if the grid hides some, and the
// first row is selected.
void TMainForm::RunSearch(TSearchType kind)
{
    beginResult();
    const bool own = kind == stLastne || kind == stHistory;
    if (kind == stHistory) {
        // No value means that no criterion was given, and the last result has already been cleared
        // by then. An empty list is different: showLocalResult then reports that there is no data.
        if (const auto rows = m_history->search(m_results->resultModel().columnNames()))
            showLocalResult(*rows);
        return; // with no criterion at all nothing happens
    }
    const std::optional<BoundStatement> statement =
        ColourSearchStatement::build(kind, m_search->searchInput(language()));
    if (!statement) {
        MessageBox::information(this, GetTextDef(QStringLiteral("msgEmptyQuery"), QStringLiteral("Pogoj ni določen")));
        ResetResults(own);
        setSearchType(kind); // the operator fills in a criterion and presses F2 again
        if (kind == stFullSearch) {
            m_search->fullSearchFields()->setFocus();
            m_search->fullSearchFields()->showPopup();
        }
        return;
    }
    RowTableModel &model = m_results->resultModel();
    {
        WaitCursor wait;
        m_pager->open(*statement);
        // The own formulas go into the model after the pager has opened its statement. In the
        // other order, opening could replace the rows just written.
        if (kind == stLastne)
            m_ownTab->fillResults(model);
    }
    if (model.rowCount() == 0) {
        MessageBox::information(this, GetTextDef(QStringLiteral("MsgNipodatkov"), QStringLiteral("Ni podatkov")));
    } else if (own) {
        // Rows of the own formulas allow the commands at once, while a database search waits for
        // formulaAvailable from the controller.
        setFormulaActionsEnabled(true);
    }
    updatePagingButtons();
    DataGrid *grid = m_results->results();
    // Fewer visible rows than loaded ones means that the grid hides some. If 100 rows are loaded
    // and 30 of them visible, the pager goes on fetching and asks the first function how many can
    // be seen. The second one refreshes the buttons and handles waiting events, so the window does
    // not freeze.
    if (grid->visibleRowCount() < model.rowCount()) {
        m_pager->fetchUntilVisible([grid] { return grid->visibleRowCount(); },
                                   [this] { updatePagingButtons(); QCoreApplication::processEvents(); });
        updatePagingButtons();
    }
    // A single row with this mark in BAR_KODA is a message and not a colour: the superfilter left
    // nothing. It is caught before the row selection below, which would treat it as a colour to
    // open.
    if (isDatabaseSearch(kind) && model.rowCount() == 1
        && model.value(0, QStringLiteral("BAR_KODA")).toString().trimmed() == QLatin1String("Superfiltered")) {
        ResetResults(false);
        MessageBox::information(this, GetTextDef(QStringLiteral("spFilteredAll"),
                                                 QStringLiteral("All data was filtered out by superfilter.")));
        return;
    }
    if (model.rowCount() > 0)
        grid->setCurrentRow(0);
}

// The pager is moved first, because the row to select and to scroll to the top is read from its
// new position. Any button other than btnNext100 counts as a step back.
void TMainForm::btnSkipClick(QPushButton *button)
{
    if (button == m_buttons->btnNext100)
        m_pager->next();
    else
        m_pager->previous();
    updatePagingButtons();
    DataGrid *grid = m_results->results();
    grid->setCurrentRow(m_pager->currentRow());
    grid->scrollRowToTop(m_pager->currentRow());
}

// Common path of weighing and printing. The state is checked here as well, since the print button
// comes here without going through the weighing action. The handler receives the record filled a
// moment earlier and the lines as shown; an empty handler is skipped.
void TMainForm::runFormulaCommand(const FormulaHandler &handler)
{
    if (!m_buttons->actTehtanje->isEnabled() || !FillReceptura())
        return;
    if (handler)
        handler(receptura(), m_formula->lineModel());
}

const RowTableModel &TMainForm::formulaLines() const
{
    return m_formula->lineModel();
}

void TMainForm::setScalingUnit(AmountUnit unit)
{
    m_resultFlow->setScalingUnit(unit);
}

bool TMainForm::FillReceptura()
{
    return m_resultFlow->FillReceptura();
}

// Gives what the last FillReceptura has put together, so call that first and go on only when it
// returned true.
const TReceptura &TMainForm::receptura() const
{
    return m_resultFlow->receptura();
}

// 0 means no stock: the menu entry and the button are hidden. Any other value shows both.
void TMainForm::StockMode(int value)
{
    m_stockMode = value;
    m_menu->action(QStringLiteral("prZaloge"))->setVisible(value != 0);
    m_buttons->btnStockEdit->setVisible(value != 0);
}

bool TMainForm::adminLogged() const
{
    return m_dmPigmora->AdminLogged();
}

// Cancelling or an empty answer changes nothing, while a wrong password also takes back an unlock
// made earlier. A correct one shows the status bar, the administrator's menu entries and the
// administrator's view of the results and the formula.
void TMainForm::prAdminLoginExecute()
{
    const std::optional<QString> answer = InputBox::getText(this, GetTextDef(QStringLiteral("Geslo"), QStringLiteral("Geslo")),
                                                                    GetTextDef(QStringLiteral("VnesiteGeslo"), QStringLiteral("Vnesite geslo")), true);
    if (!answer || answer->isEmpty())
        return;
    if (!m_lookups->isAdministratorPassword(*answer)) {
        m_dmPigmora->setAdminLogged(false);
        MessageBox::error(this, GetTextDef(QStringLiteral("msgWrongPassword"), QStringLiteral("Napačno geslo.")));
        return;
    }
    m_dmPigmora->setAdminLogged(true);
    statusBar()->show();
    statusBar()->findChild<QLabel *>(QStringLiteral("sbStatusPanel1"))->setText(QStringLiteral("ADMIN"));
    m_menu->setAdminVisible(true);
    for (const char *name : {"prEnkripcija", "prNastavitve", "prKomentarji", "prMIX", "prMixCene", "prSifranti"})
        m_menu->action(QLatin1String(name))->setVisible(true);
    m_results->setAdministrator(true);
    m_formula->setAdministrator(true);
}

void TMainForm::showSettings()
{
    TfrmNastavitve dialog(*m_dmMain, *m_userSettings, this);
    dialog.exec();
}

void TMainForm::showAbout()
{
    TfrmAboutBoxEx about(*m_dmMain, *m_userSettings, m_installDir, this);
    about.exec();
}

void TMainForm::openHelp()
{
    const QUrl help = InstallationDocuments::help(m_installDir, CurrentLanguageId());
    // Tested before opening, so the operator reads which file is missing. openDocument would
    // report a missing program instead.
    if (!QFile::exists(help.toLocalFile())) {
        MessageBox::warning(this, GetTextDef(QStringLiteral("msgHelpMissing"), QStringLiteral("Datoteke s pomočjo ni: %1"))
                                      .arg(QDir::toNativeSeparators(help.toLocalFile())));
        return;
    }
    openDocument(help);
}

void TMainForm::openInfo()
{
    // The target may be a local file or a web address; an empty one means that neither was found.
    // openDocument handles both forms.
    const QUrl target = InstallationDocuments::info(m_installDir, m_dmMain->DefFile, m_dmMain->CodePageName);
    if (target.isEmpty()) {
        MessageBox::warning(this, GetTextDef(QStringLiteral("msgInfoMissing"),
                                             QStringLiteral("Strani z informacijami ni: v namestitveni mapi ni datoteke "
                                                            "info.html in naslov strani ni nastavljen.")));
        return;
    }
    openDocument(target);
}

void TMainForm::openDocument(const QUrl &target)
{
    if (QDesktopServices::openUrl(target))
        return;
    // A local file is named by its path in the style of the system, any other target by its full
    // address.
    const QString shown = target.isLocalFile() ? QDir::toNativeSeparators(target.toLocalFile()) : target.toString();
    MessageBox::warning(this, GetTextDef(QStringLiteral("msgNoProgram"),
                                         QStringLiteral("Dokumenta %1 ni mogoče odpreti: sistem nima programa, ki bi ga prikazal."))
                                  .arg(shown));
}

// The flag is set whatever tab is shown, so that the own tab learns of the change later too.
// Results are dropped only when they come from the own formulas; a database result stays.
void TMainForm::ownFormulasChanged()
{
    m_ownTab->bForceLastne = true;
    if (m_searchType != stLastne)
        return;
    ResetResults(true); // rows shown may name formulas that are gone
    setSearchType(stLastne);
}

// The weighing history: the history tab, its search and formula view, "V zgodovino" and the list.
void TMainForm::connectHistory()
{
    const auto command = [this](auto work) { return CommandGuard::slot(this, std::move(work)); };
    // The tab is built inside the empty page made in buildWindow and found there by its object
    // name, so the two names must stay the same. showChosenHistoryRecord later gets back to the
    // page through parentWidget().
    m_historyTab = m_history->createTab(m_pageMain->findChild<QWidget *>(QStringLiteral("tsZgodovina")));
    connect(m_historyTab, &HistoryTab::entered, this, command([this] { setSearchType(stHistory); }));
    connect(m_historyTab, &HistoryTab::searchRequested, this, command([this] { actSearchExecute(); }));
    connect(m_historyTab, &HistoryTab::listCountChanged, this, [this](int count) {
        statusBar()->findChild<QLabel *>(QStringLiteral("sbStatusPanel0"))->setText(QString::number(count));
    });
    // The history criteria are cleared by the button itself and not by btnResetClick. Resets
    // started by an import, the superfilter or an update therefore leave them as they are.
    connect(m_buttons->btnReset, &QPushButton::clicked, m_historyTab, &HistoryTab::clear);
    // Supplies the formula of a history row: the lines in the order of the sort setting, and the
    // comment from the stored record and not from the user comments of the database colours. It is
    // reported as found in each case.
    m_resultFlow->setLocalFormulaSource(stHistory, [this](int recept) {
        LocalFormula formula;
        formula.found = true;
        formula.lines = m_history->formulaLines(recept, m_userSettings->read(UserKeys::SortOrder) == 1);
        formula.comment = m_historyStore->record(recept).value(HistorySchema::zKomentarUser).toString();
        return formula;
    });
    m_buttons->setLanded(findChild<QPushButton *>(QStringLiteral("btnCopyToHistory")), true);
    // The scaling unit goes along with the record and the shown lines, so the history receives the
    // amounts together with the unit they were scaled in.
    connect(m_buttons->actHistory, &QAction::triggered, this, command([this] {
        if (m_buttons->actHistory->isEnabled() && FillReceptura())
            m_history->copyFromFormulaView(receptura(), m_formula->lineModel(), m_resultFlow->scalingUnit());
    }));
    const auto openList = command([this] { m_history->openList(); });
    m_menu->action(QStringLiteral("prHistoryList"))->setEnabled(true);
    connect(m_menu->action(QStringLiteral("prHistoryList")), &QAction::triggered, this, openList);
    connect(m_historyTab, &HistoryTab::editRequested, this, openList);
    connect(m_history, &HistoryCommands::recordChosen, this, [this](int recept) {
        CommandGuard::run(this, [&] { showChosenHistoryRecord(recept); });
    });
    // Results of a history that changed may name records that are gone.
    connect(m_history, &HistoryCommands::changed, this, [this] {
        if (m_searchType != stHistory)
            return;
        ResetResults(true);
        setSearchType(stHistory);
    });
}

// Changing the page runs tabChanging, which resets the results, so it has to happen before the
// record is shown. If the history page is already in front, no such signal comes, and
// setSearchType below makes sure of the kind.
void TMainForm::showChosenHistoryRecord(int recept)
{
    m_pageMain->setCurrentWidget(m_historyTab->parentWidget());
    m_historyTab->clear(); // the result is the chosen record, not the tab's criteria
    setSearchType(stHistory);
    beginResult();
    showResultArea(true);
    // The model's column names go along, so the row comes back in the column order that setRows
    // needs.
    showLocalResult(m_history->chosenResult(m_results->resultModel().columnNames(), recept));
}

// Shows rows that did not come through the pager. Their values must follow the column order of the
// result model, and beginResult must have run before, so that no open pager or old colour is left
// beside them.
void TMainForm::showLocalResult(const QVector<QVector<QVariant>> &rows)
{
    m_results->resultModel().setRows(rows);
    updatePagingButtons();
    if (rows.isEmpty()) {
        MessageBox::information(this, GetTextDef(QStringLiteral("MsgNipodatkov"), QStringLiteral("Ni podatkov")));
        return;
    }
    // Enabled before the row is selected, so that a formulaAvailable caused by the selection has
    // the last word.
    setFormulaActionsEnabled(true);
    m_results->results()->setCurrentRow(0);
}
