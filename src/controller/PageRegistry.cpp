/*
 * Holds the window's pages as one static table in tab order, each with its sheet's object name,
 * untranslated caption, describe and build functions and optional picture. caption translates a
 * stored caption in the "MainWindow" context. catalogue walks the table, telling the catalogue
 * each page's index before calling that page's describe function, so every declared setting is
 * filed under its own page.
 */
#include "controller/PageRegistry.h"

#include "joystick/JoystickPage.h"
#include "pages/Pages.h"
#include "settings/SettingCatalogue.h"

#include <QCoreApplication>

const std::vector<PageEntry> &PageRegistry::pages()
{
    // Built on the first call and kept for the program's life. An entry's position is the page
    // number used by the catalogue and the page control, so reordering entries renumbers every
    // page.
    static const std::vector<PageEntry> list{
        {"TabSheet6", QT_TRANSLATE_NOOP("MainWindow", "Видео: общие"), describeVideoGeneralPage,
         buildVideoGeneralPage, {"Panel5", "Image3", QRect(8, 208, 577, 281), ":/pictures/banner.jpg"}},
        {"TabSheet1", QT_TRANSLATE_NOOP("MainWindow", "Видео: основные"), describeVideoMainPage,
         buildVideoMainPage, {}},
        {"TabSheet2", QT_TRANSLATE_NOOP("MainWindow", "Видео: дополнительные"), describeVideoExtraPage,
         buildVideoExtraPage, {"Panel1", "Image2", QRect(322, 290, 228, 169), ":/pictures/clouds.jpg"}},
        {"TabSheet3", QT_TRANSLATE_NOOP("MainWindow", "Звук"), describeSoundPage, buildSoundPage, {}},
        {"TabSheet5", QT_TRANSLATE_NOOP("MainWindow", "Общие"), describeGamePage, buildGamePage,
         {"Panel2", "Image5", QRect(8, 328, 574, 149), ":/pictures/horizon.jpg"}},
        {"TabSheet4", "DGen", describeDGenPage, buildDGenPage,
         {"Panel4", "Image1", QRect(312, 64, 272, 423), ":/pictures/climb.jpg"}},
        {"TabSheet9", QT_TRANSLATE_NOOP("MainWindow", "Джойстики"), JoystickPage::describe, nullptr, {}},
        {"TabSheet8", QT_TRANSLATE_NOOP("MainWindow", "Сеть"), describeNetworkPage, buildNetworkPage,
         {"Panel3", "Image4", QRect(64, 192, 481, 297), ":/pictures/formation.jpg"}},
        {"TabSheet7", "Conf.ini", nullptr, nullptr, {}},
    };
    return list;
}

QString PageRegistry::caption(int page)
{
    // at throws std::out_of_range for a page outside the table, so a caller must not pass -1 for
    // an unowned key.
    return QCoreApplication::translate("MainWindow", pages().at(size_t(page)).caption);
}

SettingCatalogue PageRegistry::catalogue()
{
    SettingCatalogue catalogue;
    for (size_t i = 0; i < pages().size(); ++i) {
        // Set for every page, including those with no describe function, before any of its
        // settings are declared.
        catalogue.setPage(int(i));
        if (pages()[i].describe)
            pages()[i].describe(catalogue);
    }
    return catalogue;
}
