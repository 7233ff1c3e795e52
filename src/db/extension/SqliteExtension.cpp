// The ZUK SQLite extension, for a SQLite data source of the ODBC backend (a development aid):
// the SQLite ODBC driver loads it into each of its connections (the LoadExt key), and it gives
// that connection what the embedded backend gives its own (installDialect). Production servers
// never see it.
#include "db/SqliteFunctions.h"

#include <QtGlobal>

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

extern "C" Q_DECL_EXPORT int sqlite3_extension_init(sqlite3* db, char** error,
                                                    const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    const int rc = zuk::db::installDialect(db);
    if (rc != SQLITE_OK && error)
        *error = sqlite3_mprintf("%s", sqlite3_errmsg(db));
    return rc;
}
