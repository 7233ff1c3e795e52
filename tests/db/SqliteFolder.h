#pragma once

#include "db/Connection.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sqlite3.h>

namespace zuk::teste {

// A data folder of its own (ZUK_DADOS) holding small SQLite files built with the C API, and
// connections to them through the data layer.
class SqliteFolder {
public:
    SqliteFolder() { qputenv("ZUK_DADOS", m_dir.path().toUtf8()); }
    ~SqliteFolder() { qputenv("ZUK_DADOS", QByteArray()); }

    QString path(const QString& file) const { return m_dir.filePath(file); }

    // Creates (or extends) the file with the statements given, outside the data layer.
    void create(const QString& file, const char* script) const {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(path(file).toUtf8().constData(), &db), SQLITE_OK);
        char* error = nullptr;
        // the fixture needs no durability: skipping the syncs, and starting in the journal mode
        // that the data layer sets, keeps the tests fast
        sqlite3_exec(db, "PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL", nullptr, nullptr,
                     nullptr);
        const int rc = sqlite3_exec(db, script, nullptr, nullptr, &error);
        const QString message = error ? QString::fromUtf8(error) : QString();
        sqlite3_free(error);
        sqlite3_close(db);
        QVERIFY2(rc == SQLITE_OK, qPrintable(message));
    }

    static zuk::db::ConnectionDefinition definition(const QString& name) {
        zuk::db::ConnectionDefinition d;
        d.driver = QStringLiteral("ASA");
        d.userName = QStringLiteral("GRELMO");
        d.password = QStringLiteral("secret");
        d.database = name;
        return d;
    }

    static std::unique_ptr<zuk::db::Connection> connect(const QString& name) {
        return std::make_unique<zuk::db::Connection>(definition(name));
    }

private:
    QTemporaryDir m_dir;
};

} // namespace zuk::teste
