/*
 * Turns a grid description into a working table editor. ruledSource() wraps the provider so that
 * opening applies the row rules and writing schedules a re-read; reRead() opens or refreshes the
 * records, and present() arranges the columns after the first successful opening. focusedKey() and
 * focusKey() find rows by key rather than by position, which a re-read may change. Embedded as a
 * detail grid, the editor passes closing on to the surrounding window.
 */
#include "ui/masterdata/RuledTable.h"

#include "core/context/AppContext.h"
#include "data/TdmPigmora.h"
#include "dataset/RecordSet.h"
#include "masterdata/PickList.h"
#include "masterdata/RowRules.h"
#include "ui/masterdata/DocumentChooser.h"
#include "ui/masterdata/GridColumnDelegate.h"
#include "ui/widgets/CommandGuard.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/GridTableView.h"

#include <QAction>
#include <QHeaderView>
#include <QToolBar>

// The source is built twice, once for the base class and once as m_source for reRead(). The first
// is made before this class's members exist, so its functions may use m_rowRules and m_rules only
// after construction, when records are opened or written.
RuledTable::RuledTable(const QString &name, const MasterDataContext &context, const QString &provider,
                       const GridRules &rules, std::function<QVariantList()> params, QWidget *parent)
    : TTableFormDX(name, ruledSource(this, context.pigmora, provider, params), context.settings, parent)
    , m_context(context)
    , m_rules(rules)
    , m_rowRules(new RowRules(dsTabela(), rules, this))
    , m_source(ruledSource(this, context.pigmora, provider, params))
{
    editor().setRequiredInputs(rules.required);
    if (!rules.documentField.isEmpty()) {
        auto *choose = new QAction(GetTextDef(QStringLiteral("actDatoteka"), QStringLiteral("Datoteka ...")), this);
        choose->setObjectName(QStringLiteral("actDatoteka"));
        connect(choose, &QAction::triggered, this, CommandGuard::slot(this, [this] { chooseDocument(); }));
        findChild<QToolBar *>()->addAction(choose);
    }
}

// The provider's records with the grid's rules put on their fields after every opening; a written
// insert is re-read and focused once the write is over.
TableSource RuledTable::ruledSource(RuledTable *table, TdmPigmora &pigmora, const QString &provider,
                                    std::function<QVariantList()> params)
{
    TableSource source =
        params ? TableSource::provider(pigmora, provider, params) : TableSource::provider(pigmora, provider);
    const TableSource plain = source;
    source.open = [table, plain](RecordSet &records) {
        plain.open(records);
        table->m_rowRules->applyToFields();
    };
    // The inserted row is located before the write and its key is read afterwards, so that a key
    // assigned during the write is picked up. Without an insert nothing more happens unless every
    // post is to be re-read; then the current row's key is used. If the key field is missing, the
    // key stays null and the re-read restores no focus.
    source.write = [table, plain](RecordSet &records) {
        int inserted = -1;
        for (int row = 0; row < records.content().rowCount() && inserted < 0; ++row)
            if (records.content().status(row) == RowStatus::Inserted)
                inserted = row;
        table->m_rowRules->whileWriting([&] { plain.write(records); });
        if (inserted < 0 && !table->m_reReadAfterEveryPost)
            return;
        const int keyField = records.fieldIndex(table->m_rules.keyField);
        QVariant key;
        if (keyField >= 0)
            key = inserted >= 0 ? records.content().value(inserted, keyField) : records.value(keyField);
        QMetaObject::invokeMethod(
            table, [table, key] { table->reRead(key); }, Qt::QueuedConnection);
    };
    return source;
}

void RuledTable::reRead(const QVariant &key)
{
    // Records not yet open go through the editor's own opening; open ones are refreshed through
    // m_source, so the editor stays open.
    if (!editor().isOpen()) {
        OpenDataset();
    } else {
        if (editor().isEditing())
            return; // the user is typing again: the row shows what was written, without the database's stamps
        CommandGuard::run(this, [this] { m_source.open(dsTabela()); });
    }
    present();
    if (!key.isNull())
        focusKey(key);
}

void RuledTable::present()
{
    // Runs once, after the first successful opening, because the fields are unknown before. Later
    // re-reads leave the column arrangement alone.
    if (m_presented || !editor().isOpen())
        return;
    m_presented = true;
    RecordSet &records = dsTabela();
    QHeaderView *header = grid()->view()->horizontalHeader();
    // Hide everything first, so that a field the description does not name stays out of the grid.
    for (int field = 0; field < records.fieldCount(); ++field)
        setColumnHidden(records.field(field).name, true);
    int position = 0;
    for (const ShownColumn &column : std::as_const(m_rules.shown)) {
        const int field = records.fieldIndex(column.field);
        if (field < 0)
            continue;
        setColumnHidden(column.field, false);
        setCaption(column.field,
                   column.textKey.isEmpty() ? column.heading : GetTextDef(column.textKey, column.heading));
        // The visual index is asked for anew each time, since every move shifts other columns.
        // With fields A, B, C and shown C, A: C moves from 2 to 0, giving C, A, B, and A is then
        // found at 1 and stays. A field that is missing uses up no position.
        header->moveSection(header->visualIndex(field), position++);
    }
    for (const QString &name : std::as_const(m_rules.upperCase))
        if (const int field = records.fieldIndex(name); field >= 0)
            grid()->view()->setItemDelegateForColumn(field, GridColumnDelegate::upperCase(this));
    for (const QString &name : std::as_const(m_rules.checkBoxes))
        if (const int field = records.fieldIndex(name); field >= 0)
            grid()->view()->setItemDelegateForColumn(field, GridColumnDelegate::checkBox(this));
    reloadPickLists();
}

// Uses the parameters last given to setPickListParams(); setting them does not reload by itself,
// so this has to be called afterwards.
void RuledTable::reloadPickLists()
{
    for (const PickListColumn &pick : std::as_const(m_rules.pickLists)) {
        const int field = dsTabela().fieldIndex(pick.field);
        if (field < 0)
            continue;
        const PickList::Entries entries =
            PickList::read(m_context.pigmora, pick.provider, pick.valueField, pick.textField, m_pickListParams);
        // A view does not own its column delegates, so the previous one would stay until the form
        // is destroyed. The new one is installed first, so the view never refers to a deleted
        // delegate.
        QAbstractItemDelegate *old = grid()->view()->itemDelegateForColumn(field);
        grid()->view()->setItemDelegateForColumn(field, GridColumnDelegate::choice(entries, this));
        delete old;
    }
}

QVariant RuledTable::focusedKey()
{
    const int row = grid()->currentRow();
    const int key = dsTabela().fieldIndex(m_rules.keyField);
    // The grid's row may lie outside the stored records: with 3 records, row 3 yields a null key.
    if (row < 0 || key < 0 || row >= dsTabela().recordCount())
        return {};
    return dsTabela().value(row, key);
}

bool RuledTable::focusKey(const QVariant &key)
{
    const int field = dsTabela().fieldIndex(m_rules.keyField);
    for (int row = 0; field >= 0 && row < dsTabela().recordCount(); ++row) {
        if (dsTabela().value(row, field) == key) {
            // The record set moves before the grid, so whoever reacts to the grid's row change
            // finds the records already on that row.
            dsTabela().setCurrentRow(row);
            grid()->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

void RuledTable::chooseDocument()
{
    const QString stored = ChooseDocument(this, m_context.installDir);
    if (stored.isEmpty())
        return;
    RecordSet &records = dsTabela();
    const int row = grid()->currentRow();
    // While browsing, the focused row must be put into edit mode before a value can be set. If a
    // row is already being edited or inserted, the path goes into that row.
    if (records.state() == RecordSet::State::Browse) {
        if (row < 0 || row >= records.recordCount())
            return;
        records.setCurrentRow(row);
        editor().edit();
    }
    // The value is set but not posted here; the repaint makes it visible in the meantime.
    records.setValue(m_rules.documentField, stored);
    grid()->view()->viewport()->update();
}

void RuledTable::setEmbedded()
{
    m_embedded = true;
    // Turns the dialog into an ordinary child widget. Changing the window flags hides a widget
    // that is already shown, so call this before showing it.
    setWindowFlags(Qt::Widget);
    setSearchPanelVisible(false);
    // Each name must belong to an existing action, as the result is used without a check.
    for (const char *name : {"tbOpen", "prRacunOdpri", "tbIzhod", "tbIzpis", "prTabelaIzvoz"})
        action(QString::fromLatin1(name))->setVisible(false);
}

void RuledTable::done(int result)
{
    if (!m_embedded) {
        TTableFormDX::done(result);
        return;
    }
    // Escape in a detail grid closes the window it belongs to.
    if (auto *window = qobject_cast<QDialog *>(parentWidget() ? parentWidget()->window() : nullptr))
        window->reject();
}
