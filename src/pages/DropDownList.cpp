#include "pages/DropDownList.h"

#include <QAbstractItemView>
#include <QStyle>

void DropDownList::showPopup()
{
    if (scrollingPopup_ && !popupReady_) {
        popupReady_ = true;
        // The style's own popup would ignore the number of visible items.
        setStyleSheet(QStringLiteral("combobox-popup: 0;"));
        QAbstractItemView *items = view();
        // The list was made while the style's own popup was in force, which
        // switches the scroll bar off: the items past the visible rows could
        // not be reached.
        items->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        items->setMinimumWidth(items->sizeHintForColumn(0) + items->style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                               + 8);
    }
    QComboBox::showPopup();
}
