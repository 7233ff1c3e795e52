#include "SqliteFunctions.h"

#include <QByteArray>
#include <QCryptographicHash>

// The same source serves the embedded backend and the extension the SQLite ODBC driver loads:
// in the extension every call goes through the routines of the SQLite that loaded it.
#ifdef ZUK_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif

namespace zuk::db {

namespace {

// HASH(value [, algorithm]): the digest as lower-case hexadecimal text, as the server gives it.
void hashFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    if (argc > 1) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
        if (!name || QByteArray(name).compare("md5", Qt::CaseInsensitive) != 0) {
            const QByteArray message = "HASH: algoritmo '" + QByteArray(name ? name : "NULL") +
                                       "' não suportado (só 'md5')";
            sqlite3_result_error(context, message.constData(), -1);
            return;
        }
    }
    // texts hash as their UTF-8 bytes, blobs as they are
    const auto* data = static_cast<const char*>(sqlite3_value_blob(argv[0]));
    const int size = sqlite3_value_bytes(argv[0]);
    const QByteArray hex =
        QCryptographicHash::hash(QByteArrayView(data, size), QCryptographicHash::Md5).toHex();
    sqlite3_result_text(context, hex.constData(), static_cast<int>(hex.size()), SQLITE_TRANSIENT);
}

// SQLite keeps the pointer, not a copy: the name must outlive the connection.
const char kMainName[] = "DBA";

} // namespace

int installDialect(sqlite3* db) {
    int rc = sqlite3_db_config(db, SQLITE_DBCONFIG_MAINDBNAME, kMainName);
    for (int args : {1, 2})
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function_v2(db, "HASH", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                            nullptr, hashFunction, nullptr, nullptr, nullptr);
    return rc;
}

} // namespace zuk::db
