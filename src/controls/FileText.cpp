#include "controls/FileText.h"

#include "core/Cp1251.h"

namespace {
bool isAscii(const char *data, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        if (static_cast<unsigned char>(data[i]) >= 0x80)
            return false;
    return true;
}
} // namespace

// Most lines of the game's files are plain ASCII: those skip the code page.
QString fromFileText(const std::string &bytes)
{
    if (isAscii(bytes.data(), bytes.size()))
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    return QString::fromStdString(cp1251::toUtf8(bytes));
}

std::string toFileText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    if (isAscii(utf8.constData(), size_t(utf8.size())))
        return utf8.toStdString();
    return cp1251::fromUtf8(utf8.toStdString());
}
