/*
 * Edits one variant of a colour name together with the shade it refers to. setVarianta stores the
 * key and opens the record, and the shade grid then reads with the NIANSA of that record. Insert
 * opens on key 0 and starts a new row, which takes its colour name from m_barvaIme, so
 * setBarva_Ime has to be called before it. saveAndClose saves the shade first and the variant
 * second, then keeps the saved key for the caller.
 */
#include "ui/masterdata/TfrmVariantaEdit.h"

#include "data/TdmPigmora.h"
#include "dataset/RecordSet.h"
#include "masterdata/ColourEditorGrids.h"
#include "masterdata/RowRules.h"
#include "ui/editor/EditorCommand.h"
#include "ui/masterdata/RuledTable.h"
#include "ui/widgets/CommandGuard.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString Provider = QStringLiteral("dpVarianta");

// A new variant starts with NIANSA 0, which stands for no shade. The required fields are paired
// with the captions the user knows them by.
GridRules variantRules()
{
    GridRules rules;
    rules.keyField = QStringLiteral("VARIANTA");
    rules.readOnly = {rules.keyField};
    rules.defaults = {{QStringLiteral("NIANSA"), 0}};
    rules.required = {{QStringLiteral("BARVA_IME"), QStringLiteral("Ime barve")},
                      {QStringLiteral("VAR_IME"), QStringLiteral("Naziv variante")}};
    return rules;
}

} // namespace

// The base is built before m_rowRules, so its open function only captures this and uses the rules
// when a record is opened. The rules themselves need dsGlava() from the finished base.
TfrmVariantaEdit::TfrmVariantaEdit(const MasterDataContext &context, QWidget *parent)
    : TSimpleFormDx(QStringLiteral("TfrmVariantaEdit"),
                    {[this](RecordSet &records) {
                         m_context.pigmora.Open(Provider, records, {m_varianta});
                         // Applied after each opening, when the record set has the fields the
                         // rules refer to.
                         m_rowRules->applyToFields();
                     },
                     [this](RecordSet &records) { m_context.pigmora.ApplyUpdates(Provider, records); }},
                    parent)
    , m_context(context)
    , m_rowRules(new RowRules(dsGlava(), variantRules(), this))
{
    setWindowTitle(QStringLiteral("Varianta"));
    setDescription(windowTitle());
    form().editing().setRequiredInputs(m_rowRules->rules().required);
    // A variant added by any means belongs to the colour name the editor was given.
    connect(&dsGlava(), &RecordSet::stateChanged, this, [this] {
        // With no colour name given, the field stays empty and the user has to choose one, as the
        // rules require it.
        if (dsGlava().state() == RecordSet::State::Insert && m_barvaIme > 0)
            dsGlava().setValue(QStringLiteral("BARVA_IME"), m_barvaIme);
    });
    EditorCommand::addTo(this,
                         {{"bitPostClose", nullptr, "Shrani in zapri F12", Qt::Key_F12, [this] { saveAndClose(); }}});
    findChild<QToolBar *>()->insertAction(action(QStringLiteral("tbIzhod")), action(QStringLiteral("bitPostClose")));
    action(QStringLiteral("tbIzpis"))->setVisible(false);
    m_shade = new RuledTable(
        QStringLiteral("grdNiansa"), m_context, QStringLiteral("dpNiansa"), ColourEditorGrids::shade(),
        [this] {
            // Without a current row there is no NIANSA to read, so the grid asks for shade 0.
            return QVariantList{dsGlava().currentRow() >= 0 ? dsGlava().value(QStringLiteral("NIANSA")) : QVariant(0)};
        },
        this);
    m_shade->setEmbedded();
    buildInputs();
}

void TfrmVariantaEdit::buildInputs()
{
    // Creates an input as a child of the body and ties it to its field; the object name is what
    // the input can be found by.
    const auto edit = [this](const char *name, const char *field, bool readOnly = false, bool upperCase = false) {
        auto *input = new QLineEdit(body());
        input->setObjectName(QString::fromLatin1(name));
        input->setReadOnly(readOnly);
        binding().bind(input, QString::fromLatin1(field), upperCase);
        return input;
    };
    auto *colourName = new QComboBox(body());
    colourName->setObjectName(QStringLiteral("cbBarvaIme"));
    RecordSet names;
    // The list is read once, while the window is being built, and covers the names of all colours.
    m_context.pigmora.OpenSql(QStringLiteral("dpTemp"),
                              QStringLiteral("select BI.BARVA_IME, BI.BAR_IME, B.BAR_KODA from BARVE_IMENA BI "
                                             "join BARVE B on b.BARVA = BI.BARVA order by BI.BAR_IME"),
                              names);
    QVector<std::pair<QString, QVariant>> entries;
    for (int row = 0; row < names.recordCount(); ++row)
        entries.append(
            {names.value(row, 1).toString() + QStringLiteral(" (") + names.value(row, 2).toString() + QLatin1Char(')'),
             names.value(row, 0)});
    binding().bind(colourName, QStringLiteral("BARVA_IME"), entries);

    auto *layout = new QFormLayout;
    layout->addRow(QStringLiteral("Varianta"), edit("edtVarianta", "VARIANTA", true));
    layout->addRow(QStringLiteral("Ime barve"), colourName);
    layout->addRow(QStringLiteral("Niansa"), edit("edtNiansa", "NIANSA"));
    layout->addRow(QStringLiteral("Vnesel"), edit("edtVnesel", "VNESEL", true));
    layout->addRow(QStringLiteral("Čas spremembe"), edit("edtDtstamp", "DTSTAMP", true));
    layout->addRow(QStringLiteral("Naziv variante"), edit("edtVarIme", "VAR_IME", false, true));
    layout->addRow(QStringLiteral("Pigmosnova"), edit("edtPigmosnova", "PIGMOSNOVA"));
    layout->addRow(QStringLiteral("Boks"), edit("edtBoks", "BOKS"));
    auto *page = new QVBoxLayout(body());
    page->addLayout(layout);
    page->addWidget(m_shade, 1);
}

void TfrmVariantaEdit::setVarianta(int varianta)
{
    // Set before OpenDataset, because the open function takes its parameter from this member.
    m_varianta = varianta;
    // The shade depends on the record's NIANSA, so it is read only after the record is there.
    if (OpenDataset() && dsGlava().recordCount() > 0)
        m_shade->reRead();
}

void TfrmVariantaEdit::Insert(const QString &cVarianta)
{
    // Opening on key 0 gives the record set its fields before a row is inserted into it.
    setVarianta(0);
    CommandGuard::run(this, [this, &cVarianta] {
        form().insert();
        // Written straight into the record set, so the inputs have to be refreshed by show()
        // afterwards. The name is put in capitals here, as its input does for typed text.
        dsGlava().setValue(QStringLiteral("VAR_IME"), cVarianta.toUpper());
        binding().show();
    });
}

void TfrmVariantaEdit::saveAndClose()
{
    // The value being typed is taken over before the save.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    // A refused shade ends the command before the variant is saved, and the window stays open for
    // correcting it.
    if (m_shade->editor().isEditing() && !CommandGuard::run(this, [this] { m_shade->editor().post(); }))
        return;
    if (!SpremembeZapisi())
        return;
    // A new variant was opened with key 0, so the key is taken from the saved record; callers read
    // it through Varianta() after the window closes.
    m_varianta = dsGlava().value(QStringLiteral("VARIANTA")).toInt();
    accept();
}

void TfrmVariantaEdit::done(int result)
{
    // The variant's question first; when it keeps the window, the shade is not asked about.
    if (confirmClose() && m_shade->confirmClose({}))
        TSimpleFormDx::done(result);
}
