// "Видео: общие": the screen mode of section [window].
#include "pages/PageBuilder.h"
#include "pages/ScreenSizeList.h"
#include "pages/CommonScreenSizes.h"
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
// the item's text: the lists are in ascending order whatever their indexes.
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
// The hints name the sizes the lists offer (this computer's screen among
// them): %1 the pairs both lists can form, %2 a list's sizes.
const char kFrameHint[] = QT_TRANSLATE_NOOP(
    "VideoGeneralPage", "Размер экрана в игре: ширина (X) и высота (Y) в точках. Обычные размеры: %1.");
const char kWidthCaption[] = "X =";
const char kWidthHint[] = QT_TRANSLATE_NOOP(
    "VideoGeneralPage", "width: ширина экрана в игре, в точках. В списке: %1.\nОбычные размеры: %2.");
const char kHeightCaption[] = "Y =";
// The two lists' names away from the page (the save's confirmation).
const char kWidthTitle[] = QT_TRANSLATE_NOOP("VideoGeneralPage", "Ширина экрана в игре (X)");
const char kHeightTitle[] = QT_TRANSLATE_NOOP("VideoGeneralPage", "Высота экрана в игре (Y)");
const char kHeightHint[] = QT_TRANSLATE_NOOP(
    "VideoGeneralPage", "height: высота экрана в игре, в точках. В списке: %1.\nОбычные размеры: %2.");
const char kUnusualSize[] = QT_TRANSLATE_NOOP("VideoGeneralPage", "Необычный размер");
const char kUnusualSizeHint[] = QT_TRANSLATE_NOOP(
    "VideoGeneralPage", "%1x%2 нет среди обычных размеров экрана (%3): проверьте ширину и высоту. Игра может не "
                        "принять такой размер.");
// The lists' first items, as the game had them: 1280 by 1024.
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 1024;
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

// A screen size that the list does not offer (a player's 1680 × 1050) is
// added as one more item in its place by size and selected, so a save writes
// it back as it was; a text that is no number is one more item at the end.
void loadResolution(const BindingContext &ctx, const char *control, const char *key,
                    const std::vector<int> &values)
{
    QComboBox *list = ctx.control<QComboBox>(control);
    for (int i = list->count() - 1; i >= 0; --i)  // the last load's own size
        if (std::find(values.begin(), values.end(), list->itemText(i).toInt()) == values.end())
            list->removeItem(i);
    int32_t stored = 0;
    const std::string text = ctx.ini.readString(ctx.section, key, "");
    if (!tryParseInteger(text, stored)) {
        showUnmatched(list, text);  // shown as it stands, written back as it was
        return;
    }
    int at = 0;
    while (at < list->count() && list->itemText(at).toInt() < stored)
        ++at;
    if (at == list->count() || list->itemText(at).toInt() != stored)
        list->insertItem(at, QString::number(stored));
    list->setCurrentIndex(at);
}

// Each item's text is the number it stands for.
void saveResolution(const BindingContext &ctx, const char *control, const char *key)
{
    const QComboBox *list = ctx.control<QComboBox>(control);
    if (list->currentIndex() >= 0)
        ctx.ini.writeString(ctx.section, key, toFileText(list->currentText()));
}

int indexOf(const std::vector<int> &values, int value)
{
    const auto it = std::find(values.begin(), values.end(), value);
    return it == values.end() ? 0 : int(it - values.begin());
}

QString sizesOf(const std::vector<int> &values)
{
    QStringList sizes;
    for (int v : values)
        sizes << QString::number(v);
    return sizes.join(QStringLiteral(", "));
}

QString commonSizes()
{
    return CommonScreenSizes::listed(kWidths, kHeights);
}

QString frameHint()
{
    return VideoGeneralPage::tr(kFrameHint).arg(commonSizes());
}

QString widthHint()
{
    return VideoGeneralPage::tr(kWidthHint).arg(sizesOf(kWidths), commonSizes());
}

QString heightHint()
{
    return VideoGeneralPage::tr(kHeightHint).arg(sizesOf(kHeights), commonSizes());
}

// A width and a height that form no common size are shown, not refused:
// the note says so beside the lists.
void showSizeNote(QLabel *note, const QComboBox *width, const QComboBox *height)
{
    bool ok = false, okToo = false;
    const int w = width->currentText().toInt(&ok), h = height->currentText().toInt(&okToo);
    const bool unusual = ok && okToo && !CommonScreenSizes::contains(w, h);
    note->setVisible(unusual);
    note->setToolTip(unusual ? VideoGeneralPage::tr(kUnusualSizeHint).arg(w).arg(h).arg(commonSizes()) : QString());
}

} // namespace

void buildVideoGeneralPage(QWidget *sheet)
{
    auto *frame = new QGroupBox(VideoGeneralPage::tr(kFrameTitle), sheet);
    frame->setToolTip(frameHint());
    frame->setGeometry(QRect(kFramePlace, QSize(577, 50)));

    // One line: each list right after its caption.
    PageBuilder line(frame);
    const int top = kFrameLine;
    auto after = [](const QWidget *w) { return w->geometry().right() + 6; };
    const QLabel *xCaption = line.measuredLabel(QLatin1String(kWidthCaption), 12, top + 3);
    const QComboBox *width = line.list("width", itemsOf(kWidths), indexOf(kWidths, kDefaultWidth),
                                       QRect(after(xCaption), top, 64, 0), widthHint());
    const QLabel *yCaption = line.measuredLabel(QLatin1String(kHeightCaption), after(width) + 18, top + 3);
    const QComboBox *height = line.list("height", itemsOf(kHeights), indexOf(kHeights, kDefaultHeight),
                                        QRect(after(yCaption), top, 64, 0), heightHint());
    const QLabel *bitsCaption = line.measuredLabel(VideoGeneralPage::tr(kBitsCaption), after(height) + 18, top + 3);
    const QComboBox *bits = line.list("ColourBits", itemsOf(kColourBits), 1, QRect(after(bitsCaption), top, 52, 0),
                                      QStringLiteral("ColourBits"));

    // The rest of the line: the note on a width and height of no common size.
    QLabel *note = line.measuredLabel(VideoGeneralPage::tr(kUnusualSize), after(bits) + 10, top + 3);
    note->setObjectName(QStringLiteral("ScreenSizeNote"));
    note->setMaximumWidth(frame->width() - note->x() - 6);
    const auto follow = [note, width, height] { showSizeNote(note, width, height); };
    QObject::connect(width, &QComboBox::currentIndexChanged, note, follow);
    QObject::connect(height, &QComboBox::currentIndexChanged, note, follow);
    follow();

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
    catalogue.add("width", QLatin1String(kWidthCaption), widthHint(), QPoint(48, y), itemsOf(kWidths));
    catalogue.add("height", QLatin1String(kHeightCaption), heightHint(), QPoint(160, y), itemsOf(kHeights));
    catalogue.setTitle("width", page.text(kWidthTitle));
    catalogue.setTitle("height", page.text(kHeightTitle));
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
