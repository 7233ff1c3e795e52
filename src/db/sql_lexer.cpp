/*
 * Splits SQL text into tokens that together cover every character, each with a kind and a start
 * and length in the text kept in LexedSql. lexSql scans left to right and picks each token's kind
 * from its first one or two characters; the LexedSql helpers read tokens back against that text.
 * Each ":name" parameter gets the index of its first case-insensitive appearance, so a repeated
 * parameter shares one entry in paramNames.
 */
#include "sql_lexer.h"

namespace zuk::db {

namespace {

bool isNameStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNamePart(QChar c) {
    // Names may go on with digits, "_", "$" or "#", but only a letter or "_" starts one.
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
            // A doubled quote stays inside the piece ('it''s' is one token), but "]" is never
            // doubled, so the first "]" closes a bracketed name.
            if (j + 1 < n && s[j + 1] == close && close != QLatin1Char(']')) {
                ++j;
                continue;
            }
            return j + 1;
        }
    }
    return n;
}

} // namespace

bool LexedSql::isWord(const Token& t, QLatin1StringView w) const {
    return t.kind == TokenKind::Word && view(t).compare(w, Qt::CaseInsensitive) == 0;
}

bool LexedSql::isSymbol(const Token& t, QLatin1StringView s) const {
    return t.kind == TokenKind::Symbol && view(t) == s;
}

QString LexedSql::name(const Token& t) const {
    // Unquoted or too short tokens are returned as written.
    if (t.kind != TokenKind::QuotedName || t.length < 2)
        return view(t).toString();
    const QChar open = text[t.begin];
    QString inner = view(t).mid(1, t.length - 2).toString();
    // Outer quotes are stripped and doubled inner quotes halved; a bracketed name keeps its inside
    // as written.
    if (open == QLatin1Char('"'))
        inner.replace(QLatin1String("\"\""), QLatin1String("\""));
    else if (open == QLatin1Char('`'))
        inner.replace(QLatin1String("``"), QLatin1String("`"));
    return inner;
}

LexedSql lexSql(const QString& text) {
    LexedSql out;
    out.text = text;
    const QString& s = out.text;
    const int n = s.size();
    // A guess at the token count to save reallocations; the vector still grows as needed.
    out.tokens.reserve(n / 3 + 1);
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        const QChar next = i + 1 < n ? s[i + 1] : QChar();
        Token t;
        t.begin = i;
        int end = i + 1;
        if (c.isSpace()) {
            t.kind = TokenKind::Space;
            while (end < n && s[end].isSpace())
                ++end;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            t.kind = TokenKind::Comment;
            // The line comment stops before the newline, which then starts a space token.
            while (end < n && s[end] != QLatin1Char('\n'))
                ++end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            t.kind = TokenKind::Comment;
            const int close = s.indexOf(QLatin1String("*/"), i + 2);
            // An unterminated block comment runs to the end of the text.
            end = close < 0 ? n : close + 2;
        } else if (c == QLatin1Char('\'')) {
            t.kind = TokenKind::String;
            end = quotedEnd(s, i, c);
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            t.kind = TokenKind::QuotedName;
            end = quotedEnd(s, i, c);
        } else if (c == QLatin1Char('[')) {
            t.kind = TokenKind::QuotedName;
            end = quotedEnd(s, i, QLatin1Char(']'));
        } else if (c == QLatin1Char(':') && isNameStart(next)) {
            t.kind = TokenKind::Param;
            end = i + 2;
            while (end < n && isNamePart(s[end]))
                ++end;
        } else if (isNameStart(c)) {
            t.kind = TokenKind::Word;
            while (end < n && isNamePart(s[end]))
                ++end;
        } else if (c.isDigit() || (c == QLatin1Char('.') && next.isDigit())) {
            t.kind = TokenKind::Number;
            while (end < n) {
                const QChar d = s[end];
                // Numbers absorb digits, dots and letters, and a sign right after "e" or "E", so
                // "1e-5" and "12abc" are single tokens.
                if (d.isDigit() || d == QLatin1Char('.') || d.isLetter())
                    ++end;
                else if ((d == QLatin1Char('+') || d == QLatin1Char('-')) &&
                         (s[end - 1] == QLatin1Char('e') || s[end - 1] == QLatin1Char('E')))
                    ++end;
                else
                    break;
            }
        } else {
            t.kind = TokenKind::Symbol;
            // Any other character is a one-character symbol, except these two-character operators.
            static const QLatin1StringView pairs[] = {
                QLatin1StringView("<>"), QLatin1StringView("<="), QLatin1StringView(">="),
                QLatin1StringView("!="), QLatin1StringView("||")};
            for (const auto& p : pairs) {
                if (QStringView(s).mid(i, 2) == p) {
                    end = i + 2;
                    break;
                }
            }
        }
        t.length = end - i;
        if (t.kind == TokenKind::Param) {
            // The parameter's name without its colon, matched case-insensitively against those
            // seen so far.
            const QStringView name = QStringView(s).mid(i + 1, t.length - 1);
            int index = -1;
            for (int p = 0; p < out.paramNames.size(); ++p) {
                if (name.compare(out.paramNames[p], Qt::CaseInsensitive) == 0) {
                    index = p;
                    break;
                }
            }
            if (index < 0) {
                index = static_cast<int>(out.paramNames.size());
                out.paramNames.append(name.toString());
            }
            t.param = index;
        }
        out.tokens.push_back(t);
        i = end;
    }
    return out;
}

} // namespace zuk::db
