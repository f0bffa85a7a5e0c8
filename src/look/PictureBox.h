#pragma once
#include <QLabel>
#include <QPixmap>

// A decorative picture stretched over the whole box. It is read and decoded
// when it is drawn, and not kept: four of the five pictures sit on pages that
// many starts never open, and a decoded picture is large.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    PictureBox(const QString &resource, QWidget *parent);

    // One of the program's own pictures, read as the format its name ends
    // with: left to guess, Qt loads every image plugin it has to ask them.
    static QPixmap read(const QString &resource);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString resource_;
};
