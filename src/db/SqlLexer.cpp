#include "SqlLexer.h"

#include <QHash>

namespace zuk::db {

namespace {

bool isNameStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNamePart(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') ||
           c == QLatin1Char('#');
}

// End of a quoted piece that starts at i with the quote q and closes with close; a doubled
// closing mark stands for itself. An unterminated piece runs to the end of the text, where the
// database reports it.
int quotedEnd(const QString& s, int i, QChar close) {
    const int n = s.size();
    for (int j = i + 1; j < n; ++j) {
        if (s[j] == close) {
            if (j + 1 < n && s[j + 1] == close && close != QLatin1Char(']')) {
                ++j;
                continue;
            }
            return j + 1;
        }
    }
    return n;
}

int spaceEnd(const QString& s, int end) {
    while (end < s.size() && s[end].isSpace())
        ++end;
    return end;
}

int lineEnd(const QString& s, int end) {
    while (end < s.size() && s[end] != QLatin1Char('\n'))
        ++end;
    return end;
}

// An unterminated comment runs to the end of the text, as a quoted piece does.
int blockCommentEnd(const QString& s, int i) {
    const int close = s.indexOf(QLatin1String("*/"), i + 2);
    return close < 0 ? s.size() : close + 2;
}

int nameEnd(const QString& s, int end) {
    while (end < s.size() && isNamePart(s[end]))
        ++end;
    return end;
}

// Digits, points, letters (exponents, suffixes) and a sign right after an exponent's e.
int numberEnd(const QString& s, int end) {
    while (end < s.size()) {
        const QChar d = s[end];
        if (d.isDigit() || d == QLatin1Char('.') || d.isLetter())
            ++end;
        else if ((d == QLatin1Char('+') || d == QLatin1Char('-')) &&
                 (s[end - 1] == QLatin1Char('e') || s[end - 1] == QLatin1Char('E')))
            ++end;
        else
            break;
    }
    return end;
}

int symbolEnd(const QString& s, int i) {
    static const QLatin1StringView pairs[] = {QLatin1StringView("<>"), QLatin1StringView("<="),
                                              QLatin1StringView(">="), QLatin1StringView("!="),
                                              QLatin1StringView("||")};
    for (const auto& p : pairs)
        if (QStringView(s).mid(i, 2) == p)
            return i + 2;
    return i + 1;
}

// The token that starts at i (without its parameter index).
Token tokenAt(const QString& s, int i) {
    const QChar c = s[i];
    const QChar next = i + 1 < s.size() ? s[i + 1] : QChar();
    const auto token = [i](TokenKind kind, int end) { return Token{kind, i, end - i, -1}; };
    if (c.isSpace())
        return token(TokenKind::Space, spaceEnd(s, i + 1));
    if (c == QLatin1Char('-') && next == QLatin1Char('-'))
        return token(TokenKind::Comment, lineEnd(s, i + 1));
    if (c == QLatin1Char('/') && next == QLatin1Char('*'))
        return token(TokenKind::Comment, blockCommentEnd(s, i));
    if (c == QLatin1Char('\''))
        return token(TokenKind::String, quotedEnd(s, i, c));
    if (c == QLatin1Char('"') || c == QLatin1Char('`'))
        return token(TokenKind::QuotedName, quotedEnd(s, i, c));
    if (c == QLatin1Char('['))
        return token(TokenKind::QuotedName, quotedEnd(s, i, QLatin1Char(']')));
    if (c == QLatin1Char(':') && isNameStart(next))
        return token(TokenKind::Param, nameEnd(s, i + 2));
    if (isNameStart(c))
        return token(TokenKind::Word, nameEnd(s, i + 1));
    if (c.isDigit() || (c == QLatin1Char('.') && next.isDigit()))
        return token(TokenKind::Number, numberEnd(s, i + 1));
    return token(TokenKind::Symbol, symbolEnd(s, i));
}

// The index of a parameter's name, added at its first appearance; names match without
// regard to case. Looked up by their case-folded text: a statement may hold thousands.
int paramIndex(QStringList& names, QHash<QString, int>& byName, QStringView name) {
    const QString folded = name.toString().toCaseFolded();
    const auto found = byName.constFind(folded);
    if (found != byName.constEnd())
        return *found;
    names.append(name.toString());
    const int index = static_cast<int>(names.size()) - 1;
    byName.insert(folded, index);
    return index;
}

} // namespace

bool LexedSql::isWord(const Token& t, QLatin1StringView w) const {
    return t.kind == TokenKind::Word && view(t).compare(w, Qt::CaseInsensitive) == 0;
}

bool LexedSql::isSymbol(const Token& t, QLatin1StringView s) const {
    return t.kind == TokenKind::Symbol && view(t) == s;
}

QString LexedSql::name(const Token& t) const {
    if (t.kind != TokenKind::QuotedName || t.length < 2)
        return view(t).toString();
    const QChar open = text[t.begin];
    QString inner = view(t).mid(1, t.length - 2).toString();
    if (open == QLatin1Char('"'))
        inner.replace(QLatin1String("\"\""), QLatin1String("\""));
    else if (open == QLatin1Char('`'))
        inner.replace(QLatin1String("``"), QLatin1String("`"));
    return inner;
}

LexedSql lexSql(const QString& text) {
    LexedSql out;
    out.text = text;
    const int n = out.text.size();
    out.tokens.reserve(n / 3 + 1);
    QHash<QString, int> byName;
    for (int i = 0; i < n;) {
        Token t = tokenAt(out.text, i);
        if (t.kind == TokenKind::Param)
            t.param =
                paramIndex(out.paramNames, byName, QStringView(out.text).mid(i + 1, t.length - 1));
        out.tokens.push_back(t);
        i += t.length;
    }
    return out;
}

} // namespace zuk::db
