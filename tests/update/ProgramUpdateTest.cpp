#include "UpdateTestSupport.h"

#include "update/ProgramFileList.h"
#include "update/ProgramUpdate.h"
#include "update/SignatureCheck.h"
#include "update/UpdateLog.h"
#include "update/UpdateServerAddress.h"

#include <QCryptographicHash>
#include <QDir>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One announced file as the publisher describes it, and what the server really serves.
struct Published
{
    ProgramFile file;
    QByteArray served;
};

QMap<QString, QByteArray> contentsOf(const QString &folder)
{
    QMap<QString, QByteArray> contents;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files))
        contents.insert(name, ReadFile(dir.filePath(name)));
    return contents;
}

// An installation with its program, a library and the publisher's public key, and a server folder
// that offers new versions of both.
class ProgramUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteFile(m_install.filePath(QStringLiteral("pigmora")), "old program");
        QFile::setPermissions(m_install.filePath(QStringLiteral("pigmora")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        WriteFile(m_install.filePath(QStringLiteral("libpigmora.so")), "old library");
        m_publisher.writePublicKey(m_install.filePath(SignatureCheck::keyFileName()));
    }

    QList<Published> release() const
    {
        QList<Published> files;
        for (const auto &[name, content] : {std::pair{QStringLiteral("pigmora"), QByteArray("new program")},
                                            std::pair{QStringLiteral("libpigmora.so"), QByteArray(100000, 'L')}}) {
            ProgramFile file{name, content.size(), QCryptographicHash::hash(content, QCryptographicHash::Sha256), {}};
            file.signature = m_publisher.sign(file.statement(m_version));
            files.append({file, content});
        }
        return files;
    }

    // Writes the folder and its description; returns the description's path in the download folder.
    QString publish(const QString &folder, const QList<Published> &files)
    {
        const QDir dir(QDir(m_root.path()).filePath(folder));
        dir.mkpath(QStringLiteral("."));
        QByteArray description = "[update]\r\nnewversion=" + m_version.toUtf8() + "\r\n[dbversion]\r\nnewversion=0\r\n[files]\r\n";
        description += "count=" + QByteArray::number(files.size()) + "\r\n";
        for (int i = 0; i < files.size(); ++i) {
            const ProgramFile &file = files.at(i).file;
            const QByteArray n = QByteArray::number(i + 1);
            description += "name" + n + "=" + file.name.toUtf8() + "\r\nsize" + n + "=" + QByteArray::number(file.size)
                + "\r\nsha256_" + n + "=" + file.sha256.toHex() + "\r\nsignature" + n + "=" + file.signature.toBase64() + "\r\n";
            if (!file.name.contains(QLatin1Char('/')))
                WriteFile(dir.filePath(file.name), files.at(i).served);
        }
        WriteFile(dir.filePath(QStringLiteral("pigmora5.inf")), description);
        const QString local = m_temp.filePath(folder + QStringLiteral(".inf"));
        WriteFile(local, description);
        return local;
    }

    QTemporaryDir m_install, m_root, m_temp;
    SigningKey m_publisher;
    const QString m_version = QStringLiteral("5.14.0.0");
    UpdateLog m_log;
};

TEST_F(ProgramUpdateTest, ReplacesSignedFilesAndKeepsTheOldOnesUntilTheNextStart)
{
    const QString description = publish(QStringLiteral("release"), release());
    const UpdateServerProcess server(m_root.path());
    ProgramUpdate update(UpdateServerAddress(server.baseUrl() + QStringLiteral("release"), {}, {}), m_install.path(), m_log);
    ASSERT_TRUE(update.run(description, m_version)) << m_log.text().toStdString();

    const QDir install(m_install.path());
    EXPECT_EQ(ReadFile(install.filePath(QStringLiteral("pigmora"))), QByteArray("new program"));
    EXPECT_EQ(ReadFile(install.filePath(QStringLiteral("libpigmora.so"))), QByteArray(100000, 'L'));
    EXPECT_TRUE(QFile::permissions(install.filePath(QStringLiteral("pigmora"))) & QFile::ExeOwner);
    EXPECT_EQ(ReadFile(install.filePath(QStringLiteral("pigmora.old"))), QByteArray("old program"));
    EXPECT_TRUE(m_log.has(QStringLiteral("File was downloaded libpigmora.so")));
    EXPECT_TRUE(m_log.has(QStringLiteral("File transfered (exe)")));

    ProgramUpdate::removeKeptFiles(m_install.path());
    EXPECT_FALSE(QFile::exists(install.filePath(QStringLiteral("pigmora.old"))));
    EXPECT_FALSE(QFile::exists(install.filePath(QStringLiteral("libpigmora.so.old"))));
    EXPECT_TRUE(QFile::exists(install.filePath(QStringLiteral("pigmora"))));
}

TEST_F(ProgramUpdateTest, AnyMismatchRefusesTheWholeUpdate)
{
    SigningKey stranger;
    using Change = std::function<void(QList<Published> &)>;
    const struct { const char *label; Change change; const char *reason; } cases[] = {
        {"served file differs", [](QList<Published> &f) { f[1].served[5] = 'X'; }, "does not match its description"},
        {"size differs", [](QList<Published> &f) { f[1].served.append('L'); }, "does not match its description"},
        {"signed by another key", [&](QList<Published> &f) { f[0].file.signature = stranger.sign(f[0].file.statement(m_version)); },
         "signature of pigmora"},
        {"signed for another version",
         [&](QList<Published> &f) { f[0].file.signature = m_publisher.sign(f[0].file.statement(QStringLiteral("5.13.0.0"))); },
         "signature of pigmora"},
        {"digest changed after signing", [](QList<Published> &f) { f[1].file.sha256[0] = char(f[1].file.sha256[0] ^ 1); },
         "signature of libpigmora.so"},
        {"name with a folder", [&](QList<Published> &f) { f[0].file.name = QStringLiteral("../pigmora"); }, "not a plain file name"},
        {"name twice", [](QList<Published> &f) { f[1] = f[0]; }, "twice"},
        {"signature cut short", [](QList<Published> &f) { f[0].file.signature.chop(1); }, "incomplete"},
    };
    const QMap<QString, QByteArray> before = contentsOf(m_install.path());
    const UpdateServerProcess server(m_root.path());
    int index = 0;
    for (const auto &c : cases) {
        QList<Published> files = release();
        c.change(files);
        const QString folder = QStringLiteral("case%1").arg(++index);
        const QString description = publish(folder, files);
        m_log.clear();
        ProgramUpdate update(UpdateServerAddress(server.baseUrl() + folder, {}, {}), m_install.path(), m_log);
        EXPECT_FALSE(update.run(description, m_version)) << c.label;
        EXPECT_EQ(contentsOf(m_install.path()), before) << c.label;
        EXPECT_TRUE(m_log.has(QStringLiteral("Upgrade not complete!"))) << c.label;
        EXPECT_TRUE(m_log.text().contains(QString::fromLatin1(c.reason))) << c.label << "\n" << m_log.text().toStdString();
    }

    // Faults of the server, and an installation without the key, refuse the same way.
    const QString description = publish(QStringLiteral("release"), release());
    for (const QString &url : {server.baseUrl() + QStringLiteral("fault/truncated/release"),
                               server.baseUrl() + QStringLiteral("fault/500/release"), server.baseUrl() + QStringLiteral("nothing")}) {
        m_log.clear();
        ProgramUpdate update(UpdateServerAddress(url, {}, {}), m_install.path(), m_log);
        EXPECT_FALSE(update.run(description, m_version)) << url.toStdString();
        EXPECT_EQ(contentsOf(m_install.path()), before) << url.toStdString();
        EXPECT_TRUE(m_log.has(QStringLiteral("Upgrade not complete!"))) << url.toStdString();
    }
    QFile::remove(QDir(m_install.path()).filePath(SignatureCheck::keyFileName()));
    ProgramUpdate unkeyed(UpdateServerAddress(server.baseUrl() + QStringLiteral("release"), {}, {}), m_install.path(), m_log);
    EXPECT_FALSE(unkeyed.run(description, m_version));
    EXPECT_EQ(ReadFile(QDir(m_install.path()).filePath(QStringLiteral("pigmora"))), QByteArray("old program"));
}

} // namespace
