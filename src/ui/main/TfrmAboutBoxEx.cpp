/*
 * Builds the about dialog once in its constructor, from the application's name and version, the
 * paths of the data module and the translated texts. The one thing the user can change is the
 * interval for update checks, which is held as the row of a combo box. It is read from the user
 * settings on opening and written back in done(), however the dialog is closed.
 */
#include "ui/main/TfrmAboutBoxEx.h"

#include "core/context/AppContext.h"
#include "core/dm/TdmMain.h"
#include "core/settings/UserSettings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

// The settings are kept by reference for done(), so they must outlive the dialog; dmMain is only
// read here.
TfrmAboutBoxEx::TfrmAboutBoxEx(TdmMain &dmMain, UserSettings &userSettings, const QString &installDir, QWidget *parent)
    : QDialog(parent)
    , m_userSettings(userSettings)
    , m_checkInterval(new QComboBox(this))
{
    setObjectName(QStringLiteral("TfrmAboutBoxEx"));
    setWindowTitle(GetTextDef(QStringLiteral("prVizitka"), QStringLiteral("Vizitka")));
    auto *layout = new QVBoxLayout(this);
    const QPixmap logo(QDir(installDir).filePath(QStringLiteral("LogoSmall.png")));
    // A missing or unreadable picture gives a null pixmap, and the dialog then opens without a
    // logo.
    if (!logo.isNull()) {
        auto *picture = new QLabel(this);
        picture->setPixmap(logo);
        layout->addWidget(picture);
    }
    layout->addWidget(new QLabel(QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion(), this));
    layout->addWidget(new QLabel(GetTextDef(QStringLiteral("abOsVersion"), QStringLiteral("OS version: ")) + QSysInfo::prettyProductName(), this));
    auto *system = new QGroupBox(GetTextDef(QStringLiteral("AboutSysBox"), QStringLiteral("Podatki o sistemu")), this);
    auto *systemLayout = new QVBoxLayout(system);
    systemLayout->addWidget(new QLabel(GetTextDef(QStringLiteral("abDatabase"), QStringLiteral("Database location: ")) + dmMain.Database(), system));
    systemLayout->addWidget(new QLabel(GetTextDef(QStringLiteral("abReports"), QStringLiteral("Reports location : ")) + dmMain.DirIzpisi, system));
    systemLayout->addWidget(new QLabel(GetTextDef(QStringLiteral("abTemp"), QStringLiteral("Temp files loc.  : ")) + QDir::tempPath(), system));
    layout->addWidget(system);
    layout->addWidget(new QLabel(GetTextDef(QStringLiteral("upCheckLabel"), QStringLiteral("Check for new version: ")), this));
    m_checkInterval->setObjectName(QStringLiteral("cbCheckNewVersion"));
    // The position in this list is the value stored: 0 is never, 1 daily, 2 weekly, 3 monthly and
    // 4 half year. Reordering or inserting items would change the meaning of settings already
    // saved.
    m_checkInterval->addItems({GetTextDef(QStringLiteral("upCheckNever"), QStringLiteral("never")),
                               GetTextDef(QStringLiteral("upCheckDaily"), QStringLiteral("daily")),
                               GetTextDef(QStringLiteral("upCheckWeekly"), QStringLiteral("weekly")),
                               GetTextDef(QStringLiteral("upCheckMonthly"), QStringLiteral("monthly")),
                               GetTextDef(QStringLiteral("upCheckHalfYear"), QStringLiteral("half year"))});
    m_checkInterval->setCurrentIndex(userSettings.read(UserKeys::CheckNewVersionShown));
    layout->addWidget(m_checkInterval);
    auto *ok = new QPushButton(GetTextDef(QStringLiteral("btnIzhod"), QStringLiteral("OK")), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok);
}

// Both accept() and reject() end here, so the interval is saved on Escape as well as on OK; there
// is no way to cancel the choice.
void TfrmAboutBoxEx::done(int result)
{
    // With no item selected currentIndex() is -1, which is stored as 0, never.
    m_userSettings.write(UserKeys::CheckNewVersion, qMax(0, m_checkInterval->currentIndex()));
    QDialog::done(result);
}
