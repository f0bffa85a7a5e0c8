#include "pages/Pages.h"

#include <QWidget>

void buildDGenPage(QWidget *sheet)
{
    (void)sheet;
}

const SectionTable &dgenSection()
{
    static const SectionTable table{"DGen", {}, {}};
    return table;
}
