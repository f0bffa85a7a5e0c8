#include "pages/PageBuilder.h"
#include "pages/Pages.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <iterator>

namespace {

const PageBuilder::CheckBoxDef kChecks[] = {
    {"Arcade", "Режим аркады: показывать попадания стрелками.", 0, "Arcade"},
    {"HighGore", "Показывать пятна крови в кокпите. (не на всех самолетах работает)", 16, "HighGore"},
    {"Intro", "Вкл. вступительный ролик при каждом запуске игры.", 32, "Intro"},
    {"NoSubTitles", "Отключить субтитры речевых сообщений ботов (в верхней части экрана).", 48, "NoSubTitles"},
    {"NoChatter", "Отключить голоса AI-пилотов.", 64, "NoChatter"},
    {"NoHudLog", "Отключить все текстовые сообщения и предупреждения о состоянии самолета.", 80, "NoHudLog"},
    {"NoLensFlare", "Отключить эффект «объектива» (эффект линзы).", 96, "NoLensFlare"},
    {"HakenAllowed", "Разрешить отображение свастики в игре.", 112, "HakenAllowed"},
    {"a3dgunners", "Включить 3D-модели обслуги для некоторых артсистем из ПХ.", 128, "3dgunners"},
    {"ClearCache",
     "Очищать кэш графики при выходе их игры (удаляет чужие скины при выходе после сетевой игры).", 144,
     "ClearCache"},
    {"trackIRUse", "Использовать TrackIR (утилита NewView требует, чтобы эта опция была включена)", 248,
     "trackIRUse"},
    {"eventlogkeep", "Сохранять лог-файл миссий. Не очищать его при каждом запуске игры.", 264, "eventlogkeep"},
};

} // namespace

void buildGamePage(QWidget *sheet)
{
    PageBuilder page(sheet);
    page.checkColumn(std::begin(kChecks), std::end(kChecks), 8, 569);

    page.label(QStringLiteral("Тип иконок, меняется в игре кнопкой."), 8, 168);
    page.list("iconTypes",
              {QStringLiteral("0  = выкл."), QStringLiteral("1 = Дистанция"),
               QStringLiteral("2 = Дистанция + Имя Игрока"),
               QStringLiteral("3 = Дистанция + Тип самолёта/ID + Имя Игрока")},
              1, QRect(8, 184, 249, 0), QStringLiteral("iconTypes"), 4);
    page.label(QStringLiteral("Имя лог-файла"), 8, 208);
    page.edit("eventlog", QStringLiteral("eventlog.lst"), QRect(8, 224, 249, 0), QStringLiteral("eventlog"));

    page.label(QStringLiteral("Использование HyperThreading"), 264, 168);
    page.list("ProcessAffinityMask",
              {QStringLiteral("1 = использовать первый процессор"), QStringLiteral("2 = использовать второй процессор"),
               QStringLiteral("3 = использовать оба процессора")},
              2, QRect(264, 184, 249, 0), QStringLiteral("ProcessAffinityMask"), 4);
    page.label(QStringLiteral("Использование мыши"), 264, 208);
    page.list("mouseUse",
              {QStringLiteral("0 = не использовать"), QStringLiteral("1 = системный курсор всегда поверх экрана"),
               QStringLiteral("2 = использовать курсор игры")},
              2, QRect(264, 224, 249, 0), QStringLiteral("mouseUse"), 4);

    // The list stands right of its caption, however wide the caption runs.
    const QLabel *linesCaption = page.measuredLabel(QStringLiteral("Максимальное количество строк субтитров."), 8, 304);
    const int linesX = std::max(240, linesCaption->geometry().right() + 8);
    page.list("SubTitlesLines",
              QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
              2, QRect(linesX, 302, 49, 0), QStringLiteral("SubTitlesLines"), 10);

    page.tabOrder({"Arcade", "HighGore", "Intro", "NoSubTitles", "NoChatter", "NoLensFlare", "HakenAllowed",
                   "a3dgunners", "ClearCache", "iconTypes", "eventlog", "eventlogkeep", "SubTitlesLines", "NoHudLog",
                   "ProcessAffinityMask", "mouseUse", "trackIRUse"});
}

// Rows in the order the load pass reads them. TypeClouds stands on the page
// "Видео: основные" and joyUse on the joystick page; both belong to these
// sections and are found by name.
const SectionTable &gameSection()
{
    static const SectionTable table{
        "Game",
        {
            Bind::Flag("Arcade", "Arcade", "Arcade", false),
            Bind::Flag("HighGore", "HighGore", "HighGore", true),
            Bind::Flag("Intro", "Intro", "Intro", true),
            Bind::Flag("NoSubTitles", "NoSubtitles", "NoSubTitles", false),
            Bind::Flag("NoChatter", "NoChatter", "NoChatter", false),
            Bind::Flag("NoHudLog", "NoHUDLog", "NoHUDLog", false),
            Bind::Flag("NoLensFlare", "NoLensFlare", "NoLensFlare", false),
            Bind::Index("iconTypes", "IconTypes", "iconTypes", 0, 1),
            Bind::Text("eventlog", "eventlog", "eventlog", "eventlog.lst"),
            Bind::Flag("eventlogkeep", "eventlogkeep", "eventlogkeep", false),
            Bind::Flag("HakenAllowed", "HakenAllowed", "HakenAllowed", true),
            Bind::Flag("a3dgunners", "3dgunners", "3dgunners", true),
            Bind::Flag("ClearCache", "Clearcache", "ClearCache", false),
            Bind::Index("SubTitlesLines", "SubTitlesLines", "SubTitlesLines", 1, 5),  // item "1" is value 1
            Bind::Flag("TypeClouds", "TypeClouds", "TypeClouds", true),
        },
        {"Arcade", "HighGore", "Intro", "NoSubTitles", "SubTitlesLines", "NoChatter", "NoHudLog", "NoLensFlare",
         "iconTypes", "eventlog", "eventlogkeep", "HakenAllowed", "a3dgunners", "ClearCache", "TypeClouds"},
    };
    return table;
}

const SectionTable &rtsSection()
{
    static const SectionTable table{
        "rts",
        {
            Bind::Index("ProcessAffinityMask", "ProcessAffinityMask", "ProcessAffinityMask", 1, 3),  // mask 1..3
            Bind::Flag("joyUse", "JoyUse", "JoyUse", true),
            Bind::Flag("trackIRUse", "trackIRUse", "trackIRUse", true),
            Bind::Index("mouseUse", "MouseUse", "mouseUse", 0, 2),
        },
        {"ProcessAffinityMask", "mouseUse", "joyUse", "trackIRUse"},
    };
    return table;
}
