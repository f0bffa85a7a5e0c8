#include "app/PictureBox.h"

#include <QPainter>

PictureBox::PictureBox(const QString &resource, QWidget *parent) : QLabel(parent), resource_(resource)
{
}

void PictureBox::showEvent(QShowEvent *event)
{
    if (picture_.isNull())
        picture_.load(resource_);
    QLabel::showEvent(event);
}

// Drawn straight to the box's size: no second, scaled copy is kept.
void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(contentsRect(), picture_);
}
