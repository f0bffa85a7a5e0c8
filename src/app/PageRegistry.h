#pragma once
#include <QString>
#include <vector>

class SettingCatalogue;

// One page of the window.
struct PageEntry {
    const char *sheet;    // the page's objectName ("TabSheet6"), as the automation knows it
    const char *caption;  // the tab's caption, UTF-8, in the translation context "MainWindow"
    void (*describe)(SettingCatalogue &);  // its settings for the catalogue; nullptr: none
};

// The window's pages in the order of their tabs, and what each declares: the
// one list that the search, the key table's page column, the save's
// confirmation and the tests go through (the sections the passes load and
// save are listed with their order in sectionPasses(), pages/Pages.h).
namespace PageRegistry {
const std::vector<PageEntry> &pages();
// The tab's caption in the window's language.
QString caption(int page);
// Every page's settings, in the window's language, made from the pages'
// declarations: no page is built for it.
SettingCatalogue catalogue();
}
