#include "ui/MainWindowFixture.h"

#include "core/context/AppContext.h"
#include "core/db/DbQuery.h"
#include "core/dm/TdmMain.h"
#include "core/settings/UserSettings.h"
#include "ui/widgets/CriteriaComboBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <QSettings>

void MainWindowFixture::SetUp()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_installDir.filePath(QStringLiteral("settings")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_installDir.filePath(QStringLiteral("settings")));
    QCoreApplication::setOrganizationName(QStringLiteral("PigmoraTest"));
    QCoreApplication::setApplicationName(QStringLiteral("PIGMORA50"));
    m_db = TestDatabase::fromTemplate();
    m_connection.open(m_db->params());
    AppContext &context = AppContext::instance();
    context.currentLanguageId = QStringLiteral("slv");
    setDecimalSeparator(QLatin1Char(','));
}

void MainWindowFixture::TearDown()
{
    m_window.reset();
    m_connection.close();
}

void MainWindowFixture::createWindow()
{
    auto dmMain = std::make_unique<TdmMain>();
    dmMain->setDbConnection(m_connection);
    m_window = std::make_unique<TMainForm>(std::move(dmMain), std::make_unique<UserSettings>(), m_installDir.path());
    m_window->show();
}

void MainWindowFixture::execute(const QString &sql, const QVariantList &values)
{
    m_connection.startTransaction();
    DbQuery query(m_connection, sql);
    query.bindValues(values);
    query.exec();
    m_connection.commit();
}

QVariant MainWindowFixture::scalar(const QString &sql, const QVariantList &values)
{
    DbQuery query(m_connection, sql);
    return query.scalar(values);
}

void MainWindowFixture::setDecimalSeparator(QChar separator)
{
    AppContext::instance().formats = FormatSettings(separator, QStringLiteral("dd.MM.yyyy"), QStringLiteral("HH:mm:ss"));
}

void MainWindowFixture::choose(const char *boxName, const QString &text)
{
    QWidget *box = find<QWidget>(boxName);
    box->setFocus(Qt::MouseFocusReason);
    if (auto *combo = qobject_cast<CriteriaComboBox *>(box))
        combo->lineEdit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

void MainWindowFixture::search()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
}
