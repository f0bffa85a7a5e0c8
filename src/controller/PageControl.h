#pragma once
#include <QWidget>
#include <functional>
#include <vector>

class QScrollArea;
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
    int indexOf(const QWidget *page) const;  // -1 when it is no page of this control
    // The index of the page that holds `control`; -1 when none does.
    int pageOf(const QWidget *control) const;
    QString tabText(int index) const;
    QRect tabRect(int index) const;
    int currentIndex() const { return current_; }
    QWidget *currentWidget() const;
    void setCurrentIndex(int index);
    void setCurrentWidget(QWidget *page);
    // A highlighted tab's face is washed with the selection colour.
    void setTabHighlighted(int index, bool on);

    // A page whose controls are built when it is first needed: `build` runs
    // once, before the page is first shown or when buildPage/buildAllPages
    // asks for it; pageBuilt follows. Starting costs only the pages shown.
    void setPageBuilder(int index, std::function<void()> build);
    bool isPageBuilt(int index) const;
    void buildPage(int index);
    // Everything that reads or writes controls by name across the window
    // (the automation) asks for every page first.
    void buildAllPages();

    // For a window larger than the screen: the pages keep the size they have
    // now and scroll inside whatever room the control is given ("PageScroll").
    void setPagesScrollable();
    bool pagesScrollable() const { return scroll_ != nullptr; }

    QSize sizeHint() const override;

signals:
    void currentChanged(int index);
    void pageBuilt(QWidget *page);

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
        std::function<void()> build;  // set until the page is built
    };

    void layoutTabs();
    void keepFocusOrder(QWidget *page);
    int tabAt(const QPoint &pos) const;
    int measureWidth(const Tab &tab) const;
    int rowHeight() const;

    std::vector<Tab> tabs_;
    int current_ = -1;
    int rows_ = 1;
    QStackedWidget *stack_;
    QScrollArea *scroll_ = nullptr;
};
