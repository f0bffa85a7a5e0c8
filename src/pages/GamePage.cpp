/*
 * Builds the game settings page from tables of check boxes and lists, describes the same controls
 * to the setting catalogue, and holds the key tables of the [Game] and [rts] sections.
 * buildGamePage and describeGamePage read the same kChecks, lists() and caption constants through
 * a PageBuilder with context "GamePage", so a caption, hint or place changed in a table changes
 * both the page and the catalogue. Every name in the tab order table must be a control the build
 * has made before tabOrder runs, since PageBuilder::tabOrder ends the program on a name it cannot
 * find. gameSection and rtsSection are built once and returned by reference.
 */
#include "pages/PageBuilder.h"
#include "pages/Pages.h"
#include "settings/SettingCatalogue.h"

#include <QCoreApplication>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <iterator>

// The page's texts in the window's language (context "GamePage" of the
// translation file).
struct GamePage {
    Q_DECLARE_TR_FUNCTIONS(GamePage)
};

namespace {

// Each entry gives objectName, caption, y and hint; the hint holds the key name, not marked for
// translation, so text() returns it as it is. The top block steps by 16 from 0 to 144, while
// trackIRUse at 248 and eventlogkeep at 264 sit under the lists and the log edit that
// buildGamePage places. For a3dgunners the objectName differs from the hint "3dgunners", the same
// pair gameSection binds.
const PageBuilder::CheckBoxDef kChecks[] = {
    {"Arcade", QT_TRANSLATE_NOOP("GamePage", "Режим аркады: показывать попадания стрелками."), 0, "Arcade"},
    {"HighGore", QT_TRANSLATE_NOOP("GamePage", "Показывать пятна крови в кокпите. (не на всех самолетах работает)"), 16,
     "HighGore"},
    {"Intro", QT_TRANSLATE_NOOP("GamePage", "Вкл. вступительный ролик при каждом запуске игры."), 32, "Intro"},
    {"NoSubTitles",
     QT_TRANSLATE_NOOP("GamePage", "Отключить субтитры речевых сообщений ботов (в верхней части экрана)."), 48,
     "NoSubTitles"},
    {"NoChatter", QT_TRANSLATE_NOOP("GamePage", "Отключить голоса AI-пилотов."), 64, "NoChatter"},
    {"NoHudLog",
     QT_TRANSLATE_NOOP("GamePage", "Отключить все текстовые сообщения и предупреждения о состоянии самолета."), 80,
     "NoHudLog"},
    {"NoLensFlare", QT_TRANSLATE_NOOP("GamePage", "Отключить эффект «объектива» (эффект линзы)."), 96, "NoLensFlare"},
    {"HakenAllowed", QT_TRANSLATE_NOOP("GamePage", "Разрешить отображение свастики в игре."), 112, "HakenAllowed"},
    {"a3dgunners", QT_TRANSLATE_NOOP("GamePage", "Включить 3D-модели обслуги для некоторых артсистем из ПХ."), 128,
     "3dgunners"},
    {"ClearCache",
     QT_TRANSLATE_NOOP("GamePage",
                       "Очищать кэш графики при выходе из игры (удаляет чужие скины при выходе после сетевой игры)."),
     144, "ClearCache"},
    {"trackIRUse",
     QT_TRANSLATE_NOOP("GamePage", "Использовать TrackIR (утилита NewView требует, чтобы эта опция была включена)"),
     248, "trackIRUse"},
    {"eventlogkeep",
     QT_TRANSLATE_NOOP("GamePage", "Сохранять лог-файл миссий. Не очищать его при каждом запуске игры."), 264,
     "eventlogkeep"},
};

// A caption above each list.
// Made on first use: nothing of a page is made at start.
const std::vector<PageBuilder::ListDef> &lists()
{
    // Each entry gives objectName, caption, caption position, items, form default index, place
    // (height 0 takes the builder's 21 pixels), hint and visible rows. buildGamePage picks entries
    // by index 0 to 2 while describeGamePage walks them all, so a new entry is described but not
    // built unless buildGamePage adds it. With 4 visible rows none of these popups scrolls:
    // iconTypes has exactly 4 items, the others 3.
    static const std::vector<PageBuilder::ListDef> list{
        {"iconTypes", QT_TRANSLATE_NOOP("GamePage", "Тип иконок, меняется в игре кнопкой."), {8, 168},
         {QT_TRANSLATE_NOOP("GamePage", "0  = выкл."), QT_TRANSLATE_NOOP("GamePage", "1 = Дистанция"),
          QT_TRANSLATE_NOOP("GamePage", "2 = Дистанция + Имя Игрока"),
          QT_TRANSLATE_NOOP("GamePage", "3 = Дистанция + Тип самолёта/ID + Имя Игрока")},
         1, QRect(8, 184, 249, 0), "iconTypes", 4},
        {"ProcessAffinityMask", QT_TRANSLATE_NOOP("GamePage", "Использование HyperThreading"), {264, 168},
         {QT_TRANSLATE_NOOP("GamePage", "1 = использовать первый процессор"),
          QT_TRANSLATE_NOOP("GamePage", "2 = использовать второй процессор"),
          QT_TRANSLATE_NOOP("GamePage", "3 = использовать оба процессора")},
         2, QRect(264, 184, 249, 0), "ProcessAffinityMask", 4},
        {"mouseUse", QT_TRANSLATE_NOOP("GamePage", "Использование мыши"), {264, 208},
         {QT_TRANSLATE_NOOP("GamePage", "0 = не использовать"),
          QT_TRANSLATE_NOOP("GamePage", "1 = системный курсор всегда поверх экрана"),
          QT_TRANSLATE_NOOP("GamePage", "2 = использовать курсор игры")},
         2, QRect(264, 224, 249, 0), "mouseUse", 4},
    };
    return list;
}

// Shared by the build and the catalogue, so both show the same caption.
const char kLogCaption[] = QT_TRANSLATE_NOOP("GamePage", "Имя лог-файла");
// The subtitle lines' list stands right of this caption, however wide it runs.
const char kLinesCaption[] = QT_TRANSLATE_NOOP("GamePage", "Максимальное количество строк субтитров.");
// Plain numbers, not marked for translation: the build hands them straight to list(), and the
// catalogue gets the same items.
QStringList lineItems()
{
    return {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
}

// The order of the Tab key on the page, which is not the order of making.
const char *const kTabOrder[] = {
    "Arcade", "HighGore", "Intro", "NoSubTitles", "NoChatter", "NoLensFlare", "HakenAllowed", "a3dgunners",
    "ClearCache", "iconTypes", "eventlog", "eventlogkeep", "SubTitlesLines", "NoHudLog", "ProcessAffinityMask",
    "mouseUse", "trackIRUse"
};

} // namespace

void buildGamePage(QWidget *sheet)
{
    // The context must match the one in the tables' QT_TRANSLATE_NOOP marks, or every caption
    // stays in its source text.
    PageBuilder page(sheet, "GamePage");
    // Each box is 569 wide and 17 high at x 8, at its entry's y.
    page.checkColumn(std::begin(kChecks), std::end(kChecks), 8, 569);

    page.captionedList(lists()[0]);
    page.label(page.text(kLogCaption), 8, 208);
    page.edit("eventlog", QStringLiteral("eventlog.lst"), QRect(8, 224, 249, 0), QStringLiteral("eventlog"));
    page.captionedList(lists()[1]);
    page.captionedList(lists()[2]);

    // The list stands right of its caption, however wide the caption runs.
    const QLabel *linesCaption = page.measuredLabel(page.text(kLinesCaption), 8, 304);
    // QRect::right() is the last pixel column, so a caption from x 8 that is 313 wide ends at 320
    // and the list stands at 328; a caption ending at 200 would give 208, and the list stays at
    // 240.
    const int linesX = std::max(240, linesCaption->geometry().right() + 8);
    // Two pixels above the caption's y; 10 visible rows for its 10 items, so its popup does not
    // scroll.
    page.list("SubTitlesLines",
              lineItems(), 2, QRect(linesX, 302, 49, 0), QStringLiteral("SubTitlesLines"), 10);

    // Runs last because each name must already exist under the sheet; the 17 names cover the 12
    // check boxes, the 4 lists and the log edit made above.
    page.tabOrder(std::begin(kTabOrder), std::end(kTabOrder));
}

void describeGamePage(SettingCatalogue &catalogue)
{
    // No sheet: only text() and describe() are used, and they read the context, not the sheet.
    const PageBuilder page(nullptr, "GamePage");
    catalogue.setTabOrder(std::begin(kTabOrder), std::end(kTabOrder));
    // x 8 is the x checkColumn was given in buildGamePage, so the catalogue's places match the
    // page's.
    page.describe(catalogue, std::begin(kChecks), std::end(kChecks), 8);
    for (const PageBuilder::ListDef &l : lists())
        page.describe(catalogue, l);
    // (8, 224) is the top-left of the edit that buildGamePage makes.
    catalogue.add("eventlog", page.text(kLogCaption), QStringLiteral("eventlog"), QPoint(8, 224));
    // Right of its caption: the page's narrowest place for it.
    catalogue.add("SubTitlesLines", page.text(kLinesCaption), QStringLiteral("SubTitlesLines"), QPoint(240, 302),
                  lineItems());
}

// Rows in the order the load pass reads them. TypeClouds stands on the page
// "Видео: основные" and joyUse on the joystick page; both belong to these
// sections and are found by name.
const SectionTable &gameSection()
{
    // The bindings and the name list hold the same 15 names in different orders: in the second,
    // SubTitlesLines follows NoSubTitles. NoHudLog and a3dgunners carry a second string that
    // differs from the control's name.
    static const SectionTable table{
        "Game",
        {
            Bind::Flag("Arcade", false),
            Bind::Flag("HighGore", true),
            Bind::Flag("Intro", true),
            Bind::Flag("NoSubTitles", false),
            Bind::Flag("NoChatter", false),
            Bind::Flag("NoHudLog", "NoHUDLog", false),
            Bind::Flag("NoLensFlare", false),
            Bind::Index("iconTypes", 0, 1),
            Bind::Text("eventlog", "eventlog.lst"),
            Bind::Flag("eventlogkeep", false),
            Bind::Flag("HakenAllowed", true),
            Bind::Flag("a3dgunners", "3dgunners", true),
            Bind::Flag("ClearCache", false),
            Bind::Index("SubTitlesLines", 1, 5),  // item "1" is value 1
            Bind::Flag("TypeClouds", true),
        },
        {"Arcade", "HighGore", "Intro", "NoSubTitles", "SubTitlesLines", "NoChatter", "NoHudLog", "NoLensFlare",
         "iconTypes", "eventlog", "eventlogkeep", "HakenAllowed", "a3dgunners", "ClearCache", "TypeClouds"},
    };
    // A reference to a static: keyTables() in KeyTables.cpp keeps pointers to the tables, which
    // stay valid for the program's life.
    return table;
}

const SectionTable &rtsSection()
{
    // Binds the affinity, mouse and TrackIR controls of this page and joyUse of the joystick page;
    // the same four names stand in both lists, in different orders.
    static const SectionTable table{
        "rts",
        {
            Bind::Index("ProcessAffinityMask", 1, 3),  // mask 1..3
            Bind::Flag("joyUse", "JoyUse", true),
            Bind::Flag("trackIRUse", true),
            Bind::Index("mouseUse", 0, 2),
        },
        {"ProcessAffinityMask", "mouseUse", "joyUse", "trackIRUse"},
    };
    return table;
}
