/*
 * Builds the page table once and derives two things from it: the translated tab captions, and a
 * settings catalogue made by running each page's describe function in tab order.
 */
#include "app/PageRegistry.h"

#include "joystick/JoystickPage.h"
#include "pages/Pages.h"
#include "settings/SettingCatalogue.h"

#include <QCoreApplication>

const std::vector<PageEntry> &PageRegistry::pages()
{
    // Built on the first call and kept for the program's life; the entries are in tab order, so an
    // index here is a tab index. QT_TRANSLATE_NOOP only marks the captions, which are stored as
    // source text; "DGen" and "Conf.ini" are unmarked, and translate returns them unchanged when
    // there is no entry for them.
    static const std::vector<PageEntry> list{
        {"TabSheet6", QT_TRANSLATE_NOOP("MainWindow", "Видео: общие"), describeVideoGeneralPage},
        {"TabSheet1", QT_TRANSLATE_NOOP("MainWindow", "Видео: основные"), describeVideoMainPage},
        {"TabSheet2", QT_TRANSLATE_NOOP("MainWindow", "Видео: дополнительные"), describeVideoExtraPage},
        {"TabSheet3", QT_TRANSLATE_NOOP("MainWindow", "Звук"), describeSoundPage},
        {"TabSheet5", QT_TRANSLATE_NOOP("MainWindow", "Общие"), describeGamePage},
        {"TabSheet4", "DGen", describeDGenPage},
        {"TabSheet9", QT_TRANSLATE_NOOP("MainWindow", "Джойстики"), JoystickPage::describe},
        {"TabSheet8", QT_TRANSLATE_NOOP("MainWindow", "Сеть"), describeNetworkPage},
        {"TabSheet7", "Conf.ini", nullptr},
    };
    return list;
}

QString PageRegistry::caption(int page)
{
    // at() throws std::out_of_range for a page outside the list; the lookup runs on each call, so
    // the caption follows the current translator.
    return QCoreApplication::translate("MainWindow", pages().at(size_t(page)).caption);
}

SettingCatalogue PageRegistry::catalogue()
{
    SettingCatalogue catalogue;
    for (size_t i = 0; i < pages().size(); ++i) {
        // Every page gets its own setPage call with its tab index before its settings are added,
        // even a page with no describe function.
        catalogue.setPage(int(i));
        if (pages()[i].describe)
            pages()[i].describe(catalogue);
    }
    return catalogue;
}
