/*
 * Describes the sound page as fixed tables: twenty check boxes, three captioned lists and eight
 * volume bars. These tables are read in three ways. buildSoundPage makes the widgets on a sheet
 * through PageBuilder. describeSoundPage enters the same names, captions, hints and places in a
 * SettingCatalogue without making widgets. soundSection turns the tables into the rows of section
 * Sound. All three read the same tables, so a row added to one reaches the page, the catalogue and
 * the file alike. kTabOrder and kLoadOrder each name all 31 controls, each in an order of its own.
 */
#include "pages/PageBuilder.h"
#include "pages/Pages.h"
#include "settings/SectionRows.h"
#include "settings/SettingCatalogue.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QSlider>
#include <QWidget>

#include <iterator>

// The page's texts in the window's language (context "SoundPage" of the
// translation file).
struct SoundPage {
    // The struct holds no data. The macro gives it a static tr() under the context "SoundPage",
    // the same context that the QT_TRANSLATE_NOOP marks below file their texts under.
    Q_DECLARE_TR_FUNCTIONS(SoundPage)
};

namespace {

// One column at x 8; the first box stands alone above the speaker list.
// "ЕАХ" in SEextrender's caption (and in a SoundSetupId item) is Cyrillic;
// everywhere else EAX is Latin.
const PageBuilder::CheckBoxDef kChecks[] = {
    {"SoundUse", QT_TRANSLATE_NOOP("SoundPage", "Звук включен."), 0, "SoundUse", Key::Flag(true)},
    {"SFreversestereo", QT_TRANSLATE_NOOP("SoundPage", "Инвертировать стерео."), 56, "SoundFlags.reversestereo",
     Key::Flag("SoundFlags.reversestereo", true)},
    {"RFEnabled", QT_TRANSLATE_NOOP("SoundPage", "Встроенный в игру сетевой телефон включен."), 72,
     "RadioFlags.Enabled", Key::Flag("RadioFlags.Enabled", true)},
    {"MStakeoff", QT_TRANSLATE_NOOP("SoundPage", "Проигрывать музыку на взлёте."), 88, "MusState.takeoff",
     Key::Flag("MusState.TakeOff", false)},
    {"MSinflight", QT_TRANSLATE_NOOP("SoundPage", "Проигрывать музыку в полёте."), 104, "MusState.inflight",
     Key::Flag("MusState.InFlight", false)},
    {"MScrash", QT_TRANSLATE_NOOP("SoundPage", "Проигрывать музыку после падения."), 120, "MusState.crash",
     Key::Flag("MusState.Crash", true)},
    {"MFplay", QT_TRANSLATE_NOOP("SoundPage", "Проигрывать музыку в меню."), 136, "MusFlags.play",
     Key::Flag("MusFlags.Play", true)},
    {"SamplingRate", QT_TRANSLATE_NOOP("SoundPage", "Улучшенное качество звука. Вкл = 44100 Гц, Выкл=22050 Гц."), 152,
     "SamplingRate", Key::TwoValue(2, 1, 2)},  // 44100 Hz : 22050 Hz
    {"SEocclusions", QT_TRANSLATE_NOOP("SoundPage", "EAX – учитывать препятствия на пути звука."), 208,
     "SoundExt.occlusions",
     Key::Flag("SoundExt.Occlusions", false)},
    {"SFhardware", QT_TRANSLATE_NOOP("SoundPage", "Использовать аппаратное ускорение EAX."), 224,
     "SoundFlags.hardware", Key::Flag("SoundFlags.Hardware", true)},
    {"SFstreams", QT_TRANSLATE_NOOP("SoundPage", "Использовать потоковое аудио."), 240, "SoundFlags.streams",
     Key::Flag("SoundFlags.Streams", true)},
    {"SFduplex", QT_TRANSLATE_NOOP("SoundPage", "Включить полнодуплексный режим аудио."), 256, "SoundFlags.duplex",
     Key::Flag("SoundFlags.Duplex", true)},
    {"SEacoustics", QT_TRANSLATE_NOOP("SoundPage", "Использовать EAX-акустику (отражения звука). "), 272,
     "SoundExt.acoustics", Key::Flag("SoundExt.Acoustics", true)},
    {"SEvolumefx", QT_TRANSLATE_NOOP("SoundPage", "Включить амплитудные эффекты."), 288, "SoundExt.volumefx",
     Key::Flag("SoundExt.VolumeFX", true)},
    {"SEextrender", QT_TRANSLATE_NOOP("SoundPage", "Использовать внешний рендер для \u0415\u0410\u0425."), 304,
     "SoundExt.extrender", Key::Flag("SoundExt.ExtRender", false)},
    {"AGC", QT_TRANSLATE_NOOP("SoundPage", "Использовать AGC (Automatic Gain Control) для микрофона."), 320, "AGC",
     Key::Flag(true)},
    {"PTTMode",
     QT_TRANSLATE_NOOP("SoundPage",
                       "PTT - \"Push To Talk\" \u2013 включать \"сетевой телефон\" на передачу нажатием кнопки."),
     336, "PTTMode", Key::Flag(true)},
    {"SFAutoActivation", QT_TRANSLATE_NOOP("SoundPage", "Авто-активация микрофона голосом."), 352,
     "SoundFlags.AutoActivation", Key::Flag("SoundFlags.AutoActivation", true)},
    {"RFPlayClicks", QT_TRANSLATE_NOOP("SoundPage", "Включить звуки щелчков радио."), 368, "RadioFlags.PlayClicks",
     Key::Flag("RadioFlags.PlayClicks", true)},
    {"SFforceEAX1", QT_TRANSLATE_NOOP("SoundPage", "Принудительное включение эффектов EAX1."), 384,
     "SoundFlags.forceEAX1", Key::Flag("SoundFlags.forceEAX1", true)},
};

// One volume bar and its caption. Hints that are just a key's name, such as "MusicVolume", carry
// no translation mark; only ObjectVolume's hint is marked.
struct BarDef {
    const char *name;
    const char *caption;
    // x and y place the slot. buildSoundPage draws the caption 16 pixels above y and starts the
    // groove 5 pixels right of x.
    int x;
    int y;
    // formPosition is kept apart from the binding's default. For example, ObjectVolume starts at
    // 14 on a fresh page but reads 8 from a file that lacks its key.
    int formPosition;        // before a load
    const char *hint;
    KeyBinding binding;      // its default: what a missing key reads as
};

// Two rows of four volume bars at the foot of the page, captions above.
const BarDef kBars[] = {
    {"MusicVolume", QT_TRANSLATE_NOOP("SoundPage", "Громкость музыки"), 0, 416, 8, "MusicVolume", Key::Position(8)},
    {"ObjectVolume", QT_TRANSLATE_NOOP("SoundPage", "Громкость объектов"), 144, 416, 14,
     QT_TRANSLATE_NOOP(
         "SoundPage",
         "ObjectVolume - Громкость объектов. Если у Вас проблемы со слышимостью ТС, то убавьте именно это значение."),
     Key::Position(8)},
    {"MasterVolume", QT_TRANSLATE_NOOP("SoundPage", "Общая громкость"), 288, 416, 10, "MasterVolume",
     Key::Position(8)},
    {"VoiceVolume", QT_TRANSLATE_NOOP("SoundPage", "Громкость AI голоса"), 440, 416, 12, "VoiceVolume",
     Key::Position(8)},
    {"RadioEngine", QT_TRANSLATE_NOOP("SoundPage", "Громкость радио"), 0, 464, 2, "RadioEngine", Key::Position(8)},
    {"ActLevel", QT_TRANSLATE_NOOP("SoundPage", "Акт.Уровень радио"), 144, 464, 2, "ActLevel", Key::Position(8)},
    {"MicLevel", QT_TRANSLATE_NOOP("SoundPage", "Громкость микрофона"), 288, 464, 2, "MicLevel", Key::Position(8)},
    {"Attenuation", QT_TRANSLATE_NOOP("SoundPage", "Ослабление сигнала"), 440, 464, 7, "Attenuation",
     Key::Position(7)},
};

// A caption above each list.
// Made on first use: nothing of a page is made at start.
const std::vector<PageBuilder::ListDef> &lists()
{
    // A function-local static, built on the first call and shared by every later one. soundSection
    // and both page functions read this same vector.
    static const std::vector<PageBuilder::ListDef> list{
        {"Speakers", QT_TRANSLATE_NOOP("SoundPage", "Тип используемых динамиков"), {8, 16},
         {QT_TRANSLATE_NOOP("SoundPage", "0 = по умолчанию"), QT_TRANSLATE_NOOP("SoundPage", "1 = головные телефоны"),
          QT_TRANSLATE_NOOP("SoundPage", "2 = настольные стереоколонки"),
          QT_TRANSLATE_NOOP("SoundPage", "3 = квадрофонические колонки"),
          QT_TRANSLATE_NOOP("SoundPage", "4 = система dolby-surround")},
         2, QRect(8, 32, 249, 0), "Speakers", 7, Key::Index(0, 3)},
        {"NumChannels", QT_TRANSLATE_NOOP("SoundPage", "Количество каналов воспроизведения звука"), {8, 168},
         {QT_TRANSLATE_NOOP("SoundPage", "0 = по умолчанию"), QT_TRANSLATE_NOOP("SoundPage", "1 = 8 каналов"),
          QT_TRANSLATE_NOOP("SoundPage", "2 = 16 каналов"), QT_TRANSLATE_NOOP("SoundPage", "3 = 32 канала")},
         0, QRect(8, 184, 249, 0), "NumChannels", 4, Key::Index(0, 1)},
        {"SoundSetupId", QT_TRANSLATE_NOOP("SoundPage", "Пресет для звуковой карты"), {352, 168},
         {QT_TRANSLATE_NOOP("SoundPage", "0 = звук выключен"),
          QT_TRANSLATE_NOOP("SoundPage", "1 = звук без аппаратного ускорения"),
          QT_TRANSLATE_NOOP("SoundPage", "2 = звуковая карта SB Live!"),
          QT_TRANSLATE_NOOP("SoundPage", "3 = звуковая карта Sensaura"),
          QT_TRANSLATE_NOOP("SoundPage", "4 = минимальные установки DirectX"),
          QT_TRANSLATE_NOOP("SoundPage", "5 = максимальные установки DirectX"),
          QT_TRANSLATE_NOOP("SoundPage", "6 = безопасные установки DirectX"),
          QT_TRANSLATE_NOOP("SoundPage", "7 = только \u0415\u0410\u0425"
                                         "1 (встроенные звуковые карты)"),
          QT_TRANSLATE_NOOP("SoundPage", "8 = настройки пользователя")},
         8, QRect(264, 184, 321, 0), "SoundSetupId", 9, Key::Index(0, 8)},
    };
    return list;
}

// Every bar runs from 0 to 14, so each formPosition (2 to 14) and each binding default (7 or 8)
// falls inside the range.
constexpr int kBarMax = 14;
// A slot's width. The caption is centred over all 150 pixels and the groove takes 140 of them.
// Slots at x 0, 144, 288 and 440 therefore give grooves at 5–145, 149–289, 293–433 and 445–585.
constexpr int kBarWidth = 150;
constexpr int kBarHeight = 25;

// The order of the Tab key on the page, which is not the order of making.
const char *const kTabOrder[] = {
    "SoundUse", "SFreversestereo", "RFEnabled", "MStakeoff", "MSinflight", "MScrash", "MFplay", "SamplingRate",
    "SEocclusions", "SFhardware", "SFstreams", "SFduplex", "SEacoustics", "SEvolumefx", "SEextrender",
    "RFPlayClicks", "Speakers", "RadioEngine", "MusicVolume", "MasterVolume", "VoiceVolume", "ObjectVolume",
    "NumChannels", "SFforceEAX1", "SFAutoActivation", "PTTMode", "AGC", "SoundSetupId", "ActLevel", "MicLevel",
    "Attenuation"
};

// The order the load reads the keys in, which is not the order of making.
const char *const kLoadOrder[] = {
    "SoundUse", "Speakers", "SFreversestereo", "RFEnabled", "MStakeoff", "MSinflight", "MScrash", "MFplay",
    "SamplingRate", "NumChannels", "SoundSetupId", "SEocclusions", "SFhardware", "SFstreams", "SFduplex",
    "SEacoustics", "SEvolumefx", "SEextrender", "AGC", "PTTMode", "SFAutoActivation", "RFPlayClicks", "SFforceEAX1",
    "Attenuation", "MusicVolume", "ObjectVolume", "MasterVolume", "VoiceVolume", "RadioEngine", "ActLevel",
    "MicLevel"
};

} // namespace

// Makes the widgets in a fixed order: the check column, the lists, the bars, then the Tab order.
// The Tab order names controls from all three tables, so it comes after they exist.
void buildSoundPage(QWidget *sheet)
{
    PageBuilder page(sheet, "SoundPage");
    page.checkColumn(std::begin(kChecks), std::end(kChecks), 8, 569);
    // findChild looks up boxes that checkColumn has just made, so these lines must follow it and
    // the names must match kChecks. The sound switch is drawn in red.
    PageBuilder::makeBold(sheet->findChild<QCheckBox *>(QStringLiteral("SoundUse")), Qt::red);
    PageBuilder::makeBold(sheet->findChild<QCheckBox *>(QStringLiteral("SFhardware")));

    for (const PageBuilder::ListDef &l : lists())
        page.captionedList(l);

    for (const BarDef &b : kBars) {
        // The caption is centred across the whole slot, 16 pixels above the bar's top.
        page.centredLabel(page.text(b.caption), b.x, b.y - 16, kBarWidth);
        // The slots stand 144 apart: a groove drawn over the full 150 would
        // run into its neighbour's.
        page.bar(b.name, 0, kBarMax, b.formPosition, QRect(b.x + 5, b.y, kBarWidth - 10, kBarHeight),
                 page.text(b.hint));
    }

    // The Tab order is applied last and by name, so a control renamed in its table must also be
    // renamed in kTabOrder to keep its place.
    page.tabOrder(std::begin(kTabOrder), std::end(kTabOrder));
}

// Enters the page's controls in the catalogue without making widgets; the builder has no sheet and
// is used only for texts and descriptions. Each bar goes in at (x + 5, y), the groove's own
// top-left corner in buildSoundPage, so the catalogue points to where the page draws it.
void describeSoundPage(SettingCatalogue &catalogue)
{
    const PageBuilder page(nullptr, "SoundPage");
    catalogue.setTabOrder(std::begin(kTabOrder), std::end(kTabOrder));
    page.describe(catalogue, std::begin(kChecks), std::end(kChecks), 8);
    for (const PageBuilder::ListDef &l : lists())
        page.describe(catalogue, l);
    for (const BarDef &b : kBars)
        catalogue.add(b.name, page.text(b.caption), page.text(b.hint), QPoint(b.x + 5, b.y));
}

// The load reads the keys in its own order; the save writes them in another
// (new keys are appended in that order).
const SectionTable &soundSection()
{
    // Built once, on the first call. Rows come from the three tables in the order checks, lists,
    // bars, and are then put in kLoadOrder; the braced list after them is the save order. For
    // example, SamplingRate is read ninth, after MFplay, but written fourteenth, after
    // Attenuation.
    static const SectionTable table{
        "Sound",
        SectionRows().addTable(kChecks).addTable(lists()).addTable(kBars).inOrder(std::begin(kLoadOrder),
                                                                                  std::end(kLoadOrder)),
        {"SoundUse", "Speakers", "SFreversestereo", "RFEnabled", "RadioEngine", "MusicVolume", "ObjectVolume",
         "MStakeoff", "MSinflight", "MScrash", "MFplay", "MasterVolume", "Attenuation", "SamplingRate",
         "NumChannels", "SEocclusions", "SFhardware", "SFstreams", "SFduplex", "SEacoustics", "SEvolumefx",
         "VoiceVolume", "SEextrender", "SoundSetupId", "AGC", "PTTMode", "SFAutoActivation", "RFPlayClicks",
         "ActLevel", "MicLevel", "SFforceEAX1"},
    };
    return table;
}
