#pragma once
#include <QWidget>
#include <vector>

class QStackedWidget;

// A page control whose tabs wrap onto several rows, so that all nine Russian
// tab captions stay readable at the window's fixed width. As with the
// platform's multi-line tabs, each row is stretched to the full width and the
// row that holds the selected tab sits next to the page.
class PageControl : public QWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);

    int addTab(QWidget *page, const QString &caption);
    int count() const { return int(tabs_.size()); }
    QWidget *widget(int index) const;
    QString tabText(int index) const;
    QRect tabRect(int index) const;
    int currentIndex() const { return current_; }
    QWidget *currentWidget() const;
    void setCurrentIndex(int index);
    void setCurrentWidget(QWidget *page);
    // A highlighted tab's face is washed with the selection colour.
    void setTabHighlighted(int index, bool on);

    QSize sizeHint() const override;

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Tab {
        QWidget *page;
        QString caption;
        bool highlighted = false;
        int naturalWidth = 0;  // measured once: the layout runs at every page change
        QRect rect;
        int row = 0;
    };

    void layoutTabs();
    int tabAt(const QPoint &pos) const;
    int measureWidth(const Tab &tab) const;
    int rowHeight() const;

    std::vector<Tab> tabs_;
    int current_ = -1;
    int rows_ = 1;
    QStackedWidget *stack_;
};
