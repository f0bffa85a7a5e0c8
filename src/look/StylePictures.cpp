#include "look/StylePictures.h"

#include "look/PictureBox.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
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

void preload()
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

// Runs the preload at the first paint of any widget, the moment the style
// first draws, and goes away.
class FirstPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            preload();
            deleteLater();
        }
        return false;
    }

private:
    bool done_ = false;
};

} // namespace

void preloadStylePictures()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(new FirstPaint(app));
}
