#include "pages/Pages.h"

void wireCrossPageHandlers(QWidget *window)
{
    (void)window;
}
