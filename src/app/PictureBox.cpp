#include "app/PictureBox.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

PictureBox::PictureBox(const QString &resource, QWidget *parent) : QLabel(parent), resource_(resource)
{
}

QPixmap PictureBox::read(const QString &resource)
{
    QImageReader reader(resource, QFileInfo(resource).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImageReader(&reader);
}

// Drawn straight to the box's size: no second, scaled copy is kept (the
// pictures are made to the size of their boxes, so nothing is scaled).
void PictureBox::paintEvent(QPaintEvent *)
{
    if (picture_.isNull())
        picture_ = read(resource_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(contentsRect(), picture_);
    // A picture that takes the focus (the banner) shows that it has it.
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = contentsRect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
