#include "pages/Pages.h"

#include <algorithm>

const SectionTable &rtsJoystickSection()
{
    // The switch stands on the joystick page, whose curves are no key table
    // (their keys follow the axes settings.ini assigns); a word that is no
    // flag reads as off.
    static const SectionTable table{"rts_joystick", {Bind::Flag("FF", false)}, {}};
    return table;
}

const std::vector<SectionPass> &sectionPasses()
{
    // In the order of the pages. The load's and the save's orders differ only
    // in [rts] and [Sound]: the order of writing decides where the store adds
    // keys that conf.ini does not hold yet, and files written before keep
    // [Sound] above [rts]. In [rts_joystick] "FF" goes before the curves.
    static const std::vector<SectionPass> passes{
        {windowSection, 1, 1}, {renderOpenGLSection, 9, 9}, {soundSection, 5, 4},         {gameSection, 3, 3},
        {rtsSection, 4, 5},    {dgenSection, 6, 6},         {rtsJoystickSection, 7, 7},   {nullptr, 8, 8},
        {netSection, 2, 2},
    };
    return passes;
}

const std::vector<const SectionTable *> &keyTables()
{
    static const std::vector<const SectionTable *> tables = [] {
        std::vector<const SectionTable *> list;
        for (const SectionPass &pass : sectionPasses())
            if (pass.table)
                list.push_back(&pass.table());
        return list;
    }();
    return tables;
}

void runSectionPasses(int SectionPass::*rank, const std::function<void(const SectionTable &)> &section,
                      const std::function<void()> &curves)
{
    std::vector<const SectionPass *> passes;
    for (const SectionPass &p : sectionPasses())
        passes.push_back(&p);
    std::sort(passes.begin(), passes.end(),
              [rank](const SectionPass *a, const SectionPass *b) { return a->*rank < b->*rank; });
    for (const SectionPass *pass : passes) {
        if (pass->table)
            section(pass->table());
        else
            curves();
    }
}

std::vector<const SectionTable *> tablesInLoadOrder()
{
    std::vector<const SectionTable *> tables;
    runSectionPasses(
        &SectionPass::loadRank, [&](const SectionTable &table) { tables.push_back(&table); }, [] {});
    return tables;
}
