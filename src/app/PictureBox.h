#pragma once
#include <QLabel>
#include <QPixmap>

// A decorative picture stretched over the whole box. It is read and decoded
// when it is first drawn: four of the five pictures sit on pages that many
// starts never open.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    PictureBox(const QString &resource, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString resource_;
    QPixmap picture_;
};
