#include "pages/Pages.h"

#include <QWidget>

void buildVideoExtraPage(QWidget *sheet)
{
    (void)sheet;
}
