/*
 * Lets the operator choose one of three stock modes. The constructor loads the stored mode through
 * setMode, and done() saves whatever mode() returns, so the caller can still read it after the
 * dialog has closed.
 */
#include "ui/stock/TfrmSettingsStock.h"

#include "core/context/AppContext.h"
#include "core/settings/UserSettings.h"
#include "ui/widgets/CommandGuard.h"
#include "ui/widgets/DialogButtons.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmSettingsStock::TfrmSettingsStock(UserSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_modes(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("frmSettingsStock"));
    setWindowTitle(GetTextDef(QStringLiteral("StockSettings"), QStringLiteral("xStockSettings")));
    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("rgStock"));
    auto *modes = new QVBoxLayout(group);
    const std::pair<const char *, const char *> items[] = {
        {"StockNone", "Ne uporabljaj zaloge"},
        {"StockWarning", "Uporabljaj zmanjšanje zaloge z opozorilom"},
        {"StockAutomatic", "Uporabljaj avtomatično zmanjševanje zaloge"}};
    // The index is both the button id and the stored value, so the order of the items must not
    // change.
    for (int mode = 0; mode < 3; ++mode) {
        auto *button = new QRadioButton(GetTextDef(QLatin1String(items[mode].first), QString::fromUtf8(items[mode].second)), group);
        button->setObjectName(QLatin1String(items[mode].first));
        m_modes->addButton(button, mode);
        modes->addWidget(button);
    }
    setMode(m_settings.read(UserKeys::Stock));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    CaptionDialogButtons(*buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

int TfrmSettingsStock::mode() const
{
    // checkedId() is -1 when no button is checked, which becomes mode 0.
    return std::max(0, m_modes->checkedId());
}

void TfrmSettingsStock::setMode(int mode)
{
    // A stored value outside 0 to 2, such as 7, selects mode 0.
    if (QAbstractButton *button = m_modes->button(mode >= 0 && mode <= 2 ? mode : 0))
        button->setChecked(true);
}

// Accept and reject both come through here, so leaving with Esc saves the choice just as OK does.
void TfrmSettingsStock::done(int result)
{
    CommandGuard::run(this, [this] { m_settings.write(UserKeys::Stock, mode()); });
    QDialog::done(result);
}
