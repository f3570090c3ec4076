#pragma once

#include "masterdata/MasterDataScreen.h"
#include "ui/editor/TTableFormDX.h"
#include "ui/masterdata/MasterDataContext.h"

#include <functional>

class RowRules;

// A table editor whose grid follows a grid description: headings, order and hidden columns, typing in
// capitals, pick-lists and check boxes, a document path chooser, and the row rules. A new row is
// re-read once written (so it shows its key and what the database set) and focused. Embedded, it is
// the detail grid of another window and hands closing to that window.
class RuledTable : public TTableFormDX
{
    Q_OBJECT

public:
    RuledTable(const QString &name, const MasterDataContext &context, const QString &provider, const GridRules &rules,
               std::function<QVariantList()> params, QWidget *parent = nullptr);

    RowRules &rowRules() const { return *m_rowRules; }
    // Opens (or re-reads) the records and focuses the row with `key` when given.
    void reRead(const QVariant &key = {});
    void setReReadAfterEveryPost(bool on) { m_reReadAfterEveryPost = on; }
    void setEmbedded();
    // The key of the focused stored row; null when none is focused or the row is new.
    QVariant focusedKey();
    // False when no row has that key (the focus stays).
    bool focusKey(const QVariant &key);
    // Re-reads the pick-lists (after their rows were edited elsewhere).
    void reloadPickLists();
    // Parameters of the pick-lists' statements (the brand whose models are offered).
    void setPickListParams(const QVariantList &params) { m_pickListParams = params; }

    void done(int result) override;

private:
    static TableSource ruledSource(RuledTable *table, TdmPigmora &pigmora, const QString &provider,
                                   std::function<QVariantList()> params);
    void present();
    void chooseDocument();

    MasterDataContext m_context;
    GridRules m_rules;
    RowRules *m_rowRules;
    TableSource m_source;
    bool m_presented = false;
    bool m_embedded = false;
    bool m_reReadAfterEveryPost = false;
    QVariantList m_pickListParams;
};
