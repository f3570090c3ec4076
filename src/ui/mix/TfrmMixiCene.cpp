/*
 * Edits the local price file and copies it to the database when the window closes after a change.
 * Each write to the file sets m_changed, and closing reads that flag to decide whether writePrices
 * has to run. The check box shows or hides the group column and the decimals action, and its state
 * is saved as a setting on closing. The quality combo box narrows the list through the editor's
 * base filter. Columns, captions and delegates are set up on each reset of the records.
 */
#include "ui/mix/TfrmMixiCene.h"

#include "core/context/AppContext.h"
#include "core/settings/UserSettings.h"
#include "dataset/DatasetFile.h"
#include "dataset/RecordSet.h"
#include "local/MixPriceBook.h"
#include "local/OwnDataSchema.h"
#include "ui/mix/MixGroupDelegate.h"
#include "ui/mix/ReadOnlyColumnDelegate.h"
#include "ui/widgets/CommandGuard.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridTableView.h"
#include "ui/widgets/InputBox.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/WaitCursor.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

// Called while the base class is being built, before m_changed has its initial value. Only a
// reference to it is taken here; the flag is first set when a write runs, so the book and the flag
// must live as long as the source.
TableSource TfrmMixiCene::sourceFor(MixPriceBook &book, bool &changed)
{
    TableSource file = TableSource::localFile(book.folder().filePath(OwnDataSchema::MixPriceFile));
    return {[open = file.open](RecordSet &records) {
                open(records);
                records.setOrder({SortKey{QStringLiteral("MIX"), false}});
            },
            [write = file.write, &changed](RecordSet &records) {
                // The flag follows the write, so a write that throws doesn't mark the prices as
                // changed.
                write(records);
                changed = true;
            }};
}

TfrmMixiCene::TfrmMixiCene(MixPriceBook &book, UserSettings &settings, bool adminLogged, QWidget *parent)
    : TTableFormDX(QStringLiteral("frmMixiCene"), sourceFor(book, m_changed), settings, parent)
    , m_book(book)
    , m_userSettings(settings)
{
    setWindowTitle(QStringLiteral("Mixi / Cene"));
    setTableDescription(QStringLiteral("Mixi"));
    editor().setLocateFields(QStringLiteral("MIX"), QStringLiteral("MIX"));
    editor().setRequiredInputs({{QStringLiteral("MIX"), GetTextDef(QStringLiteral("Mix_Ime"), QStringLiteral("Ime mixa"))}});
    // Without the admin login two of the four rights are off and the filter is disabled. The name
    // column gets its own lock in the resetDone handler.
    if (!adminLogged) {
        editor().setRights({true, false, false, true});
        action(QStringLiteral("prTabelaFilter"))->setEnabled(false);
    }

    m_useGroups = settings.read(UserKeys::MixSkupine);
    m_groupsBox = new QCheckBox(GetTextDef(QStringLiteral("UseCenaSkupine"), QStringLiteral("Uporabljaj cenovne skupine")), this);
    m_groupsBox->setObjectName(QStringLiteral("chkMixSkupine"));
    m_groupsBox->setChecked(m_useGroups);
    // Connected after setChecked, so the starting value doesn't call showGroups, which needs the
    // prMixDecimal action made just below. The first call comes from the resetDone handler.
    connect(m_groupsBox, &QCheckBox::toggled, this, &TfrmMixiCene::showGroups);
    auto *decimals = new QAction(GetTextDef(QStringLiteral("prMixDecimal"), QStringLiteral("Decimalke skupin")), this);
    decimals->setObjectName(QStringLiteral("prMixDecimal"));
    connect(decimals, &QAction::triggered, this, &TfrmMixiCene::askGroupDecimals);
    findChild<QToolBar *>()->addAction(decimals);
    m_qualityFilter = new QComboBox(this);
    m_qualityFilter->setObjectName(QStringLiteral("cbKvalitetaSk"));
    m_qualityFilter->addItem(QString());
    // The text is the description, or the key when there is none, while the item data holds the
    // key the filter needs.
    for (const auto &[key, description] : book.qualityGroups())
        m_qualityFilter->addItem(description.isEmpty() ? key : description, key);
    // The activated signal comes only from a user's choice, not from changes made in code.
    connect(m_qualityFilter, &QComboBox::activated, this, CommandGuard::slot(this, [this] { filterByQualityGroup(); }));
    auto *options = new QHBoxLayout;
    options->addWidget(m_groupsBox);
    options->addStretch();
    options->addWidget(new QLabel(GetTextDef(QStringLiteral("Mix_Flt_Kvaliteta"), QStringLiteral("Filter kvalitet:")), this));
    options->addWidget(m_qualityFilter);
    static_cast<QVBoxLayout *>(layout())->insertLayout(1, options);

    connect(&dsTabela(), &RecordSet::stateChanged, this, [this] {
        // A new mix starts with neutral values.
        RecordSet &records = dsTabela();
        // GOSTOTA serves as the mark that the defaults are in: once it has a value, a further
        // stateChanged leaves the row alone.
        if (records.state() != RecordSet::State::Insert || !records.value(QStringLiteral("GOSTOTA")).isNull())
            return;
        records.setValue(QStringLiteral("GOSTOTA"), 1.0);
        records.setValue(QStringLiteral("VOC"), 0.0);
        records.setValue(QStringLiteral("CENA"), 0.0);
        records.setValue(QStringLiteral("ZALOGA"), 0.0);
        records.setValue(QStringLiteral("DTSTAMP"), QDateTime::currentDateTime());
    });
    connect(&dsTabela(), &RecordSet::resetDone, this, [this, adminLogged] {
        RecordSet &records = dsTabela();
        const int group = records.fieldIndex(QStringLiteral("MIX_SKUPINA"));
        const int price = records.fieldIndex(QStringLiteral("CENA"));
        // Without both columns there is nothing to attach the group delegate to, so the setup
        // stops here.
        if (group < 0 || price < 0)
            return;
        for (const char *hidden : {"GOSTOTA", "VOC", "ZALOGA", "DTSTAMP"})
            setColumnHidden(QLatin1String(hidden), true);
        records.setFieldFormats(QStringLiteral("CENA"), QStringLiteral("#,##0.00"), QStringLiteral("#0.00"));
        setCaption(QStringLiteral("MIX"), GetTextDef(QStringLiteral("Mix_Ime"), QStringLiteral("Ime mixa")));
        setCaption(QStringLiteral("CENA"), GetTextDef(QStringLiteral("Mix_Cena"), QStringLiteral("Cena")));
        setCaption(QStringLiteral("MIX_SKUPINA"), GetTextDef(QStringLiteral("Mix_Skupina"), QStringLiteral("Skupina")));
        // Made anew at each reset with the current group names and price column. The price itself
        // is looked up in the book only when a group is picked.
        auto *groups = new MixGroupDelegate(MixPriceBook::groupNames(m_book.folder()), price,
                                            [this](const QString &name) { return m_book.groupPrice(name); }, this);
        grid()->view()->setItemDelegateForColumn(group, groups);
        if (!adminLogged)
            grid()->view()->setItemDelegateForColumn(records.fieldIndex(QStringLiteral("MIX")), new ReadOnlyColumnDelegate(this));
        // Applies the check box again, since a reset may come after the user has switched it.
        showGroups(m_groupsBox->isChecked());
    });
}

void TfrmMixiCene::showGroups(bool shown)
{
    setColumnHidden(QStringLiteral("MIX_SKUPINA"), !shown);
    action(QStringLiteral("prMixDecimal"))->setVisible(shown);
}

void TfrmMixiCene::askGroupDecimals()
{
    const int current = m_userSettings.read(UserKeys::NumMixKol);
    const std::optional<QString> answer = InputBox::getText(
        this, GetTextDef(QStringLiteral("prMixDecimal"), QStringLiteral("Decimalke skupin")),
        GetTextDef(QStringLiteral("inputStDecimal"), QStringLiteral("Število decimalk ")) + QStringLiteral("(1,2,3)"),
        false, QString::number(current));
    if (!answer)
        return;
    bool whole = false;
    const int decimals = answer->trimmed().toInt(&whole);
    // Only whole numbers from 1 to 3 pass: " 2 " is trimmed and gives 2, while "4", "2.5" and an
    // empty answer bring the message and leave the setting unchanged.
    if (!whole || decimals < 1 || decimals > 3) {
        MessageBox::error(this, QStringLiteral("'%1' ni veljavno število decimalk (1, 2 ali 3).").arg(*answer));
        return;
    }
    if (decimals != current)
        m_userSettings.write(UserKeys::NumMixKol, decimals);
}

void TfrmMixiCene::filterByQualityGroup()
{
    // The first entry of the combo box has no key, so choosing it gives an empty group and takes
    // the filter off.
    const QString group = m_qualityFilter->currentData().toString();
    editor().setBaseFilter(group.isEmpty() ? QString() : m_book.qualityGroupFilter(group));
}

// Returns false when the database write fails. m_changed then stays true, so the next attempt to
// close writes again, and the group setting is saved only once a close succeeds.
bool TfrmMixiCene::closing()
{
    editor().setBaseFilter({});
    if (m_changed) {
        try {
            WaitCursor wait;
            // The rows come from the saved file rather than from the grid's records, so the whole
            // file is passed on. The wait cursor object ends with the try block, before an error
            // is reported.
            m_book.writePrices(DatasetFile::read(m_book.folder().filePath(OwnDataSchema::MixPriceFile)));
        } catch (const std::exception &error) {
            CommandGuard::report(this, error);
            return false;
        }
        m_changed = false;
    }
    m_useGroups = m_groupsBox->isChecked();
    m_userSettings.write(UserKeys::MixSkupine, m_useGroups);
    return true;
}
