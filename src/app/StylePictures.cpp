#include "app/StylePictures.h"

#include "app/PictureBox.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPixmapCache>
#include <QString>

namespace {

// A number as QPixmap::load writes it into its cache keys: each byte from the
// lowest, low half first, in lower-case hexadecimal.
template <class T> QString keyHex(T value)
{
    static const char digits[] = "0123456789abcdef";
    QString out;
    const auto *bytes = reinterpret_cast<const unsigned char *>(&value);
    for (size_t i = 0; i < sizeof(T); ++i) {
        out += QLatin1Char(digits[bytes[i] & 0xf]);
        out += QLatin1Char(digits[bytes[i] >> 4]);
    }
    return out;
}

} // namespace

void preloadStylePictures()
{
    static const char *const pictures[] = {":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"};
    for (const char *name : pictures) {
        const QFileInfo info(QString::fromLatin1(name));
        if (!info.exists())
            continue;
        const QString key = QLatin1String("qt_pixmap") + info.absoluteFilePath()
                            + keyHex(uint(info.lastModified().toSecsSinceEpoch())) + keyHex(quint64(info.size()))
                            + keyHex(uint(0) /* a raster pixmap */);
        QPixmap cached;
        if (!QPixmapCache::find(key, &cached))
            QPixmapCache::insert(key, PictureBox::read(info.filePath()));
    }
}
