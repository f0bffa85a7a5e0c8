#pragma once
#include <QComboBox>

// A drop-down list limited to its items. With a scrolling popup it opens as
// a list of maxVisibleItems() rows that scrolls for more, wide enough for its
// longest item. That popup is set up when it first opens: setting it up for
// every list of a page at start-up costs more than building the page.
class DropDownList : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void setScrollingPopup(bool on) { scrollingPopup_ = on; }
    void showPopup() override;

private:
    bool scrollingPopup_ = false;
    bool popupReady_ = false;
};
