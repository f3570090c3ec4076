/*
 * Builds a list window from its description and, if there is one, keeps a detail grid in step with
 * the focused main row. m_detailKey links the two: the detail's query parameter and its join both
 * read it, and followMainRow() changes it once the old detail rows may be left. Without a detail
 * the window is a plain RuledTable.
 */
#include "ui/masterdata/MasterDataForm.h"

#include "dataset/RecordSet.h"
#include "masterdata/RowRules.h"
#include "ui/widgets/DataGrid.h"

#include <QSplitter>
#include <QVBoxLayout>

MasterDataForm::MasterDataForm(const MasterDataScreen &screen, const MasterDataContext &context, const QString &title,
                               QWidget *parent)
    : RuledTable(screen.name, context, screen.provider, screen.rules, {}, parent)
    , m_screen(screen)
{
    setWindowTitle(title);
    setTableDescription(title);
    editor().setLocateFields(screen.locateNumber, screen.locateName);
    setSearchPanelVisible(screen.searchPanel);
    if (!screen.detail)
        return;
    const DetailGrid &detail = *screen.detail;
    // The parameter is evaluated when the detail is read, not here. With no main row in focus the
    // key is null and 0 is passed instead.
    m_detail = new RuledTable(
        screen.name + QStringLiteral("Detail"), context, detail.provider, detail.rules,
        [this] { return QVariantList{m_detailKey.isNull() ? QVariant(0) : m_detailKey}; }, this);
    m_detail->setEmbedded();
    m_detail->setReReadAfterEveryPost(detail.reReadAfterPost);
    m_detail->rowRules().setJoin(detail.joinField, [this] { return m_detailKey; });
    auto *splitter = new QSplitter(Qt::Vertical, this);
    // The grid is taken out of the form's layout first, because from here on the splitter arranges
    // it.
    layout()->removeWidget(grid());
    splitter->addWidget(grid());
    splitter->addWidget(m_detail);
    static_cast<QVBoxLayout *>(layout())->addWidget(splitter, 1);
    // After the table editor's own handling of the row change (a pending main row is posted).
    connect(grid(), &DataGrid::currentRowChanged, this, &MasterDataForm::followMainRow);
}

void MasterDataForm::OpenDataset()
{
    reRead();
    if (m_detail && dsTabela().recordCount() > 0 && grid()->currentRow() < 0)
        grid()->setCurrentRow(0);
    // If setting the row already triggered the signal, this call finds the same key and an open
    // detail and returns; otherwise it opens the detail, also for an empty main list.
    followMainRow();
}

void MasterDataForm::followMainRow()
{
    if (!m_detail || !editor().isOpen())
        return;
    const QVariant key = focusedKey();
    if (m_detail->editor().isOpen() && key == m_detailKey)
        return;
    // m_detailKey still names the old row here, so a refusal can lead back to it. The way back is
    // queued so that the current row change can finish first.
    if (!m_detail->confirmClose(m_screen.detail->description)) {
        // Cancel: the main grid goes back to the row the half-typed detail belongs to.
        QMetaObject::invokeMethod(
            this, [this] { focusKey(m_detailKey); }, Qt::QueuedConnection);
        return;
    }
    // Set before the re-read, because the detail's parameter takes its value from this key.
    m_detailKey = key;
    m_detail->reRead();
}

void MasterDataForm::done(int result)
{
    // Both grids must agree before the window closes; the main grid is asked first, and a refusal
    // there leaves the detail unasked.
    if (!confirmClose({}) || (m_detail && !m_detail->confirmClose({})))
        return;
    RuledTable::done(result);
}
