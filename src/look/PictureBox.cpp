#include "look/PictureBox.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

// Rows decoded at a time. A decoded picture takes some sixty times the bytes
// of its JPEG file (the banner: 640 KB), so it is neither kept nor decoded in
// one piece: each band is decoded, drawn and dropped. Each band decodes the
// rows above it again, so a few tall bands cost less than many thin ones.
constexpr int kBandRows = 96;

QImageReader *openReader(QImageReader &reader, const QString &resource)
{
    reader.setFileName(resource);
    reader.setFormat(QFileInfo(resource).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return &reader;
}

} // namespace

PictureBox::PictureBox(const QString &resource, QWidget *parent) : QLabel(parent), resource_(resource)
{
}

QPixmap PictureBox::read(const QString &resource)
{
    QImageReader reader;
    return QPixmap::fromImageReader(openReader(reader, resource));
}

// Drawn straight to the box's size, in bands (the pictures are made to the
// size of their boxes, so nothing is scaled); a picture of another size is
// scaled to the box whole.
void PictureBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect box = contentsRect();
    QImageReader probe;
    if (openReader(probe, resource_)->size() != box.size()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(box, read(resource_));
    } else {
        const QRect dirty = event->rect() & box;
        for (int top = 0; top < box.height(); top += kBandRows) {
            const QRect band(0, top, box.width(), qMin(kBandRows, box.height() - top));
            if (!dirty.intersects(band.translated(box.topLeft())))
                continue;
            QImageReader reader;
            openReader(reader, resource_)->setClipRect(band);
            painter.drawImage(box.topLeft() + band.topLeft(), reader.read());
        }
    }
    // A picture that takes the focus (the banner) shows that it has it.
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = contentsRect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
