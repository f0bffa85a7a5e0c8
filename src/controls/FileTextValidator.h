#pragma once
#include <QValidator>

// Refuses what a line of the game's files cannot hold: a line break or
// another control character (but a tab), or a letter that Windows-1251 has
// no byte for (it would be written as '?').
// An edit box whose text goes into a file takes it: the keystroke or the
// paste is refused.
class FileTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
    // Whether text can go into a line of the file as it is.
    static bool fits(const QString &text);
};
