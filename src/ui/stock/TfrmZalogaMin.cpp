/*
 * Asks for the default minimum stock, applies it to the stock files and remembers it in the user
 * settings. The Save button calls save(), and the dialog is accepted only when that returns true;
 * Cancel changes nothing.
 */
#include "ui/stock/TfrmZalogaMin.h"

#include "core/context/AppContext.h"
#include "core/settings/UserSettings.h"
#include "stock/DefaultMinimum.h"
#include "stock/MixStockStore.h"
#include "ui/widgets/CommandGuard.h"
#include "ui/widgets/MessageBox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Parsing and formatting must share this separator, or a stored value could not be read back.
QChar separator()
{
    return AppContext::instance().formats.decimalSeparator();
}

} // namespace

TfrmZalogaMin::TfrmZalogaMin(MixStockStore &store, UserSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_store(store)
    , m_settings(settings)
    , m_value(new QLineEdit(this))
    , m_replaceAll(new QCheckBox(GetTextDef(QStringLiteral("chkReplaceAll"), QStringLiteral("xZamenjaj vse")), this))
{
    setObjectName(QStringLiteral("frmZalogaMin"));
    setWindowTitle(GetTextDef(QStringLiteral("btnMinZalogaHint"), QStringLiteral("Min. zaloga")));
    m_value->setObjectName(QStringLiteral("edtMinZaloga"));
    m_value->setText(m_settings.read(UserKeys::MinZaloga));
    m_replaceAll->setObjectName(QStringLiteral("chkReplaceAll"));
    auto *save = new QPushButton(GetTextDef(QStringLiteral("btnShrani"), QStringLiteral("xBtnShrani")), this);
    save->setObjectName(QStringLiteral("btnShrani"));
    auto *cancel = new QPushButton(GetTextDef(QStringLiteral("btnOpusti"), QStringLiteral("xBtnOpusti")), this);
    cancel->setObjectName(QStringLiteral("btnOpusti"));
    connect(save, &QPushButton::clicked, this, CommandGuard::slot(this, [this] {
        if (this->save())
            accept();
    }));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(new QLabel(GetTextDef(QStringLiteral("lblMinZaloga"), QStringLiteral("xMinimalna zaloga:")), this), m_value);
    form->addRow(m_replaceAll);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

// Returns false, and so keeps the dialog open, when the text gives a negative parse result or the
// question isn't answered with Yes.
bool TfrmZalogaMin::save()
{
    const double value = DefaultMinimum::parse(m_value->text(), separator());
    if (value < 0)
        return false;
    if (MessageBox::question(this, GetTextDef(QStringLiteral("msgPreprican"), QStringLiteral("Ste prepričani?"))) != MessageBox::Yes)
        return false;
    // The old default has to be read before the new one overwrites it. With 100 stored and 150
    // typed, the store gets 150 as the value and 100 as the previous one.
    const double previous = DefaultMinimum::parse(m_settings.read(UserKeys::MinZaloga), separator());
    m_store.applyDefaultMinimum(value, previous, m_replaceAll->isChecked());
    // Written last: if applying to the store throws, the setting still holds the old default and a
    // second try passes the same previous value.
    m_settings.write(UserKeys::MinZaloga, DefaultMinimum::format(value, separator()));
    return true;
}
