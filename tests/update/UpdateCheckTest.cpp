#include "UpdateTestSupport.h"

#include "update/DatabaseLocation.h"
#include "update/UpdateCheck.h"
#include "update/UpdateServerAddress.h"
#include "update/UpdateVersions.h"

#include "core/settings/IniFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(UpdateVersionsTest, NumbersCompareAsNumbersAndMissingPartsAreZero)
{
    const struct { const char *announced, *current; bool newer; } programs[] = {
        {"5.2.10.0", "5.2.7.5", true}, {"0", "5.2.7.5", false}, {"5.2.7.5", "5.2.7.5", false},
        {"5.3", "5.2.9.9", true},      {"5.x.1.0", "5.0.0.9", true}, {"5.2.7.4", "5.2.7.5", false},
        {"", "0.0.0.0", false},
    };
    for (const auto &c : programs)
        EXPECT_EQ(UpdateVersions::isProgramNewer(QString::fromLatin1(c.announced), QString::fromLatin1(c.current)), c.newer)
            << c.announced << " against " << c.current;

    const struct { const char *announced; int major, minor; bool newer; } databases[] = {
        {"5.9", 5, 13, false}, {"6.0", 5, 13, true}, {"5.14", 5, 13, true}, {"5.13", 5, 13, false},
        {"0", 5, 13, false},   {"6", 5, 13, true},   {"5.1x", 5, 0, false},
    };
    for (const auto &c : databases)
        EXPECT_EQ(UpdateVersions::isDatabaseNewer(QString::fromLatin1(c.announced), c.major, c.minor), c.newer)
            << c.announced << " against " << c.major << "." << c.minor;

    EXPECT_EQ(UpdateVersions::compare("5.13.0.0", "5.13.0.0", "5.13", 5, 13), UpdateVersions::NothingNew);
    EXPECT_EQ(UpdateVersions::compare("5.13.0.1", "5.13.0.0", "5.13", 5, 13), UpdateVersions::NewProgram);
    EXPECT_EQ(UpdateVersions::compare("5.13.0.0", "5.13.0.0", "5.14", 5, 13), UpdateVersions::NewDatabase);
    EXPECT_EQ(UpdateVersions::compare("6.0.0.0", "5.13.0.0", "6.0", 5, 13), UpdateVersions::NewBoth);
}

TEST(UpdateServerAddressTest, SchemeDecidesBeforeTheSubstringAndCredentialsStayOutOfTheAddress)
{
    const struct { const char *setting; UpdateServerAddress::Kind kind; const char *url; } cases[] = {
        {"ftp.pigmora.example", UpdateServerAddress::Ftp, "ftp://ftp.pigmora.example/pigmora5.inf"},
        {"ftp://host/dir", UpdateServerAddress::Ftp, "ftp://host/dir/pigmora5.inf"},
        {"http://ftpmirror.example/upd", UpdateServerAddress::Http, "http://ftpmirror.example/upd/pigmora5.inf"},
        {"https://www.pigmora.example/", UpdateServerAddress::Http, "https://www.pigmora.example/pigmora5.inf"},
        {"www.pigmora.example", UpdateServerAddress::Http, "http://www.pigmora.example/pigmora5.inf"},
        {"updates.example/dir/", UpdateServerAddress::Http, "http://updates.example/dir/pigmora5.inf"},
        {"FTP://Host", UpdateServerAddress::Ftp, "FTP://Host/pigmora5.inf"},
    };
    for (const auto &c : cases) {
        const UpdateServerAddress address(QString::fromLatin1(c.setting), QStringLiteral("u"), QStringLiteral("secret"));
        EXPECT_EQ(address.kind(), c.kind) << c.setting;
        EXPECT_EQ(address.fileUrl(QStringLiteral("pigmora5.inf")), QString::fromLatin1(c.url)) << c.setting;
        EXPECT_FALSE(address.fileUrl(QStringLiteral("x")).contains(QStringLiteral("secret")));
        EXPECT_EQ(address.password().isEmpty(), c.kind == UpdateServerAddress::Http) << "HTTP fetches without a login";
    }
    EXPECT_EQ(UpdateServerAddress(QStringLiteral("www.a.example"), {}, {}).serverUrl(), QStringLiteral("www.a.example/"));
    const UpdateServerAddress withLogin(QStringLiteral("ftp://shop:pa%3Ass@host/dir"), {}, {});
    EXPECT_EQ(withLogin.fileUrl(QStringLiteral("x")), QStringLiteral("ftp://host/dir/x")) << "a login in the address leaves it";
    EXPECT_EQ(withLogin.user(), QStringLiteral("shop"));
    EXPECT_EQ(withLogin.password(), QStringLiteral("pa:ss"));

    const UpdateServerAddress fromFile = UpdateServerAddress::fromSettings(IniFile::fromText(QStringLiteral(
        "[WebSync]\r\nServerURL=ftp://127.0.0.1/\r\nFTPUserID=shop\r\nFTPPassword=pw\r\n")));
    EXPECT_EQ(fromFile.kind(), UpdateServerAddress::Ftp);
    EXPECT_EQ(fromFile.user(), QStringLiteral("shop"));
    EXPECT_EQ(fromFile.password(), QStringLiteral("pw"));
}

TEST(DatabaseLocationTest, OnlyThisComputersFilesCanBeReplaced)
{
    const struct { const char *location; bool local; const char *path, *services; } cases[] = {
        {"/srv/db/Marokom.gdb", true, "/srv/db/Marokom.gdb", "service_mgr"},
        {"localhost:/srv/db/Marokom.gdb", true, "/srv/db/Marokom.gdb", "localhost:service_mgr"},
        {"localhost/3064:/srv/x.fdb", true, "/srv/x.fdb", "localhost/3064:service_mgr"},
        {"127.0.0.1:/srv/x.fdb", true, "/srv/x.fdb", "127.0.0.1:service_mgr"},
        {"C:\\Pigmora\\db\\Marokom.gdb", true, "C:\\Pigmora\\db\\Marokom.gdb", "service_mgr"},
        {"shopserver:/srv/x.fdb", false, "/srv/x.fdb", "shopserver:service_mgr"},
        {"localhost.evil.example:/x.fdb", false, "/x.fdb", "localhost.evil.example:service_mgr"},
    };
    for (const auto &c : cases) {
        const DatabaseLocation location(QString::fromLatin1(c.location));
        EXPECT_EQ(location.isLocal(), c.local) << c.location;
        EXPECT_EQ(location.filePath(), QString::fromLatin1(c.path)) << c.location;
        EXPECT_EQ(location.serviceManager(), QString::fromLatin1(c.services)) << c.location;
    }
}

// TestForUpdate against the reference server over each protocol, and against servers that fail.
TEST(UpdateCheckTest, AsksEachKindOfServerAndCountsEveryFailureAsMinusOne)
{
    QTemporaryDir root, temp;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("offer")));
    WriteFile(root.filePath(QStringLiteral("offer/pigmora5.inf")),
              "[update]\r\nnewversion=5.13.0.1\r\n[dbversion]\r\nnewversion=5.14\r\n[files]\r\nx=1\r\n");
    WriteFile(temp.filePath(QStringLiteral("password")), "s3cret\n");
    const QString certificate = temp.filePath(QStringLiteral("cert.pem"));
    MakeCertificate(certificate, temp.filePath(QStringLiteral("key.pem")));
    const UpdateServerProcess http(root.path());
    const UpdateServerProcess https(root.path(), {QStringLiteral("--tls"), QStringLiteral("--cert"), certificate,
                                                  QStringLiteral("--key"), temp.filePath(QStringLiteral("key.pem"))});
    const UpdateServerProcess ftp(root.path(), {QStringLiteral("--ftp"), QStringLiteral("--user"), QStringLiteral("shop"),
                                                QStringLiteral("--password-file"), temp.filePath(QStringLiteral("password"))});

    const struct { QString label, url, user, password, caFile; int expected; } cases[] = {
        {"http", http.baseUrl() + "offer", {}, {}, {}, UpdateVersions::NewBoth},
        {"https, trusted", https.baseUrl() + "offer/", {}, {}, certificate, UpdateVersions::NewBoth},
        {"https, unknown certificate", https.baseUrl() + "offer/", {}, {}, {}, -1},
        {"ftp", ftp.baseUrl() + "offer", "shop", "s3cret", {}, UpdateVersions::NewBoth},
        {"ftp, wrong password", ftp.baseUrl() + "offer", "shop", "guess", {}, -1},
        {"404", http.baseUrl() + "nothing", {}, {}, {}, -1},
        {"500", http.baseUrl() + "fault/500/offer", {}, {}, {}, -1},
        {"truncated", http.baseUrl() + "fault/truncated/offer", {}, {}, {}, -1},
        {"nobody listening", "http://127.0.0.1:9/", {}, {}, {}, -1},
    };
    for (const auto &c : cases) {
        UpdateServerAddress address(c.url, c.user, c.password);
        address.setCaFile(c.caFile);
        UpdateCheck check(address, temp.path());
        EXPECT_EQ(check.TestForUpdate(QStringLiteral("5.13.0.0"), 5, 13), c.expected) << c.label.toStdString();
        if (c.expected >= 0) {
            EXPECT_EQ(check.FAppVersionNew(), QStringLiteral("5.13.0.1")) << c.label.toStdString();
            EXPECT_EQ(check.FDBVersionNew(), QStringLiteral("5.14")) << c.label.toStdString();
        } else {
            EXPECT_FALSE(QFile::exists(check.descriptionPath())) << c.label.toStdString() << ": a failed fetch leaves no file";
        }
        QFile::remove(check.descriptionPath());
    }
}
