#include "SqliteDialect.h"

#include "DbError.h"

#include <algorithm>

namespace zuk::db {

namespace {

using L = QLatin1StringView;

// The significant tokens of a statement, with their depth of parentheses.
struct Walker {
    const LexedSql& sql;
    std::vector<int> sig; // indexes into sql.tokens

    explicit Walker(const LexedSql& s) : sql(s) {
        for (int i = 0; i < static_cast<int>(s.tokens.size()); ++i)
            if (s.tokens[i].significant())
                sig.push_back(i);
    }
    int size() const { return static_cast<int>(sig.size()); }
    const Token& at(int k) const { return sql.tokens[sig[k]]; }
    bool word(int k, L w) const { return k >= 0 && k < size() && sql.isWord(at(k), w); }
    bool symbol(int k, L s) const { return k >= 0 && k < size() && sql.isSymbol(at(k), s); }
    bool isName(int k) const {
        return k >= 0 && k < size() &&
               (at(k).kind == TokenKind::Word || at(k).kind == TokenKind::QuotedName);
    }
    QString name(int k) const { return sql.name(at(k)); }
};

QString unquoteLiteral(const LexedSql& sql, const Token& t) {
    if (t.kind != TokenKind::String)
        return sql.view(t).toString();
    QString s = sql.view(t).mid(1, t.length - 2).toString();
    return s.replace(QLatin1String("''"), QLatin1String("'"));
}

// "[BEGIN] SET OPTION [login.]name = value [;] [END] [;]"
bool matchOption(const Walker& w, SqliteText* out) {
    int k = 0;
    const bool block = w.word(0, L("BEGIN"));
    if (block)
        ++k;
    if (!w.word(k, L("SET")) || !w.word(k + 1, L("OPTION")))
        return false;
    k += 2;
    QString login;
    if (w.isName(k) && w.symbol(k + 1, L("."))) {
        login = w.name(k);
        k += 2;
    }
    if (!w.isName(k) || !w.symbol(k + 1, L("=")) || k + 2 >= w.size())
        return false;
    const QString name = w.name(k);
    const Token& value = w.at(k + 2);
    if (value.kind != TokenKind::String && value.kind != TokenKind::Word &&
        value.kind != TokenKind::Number)
        return false;
    k += 3;
    if (w.symbol(k, L(";")))
        ++k;
    if (block) {
        if (!w.word(k, L("END")))
            return false;
        ++k;
        if (w.symbol(k, L(";")))
            ++k;
    }
    if (k != w.size())
        return false;
    out->isOption = true;
    out->optionLogin = login.toUpper();
    out->optionName = name.toUpper();
    out->optionValue = unquoteLiteral(w.sql, value).toUpper();
    return true;
}

bool isClauseWord(const Walker& w, int k) {
    static const L words[] = {L("WHERE"),     L("SET"),     L("JOIN"),    L("INNER"), L("LEFT"),
                              L("RIGHT"),     L("FULL"),    L("CROSS"),   L("ON"),    L("GROUP"),
                              L("ORDER"),     L("HAVING"),  L("LIMIT"),   L("UNION"), L("VALUES"),
                              L("SELECT"),    L("DEFAULT"), L("NATURAL"), L("OUTER"), L("EXCEPT"),
                              L("INTERSECT"), L("USING"),   L("WINDOW")};
    for (const auto& word : words)
        if (w.word(k, word))
            return true;
    return false;
}

bool isComparison(const Walker& w, int k) {
    static const L ops[] = {L("="), L("<>"), L("!="), L("<"), L(">"), L("<="), L(">=")};
    for (const auto& op : ops)
        if (w.symbol(k, op))
            return true;
    return false;
}

// The statement's own table, its alias, and the position after them; -1 when not found.
int findTable(const Walker& w, QString* table, QString* alias) {
    int k = -1;
    if (w.word(0, L("INSERT")) || w.word(0, L("REPLACE"))) {
        for (int i = 1; i < w.size(); ++i)
            if (w.word(i, L("INTO"))) {
                k = i + 1;
                break;
            }
    } else if (w.word(0, L("UPDATE"))) {
        k = 1;
        if (w.word(1, L("OR")))
            k = 3;
    } else if (w.word(0, L("SELECT")) || w.word(0, L("DELETE"))) {
        int depth = 0;
        for (int i = 1; i < w.size(); ++i) {
            if (w.symbol(i, L("(")))
                ++depth;
            else if (w.symbol(i, L(")")))
                --depth;
            else if (depth == 0 && w.word(i, L("FROM"))) {
                k = i + 1;
                break;
            }
        }
    }
    if (k < 0 || !w.isName(k))
        return -1;
    QString owner;
    *table = w.name(k);
    ++k;
    if (w.symbol(k, L(".")) && w.isName(k + 1)) {
        owner = *table;
        *table = w.name(k + 1);
        k += 2;
    }
    // the server's catalogue lives in SYS; its tables need no conversions
    if (owner.compare(L("SYS"), Qt::CaseInsensitive) == 0) {
        table->clear();
        return -1;
    }
    if (w.word(k, L("AS")) && w.isName(k + 1)) {
        *alias = w.name(k + 1);
        k += 2;
    } else if (w.isName(k) && !isClauseWord(w, k)) {
        *alias = w.name(k);
        ++k;
    }
    return k;
}

// "name", "qual.name" ending at position k (inclusive): the column when the qualifier is absent
// or names the statement's table.
QString columnEndingAt(const Walker& w, int k, const QString& table, const QString& alias) {
    if (!w.isName(k) || isClauseWord(w, k))
        return {};
    if (w.symbol(k - 1, L("."))) {
        if (!w.isName(k - 2))
            return {};
        const QString qual = w.name(k - 2);
        if (qual.compare(table, Qt::CaseInsensitive) != 0 &&
            qual.compare(alias, Qt::CaseInsensitive) != 0)
            return {};
    }
    return w.name(k);
}

// The first column found for a parameter is the one that counts.
void assign(SqliteText* out, int param, const QString& column) {
    if (!column.isEmpty() && out->paramColumns[param].isEmpty())
        out->paramColumns[param] = column;
}

// The names of "(A, B)" opening at `open`; *close gets the position of its ")".
QStringList columnList(const Walker& w, int open, int* close) {
    QStringList columns;
    int k = open + 1;
    while (k < w.size() && !w.symbol(k, L(")"))) {
        if (w.isName(k))
            columns.append(w.name(k));
        ++k;
    }
    *close = k;
    return columns;
}

// INSERT INTO T (A, B) VALUES (:A, :B): a value that is a parameter alone takes its column.
void assignInsertValues(const Walker& w, int after, SqliteText* out) {
    if (!w.symbol(after, L("(")))
        return;
    int k = 0;
    const QStringList columns = columnList(w, after, &k);
    if (!w.word(k + 1, L("VALUES")) || !w.symbol(k + 2, L("(")))
        return;
    int depth = 1;
    int position = 0;
    int groupStart = k + 3;
    for (int i = k + 3; i < w.size() && depth > 0; ++i) {
        if (w.symbol(i, L("(")))
            ++depth;
        else if (w.symbol(i, L(")")))
            --depth;
        if ((depth == 1 && w.symbol(i, L(","))) || depth == 0) {
            if (i - groupStart == 1 && w.at(groupStart).kind == TokenKind::Param &&
                position < columns.size())
                assign(out, w.at(groupStart).param, columns[position]);
            ++position;
            groupStart = i + 1;
        }
    }
}

// col = :p, T.col = :p, :p = col
void assignComparisons(const Walker& w, const QString& alias, SqliteText* out) {
    for (int k = 0; k < w.size(); ++k) {
        const Token& t = w.at(k);
        if (t.kind != TokenKind::Param)
            continue;
        if (isComparison(w, k - 1))
            assign(out, t.param, columnEndingAt(w, k - 2, out->table, alias));
        if (isComparison(w, k + 1)) {
            int end = k + 2;
            if (w.symbol(end + 1, L(".")))
                end += 2;
            assign(out, t.param, columnEndingAt(w, end, out->table, alias));
        }
    }
}

// col IN (:a, :b, ...): a value of the list that is a parameter alone is compared with col.
void assignInLists(const Walker& w, const QString& alias, SqliteText* out) {
    for (int k = 1; k + 1 < w.size(); ++k) {
        if (!w.word(k, L("IN")) || !w.symbol(k + 1, L("(")))
            continue;
        const QString column = columnEndingAt(w, k - 1, out->table, alias);
        if (column.isEmpty())
            continue;
        int depth = 1;
        for (int i = k + 2; i < w.size() && depth > 0; ++i) {
            if (w.symbol(i, L("(")))
                ++depth;
            else if (w.symbol(i, L(")")))
                --depth;
            else if (depth == 1 && w.at(i).kind == TokenKind::Param &&
                     (w.symbol(i - 1, L("(")) || w.symbol(i - 1, L(","))) &&
                     (w.symbol(i + 1, L(",")) || w.symbol(i + 1, L(")"))))
                assign(out, w.at(i).param, column);
        }
    }
}

void findAssignments(const Walker& w, SqliteText* out) {
    QString alias;
    const int after = findTable(w, &out->table, &alias);
    if (after < 0)
        return;
    assignInsertValues(w, after, out);
    assignComparisons(w, alias, out);
    assignInLists(w, alias, out);
}

// A bare BEGIN would open a transaction that nobody closes; only the option block and the
// transaction forms pass.
void refuseStatementBlock(const Walker& w) {
    if (!w.word(0, L("BEGIN")))
        return;
    const bool transaction = w.word(1, L("TRANSACTION")) || w.word(1, L("DEFERRED")) ||
                             w.word(1, L("IMMEDIATE")) || w.word(1, L("EXCLUSIVE"));
    if (!transaction)
        throw DbError(QStringLiteral("Blocos de comandos (BEGIN ... END) não são aceitos "
                                     "pelo banco de dados embutido: ") +
                      w.sql.text.simplified());
}

// Edits to the token list: tokens dropped, and pieces written after a token: a text, or a token
// moved there (a parameter keeps its mark wherever it goes).
struct Edits {
    struct Piece {
        QString text;
        int token = -1;
    };
    std::vector<bool> drop;
    std::vector<std::vector<Piece>> insertAfter;

    explicit Edits(size_t count) : drop(count, false), insertAfter(count) {}
};

// Position of TOP in "SELECT [DISTINCT|ALL] TOP n" with a number or parameter as n, else -1.
int topAfterSelect(const Walker& w, int select) {
    int top = select + 1;
    if (w.word(top, L("DISTINCT")) || w.word(top, L("ALL")))
        ++top;
    if (!w.word(top, L("TOP")) || top + 1 >= w.size())
        return -1;
    const TokenKind n = w.at(top + 1).kind;
    return n == TokenKind::Number || n == TokenKind::Param ? top : -1;
}

// The last position of the select that holds position `from`, at its own parenthesis level.
int endOfSelect(const Walker& w, int from) {
    int depth = 0;
    int end = from;
    for (int i = from + 1; i < w.size(); ++i) {
        if (w.symbol(i, L("(")))
            ++depth;
        else if (w.symbol(i, L(")")) && --depth < 0)
            break;
        if (depth == 0 && w.symbol(i, L(";")))
            break;
        end = i;
    }
    return end;
}

// "TOP n [START AT m]" at `top` becomes " LIMIT n [OFFSET (m) - 1]" after the end of the select.
void rewriteTop(const Walker& w, int top, Edits& edits) {
    const bool startAt =
        w.word(top + 2, L("START")) && w.word(top + 3, L("AT")) && top + 4 < w.size();
    const int last = startAt ? top + 4 : top + 1;
    auto& after = edits.insertAfter[w.sig[endOfSelect(w, last)]];
    after.push_back({QStringLiteral(" LIMIT "), -1});
    after.push_back({QString(), w.sig[top + 1]});
    if (startAt) {
        after.push_back({QStringLiteral(" OFFSET ("), -1});
        after.push_back({QString(), w.sig[top + 4]});
        after.push_back({QStringLiteral(") - 1"), -1});
    }
    for (int d = top; d <= last; ++d)
        edits.drop[w.sig[d]] = true;
}

Edits rewriteTops(const Walker& w) {
    Edits edits(w.sql.tokens.size());
    for (int k = 0; k < w.size(); ++k) {
        if (!w.word(k, L("SELECT")))
            continue;
        if (const int top = topAfterSelect(w, k); top >= 0)
            rewriteTop(w, top, edits);
    }
    return edits;
}

bool changesRows(const Walker& w) {
    return w.word(0, L("INSERT")) || w.word(0, L("UPDATE")) || w.word(0, L("DELETE")) ||
           w.word(0, L("REPLACE"));
}

bool readsCatalogue(const Walker& w) {
    for (int k = 0; k + 1 < w.size(); ++k)
        if (w.word(k, L("SYS")) && w.symbol(k + 1, L(".")))
            return true;
    return false;
}

// The statement's text with the edits applied and ":NAME" written as "?N" or "?".
void editText(const LexedSql& sql, const Edits& edits, ParamMarks style, SqliteText* out) {
    QString& text = out->text;
    text.reserve(sql.text.size() + 16);
    int highest = 0; // the largest number a mark has had so far, as SQLite counts them
    const auto put = [&](const Token& t) {
        if (t.kind != TokenKind::Param) {
            text += sql.view(t);
            return;
        }
        text += QLatin1Char('?');
        // a bare "?" is the next number: SQLite looks a written number up among the earlier
        // ones, which for a statement of thousands of parameters costs more than running it
        const int number = t.param + 1;
        if (style == ParamMarks::Numbered && number != highest + 1)
            text += QString::number(number);
        highest = std::max(highest, number);
        out->marks.push_back(t.param);
    };
    for (size_t i = 0; i < sql.tokens.size(); ++i) {
        if (!edits.drop[i])
            put(sql.tokens[i]);
        for (const Edits::Piece& piece : edits.insertAfter[i]) {
            if (piece.token >= 0)
                put(sql.tokens[piece.token]);
            else
                text += piece.text;
        }
    }
}

} // namespace

SqliteText translateForSqlite(const LexedSql& sql, ParamMarks marks) {
    SqliteText out;
    const Walker w(sql);
    if (matchOption(w, &out))
        return out;
    refuseStatementBlock(w);
    editText(sql, rewriteTops(w), marks, &out);
    out.changesRows = changesRows(w);
    out.readsCatalogue = readsCatalogue(w);
    out.paramColumns = QStringList(sql.paramNames.size(), QString());
    findAssignments(w, &out);
    return out;
}

} // namespace zuk::db
