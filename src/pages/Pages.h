#pragma once
#include <functional>
#include <vector>
#include "settings/BindingRow.h"

class QWidget;
class SettingCatalogue;

// Each page file builds its widgets on its tab sheet and holds the key table
// of its section(s). A table may name controls that stand on another page
// (TypeClouds, joyUse): controls are found in the whole window by name.

void buildVideoGeneralPage(QWidget *sheet);  // "Видео: общие"
void buildVideoMainPage(QWidget *sheet);     // "Видео: основные"
void buildVideoExtraPage(QWidget *sheet);    // "Видео: дополнительные"
void buildSoundPage(QWidget *sheet);         // "Звук"
void buildGamePage(QWidget *sheet);          // "Общие"
void buildDGenPage(QWidget *sheet);          // "DGen"
void buildNetworkPage(QWidget *sheet);       // "Сеть"

// Each page's settings for the catalogue (captions, hints, list items and
// places), from the same tables its build function reads.
void describeVideoGeneralPage(SettingCatalogue &catalogue);
void describeVideoMainPage(SettingCatalogue &catalogue);
void describeVideoExtraPage(SettingCatalogue &catalogue);
void describeSoundPage(SettingCatalogue &catalogue);
void describeGamePage(SettingCatalogue &catalogue);
void describeDGenPage(SettingCatalogue &catalogue);
void describeNetworkPage(SettingCatalogue &catalogue);

const SectionTable &windowSection();         // VideoGeneralPage.cpp
const SectionTable &renderOpenGLSection();   // VideoMainPage.cpp (switches and quality lists, one key order)
const SectionTable &soundSection();          // SoundPage.cpp
const SectionTable &gameSection();           // GamePage.cpp
const SectionTable &rtsSection();            // GamePage.cpp
const SectionTable &dgenSection();           // DGenPage.cpp
const SectionTable &netSection();            // NetworkPage.cpp
const SectionTable &rtsJoystickSection();    // KeyTables.cpp (the joystick page's force feedback switch)
// The sections the load and the save go through, each with its place in
// either's order (KeyTables.cpp). A null table is the joystick page's curves
// of [rts_joystick], which follow that section's key table.
struct SectionPass {
    const SectionTable &(*table)();
    int loadRank;
    int saveRank;
};
const std::vector<SectionPass> &sectionPasses();
// Runs the passes in the order of `rank` (&SectionPass::loadRank or
// saveRank): `section` for a key table, `curves` for [rts_joystick].
void runSectionPasses(int SectionPass::*rank, const std::function<void(const SectionTable &)> &section,
                      const std::function<void()> &curves);
// The tables in the load's order: the settings model's rows follow it.
std::vector<const SectionTable *> tablesInLoadOrder();
// The tables, in the order of the pages: what the key table's owners
// and the search go through.
const std::vector<const SectionTable *> &keyTables();

// Handlers that join controls of two pages: the address octets call
// `octetCommitted` (the curve editor's dead-zone handler, whose object is
// `handlerOwner`). Runs once, after both pages are built.
void wireCrossPageHandlers(QWidget *window, QObject *handlerOwner,
                           const std::function<void()> &octetCommitted);  // CrossPageWiring.cpp
