/*
 * Edits a single brand on its own form. setZnamka opens an existing brand, while Insert opens on
 * key 0 and starts a new row. Saving goes through saveAndClose, which reopens a new brand under
 * the key it received, so that m_znamka is right when the dialog ends. A document can be typed in
 * or picked with the button beside its field.
 */
#include "ui/masterdata/TfrmZnamkeEdit.h"

#include "core/context/AppContext.h"
#include "data/TdmPigmora.h"
#include "dataset/RecordSet.h"
#include "masterdata/PickList.h"
#include "masterdata/RowRules.h"
#include "ui/editor/EditorCommand.h"
#include "ui/masterdata/DocumentChooser.h"
#include "ui/widgets/CommandGuard.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

// The key is closed to typing, and the two required fields carry the captions used when one of
// them is missing.
GridRules brandRules()
{
    GridRules rules;
    rules.keyField = QStringLiteral("ZNAMKA");
    rules.readOnly = {rules.keyField};
    rules.required = {{QStringLiteral("ZNA_IME"), QStringLiteral("Opis")},
                      {QStringLiteral("TIP_ZNAMKE"), QStringLiteral("Tip znamke")}};
    return rules;
}

} // namespace

// The functions passed to the base use m_context and m_rowRules, which are built after it, so they
// may run only once construction is over, when a record is opened or saved.
TfrmZnamkeEdit::TfrmZnamkeEdit(const MasterDataContext &context, QWidget *parent)
    : TSimpleFormDx(QStringLiteral("TfrmZnamkeEdit"),
                    {[this](RecordSet &records) {
                         m_context.pigmora.Open(QStringLiteral("dpZnamka"), records, {m_znamka});
                         m_rowRules->applyToFields();
                     },
                     [this](RecordSet &records) {
                         m_context.pigmora.ApplyUpdates(QStringLiteral("dpZnamka"), records);
                     }},
                    parent)
    , m_context(context)
    , m_rowRules(new RowRules(dsGlava(), brandRules(), this))
{
    setWindowTitle(QStringLiteral("Znamka"));
    setDescription(windowTitle());
    form().editing().setRequiredInputs(m_rowRules->rules().required);
    EditorCommand::addTo(this,
                         {{"bitPostClose", nullptr, "Shrani in zapri F12", Qt::Key_F12, [this] { saveAndClose(); }}});
    auto *toolbar = findChild<QToolBar *>();
    toolbar->insertAction(action(QStringLiteral("bitCancel")), action(QStringLiteral("bitPostClose")));
    // With the plain save hidden, "Shrani in zapri F12" is the save command left in view.
    for (const char *hidden : {"bitDelete", "bitPost", "tbIzpis"})
        action(QString::fromLatin1(hidden))->setVisible(false);
    buildInputs();
}

void TfrmZnamkeEdit::buildInputs()
{
    auto *key = new QLineEdit(body());
    key->setObjectName(QStringLiteral("edtZnamka"));
    key->setReadOnly(true);
    auto *name = new QLineEdit(body());
    name->setObjectName(QStringLiteral("edtZnaIme"));
    m_vehicleType = new QComboBox(body());
    m_vehicleType->setObjectName(QStringLiteral("cbTipZnamke"));
    auto *document = new QLineEdit(body());
    document->setObjectName(QStringLiteral("edtDatoteka"));
    auto *chooser = new QToolButton(body());
    chooser->setObjectName(QStringLiteral("btnDatoteka"));
    chooser->setText(QStringLiteral("..."));
    connect(chooser, &QToolButton::clicked, this, CommandGuard::slot(this, [this] { chooseDocument(); }));
    auto *documentRow = new QHBoxLayout;
    documentRow->addWidget(document, 1);
    documentRow->addWidget(chooser);

    binding().bind(key, QStringLiteral("ZNAMKA"));
    // The last argument turns the typed name into capitals, as Insert does with the name it is
    // given.
    binding().bind(name, QStringLiteral("ZNA_IME"), true);
    // The vehicle types are read once, when the form is built; editBrand makes a new form each
    // time, so it shows the current ones.
    binding().bind(m_vehicleType, QStringLiteral("TIP_ZNAMKE"), PickList::vehicleTypes(m_context.pigmora));
    binding().bind(document, QStringLiteral("DATOTEKA"));

    auto *layout = new QFormLayout(body());
    layout->addRow(QStringLiteral("ID"), key);
    layout->addRow(QStringLiteral("Opis"), name);
    layout->addRow(GetTextDef(QStringLiteral("lblTipZnamke"), QStringLiteral("Tip znamke")), m_vehicleType);
    layout->addRow(QStringLiteral("Datoteka"), documentRow);
}

void TfrmZnamkeEdit::setZnamka(int znamka)
{
    // Stored first, as the open function reads the key from this member.
    m_znamka = znamka;
    OpenDataset();
}

void TfrmZnamkeEdit::Insert(const QString &cZnaIme)
{
    setZnamka(0);
    CommandGuard::run(this, [this, &cZnaIme] {
        form().insert();
        // An empty name is stored as null and not as an empty text, so the field counts as not
        // filled in. A name such as "opel" is stored as "OPEL".
        dsGlava().setValue(QStringLiteral("ZNA_IME"), cZnaIme.isEmpty() ? QVariant() : QVariant(cZnaIme.toUpper()));
        binding().show();
    });
}

void TfrmZnamkeEdit::saveAndClose()
{
    if (!SpremembeZapisi())
        return;
    // A new brand still has key 0 here. Reopening it under the key in the saved record sets
    // m_znamka and loads the row as it was stored.
    if (m_znamka == 0)
        setZnamka(dsGlava().value(QStringLiteral("ZNAMKA")).toInt());
    accept();
}

void TfrmZnamkeEdit::chooseDocument()
{
    const QString stored = ChooseDocument(this, m_context.installDir);
    // An empty result means no document was chosen, and the record is left untouched, not even put
    // into edit.
    if (stored.isEmpty())
        return;
    // The record is put into edit before the value is set, so the choice becomes a normal pending
    // change that saving or cancelling handles.
    form().edit();
    dsGlava().setValue(QStringLiteral("DATOTEKA"), stored);
    binding().show();
}

void TfrmZnamkeEdit::showEvent(QShowEvent *event)
{
    // The base class goes first, so the focus set below is not overridden by its own handling.
    TSimpleFormDx::showEvent(event);
    // With a name already typed, the vehicle type is what remains to choose.
    const bool hasRecord = dsGlava().state() != RecordSet::State::Browse || dsGlava().currentRow() >= 0;
    if (hasRecord && !dsGlava().value(QStringLiteral("ZNA_IME")).toString().isEmpty())
        m_vehicleType->setFocus();
}
