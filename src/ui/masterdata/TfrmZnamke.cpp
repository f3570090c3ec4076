/*
 * Lists the brands and sends adding and opening to the record form instead of the grid. Both
 * commands end in editBrand, which runs the form and re-reads the list when something was saved or
 * a refresh was asked for. Administrators also reach the vehicle types from here.
 */
#include "ui/masterdata/TfrmZnamke.h"

#include "data/TdmPigmora.h"
#include "masterdata/MasterDataScreen.h"
#include "ui/editor/EditorCommand.h"
#include "ui/masterdata/TfrmZnamkeEdit.h"
#include "ui/widgets/CommandGuard.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/WaitCursor.h"

#include <QAction>
#include <QToolBar>

TfrmZnamke::TfrmZnamke(const MasterDataContext &context, const QString &title, QWidget *parent)
    : MasterDataForm(MasterDataScreens::named(QStringLiteral("TfrmZnamke")), context, title, parent)
    , m_context(context)
{
    // "Nov zapis" and "Izbira" open the record form instead of typing into the grid.
    QAction *insert = action(QStringLiteral("prNovZapis"));
    QAction *open = action(QStringLiteral("tbOpen"));
    for (QAction *replaced : {insert, open})
        disconnect(replaced, &QAction::triggered, nullptr, nullptr);
    connect(insert, &QAction::triggered, this, CommandGuard::slot(this, [this] { editBrand(0); }));
    connect(open, &QAction::triggered, this, CommandGuard::slot(this, [this] {
                // An empty list has no focused key, and passing 0 on would start a new brand.
                if (const QVariant focused = focusedKey(); !focused.isNull())
                    editBrand(focused.toInt());
            }));
    // Activating a row now triggers the open command, so both ways share one path.
    disconnect(grid(), &DataGrid::rowActivated, this, nullptr);
    connect(grid(), &DataGrid::rowActivated, open, &QAction::trigger);
    grid()->setDoubleClickOpensRow(true);

    EditorCommand::addTo(this, {{"btnTipiZnamk", nullptr, "Tipi znamk ADMIN", {}, [this] { editVehicleTypes(); }}});
    QAction *vehicleTypes = action(QStringLiteral("btnTipiZnamk"));
    vehicleTypes->setVisible(context.pigmora.AdminLogged());
    findChild<QToolBar *>()->addAction(vehicleTypes);
}

void TfrmZnamke::OpenDataset()
{
    // The rows must be loaded before a key can be focused.
    MasterDataForm::OpenDataset();
    if (Znamka > 0)
        focusKey(Znamka); // a brand that no longer exists leaves the focus on the first row
}

void TfrmZnamke::editBrand(int znamka)
{
    TfrmZnamkeEdit brand(m_context, this);
    if (znamka == 0)
        brand.Insert(QString());
    else
        brand.setZnamka(znamka);
    const bool saved = brand.exec() == QDialog::Accepted;
    // After a save the focus goes to the saved brand, which may be new; otherwise it stays on the
    // current row.
    if (saved || brand.RequestRefresh())
        reRead(saved ? QVariant(brand.Znamka()) : focusedKey());
}

void TfrmZnamke::editVehicleTypes()
{
    // Checked again, since the action's visibility was set only once, in the constructor.
    if (!m_context.pigmora.AdminLogged())
        return;
    MasterDataForm types(MasterDataScreens::named(QStringLiteral("TfrmZnamkeTipi")), m_context,
                         QStringLiteral("Tipi znamk"), this);
    {
        WaitCursor wait;
        types.OpenDataset();
    }
    types.exec();
    // The brands show these types in a pick list, which may now be out of date.
    reloadPickLists();
}
