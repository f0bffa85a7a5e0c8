#include "controls/FileTextValidator.h"

#include "controls/FileText.h"

bool FileTextValidator::fits(const QString &text)
{
    return !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'))
        && fromFileText(toFileText(text)) == text;
}

QValidator::State FileTextValidator::validate(QString &input, int &) const
{
    return fits(input) ? Acceptable : Invalid;
}
