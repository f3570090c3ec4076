/*
 * Shows the scale types, stores the operator's choice of type and serial port, and can search the
 * ports for a connected scale. OpenDataset fills the grid and widgets from the user settings;
 * bitIzbiraClick writes them back and closes the window. A search runs from btnFindScaleClick
 * through ScaleSearch::run to storeFound, and on success ends in bitIzbiraClick as if the operator
 * had confirmed. m_searching, m_stop and m_closeAfterSearch connect the running search with the
 * Stop command and with done(). Rows are refound by their TEHTNICA key, because a reload may move
 * them.
 */
#include "ui/scale/TfrmTehtnice.h"

#include "core/context/AppContext.h"
#include "core/settings/UserSettings.h"
#include "dataset/ApplyError.h"
#include "dataset/RecordSet.h"
#include "scale/ScaleLink.h"
#include "scale/ScaleSearch.h"
#include "scale/ScaleTypeRow.h"
#include "ui/editor/TableSource.h"
#include "ui/scale/TfrmTehtnicaEdit.h"
#include "ui/widgets/CommandGuard.h"
#include "ui/widgets/DataGrid.h"
#include "ui/widgets/DatabaseErrorHandlers.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/WaitCursor.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Read by OpenDataset and written by bitIzbiraClick; the two must use the same section and key
// names or the stored choice is lost.
const QString Section = QStringLiteral("Tehtnica");

} // namespace

// The base class must have made the layout, toolbar, grid and standard actions before this body
// runs, as it looks them up and extends them. The default link factory makes a new ScaleLink for
// each search.
TfrmTehtnice::TfrmTehtnice(TdmPigmora &pigmora, DbConnection &connection, UserSettings &settings, QWidget *parent)
    : TTableFormDX(QStringLiteral("frmTehtnice"), TableSource::provider(pigmora, QStringLiteral("prvTehtnice")), settings, parent)
    , m_pigmora(pigmora)
    , m_connection(connection)
    , m_userSettings(settings)
    , m_linkFactory([] { return std::make_unique<ScaleLink>(); })
{
    setWindowTitle(GetTextDef(QStringLiteral("frmTehtnice"), QStringLiteral("xTehtnice")));
    setTableDescription(QStringLiteral("Tehtnice"));
    editor().setLocateFields(QStringLiteral("TEHTNICA"), QStringLiteral("TEH_OPIS"));
    setEditsInGrid(false); // a scale is edited in its record form

    m_port = new QComboBox(this);
    m_port->setObjectName(QStringLiteral("cbPort"));
    m_port->setEditable(true); // a port the system does not list (a pty, a typed path) can be given
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
        m_port->addItem(port.systemLocation());
    m_display = new QCheckBox(GetTextDef(QStringLiteral("DisplayViden"), QStringLiteral("Display je ob tehtanju viden")), this);
    m_display->setObjectName(QStringLiteral("chkDisplayViden"));
    auto *order = new QGroupBox(GetTextDef(QStringLiteral("MixSortNacin"), QStringLiteral("Pri tehtanju uredi mix-e ...")), this);
    order->setObjectName(QStringLiteral("rgSortOrder"));
    auto *orderLayout = new QHBoxLayout(order);
    m_sortOrder = new QButtonGroup(this);
    // The index becomes the button id and the stored sort order: 0 is ascending, 1 descending.
    // Reordering the pairs would turn existing settings round.
    const std::pair<const char *, const char *> orders[] = {{"MixSortNarasca", "Naraščajoče"}, {"MixSortPada", "Padajoče"}};
    for (int id = 0; id < 2; ++id) {
        // The built-in captions hold letters outside Latin-1, so they need fromUtf8; the keys are
        // plain ASCII.
        auto *button = new QRadioButton(GetTextDef(QLatin1String(orders[id].first), QString::fromUtf8(orders[id].second)), order);
        button->setObjectName(QLatin1String(orders[id].first));
        m_sortOrder->addButton(button, id);
        orderLayout->addWidget(button);
    }
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("sbStatus"));
    auto *choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("COM port:"), this));
    choice->addWidget(m_port, 1);
    choice->addWidget(m_display);
    choice->addWidget(order);
    // The cast relies on the base class using a QVBoxLayout. Index 1 puts the choice row after the
    // layout's first item, and the status label goes last.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    layout->insertLayout(1, choice);
    layout->addWidget(m_status);

    QToolBar *toolbar = findChild<QToolBar *>();
    // Returns the action so that the caller can adjust it further. The object name matters:
    // setSearching asks for the Stop action by it.
    const auto addCommand = [&](const char *name, const QString &text, auto run) {
        auto *command = new QAction(text, this);
        command->setObjectName(QLatin1String(name));
        connect(command, &QAction::triggered, this, CommandGuard::slot(this, run));
        toolbar->addAction(command);
        return command;
    };
    addCommand("btnFindScale", GetTextDef(QStringLiteral("btnFindScale"), QStringLiteral("xPrepoznaj")), [this] { btnFindScaleClick(); });
    QAction *select = addCommand("bitIzbira", GetTextDef(QStringLiteral("Potrdi"), QStringLiteral("Select")), [this] { bitIzbiraClick(); });
    select->setToolTip(select->text());
    // Only raises a flag, which the search polls through its callback. The command starts disabled
    // and is enabled by setSearching while a search runs.
    addCommand("btnStop", GetTextDef(QStringLiteral("btnStop"), QStringLiteral("Stop")), [this] { m_stop = true; })->setEnabled(false);

    // Insert and open go through the record form.
    for (const auto &[name, insert] : {std::pair{"prNovZapis", true}, std::pair{"tbOpen", false}}) {
        QAction *command = action(QLatin1String(name));
        // Drops every handler connected to the signal so far; otherwise an earlier one would run
        // as well as openRecord.
        disconnect(command, &QAction::triggered, nullptr, nullptr);
        // A structured binding can't be captured directly in C++17, hence the copy `insert =
        // insert`.
        connect(command, &QAction::triggered, this, CommandGuard::slot(this, [this, insert = insert] { openRecord(insert); }));
    }
    disconnect(grid(), &DataGrid::rowActivated, this, nullptr);
    connect(grid(), &DataGrid::rowActivated, this, CommandGuard::slot(this, [this] { openRecord(false); }));

    // Applied again after each reset of the records. Columns are hidden by name, so a field added
    // to the list stays hidden until it is named here.
    connect(&dsTabela(), &RecordSet::resetDone, this, [this] {
        for (int field = 0; field < dsTabela().fieldCount(); ++field) {
            const QString name = dsTabela().field(field).name;
            setColumnHidden(name, name != QLatin1String("TEH_OPIS") && name != QLatin1String("TEH_KOMERC_IME"));
        }
        setCaption(QStringLiteral("TEH_OPIS"), GetTextDef(QStringLiteral("lblNaziv"), QStringLiteral("xNaziv:")));
        setCaption(QStringLiteral("TEH_KOMERC_IME"), GetTextDef(QStringLiteral("lblKomercIme"), QStringLiteral("xKomercialno ime")));
    });
}

TfrmTehtnice::~TfrmTehtnice() = default;

void TfrmTehtnice::OpenDataset()
{
    // The rows must be loaded before focusKey can look for the stored type. With nothing stored
    // the text converts to 0, and if no row has that key the current row stays.
    TTableFormDX::OpenDataset();
    // The key is compared as a number: "0000001" is the row 1.
    focusKey(m_userSettings.readString(Section, QStringLiteral("Tip"), {}).trimmed().toInt());
    const QString port = m_userSettings.readString(Section, QStringLiteral("Port"), {});
    if (!port.isEmpty() && m_port->findText(port) < 0)
        m_port->addItem(port); // a stored port the system does not list stays shown
    m_port->setCurrentText(port);
    m_display->setChecked(m_userSettings.readBool(Section, QStringLiteral("DisplayViden"), false));
    // Any stored value other than 0 selects the second button, so the id asked for is one of the
    // two that exist.
    m_sortOrder->button(m_userSettings.read(UserKeys::SortOrder) == 0 ? 0 : 1)->setChecked(true);
}

// Returns 0 when the grid has no current row or its row lies beyond the records; the record form
// refuses that key. The const_cast is there because dsTabela() isn't const; nothing is changed
// through it.
int TfrmTehtnice::focusedKey() const
{
    const int row = grid()->currentRow();
    RecordSet &records = const_cast<TfrmTehtnice *>(this)->dsTabela();
    if (row < 0 || row >= records.recordCount())
        return 0;
    return records.value(row, records.fieldIndex(QStringLiteral("TEHTNICA"))).toInt();
}

// Moves the records and the grid together: focusedKey reads the grid's row, while storeFound
// writes fields without naming a row. The first match wins, and an unknown key leaves both where
// they were.
void TfrmTehtnice::focusKey(int key)
{
    RecordSet &records = dsTabela();
    const int field = records.fieldIndex(QStringLiteral("TEHTNICA"));
    for (int row = 0; row < records.recordCount(); ++row)
        if (records.value(row, field).toInt() == key) {
            records.setCurrentRow(row);
            grid()->setCurrentRow(row);
            return;
        }
}

// Runs the record form modally, then reloads the list whatever way the form was closed. A refused
// key returns early without a reload. After an insert the focus goes back to the row that had it
// before, not to the new one.
void TfrmTehtnice::openRecord(bool insert)
{
    TfrmTehtnicaEdit form(m_pigmora, this);
    if (insert) {
        form.Insert();
    } else {
        form.FTehtnica = focusedKey();
        if (!form.OpenDataset())
            return;
    }
    form.exec();
    // Taken before reload(), since the row number may mean another record afterwards.
    const int key = focusedKey();
    reload();
    focusKey(key);
}

// Stores the choice and accepts the window. The grid's row is preferred and the records' own row
// is the fallback; with neither, the stored type and line settings stay as they were and only
// port, display and sort order are written.
void TfrmTehtnice::bitIzbiraClick()
{
    RecordSet &records = dsTabela();
    const int row = grid()->currentRow() >= 0 ? grid()->currentRow() : records.currentRow();
    if (row >= 0 && row < records.recordCount()) {
        const auto text = [&](const char *field) { return records.value(row, records.fieldIndex(QLatin1String(field))).toString(); };
        m_userSettings.writeString(Section, QStringLiteral("Tip"), text("TEHTNICA"));
        // Each pair is a settings key and the field it is copied from. These go over as text,
        // while the buffer size is stored as an integer, with 0 for an empty field.
        for (const auto &[key, field] : {std::pair{"ResultLength", "RESULTLENGTH"}, std::pair{"FilterType", "FILTERTYPE"},
                                         std::pair{"Tariranje", "TARIRANJE"}, std::pair{"BaudRate", "BAUD_RATE"},
                                         std::pair{"DataBits", "DATABITS"}, std::pair{"ParityBits", "PARITYBITS"},
                                         std::pair{"StopBits", "STOPBITS"}})
            m_userSettings.writeString(Section, QLatin1String(key), text(field));
        m_userSettings.writeInteger(Section, QStringLiteral("ReadBuffSize"), text("READBUFFERSIZE").toInt());
    }
    m_userSettings.writeString(Section, QStringLiteral("Port"), m_port->currentText().trimmed());
    m_userSettings.writeBool(Section, QStringLiteral("DisplayViden"), m_display->isChecked());
    m_userSettings.write(UserKeys::SortOrder, m_sortOrder->checkedId() == 0 ? 0 : 1);
    accept();
}

// Turns the window's commands off for a search and back afterwards. Each action's state is
// remembered, so one that was disabled before the search is still disabled after it. m_stop is
// cleared both ways, so an old Stop can't end the next search.
void TfrmTehtnice::setSearching(bool searching)
{
    m_searching = searching;
    m_stop = false;
    if (searching) {
        for (QAction *command : findChildren<QAction *>()) {
            m_enabledBeforeSearch.insert(command, command->isEnabled());
            command->setEnabled(false);
        }
    } else {
        for (auto command = m_enabledBeforeSearch.cbegin(); command != m_enabledBeforeSearch.cend(); ++command)
            command.key()->setEnabled(command.value());
        m_enabledBeforeSearch.clear();
    }
    // Must follow the loops: the first has just disabled Stop along with the other actions.
    action(QStringLiteral("btnStop"))->setEnabled(searching);
    m_port->setEnabled(!searching);
    grid()->setEnabled(!searching);
}

// Writes the found line settings into the record and returns true only when they were posted. On
// failure the error is shown, an edit still open is cancelled, and the caller must not go on to
// store the choice.
bool TfrmTehtnice::storeFound(int key, int baudRate, int parityBits, int dataBits, int stopBits)
{
    focusKey(key);
    RecordSet &records = dsTabela();
    try {
        editor().edit();
        records.setValue(QStringLiteral("BAUD_RATE"), baudRate);
        records.setValue(QStringLiteral("PARITYBITS"), parityBits);
        records.setValue(QStringLiteral("DATABITS"), dataBits);
        records.setValue(QStringLiteral("STOPBITS"), stopBits);
        editor().post();
        focusKey(key); // the written list may have been read anew
        return true;
    } catch (const ApplyError &error) {
        DatabaseErrorHandlers::ReconcileError(this, records, error);
    } catch (const std::exception &error) {
        DatabaseErrorHandlers::PostError(this, error);
    }
    if (editor().isEditing())
        editor().cancel();
    return false;
}

void TfrmTehtnice::btnFindScaleClick()
{
    if (MessageBox::information(this,
                                GetTextDef(QStringLiteral("msgFindScaleA"), QStringLiteral(".Tehtnica mora biti vključena in tarirana."))
                                    + QStringLiteral("\r\n")
                                    + GetTextDef(QStringLiteral("msgFindScaleB"),
                                                 QStringLiteral(".Odčitek na tehtnici mora biti 0 ves čas prepoznavanja!")),
                                MessageBox::Ok | MessageBox::Cancel)
        != MessageBox::Ok)
        return;
    // Fixed before the search, so the result goes to the type that was focused when it started.
    const int key = focusedKey();
    // The listed ports keep their order and a typed one comes last: with COM1 and COM2 listed and
    // COM7 typed, all three are passed on in that order.
    QStringList ports;
    for (int i = 0; i < m_port->count(); ++i)
        ports << m_port->itemText(i);
    if (!m_port->currentText().trimmed().isEmpty() && !ports.contains(m_port->currentText()))
        ports << m_port->currentText();

    std::optional<ScaleSearch::Found> found;
    try {
        // The cursor and the link live only inside the try block, so both are gone before a
        // message appears or the result is stored.
        WaitCursor wait;
        setSearching(true);
        const std::unique_ptr<ScaleLink> link = m_linkFactory();
        // Without a stored row for the key, the search starts from a default ScaleTypeRow.
        const std::optional<ScaleTypeRow> row = ScaleTypeRow::load(m_connection, QString::number(key));
        found = ScaleSearch::run(*link, row.value_or(ScaleTypeRow{}), ports,
                                 [this](const QString &port) { m_status->setText(port); },
                                 [this] { return m_stop; });
    } catch (const std::exception &error) {
        // Commands come back before the message is shown, and done() stops holding the window
        // open.
        setSearching(false);
        MessageBox::information(this, GetTextDef(QStringLiteral("msgFindScaleF"), QStringLiteral("xNapaka:"))
                                          + CommandGuard::operatorText(error));
        return;
    }
    const bool closeNow = m_closeAfterSearch;
    // Must come before reject(), because done() ignores a close while m_searching is set. A close
    // asked for during the search also discards what was found.
    setSearching(false);
    m_status->clear();
    if (closeNow) {
        reject();
        return;
    }
    if (!found) {
        MessageBox::warning(this, GetTextDef(QStringLiteral("msgFindScaleE"), QStringLiteral(".Tehtnice ni mogoče identificirati...")));
        return;
    }
    if (!storeFound(key, found->baudRate, found->parityBits, found->dataBits, found->stopBits))
        return; // the refusal was told; the settings stay as they were
    // The order counts: bitIzbiraClick stores the text of m_port and copies the line settings from
    // the row, so both must already hold the found values.
    m_port->setCurrentText(found->port);
    bitIzbiraClick();
    MessageBox::information(this, ScaleSearch::foundMessage(*found));
}

// QDialog leads accept, reject and the window's close box through here, so this one test covers
// all of them.
void TfrmTehtnice::done(int result)
{
    if (m_searching) {
        // The link is in use: the search stops after the current port, then the window closes.
        m_stop = true;
        m_closeAfterSearch = true;
        return;
    }
    TTableFormDX::done(result);
}
