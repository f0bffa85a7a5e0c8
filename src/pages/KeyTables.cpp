#include "pages/Pages.h"

const std::vector<const SectionTable *> &keyTables()
{
    static const std::vector<const SectionTable *> tables{&windowSection(), &renderOpenGLSection(), &soundSection(),
                                                          &gameSection(),   &rtsSection(),          &dgenSection(),
                                                          &netSection()};
    return tables;
}
