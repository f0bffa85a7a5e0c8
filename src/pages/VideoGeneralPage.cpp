#include "pages/Pages.h"

#include <QWidget>

void buildVideoGeneralPage(QWidget *sheet)
{
    (void)sheet;
}

const SectionTable &windowSection()
{
    static const SectionTable table{"window", {}, {}};
    return table;
}
