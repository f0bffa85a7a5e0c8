#include "pages/Pages.h"

#include <QWidget>

void buildVideoMainPage(QWidget *sheet)
{
    (void)sheet;
}

const SectionTable &renderOpenGLSection()
{
    static const SectionTable table{"Render_OpenGL", {}, {}};
    return table;
}
