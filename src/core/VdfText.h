#pragma once
#include <string>
#include <vector>

// Valve's key-value text (libraryfolders.vdf, appmanifest_*.acf): quoted
// strings (escapes \" and \\ taken), bare words, braces and // comments.
class VdfText {
public:
    struct Pair {
        std::string key;
        std::string value;
        int depth = 0;  // the braces around it: 1 for a key of the outer block
    };
    // Every key with a text value, in the file's order. Read one token at a
    // time, so that a file of a million braces costs no more than its reading.
    static std::vector<Pair> pairs(const std::string &text);
};
