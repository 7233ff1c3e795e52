#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace zuk::db {

// Pieces of a statement text. Only what the data layer needs to tell apart: literals, quoted
// names and comments are opaque, so nothing inside them is ever taken for a parameter or a
// keyword.
enum class TokenKind {
    Space,
    Comment,
    Word,       // keyword or plain name
    QuotedName, // "name", [name] or `name`
    String,     // 'text', quotes inside doubled
    Number,
    Param,  // :NAME
    Symbol, // one punctuation mark, or <> <= >= != ||
};

struct Token {
    TokenKind kind = TokenKind::Symbol;
    int begin = 0;
    int length = 0;
    int param = -1; // for Param: index into the statement's parameter names

    bool significant() const { return kind != TokenKind::Space && kind != TokenKind::Comment; }
};

// A statement text cut into tokens, with its named parameters: each name once, in order of
// first appearance, matched without regard to case.
struct LexedSql {
    QString text;
    std::vector<Token> tokens;
    QStringList paramNames;

    QStringView view(const Token& t) const { return QStringView(text).mid(t.begin, t.length); }
    // True when the token is the word w (compared without regard to case).
    bool isWord(const Token& t, QLatin1StringView w) const;
    bool isSymbol(const Token& t, QLatin1StringView s) const;
    // A name token as the database sees it: quotes removed ("A""B" -> A"B).
    QString name(const Token& t) const;
};

LexedSql lexSql(const QString& text);

} // namespace zuk::db
