#include "pages/Pages.h"

#include <QWidget>

void buildSoundPage(QWidget *sheet)
{
    (void)sheet;
}

const SectionTable &soundSection()
{
    static const SectionTable table{"Sound", {}, {}};
    return table;
}
