#include "pages/Pages.h"

#include <QWidget>

void buildGamePage(QWidget *sheet)
{
    (void)sheet;
}

const SectionTable &gameSection()
{
    static const SectionTable table{"Game", {}, {}};
    return table;
}

const SectionTable &rtsSection()
{
    static const SectionTable table{"rts", {}, {}};
    return table;
}
