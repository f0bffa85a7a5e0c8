#pragma once
#include <QRect>
#include <QString>
#include <vector>

class QWidget;
class SettingCatalogue;

// A page's picture: a sunken panel with the image in it, made before the
// page's controls.
struct PagePicture {
    const char *panel = nullptr;  // objectNames; nullptr: the page has none
    const char *image = nullptr;
    QRect geometry;
    const char *resource = nullptr;
};

// One page of the window.
struct PageEntry {
    const char *sheet;    // the page's objectName ("TabSheet6"), as the automation knows it
    const char *caption;  // the tab's caption, UTF-8, in the translation context "MainWindow"
    void (*describe)(SettingCatalogue &);  // its settings for the catalogue; nullptr: none
    // Makes its controls on the sheet; nullptr: the window makes them (the
    // joystick page, the page "Conf.ini").
    void (*build)(QWidget *sheet);
    PagePicture picture;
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
