#pragma once

#include "core/db/DbConnection.h"
#include "support/DbTool.h"
#include "support/RecordingMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

class TMainForm;
class TdmMain;

// A main window over its own copy of the demo database, its own settings and installation folder.
class MainWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs statements on the test's database (data the demo lacks).
    void execute(const QString &sql, const QVariantList &values = {});
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    void setDecimalSeparator(QChar separator);
    // What the administrator's coding run leaves in the database: quantities and mix names coded.
    void codeFormulaLines();
    void createWindow();
    // The window as a person starts it: logged in with a login of the test's own in `role` ("CRW" for
    // the operator, "BOSS" for the administrator), so the database keeps it to that role's rights.
    void createWindowAs(const QString &role);
    // The installation's report templates and the formula sheet's working table, copied from the
    // build's installation into this one, where the window's report folder is.
    void installReports();
    // Types into a box and leaves it, as the operator does with Tab.
    void choose(const char *boxName, const QString &text);
    // F2 where the focus is.
    void search();

    template <typename T> T *find(const char *name) const;
    // Acts on the next modal window of type T once it is shown (within ten seconds).
    template <typename T> static void whenShown(std::function<void(T &)> act);

private:
    // The window's report folder is "Izpisi" of its installation folder, as without a setting.
    std::unique_ptr<TMainForm> windowOver(std::unique_ptr<TdmMain> dmMain);

protected:

    std::unique_ptr<TestDatabase> m_db;
    DbConnection m_connection;
    std::unique_ptr<TestLogin> m_login;
    QTemporaryDir m_installDir;
    std::unique_ptr<TMainForm> m_window;
    // What the window told or asked the operator; questions take their most cautious answer unless
    // a test queues another.
    RecordingMessages m_boxes;
};

#include "ui/main/TMainForm.h"

template <typename T> T *MainWindowFixture::find(const char *name) const
{
    T *child = m_window->findChild<T *>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

template <typename T> void MainWindowFixture::whenShown(std::function<void(T &)> act)
{
    auto *timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        auto *window = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!window && ++*tries < 500)
            return;
        timer->stop();
        timer->deleteLater();
        if (window)
            act(*window);
    });
    timer->start(20);
}
