/*
 * Gives each test a window over a private database, with settings and installation folder in a
 * temporary directory. SetUp redirects the settings, makes the database and opens the connection;
 * a test then starts a window with createWindow or createWindowAs, both of which end in
 * windowOver. The input helpers send real key events to whichever widget has the focus, so the
 * window has to be shown and active before they are used. TearDown takes things apart in reverse
 * order of dependence.
 */
#include "ui/MainWindowFixture.h"

#include "core/context/AppContext.h"
#include "core/db/DbQuery.h"
#include "core/dm/TdmMain.h"
#include "core/settings/UserSettings.h"
#include "data/coding/ColumnCoder.h"
#include "data/coding/FieldCoder.h"
#include "ui/widgets/CriteriaComboBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <QSettings>

void MainWindowFixture::SetUp()
{
    // Both formats are redirected before the test creates its first settings object, because
    // setPath does not affect QSettings objects that already exist.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_installDir.filePath(QStringLiteral("settings")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_installDir.filePath(QStringLiteral("settings")));
    QCoreApplication::setOrganizationName(QStringLiteral("PigmoraTest"));
    QCoreApplication::setApplicationName(QStringLiteral("PIGMORA50"));
    m_db = TestDatabase::fromTemplate();
    m_connection.open(m_db->params());
    AppContext &context = AppContext::instance();
    context.currentLanguageId = QStringLiteral("slv");
    // The formats live in the AppContext singleton, which outlasts a test, so a separator changed
    // by one test is put back here for the next.
    setDecimalSeparator(QLatin1Char(','));
}

void MainWindowFixture::TearDown()
{
    // The window goes first because it works with the login and the connection; the connection is
    // closed last.
    m_window.reset();
    m_login.reset();
    m_connection.close();
}

void MainWindowFixture::createWindow()
{
    // No login takes place here: the data module receives the connection that SetUp opened.
    auto dmMain = std::make_unique<TdmMain>();
    dmMain->setDbConnection(m_connection);
    m_window = windowOver(std::move(dmMain));
    m_window->show();
}

void MainWindowFixture::createWindowAs(const QString &role)
{
    if (!m_login) // a window started again keeps the test's login
        m_login = std::make_unique<TestLogin>(*m_db, role);
    auto dmMain = std::make_unique<TdmMain>();
    dmMain->setDatabase(m_db->params().database);
    // A failing ASSERT leaves this method only; the calling test continues, with m_window as it
    // was before.
    ASSERT_TRUE(dmMain->Logon(m_login->name(), m_login->password(), QString())) << role.toStdString();
    ASSERT_EQ(dmMain->UserRole(), role);
    m_window = windowOver(std::move(dmMain));
    m_window->show();
}

std::unique_ptr<TMainForm> MainWindowFixture::windowOver(std::unique_ptr<TdmMain> dmMain)
{
    // Set before the data module is moved into the form; the path carries its own trailing slash.
    dmMain->DirIzpisi = m_installDir.filePath(QStringLiteral("Izpisi")) + QLatin1Char('/');
    return std::make_unique<TMainForm>(std::move(dmMain), std::make_unique<UserSettings>(), m_installDir.path());
}

// Call it once per test: QFile::copy does not overwrite, so a second call would fail on the first
// file. The source folder comes from the environment variable PIGMORA_DEMO_DIR.
void MainWindowFixture::installReports()
{
    const QDir demo(qEnvironmentVariable("PIGMORA_DEMO_DIR"));
    const QDir install(m_installDir.path());
    ASSERT_TRUE(install.mkpath(QStringLiteral("Izpisi")));
    for (const char *file : {"Delovna.xml", "va_print.def"})
        ASSERT_TRUE(QFile::copy(demo.filePath(QLatin1String(file)), install.filePath(QLatin1String(file)))) << file;
    const QDir reports(demo.filePath(QStringLiteral("Izpisi")));
    for (const QString &file : reports.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(reports.filePath(file), install.filePath(QStringLiteral("Izpisi/") + file))) << file.toStdString();
}

// Commits at once, so a search made afterwards finds the change. When exec throws, the commit is
// not reached.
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
    // Selecting the old text lets the typed one replace it: with 2010 in the box, typing 20x0
    // gives 20x0 and not both texts joined.
    if (auto *combo = qobject_cast<CriteriaComboBox *>(box))
        combo->lineEdit()->selectAll();
    // Keys go to the focus widget rather than to the box, since a box may pass its focus on to an
    // inner editor.
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

void MainWindowFixture::search()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
}

void MainWindowFixture::codeFormulaLines()
{
    const FieldCoder coder(CodePage::named(CodePage::defaultName()));
    const ColumnCoder columns(coder);
    const struct { const char *table, *key; ColumnCoding coding; } coded[] = {
        {"MIX_REC", "MIX_REC_ID", {"KOLICINA", CodingMethod::Shift, CodedFieldType::Float}},
        {"MIXI", "MIX", {"IME", CodingMethod::RunningKey, CodedFieldType::Text}}};
    for (const auto &c : coded) {
        DbQuery read(m_connection, QStringLiteral("select %1, %2 from %3").arg(QLatin1String(c.key), c.coding.columns,
                                                                                QLatin1String(c.table)));
        read.open();
        // All rows are read and the cursor closed before the first update, so the table is not
        // changed while it is being read.
        QVector<QVector<QVariant>> rows;
        while (read.next())
            rows << read.row();
        read.close();
        // One statement in one transaction: the demo has thousands of formula lines.
        m_connection.startTransaction();
        DbQuery update(m_connection, QStringLiteral("update %1 set %2 = ? where %3 = ?")
                                         .arg(QLatin1String(c.table), c.coding.columns, QLatin1String(c.key)));
        for (const QVector<QVariant> &row : std::as_const(rows)) {
            // The values follow the order of the placeholders: the coded value (row[1]) for the
            // set clause, then the key (row[0]) for the condition.
            update.bindValues({columns.code(row[1], c.coding, ColumnCoder::Direction::Encode), row[0]});
            update.exec();
        }
        update.close();
        m_connection.commit();
    }
    // Written last, after both tables are committed, so the parameter never announces coded data
    // that is not there yet.
    execute(QStringLiteral("execute procedure SYSPARAMWRITE('Nastavitve', 'Crypt', '1')"));
}
