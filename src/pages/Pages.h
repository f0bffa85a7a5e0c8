#pragma once
#include "settings/BindingRow.h"

class QWidget;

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

const SectionTable &windowSection();         // VideoGeneralPage.cpp
const SectionTable &renderOpenGLSection();   // VideoMainPage.cpp (switches and quality lists, one key order)
const SectionTable &soundSection();          // SoundPage.cpp
const SectionTable &gameSection();           // GamePage.cpp
const SectionTable &rtsSection();            // GamePage.cpp
const SectionTable &dgenSection();           // DGenPage.cpp
const SectionTable &netSection();            // NetworkPage.cpp
// All seven, in the order of the pages (KeyTables.cpp): what the key table's
// owners and the search go through.
const std::vector<const SectionTable *> &keyTables();

// Handlers that join controls of two pages (the address octets drive the
// curve editor's dead-zone handler). Runs once, after every page is built.
void wireCrossPageHandlers(QWidget *window);  // CrossPageWiring.cpp
