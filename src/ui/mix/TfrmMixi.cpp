/*
 * Edits the mixes through the provider prvMixi and, in a panel below, the properties of the
 * focused mix through prvMix_Lastnosti. A change of the focused row runs showProperties, which
 * stores the mix key in m_mix and loads its properties. Adding relies on that key, and both adding
 * and deleting end in writeProperties, which sends the change at once. Column setup and the group
 * choices are renewed whenever the mix records are reset.
 */
#include "ui/mix/TfrmMixi.h"

#include "core/context/AppContext.h"
#include "core/settings/UserSettings.h"
#include "data/TdmPigmora.h"
#include "dataset/RecordSet.h"
#include "dataset/RecordSetModel.h"
#include "local/MixPriceBook.h"
#include "ui/local/PickListDelegate.h"
#include "ui/widgets/CommandGuard.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/DeletionQuestion.h"
#include "ui/widgets/GridTableView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString MixSource = QStringLiteral("prvMixi");
const QString PropertySource = QStringLiteral("prvMix_Lastnosti");

} // namespace

TfrmMixi::TfrmMixi(TdmPigmora &pigmora, const OwnDataFolder &folder, UserSettings &settings, QWidget *parent)
    : TTableFormDX(QStringLiteral("frmMixi"), TableSource::provider(pigmora, MixSource), settings, parent)
    , m_pigmora(pigmora)
    , m_properties(new RecordSet(this))
{
    setWindowTitle(QStringLiteral("Mixi"));
    setTableDescription(QStringLiteral("Mixi"));
    const QString name = GetTextDef(QStringLiteral("Mix_Ime"), QStringLiteral("Ime mixa"));
    editor().setLocateFields(QStringLiteral("MIX"), QStringLiteral("IME"));
    editor().setRequiredInputs({{QStringLiteral("IME"), name}});

    m_groupsBox = new QCheckBox(GetTextDef(QStringLiteral("prSkupineCheck"), QStringLiteral("Uporabljaj skupine")), this);
    m_groupsBox->setObjectName(QStringLiteral("chkSkupine"));
    m_groupsBox->setChecked(settings.read(UserKeys::MixSkupine));
    m_groupsBox->setEnabled(false); // shows the setting; the price list changes it
    // The cast isn't checked, so the base form's layout has to be a QVBoxLayout. Index 1 puts the
    // box right after the layout's first item.
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, m_groupsBox);

    auto *propertyPanel = new QWidget(this);
    m_propertyGrid = new DataGrid(propertyPanel);
    m_propertyGrid->setObjectName(QStringLiteral("tbwLastnosti"));
    auto *propertyModel = new RecordSetModel(m_properties, AppContext::instance().formats, this);
    m_propertyGrid->setModel(propertyModel);
    // Properties aren't typed into the grid; they change only through the two buttons below.
    m_propertyGrid->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_propertyChoice = new QComboBox(propertyPanel);
    m_propertyChoice->setObjectName(QStringLiteral("cbLastnost"));
    // The combo box keeps each property's text and its LASTNOST key as item data, so this record
    // set can go when the constructor ends.
    RecordSet choices;
    pigmora.Open(QStringLiteral("prvLastnosti"), choices);
    for (int row = 0; row < choices.recordCount(); ++row)
        m_propertyChoice->addItem(choices.value(row, choices.fieldIndex(QStringLiteral("OPIS"))).toString().trimmed(),
                                  choices.value(row, choices.fieldIndex(QStringLiteral("LASTNOST"))));
    auto *add = new QPushButton(GetTextDef(QStringLiteral("Dodaj"), QStringLiteral("Dodaj")), propertyPanel);
    add->setObjectName(QStringLiteral("btnLastnostDodaj"));
    connect(add, &QPushButton::clicked, this, CommandGuard::slot(this, [this] { addProperty(); }));
    auto *remove = new QPushButton(GetTextDef(QStringLiteral("Brisi"), QStringLiteral("Briši")), propertyPanel);
    remove->setObjectName(QStringLiteral("btnLastnostBrisi"));
    connect(remove, &QPushButton::clicked, this, CommandGuard::slot(this, [this] { deleteProperty(); }));
    auto *propertyButtons = new QHBoxLayout;
    propertyButtons->addWidget(new QLabel(GetTextDef(QStringLiteral("Lastnosti"), QStringLiteral("Lastnosti:")), propertyPanel));
    propertyButtons->addWidget(m_propertyChoice, 1);
    propertyButtons->addWidget(add);
    propertyButtons->addWidget(remove);
    auto *propertyLayout = new QVBoxLayout(propertyPanel);
    propertyLayout->setContentsMargins(0, 0, 0, 0);
    propertyLayout->addLayout(propertyButtons);
    propertyLayout->addWidget(m_propertyGrid);
    layout()->addWidget(propertyPanel);

    connect(grid(), &DataGrid::currentRowChanged, this, [this](int row) { CommandGuard::run(this, [&] { showProperties(row); }); });
    connect(&dsTabela(), &RecordSet::stateChanged, this, [this] {
        RecordSet &records = dsTabela();
        // The defaults go in only while GOSTOTA is null, so a further stateChanged during the same
        // insert doesn't overwrite a density already entered.
        if (records.state() == RecordSet::State::Insert && records.value(QStringLiteral("GOSTOTA")).isNull()) {
            records.setValue(QStringLiteral("GOSTOTA"), 1.0);
            records.setValue(QStringLiteral("VOC"), 0.0);
        }
    });
    // The folder is captured by copy, so the lambda doesn't depend on the caller's object when a
    // later reset reads the group names.
    connect(&dsTabela(), &RecordSet::resetDone, this, [this, name, folder] {
        RecordSet &records = dsTabela();
        records.setFieldRequired(QStringLiteral("MIX"), false); // the generator gives it on saving
        for (int field = 0; field < records.fieldCount(); ++field) {
            const QString column = records.field(field).name;
            // This is a list of the columns to show, so a column added to the provider stays
            // hidden until it is named here.
            setColumnHidden(column, !QStringList{"IME", "GOSTOTA", "VOC", "TIP_MIXA", "MIX_SKUPINA"}.contains(column));
        }
        setCaption(QStringLiteral("IME"), name);
        setCaption(QStringLiteral("GOSTOTA"), QStringLiteral("Gostota"));
        setCaption(QStringLiteral("TIP_MIXA"), QStringLiteral("Tip mixa"));
        setCaption(QStringLiteral("MIX_SKUPINA"), QStringLiteral("Skupina"));
        // The view doesn't take ownership of a delegate, so the form is its parent. The names are
        // read at each reset, with an empty entry in front for a mix without a group.
        grid()->view()->setItemDelegateForColumn(records.fieldIndex(QStringLiteral("MIX_SKUPINA")),
                                                 new PickListDelegate(QStringList{QString()} + MixPriceBook::groupNames(folder), this));
    });
    connect(m_properties, &RecordSet::resetDone, this, [this] {
        for (int field = 0; field < m_properties->fieldCount(); ++field)
            m_propertyGrid->setColumnHidden(field, m_properties->field(field).name != QLatin1String("OPIS"));
    });
}

// Keeps m_mix and the property list in step with the focused row.
void TfrmMixi::showProperties(int row)
{
    RecordSet &records = dsTabela();
    // With no valid row the key goes back to 0, which makes addProperty do nothing until a mix is
    // focused again.
    if (row < 0 || row >= records.recordCount()) {
        m_properties->clear();
        m_mix = 0;
        return;
    }
    m_mix = records.value(row, records.fieldIndex(QStringLiteral("MIX"))).toInt();
    m_pigmora.Open(PropertySource, *m_properties, {m_mix});
}

// Appends a row for the focused mix with the chosen LASTNOST key, posts it, writes it and reads
// the list again. Without a focused mix or a chosen property it does nothing.
void TfrmMixi::addProperty()
{
    if (m_mix <= 0 || m_propertyChoice->currentIndex() < 0)
        return;
    // The new row gets no MIX_LASTNOST here, so the field mustn't be required when post runs.
    m_properties->setFieldRequired(QStringLiteral("MIX_LASTNOST"), false);
    m_properties->append();
    m_properties->setValue(QStringLiteral("MIX"), m_mix); // a new property belongs to the focused mix
    m_properties->setValue(QStringLiteral("LASTNOST"), m_propertyChoice->currentData());
    m_properties->setValue(QStringLiteral("DTSTAMP"), QDateTime::currentDateTime());
    m_properties->post();
    writeProperties();
    // The appended row was given no OPIS, the one column the grid shows, so reading the list again
    // brings its text.
    m_pigmora.Open(PropertySource, *m_properties, {m_mix});
}

void TfrmMixi::deleteProperty()
{
    const int row = m_propertyGrid->currentRow();
    if (row < 0 || row >= m_properties->recordCount())
        return;
    if (!DeletionQuestion::confirmed(this))
        return;
    // removeCurrent works on the record set's own current row, so the grid's row is handed over
    // first.
    m_properties->setCurrentRow(row);
    m_properties->removeCurrent();
    writeProperties();
}

void TfrmMixi::writeProperties()
{
    // Dropping the refused change also keeps it from going out with the next write. The exception
    // goes on to the button's command, so addProperty skips its reload.
    try {
        m_pigmora.ApplyUpdates(PropertySource, *m_properties);
    } catch (...) {
        m_properties->cancelUpdates(); // the list shows what the database holds
        throw;
    }
}
