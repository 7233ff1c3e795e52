/*
 * Turns a definition into its ordered lines or into an ODBC connection string. The string is built
 * only after the host and database name are validated. Server becomes ServerName, the advanced
 * line is split into pairs of which only known client keys pass, Compress passes, and other lines
 * are dropped. Each appended value is brace-quoted when needed.
 */
#include "ConnectionDefinition.h"

#include "DbError.h"

namespace zuk::db {

namespace {

// A host is a name or an address (IPv6 in brackets, a port after ":"). Anything else could
// close the communication-link option and bring client keys of its own.
bool validHost(const QString& host) {
    // Letters must be ASCII, so an accented host fails. An empty host passes, since no character
    // is checked.
    for (const QChar c : host)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && !QStringView(u".-:[]_").contains(c))
            return false;
    return true;
}

// A database (and server) name: letters, digits and a few joining marks, blanks only inside.
// No character of the connection text's own syntax.
bool validDatabaseName(const QString& name) {
    // Outer blanks fail, and ";" or braces are never allowed, so a valid name never needs brace
    // quoting. For example, " db" fails and "my db" passes, although non-ASCII letters are
    // accepted here.
    if (name.trimmed() != name)
        return false;
    for (const QChar c : name)
        if (!c.isLetterOrNumber() && !QStringView(u"_-.$ ").contains(c))
            return false;
    return true;
}

void checkHostAndName(const ConnectionDefinition& definition) {
    // Both failures carry Connection scope: every statement on this connection would fail the same
    // way.
    if (!validHost(definition.host))
        throw DbError(QStringLiteral("O endereço (host) \"%1\" do banco \"%2\" não é válido: use "
                                     "um nome ou um endereço IP, só com letras, números e "
                                     "\".\", \"-\", \"_\", \":\", \"[\", \"]\". Corrija o endereço "
                                     "do banco.")
                          .arg(definition.host, definition.database),
                      QStringLiteral("EODBCNativeException"), DbError::Scope::Connection);
    if (!validDatabaseName(definition.database))
        throw DbError(
            QStringLiteral("O nome do banco \"%1\" não é válido: use só letras, números e "
                           "\"_\", \"-\", \".\", \"$\" (espaços só no meio). "
                           "Corrija o nome do banco.")
                .arg(definition.database),
            QStringLiteral("EODBCNativeException"), DbError::Scope::Connection);
}

void append(QString* out, QLatin1StringView key, const QString& value) {
    *out += key + QLatin1Char('=') + odbcConnectionValue(value) + QLatin1Char(';');
}

// The client's own parameters that may come through the advanced line; anything else there is
// meant for the data-access layer and is not the client's business.
bool isClientParameter(const QString& key) {
    // Matching ignores letter case, so "autostart" passes and is written with the spelling it was
    // given.
    static const char* const known[] = {"AutoStart", "AutoStop",      "CommLinks", "Compress",
                                        "CharSet",   "Encryption",    "Host",      "Integrated",
                                        "AppInfo",   "ConnectionName"};
    for (const char* k : known)
        if (key.compare(QLatin1StringView(k), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QString odbcConnectionValue(const QString& value) {
    // A value with no ";", no braces and no outer blanks goes out as is. For example, "abc" stays
    // abc, "a;b" becomes {a;b} and "x}" becomes {x}}}.
    if (!value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{')) &&
        !value.contains(QLatin1Char('}')) && value.trimmed() == value)
        return value;
    QString inner = value;
    inner.replace(QLatin1String("}"), QLatin1String("}}"));
    return QLatin1Char('{') + inner + QLatin1Char('}');
}

QStringList ConnectionDefinition::lines() const {
    QStringList out{QStringLiteral("DriverID=") + driver, QStringLiteral("User_Name=") + userName,
                    QStringLiteral("Password=") + password, QStringLiteral("Database=") + database};
    out += extraLines;
    return out;
}

QString ConnectionDefinition::toOdbcConnectionString() const {
    checkHostAndName(*this);
    QString driverName = qEnvironmentVariable("ZUK_ODBC_DRIVER");
    if (driverName.isEmpty())
        driverName = QStringLiteral("SQL Anywhere 12");
    // The driver name is always braced, with its closing braces doubled, whether or not it needs
    // it.
    QString out = QStringLiteral("Driver={") +
                  QString(driverName).replace(QLatin1String("}"), QLatin1String("}}")) +
                  QStringLiteral("};");
    append(&out, QLatin1StringView("UID"), userName);
    append(&out, QLatin1StringView("PWD"), password);
    append(&out, QLatin1StringView("DatabaseName"), database);
    for (const QString& line : extraLines) {
        // A line without "=" is skipped. The key is trimmed, but the value keeps its blanks, so
        // the brace quoting can preserve them.
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1);
        if (key.compare(QLatin1String("Server"), Qt::CaseInsensitive) == 0) {
            append(&out, QLatin1StringView("ServerName"), value);
        } else if (key.compare(QLatin1String("ODBCAdvanced"), Qt::CaseInsensitive) == 0) {
            // "AutoStart=Yes;AutoStop=Yes;...;CommLinks=tcpip(host=H)": a ";" inside a
            // parenthesis belongs to the value
            int depth = 0;
            int start = 0;
            // The loop runs one step past the end with an assumed ";" so the last pair is flushed.
            // For example, "AutoStart=Yes;CommLinks=tcpip(host=H;x)" yields two pairs, because the
            // inner ";" is at depth 1.
            for (int i = 0; i <= value.size(); ++i) {
                const QChar c = i < value.size() ? value[i] : QLatin1Char(';');
                if (c == QLatin1Char('('))
                    ++depth;
                else if (c == QLatin1Char(')'))
                    depth = qMax(0, depth - 1);
                // At the assumed final ";" the pair is flushed even inside an unclosed "(", so its
                // text is not lost.
                if (c != QLatin1Char(';') || (depth > 0 && i < value.size()))
                    continue;
                const QString pair = value.mid(start, i - start);
                start = i + 1;
                const int peq = pair.indexOf(QLatin1Char('='));
                // A pair without "=" or with an empty key (peq 0) is dropped.
                if (peq <= 0)
                    continue;
                const QString pkey = pair.left(peq).trimmed();
                // Unknown keys are dropped, and a known key that repeats is appended each time it
                // appears.
                if (isClientParameter(pkey))
                    append(&out, QLatin1StringView(pkey.toLatin1()), pair.mid(peq + 1));
            }
        } else if (key.compare(QLatin1String("Compress"), Qt::CaseInsensitive) == 0) {
            append(&out, QLatin1StringView("Compress"), value);
        }
    }
    return out;
}

} // namespace zuk::db
