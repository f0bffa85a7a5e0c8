#include "pages/Pages.h"

#include <QWidget>

void buildNetworkPage(QWidget *sheet)
{
    (void)sheet;
}

const SectionTable &netSection()
{
    static const SectionTable table{"Net", {}, {}};
    return table;
}
