/*
 * Edits one scale type: its name, reading parameters and serial port settings. buildBody ties each
 * input to a field of the record, and the base form reads and writes that record through
 * dpTehtnica. m_key decides what is opened: OpenDataset takes it from FTehtnica, while Insert sets
 * it to -1 for an empty record. Either one has to be called before the inputs have a record to
 * show.
 */
#include "ui/scale/TfrmTehtnicaEdit.h"

#include "core/context/AppContext.h"
#include "data/TdmPigmora.h"
#include "dataset/RecordSet.h"
#include "ui/widgets/MessageBox.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace {

using Entries = QVector<std::pair<QString, QVariant>>;

// The stored code is the text's position in the list, counted from 0. Reordering a list or
// inserting a text before others would change the meaning of codes already saved.
Entries numbered(const QStringList &texts)
{
    Entries entries;
    for (int code = 0; code < texts.size(); ++code)
        entries.append({texts[code], code});
    return entries;
}

// Here the stored value is a text, the prefix joined to the shown word: "Enable" with "dtr" is
// saved as "dtrEnable".
Entries named(const QStringList &texts, const QString &prefix)
{
    Entries entries;
    for (const QString &text : texts)
        entries.append({text, prefix + text});
    return entries;
}

// Both lists store 1 for True and 0 for False; they differ only in the order shown.
const Entries TrueFalse = {{QStringLiteral("True"), 1}, {QStringLiteral("False"), 0}};
const Entries FalseTrue = {{QStringLiteral("False"), 0}, {QStringLiteral("True"), 1}};

} // namespace

// The open lambda reads m_key when it runs, not when it is made, so setting the key before opening
// is enough to choose the record. The lambdas hold pigmora by reference, so it must outlive the
// form.
TfrmTehtnicaEdit::TfrmTehtnicaEdit(TdmPigmora &pigmora, QWidget *parent)
    : TSimpleFormDx(QStringLiteral("frmTehtnicaEdit"),
                    {[&pigmora, this](RecordSet &records) { pigmora.Open(QStringLiteral("dpTehtnica"), records, {m_key}); },
                     [&pigmora](RecordSet &records) { pigmora.ApplyUpdates(QStringLiteral("dpTehtnica"), records); }},
                    parent)
{
    setWindowTitle(GetTextDef(QStringLiteral("frmTehtnica"), QStringLiteral("xNastavitve tehtnic")));
    setDescription(QStringLiteral("Tehtnica"));
    buildBody();
}

void TfrmTehtnicaEdit::buildBody()
{
    auto *layout = new QHBoxLayout(body());
    auto *main = new QFormLayout;
    // Makes a line edit and binds it to the field; the last argument is passed to the binding and
    // is set only for the name.
    const auto edit = [this](const char *name, const QString &field, bool upper = false) {
        auto *line = new QLineEdit(body());
        line->setObjectName(QLatin1String(name));
        binding().bind(line, field, upper);
        return line;
    };
    // The binding gets the entries with their values, so the field holds the code or prefixed word
    // rather than the shown text.
    const auto choice = [this](const char *name, const QString &field, const Entries &entries) {
        auto *box = new QComboBox(body());
        box->setObjectName(QLatin1String(name));
        binding().bind(box, field, entries);
        return box;
    };
    QLineEdit *key = edit("edtTehtnica", QStringLiteral("TEHTNICA"));
    // The key can't be typed, since a new record gets it on saving.
    key->setReadOnly(true);
    main->addRow(GetTextDef(QStringLiteral("lblSifra"), QStringLiteral("xŠifra:")), key);
    main->addRow(GetTextDef(QStringLiteral("lblNaziv"), QStringLiteral("xNaziv:")), edit("edtTehOpis", QStringLiteral("TEH_OPIS"), true));
    main->addRow(QStringLiteral("ResultLength:"), edit("edtResultLength", QStringLiteral("RESULTLENGTH")));
    main->addRow(QStringLiteral("FilterType:"), edit("edtFilterType", QStringLiteral("FILTERTYPE")));
    main->addRow(QStringLiteral("ReadBufferSize:"), edit("edtReadBufferSize", QStringLiteral("READBUFFERSIZE")));
    main->addRow(QStringLiteral("Tare seq:"), edit("edtTariranje", QStringLiteral("TARIRANJE")));
    main->addRow(QStringLiteral("Timer Interval:"), edit("edtTimerInterval", QStringLiteral("TIMERINTERVAL")));
    // The field holds the position, not the speed: 9600 is saved as 6 and 115200 as 12.
    main->addRow(QStringLiteral("Baud Rate: "), choice("cbBaudRate", QStringLiteral("BAUD_RATE"),
        numbered({"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "38400", "56000", "57600", "115200"})));
    main->addRow(QStringLiteral("DataBits:"), choice("cbDataBits", QStringLiteral("DATABITS"), numbered({"5", "6", "7", "8"})));
    // Codes here aren't the number of bits: "1" is 0, "1,5" is 1 and "2" is 2. DataBits works the
    // same way, with "8" saved as 3.
    main->addRow(QStringLiteral("StopBits:"), choice("cbStopBits", QStringLiteral("STOPBITS"), numbered({"1", "1,5", "2"})));
    main->addRow(QStringLiteral("ParityBits: "), choice("cbParityBits", QStringLiteral("PARITYBITS"),
                                                         numbered({"None", "Odd", "Even", "Mark", "Space"})));
    main->addRow(QStringLiteral("ParityCheck:"), choice("cbParityCheck", QStringLiteral("PARITYCHECK"), TrueFalse));
    main->addRow(QStringLiteral("ParityReplace: "), choice("cbParityReplace", QStringLiteral("PARITYREPLACE"), TrueFalse));

    auto *flow = new QGroupBox(QStringLiteral(" FlowControl "), body());
    auto *flowLayout = new QFormLayout(flow);
    flowLayout->addRow(QStringLiteral("ControlDtr: "), choice("cbControlDtr", QStringLiteral("FCCONTROLDTR"),
                                                              named({"Handshake", "Disable", "Enable"}, QStringLiteral("dtr"))));
    // RTS has one choice more than DTR, Toggle, saved as "rtsToggle".
    flowLayout->addRow(QStringLiteral("ControlRts: "), choice("cbControlRts", QStringLiteral("FCCONTROLRTS"),
                                                              named({"Handshake", "Disable", "Enable", "Toggle"}, QStringLiteral("rts"))));
    flowLayout->addRow(QStringLiteral("OutCtsFlow: "), choice("cbOutCtsFlow", QStringLiteral("FCOUTCTSFLOW"), FalseTrue));
    flowLayout->addRow(QStringLiteral("OutDsrFlow: "), choice("cbOutDsrFlow", QStringLiteral("FCOUTDSRFLOW"), FalseTrue));
    flowLayout->addRow(QStringLiteral("XonXoffIn: "), choice("cbXonXoffIn", QStringLiteral("FCXONXOFFIN"), FalseTrue));
    flowLayout->addRow(QStringLiteral("XonXoffOut: "), choice("cbXonXoffOut", QStringLiteral("FCXONXOFFOUT"), FalseTrue));
    layout->addLayout(main);
    layout->addWidget(flow);
}

// FTehtnica has to hold the key beforehand. Zero or less brings a message and returns false
// without opening anything.
bool TfrmTehtnicaEdit::OpenDataset()
{
    if (FTehtnica <= 0) {
        MessageBox::error(this, QStringLiteral("Ne najdem TehtnicaID"));
        return false;
    }
    m_key = FTehtnica;
    return TSimpleFormDx::OpenDataset();
}

// Opens with no row first, because the insert action needs the record's fields in place. If
// opening fails, nothing is inserted.
void TfrmTehtnicaEdit::Insert()
{
    m_key = -1; // no row: the source opens empty
    if (!TSimpleFormDx::OpenDataset())
        return;
    // Has to come after opening, when the fields are there, and before the user saves, as the key
    // is still empty then.
    dsGlava().setFieldRequired(QStringLiteral("TEHTNICA"), false); // the generator gives it on saving
    action(QStringLiteral("bitInsert"))->trigger();
}
