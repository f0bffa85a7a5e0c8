// "Видео: общие": the screen mode of section [window].
#include "pages/PageBuilder.h"
#include "pages/ScreenSizeList.h"
#include "pages/Pages.h"
#include "settings/SectionRows.h"
#include "settings/SettingCatalogue.h"
#include "core/IntegerText.h"
#include "core/IniFile.h"
#include "controls/FileText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>

// The page's texts in the window's language (context "VideoGeneralPage" of the
// translation file).
struct VideoGeneralPage {
    Q_DECLARE_TR_FUNCTIONS(VideoGeneralPage)
};

namespace {

// Each item's text is the number it stands for, so writing the number writes
// the item's text.
// The game's sizes keep their places; today's screens and this one follow.
const ScreenSizeList kWidths({640, 800, 1024, 1152, 1280, 1600}, {1280, 1366, 1600, 1920, 2560, 3440, 3840},
                             Qt::Horizontal);
const ScreenSizeList kHeights({480, 600, 768, 864, 960, 1024, 1200}, {720, 800, 768, 900, 1080, 1200, 1440, 2160},
                              Qt::Vertical);
const std::vector<int> kColourBits{16, 32};

QStringList itemsOf(const std::vector<int> &values)
{
    QStringList items;
    for (int v : values)
        items << QString::number(v);
    return items;
}

struct Switch {
    const char *name;
    const char *caption;
    KeyBinding binding;
};

// One line each; their rows follow the lists' in the key table.
const Switch kSwitches[] = {
    {"DepthBits", QT_TRANSLATE_NOOP("VideoGeneralPage", "Глубина цвета текстур и Z-буффера - 32 бит."),
     Key::TwoValue(24, 16, 24)},
    {"StencilBits",
     QT_TRANSLATE_NOOP("VideoGeneralPage", "Включить стенсил-буфер. Необходим для \"превосходного\" режима."),
     Key::TwoValue(8, 0, 8)},
    {"ChangeScreenRes", QT_TRANSLATE_NOOP("VideoGeneralPage", "Разрешить смену разрешений экрана в игре."),
     Key::Flag(true)},
    {"FullScreen", QT_TRANSLATE_NOOP("VideoGeneralPage", "Вкл. полноэкранный режим."), Key::Flag(true)},
    {"DrawIfNotFocused",
     QT_TRANSLATE_NOOP("VideoGeneralPage", "Всё равно прорисовывать картинку, когда пользователь в другой задаче."),
     Key::Flag(false)},
    {"EnableResize", QT_TRANSLATE_NOOP("VideoGeneralPage", "Разрешить изменять размер окна (для «оконного» режима)."),
     Key::Flag(false)},
    {"EnableClose", QT_TRANSLATE_NOOP("VideoGeneralPage", "Разрешить кнопку закрытия окна (для «оконного» режима)."),
     Key::Flag(false)},
    {"SaveAspect",
     QT_TRANSLATE_NOOP("VideoGeneralPage",
                       "Вкл. режим с геометрическими пропорциями экрана 4:3 (для 1280х1024 на ЖК)."),
     Key::Flag(false)},
    // "\?" keeps the three question marks from reading as a trigraph.
    {"Use3Renders", QT_TRANSLATE_NOOP("VideoGeneralPage", "Включить использование трёхэкранного видео (?\?\?)"),
     Key::Flag(false)},
};

const char kFrameTitle[] = QT_TRANSLATE_NOOP("VideoGeneralPage", " РАЗРЕШЕНИЕ В ИГРЕ ");
const char kFrameHint[] = QT_TRANSLATE_NOOP(
    "VideoGeneralPage",
    "Разрешение должно быть: 640x480; 800x600; 1024x768; 1152x864; 1280x1024; 1600x1200. При иных установках Ил не "
    "запустится.");
const char kWidthCaption[] = "X =";
const char kWidthHint[] = QT_TRANSLATE_NOOP(
    "VideoGeneralPage",
    "width (Разрешение должно быть: 640x480; 800x600; 1024x768; 1152x864; 1280x1024; 1600x1200. При иных "
    "установках Ил не запустится).");
const char kHeightCaption[] = "Y =";
const char kHeightHint[] = QT_TRANSLATE_NOOP("VideoGeneralPage",
                                             "1280x1024; 1600x1200. При иных установках Ил не запустится).");
const char kBitsCaption[] = QT_TRANSLATE_NOOP("VideoGeneralPage", "Цвет, бит на пиксел = ");
// The frame's top left corner on the page, and its one line of lists.
const QPoint kFramePlace(8, 4);
constexpr int kFrameLine = 21;
// The switches' first line, under the frame.
constexpr int kFirstSwitch = 58;

// The list offers 16 and 32 bits; another value (a player's 24) is shown as
// it stands, as one more item, and kept until the player picks another.
void loadColourBits(const BindingContext &ctx)
{
    QComboBox *list = ctx.control<QComboBox>("ColourBits");
    dropUnmatchedItem(list);
    const std::string text = ctx.ini.readString(ctx.section, "colourbits", "32");
    int32_t bits = 0;
    const auto it = tryParseInteger(text, bits) ? std::find(kColourBits.begin(), kColourBits.end(), bits)
                                                : kColourBits.end();
    if (it != kColourBits.end())
        list->setCurrentIndex(int(it - kColourBits.begin()));
    else
        showUnmatched(list, text);
}

void saveColourBits(const BindingContext &ctx)
{
    const QComboBox *list = ctx.control<QComboBox>("ColourBits");
    if (list->currentIndex() >= 0 && !isUnmatchedItem(list, list->currentIndex()))
        ctx.ini.writeString(ctx.section, "colourbits", toFileText(list->currentText()));
}

// A screen size that the list does not offer (a player's 2560 × 1440) is added
// as one more item and selected, so a save writes it back as it was; so is a
// text that is no number.
void loadResolution(const BindingContext &ctx, const char *control, const char *key,
                    const std::vector<int> &values)
{
    QComboBox *list = ctx.control<QComboBox>(control);
    while (list->count() > int(values.size()))
        list->removeItem(list->count() - 1);
    int32_t stored = 0;
    const std::string text = ctx.ini.readString(ctx.section, key, "");
    if (!tryParseInteger(text, stored)) {
        showUnmatched(list, text);  // shown as it stands, written back as it was
        return;
    }
    const auto it = std::find(values.begin(), values.end(), stored);
    if (it == values.end())
        list->addItem(QString::number(stored));
    list->setCurrentIndex(it == values.end() ? list->count() - 1 : int(it - values.begin()));
}

// Each item's text is the number it stands for.
void saveResolution(const BindingContext &ctx, const char *control, const char *key)
{
    const QComboBox *list = ctx.control<QComboBox>(control);
    if (list->currentIndex() >= 0)
        ctx.ini.writeString(ctx.section, key, toFileText(list->currentText()));
}

} // namespace

void buildVideoGeneralPage(QWidget *sheet)
{
    auto *frame = new QGroupBox(VideoGeneralPage::tr(kFrameTitle), sheet);
    frame->setToolTip(VideoGeneralPage::tr(kFrameHint));
    frame->setGeometry(QRect(kFramePlace, QSize(577, 50)));

    // One line: each list right after its caption.
    PageBuilder line(frame);
    const int top = kFrameLine;
    auto after = [](const QWidget *w) { return w->geometry().right() + 6; };
    const QLabel *xCaption = line.measuredLabel(QLatin1String(kWidthCaption), 12, top + 3);
    const QComboBox *width = line.list("width", itemsOf(kWidths), 4, QRect(after(xCaption), top, 64, 0),
                                       VideoGeneralPage::tr(kWidthHint));
    const QLabel *yCaption = line.measuredLabel(QLatin1String(kHeightCaption), after(width) + 18, top + 3);
    const QComboBox *height
        = line.list("height", itemsOf(kHeights), 5, QRect(after(yCaption), top, 64, 0),
                    VideoGeneralPage::tr(kHeightHint));
    const QLabel *bitsCaption = line.measuredLabel(VideoGeneralPage::tr(kBitsCaption), after(height) + 18, top + 3);
    line.list("ColourBits", itemsOf(kColourBits), 1, QRect(after(bitsCaption), top, 52, 0), QStringLiteral("ColourBits"));

    // Nine lines between the frame and the banner below (at y 208).
    PageBuilder page(sheet, "VideoGeneralPage");
    int row = kFirstSwitch;
    for (const Switch &s : kSwitches) {
        page.check(s.name, page.text(s.caption), QRect(8, row, 569, 17), QString::fromLatin1(s.name));
        row += 16;
    }
}

void describeVideoGeneralPage(SettingCatalogue &catalogue)
{
    const PageBuilder page(nullptr, "VideoGeneralPage");
    // The lists stand each after its measured caption on the frame's line:
    // only their order counts here.
    catalogue.setFrame(page.text(kFrameTitle));
    const int y = kFramePlace.y() + kFrameLine;
    catalogue.add("width", QLatin1String(kWidthCaption), page.text(kWidthHint), QPoint(48, y), itemsOf(kWidths));
    catalogue.add("height", QLatin1String(kHeightCaption), page.text(kHeightHint), QPoint(160, y),
                  itemsOf(kHeights));
    catalogue.add("ColourBits", page.text(kBitsCaption), QStringLiteral("ColourBits"), QPoint(310, y),
                  itemsOf(kColourBits));
    catalogue.setFrame(QString());
    int row = kFirstSwitch;
    for (const Switch &s : kSwitches) {
        catalogue.add(s.name, page.text(s.caption), QString::fromLatin1(s.name), QPoint(8, row));
        row += 16;
    }
}

// The lists' rows of their own, then the switches'.
const SectionTable &windowSection()
{
    static const SectionTable table{
        "window",
        SectionRows()
            .addRow(Bind::Special(
                "width", [](const BindingContext &ctx) { loadResolution(ctx, "width", "width", kWidths); },
                [](const BindingContext &ctx) { saveResolution(ctx, "width", "width"); }, "width"))
            .addRow(Bind::Special(
                "height", [](const BindingContext &ctx) { loadResolution(ctx, "height", "height", kHeights); },
                [](const BindingContext &ctx) { saveResolution(ctx, "height", "height"); }, "height"))
            .addRow(Bind::Special("ColourBits", loadColourBits, saveColourBits, "colourbits"))
            .addTable(kSwitches)
            .rows(),
        {}};
    return table;
}
