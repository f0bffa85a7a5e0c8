#include "controls/FileTextValidator.h"

#include "controls/FileText.h"

bool FileTextValidator::fits(const QString &text)
{
    // No line break, no other control character but a tab (a paste may bring them).
    for (const QChar c : text) {
        if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7f)
            return false;
    }
    return fromFileText(toFileText(text)) == text;
}

QValidator::State FileTextValidator::validate(QString &input, int &) const
{
    return fits(input) ? Acceptable : Invalid;
}
