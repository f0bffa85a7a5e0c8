/*
 * Splits Valve key-value text into tokens with nextToken. pairs then joins each two text tokens in
 * a row into a key and its value, tracking the brace depth. A key followed by a block instead of a
 * text yields no pair.
 */
#include "core/VdfText.h"

#include <cctype>
#include <utility>

namespace {

struct Token {
    enum Kind { Text, Open, Close } kind = Text;
    std::string text;
};

// The token at i, which moves past it; false at the end of the text.
bool nextToken(const std::string &s, std::size_t &i, Token &token)
{
    token.text.clear();
    while (i < s.size()) {
        const char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            // A comment runs up to the line feed, which the next pass skips as space; a single
            // slash starts a bare word.
            while (i < s.size() && s[i] != '\n')
                ++i;
        } else if (c == '{' || c == '}') {
            token.kind = c == '{' ? Token::Open : Token::Close;
            ++i;
            return true;
        } else if (c == '"') {
            token.kind = Token::Text;
            for (++i; i < s.size() && s[i] != '"'; ++i) {
                if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\'))
                    ++i;
                token.text += s[i];
            }
            // With an unclosed quote, i passes the end of the text and the next call finds no
            // token.
            ++i;  // the closing quote
            return true;
        } else {
            token.kind = Token::Text;
            while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])) && s[i] != '{' && s[i] != '}'
                   && s[i] != '"')
                token.text += s[i++];
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<VdfText::Pair> VdfText::pairs(const std::string &text)
{
    std::vector<Pair> found;
    std::size_t at = 0;
    Token token, key;
    bool haveKey = false;
    int depth = 0;
    while (nextToken(text, at, token)) {
        if (token.kind == Token::Open) {
            ++depth;
            // A brace drops a pending key: in "a" { "b" "1" } only b=1 is kept, at depth 1.
            haveKey = false;
        } else if (token.kind == Token::Close) {
            --depth;
            haveKey = false;
        } else if (!haveKey) {
            key = std::move(token);
            haveKey = true;
        } else {
            found.push_back({std::move(key.text), std::move(token.text), depth});
            key = Token();
            haveKey = false;
        }
    }
    return found;
}
