/*
 * Builds the general settings dialog, fills it from the stored settings and writes them back on
 * OK. The constructor creates the controls and ends with load(), which reads a GeneralSettings and
 * hands it to setSettings(); save() goes the opposite way, from settings() to
 * GeneralSettings::write(). In between the controls hold the working copy, so Cancel has nothing
 * to undo.
 */
#include "ui/main/TfrmNastavitve.h"

#include "core/context/AppContext.h"
#include "core/dm/TdmMain.h"
#include "core/settings/UserSettings.h"
#include "ui/widgets/CommandGuard.h"
#include "ui/widgets/DialogButtons.h"
#include "ui/widgets/MessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The position in this list is also the radio button's id in m_format, so setSettings() and
// settings() both depend on this order.
const QStringList Formats = {QStringLiteral("####0.0"), QStringLiteral("####0.00"), QStringLiteral("####0.000")};

// The built-in captions hold letters such as ž and have to be read as UTF-8; the keys are plain
// Latin-1.
QString text(const char *key, const char *builtIn)
{
    return GetTextDef(QLatin1String(key), QString::fromUtf8(builtIn));
}

} // namespace

TfrmNastavitve::TfrmNastavitve(TdmMain &dmMain, UserSettings &userSettings, QWidget *parent)
    : QDialog(parent)
    , m_dmMain(dmMain)
    , m_userSettings(userSettings)
    , m_display(new QGroupBox(text("gbPrikaz", " Prikaz "), this))
    , m_minimum(new QLineEdit(this))
    , m_format(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("TfrmNastavitve"));
    setWindowTitle(text("frmNastavitveCaption", "Nastavitve"));
    // addCheck() puts its box into the layout of m_display, so this layout must exist before the
    // first call.
    auto *display = new QVBoxLayout(m_display);
    m_pigmkoda = addCheck("chkPrkPigmkoda", text("chkPrkPigmkoda", "Prikaži pigmkode"));
    m_osnBarve = addCheck("chkPrkOsnBarve", text("chkPrkOsnBarve", "Prikaži osnovne barve"));
    m_showHeader = addCheck("cbShowHeader", text("cbShowHeader", "Prikaži panelo v glavi recepta"));
    m_mixOverflow = addCheck("cbMixOverflow", text("cbMixOverflow", "Opozorilo ob prelivu mixa"));
    m_chipFilter = addCheck("cbChipFilter", text("cbChipFilter", "Pri iskanji po Chip-u  prikaži vse variante niase, ki vsebuje ta chip"));
    auto *minimumRow = new QHBoxLayout;
    minimumRow->addWidget(new QLabel(text("lblMinNiansa", "Opozori pri minimalni količini mixa"), this));
    m_minimum->setObjectName(QStringLiteral("edtMinNiansa"));
    minimumRow->addWidget(m_minimum);
    minimumRow->addWidget(new QLabel(QStringLiteral("g"), this));
    // Adding the row to the group's layout also makes m_minimum and its labels children of
    // m_display, so they are disabled together with the group.
    display->addLayout(minimumRow);
    // textEdited is emitted for typing but not for setText(), so filling the dialog raises no
    // warning.
    connect(m_minimum, &QLineEdit::textEdited, this, &TfrmNastavitve::checkMinimum);

    auto *formatBox = new QGroupBox(text("rgDecimal", " Format izpisa "), this);
    formatBox->setObjectName(QStringLiteral("rgDecimal"));
    auto *formatLayout = new QVBoxLayout(formatBox);
    for (int i = 0; i < Formats.size(); ++i) {
        auto *choice = new QRadioButton(Formats[i], formatBox);
        m_format->addButton(choice, i);
        formatLayout->addWidget(choice);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    CaptionDialogButtons(*buttons);
    // The dialog closes only when the guarded save succeeds; otherwise it stays open with the
    // input in place.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (CommandGuard::run(this, [this] { save(); }))
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_display);
    layout->addWidget(formatBox);
    layout->addWidget(buttons);
    // For the operator role the display group is locked while the quantity format stays editable.
    // Disabled controls still report what load() put into them, so settings() remains complete.
    if (dmMain.OperatorRole()) {
        m_display->setEnabled(false);
        m_display->setToolTip(text("hintPrikazSkrbnik", "Prikaz velja za vse pulte; spreminja ga skrbnik."));
    }
    load();
}

QCheckBox *TfrmNastavitve::addCheck(const char *name, const QString &caption)
{
    auto *check = new QCheckBox(caption, m_display);
    check->setObjectName(QLatin1String(name));
    m_display->layout()->addWidget(check);
    return check;
}

// Warns but leaves the text as typed; if it is still no number on OK, settings() takes 0. The
// parameter hides the text() helper, hence the direct GetTextDef call.
void TfrmNastavitve::checkMinimum(const QString &text)
{
    bool ok = false;
    AppContext::instance().formats.parseNumber(text, &ok);
    if (!ok)
        MessageBox::warning(this, GetTextDef(QStringLiteral("msgInvalidNumber"), QStringLiteral("Invalid numeric value")));
}

void TfrmNastavitve::setSettings(const GeneralSettings &settings)
{
    m_pigmkoda->setChecked(settings.Pigmkoda);
    m_osnBarve->setChecked(settings.OsnBarve);
    m_showHeader->setChecked(settings.ShowHeader);
    m_mixOverflow->setChecked(settings.MixOverflow);
    m_chipFilter->setChecked(settings.ChipFilter);
    // MinNiansa counts tenths: a stored 25 is shown as 2.5.
    m_minimum->setText(AppContext::instance().formats.formatNumber(settings.MinNiansa / 10.0, 1));
    // A stored format that matches neither of the first two selects the third.
    const int choice = settings.fmtDec == Formats[0] ? 0 : settings.fmtDec == Formats[1] ? 1 : 2;
    m_format->button(choice)->setChecked(true);
}

GeneralSettings TfrmNastavitve::settings() const
{
    GeneralSettings s;
    s.Pigmkoda = m_pigmkoda->isChecked();
    s.OsnBarve = m_osnBarve->isChecked();
    s.ShowHeader = m_showHeader->isChecked();
    s.MixOverflow = m_mixOverflow->isChecked();
    s.ChipFilter = m_chipFilter->isChecked();
    bool ok = false;
    const double minimum = AppContext::instance().formats.parseNumber(m_minimum->text(), &ok);
    // Back to whole tenths, cutting off further decimals: 2.57 gives 25.
    s.MinNiansa = ok ? int(minimum * 10) : 0;
    // checkedId() is -1 when no button is checked; qMax turns that into the first format.
    s.fmtDec = Formats[qMax(0, m_format->checkedId())];
    return s;
}

void TfrmNastavitve::load()
{
    setSettings(GeneralSettings::read(m_dmMain, m_userSettings));
}

void TfrmNastavitve::save()
{
    settings().write(m_dmMain, m_userSettings);
}
