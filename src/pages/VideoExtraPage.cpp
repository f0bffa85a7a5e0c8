// "Видео: дополнительные": the renderer's quality levels. Their key rows are
// in the one table of [Render_OpenGL] (VideoMainPage.cpp).
#include "pages/PageBuilder.h"
#include "pages/Pages.h"
#include "settings/SettingCatalogue.h"

#include <QCoreApplication>

#include <iterator>
#include <string>

// The page's texts in the window's language (context "VideoExtraPage" of the
// translation file).
struct VideoExtraPage {
    // Exists only for tr(). The macro supplies a static translate under the context
    // "VideoExtraPage", which every QT_TRANSLATE_NOOP mark in this file shares.
    Q_DECLARE_TR_FUNCTIONS(VideoExtraPage)
};

namespace {

// One quality row: a caption line with a drop-down list 15 pixels under it. name serves as the
// list's object name and its catalogue name, and also as the hint when hint is null.
struct QualityList {
    const char *name;
    const char *label;
    QStringList items;
    // formDefault is an index into items, not the number an item names. Specular's and Sky's 0
    // both select "1 = Низкое качество", and VideoSetupId's 17 is its eighteenth and last item.
    int formDefault;
    const char *hint;  // nullptr: the key's name
};

// Shared by SpecularLight and DiffuseLight. The column tables copy it during static
// initialisation, which runs in order of definition within this file, so it must stay above them.
const QStringList kNoneLowHigh{QT_TRANSLATE_NOOP("VideoExtraPage", "0 = Отсутствует"),
                               QT_TRANSLATE_NOOP("VideoExtraPage", "1 = Низкое качество"),
                               QT_TRANSLATE_NOOP("VideoExtraPage", "2 = Высокое качество")};
// Shared by LandShading and TexLandQual, and under the same rule: it must stay above the tables
// that copy it.
const QStringList kLowToExcellent{
    QT_TRANSLATE_NOOP("VideoExtraPage", "0 = Низкое"), QT_TRANSLATE_NOOP("VideoExtraPage", "1 = Среднее"),
    QT_TRANSLATE_NOOP("VideoExtraPage", "2 = Высокое"), QT_TRANSLATE_NOOP("VideoExtraPage", "3 = Превосходное")};

// Eleven rows from y 4 at a pitch of 41, so the last caption sits at 4 + 10 × 41 = 414 and its
// list at 429. Items with no translation mark, such as "1 = 16Bit", are not collected for
// translation.
const QualityList kLeftColumn[] = {
    {"TexQual",
     QT_TRANSLATE_NOOP("VideoExtraPage", "Качество текстур."),
     {QT_TRANSLATE_NOOP("VideoExtraPage", "0 = Пониженное"), QT_TRANSLATE_NOOP("VideoExtraPage", "1 = Нормальное"),
      QT_TRANSLATE_NOOP("VideoExtraPage", "2 = Высокое"), QT_TRANSLATE_NOOP("VideoExtraPage", "3 = Превосходное")},
     3,
     nullptr},
    {"TexMipFilter",
     QT_TRANSLATE_NOOP("VideoExtraPage", "MipMap фильтр (сглаживание)."),
     {QT_TRANSLATE_NOOP("VideoExtraPage", "0 = нет"), QT_TRANSLATE_NOOP("VideoExtraPage", "1 = Bilinear (быстро)"),
      QT_TRANSLATE_NOOP("VideoExtraPage", "2 = Trilinear (нормально)"),
      QT_TRANSLATE_NOOP("VideoExtraPage", "3 = Anisotropic (анизотропия)")},
     3,
     QT_TRANSLATE_NOOP(
         "VideoExtraPage",
         "TexMipFilter - mipmapping – метод борьбы с мерцанием текстур, находящихся далеко от игрока, за счёт "
         "создания дополнительных, более мелких копий основной текстуры (мипов) и отображения их вместо неё.")},
    {"TexCompress",
     QT_TRANSLATE_NOOP("VideoExtraPage", "Тип текстурной компрессии."),
     {QT_TRANSLATE_NOOP("VideoExtraPage", "0 = Отсутствует"), "1 = 16Bit",
      QT_TRANSLATE_NOOP("VideoExtraPage", "2 = S3TC (TexCompressARBExt д.б. включено!)")},
     2,
     QT_TRANSLATE_NOOP("VideoExtraPage",
                       "TexCompress - позволяет использовать компрессированные текстуры, что снижает нагрузку.")},
    {"Shadows",
     QT_TRANSLATE_NOOP("VideoExtraPage", "Уровень отрисовки теней."),
     {QT_TRANSLATE_NOOP("VideoExtraPage", "0 = Без теней"), QT_TRANSLATE_NOOP("VideoExtraPage", "1 = Низкий уровень"),
      QT_TRANSLATE_NOOP("VideoExtraPage", "2 = Высокий уровень")},
     2,
     nullptr},
    {"Specular",
     QT_TRANSLATE_NOOP("VideoExtraPage", "\"Зеркальность объектов\" - отражения."),
     {QT_TRANSLATE_NOOP("VideoExtraPage", "1 = Низкое качество"),
      QT_TRANSLATE_NOOP("VideoExtraPage", "2 = Среднее качество"),
      QT_TRANSLATE_NOOP("VideoExtraPage", "3 = Высокое качество")},
     0,
     nullptr},
    {"SpecularLight", QT_TRANSLATE_NOOP("VideoExtraPage", "\"Отраженный блеск\" - блики металла."), kNoneLowHigh, 1,
     nullptr},
    {"DiffuseLight", QT_TRANSLATE_NOOP("VideoExtraPage", "\"Диффузный свет\" - качество рассеянного света."),
     kNoneLowHigh, 1, nullptr},
    {"MeshDetail",
     QT_TRANSLATE_NOOP("VideoExtraPage", "Уровень детальности 3D-моделей."),
     {QT_TRANSLATE_NOOP("VideoExtraPage", "0 = Низкий уровень"),
      QT_TRANSLATE_NOOP("VideoExtraPage", "1 = Средний уровень"),
      QT_TRANSLATE_NOOP("VideoExtraPage", "2 = Максимальный уровень")},
     2,
     nullptr},
    {"VisibilityDistance",
     QT_TRANSLATE_NOOP("VideoExtraPage", "Дистанция видимости (близко/далеко)."),
     {QT_TRANSLATE_NOOP("VideoExtraPage", "0 = Минимально возможная"),
      QT_TRANSLATE_NOOP("VideoExtraPage", "1 = Средняя"), QT_TRANSLATE_NOOP("VideoExtraPage", "2 = Большая"),
      QT_TRANSLATE_NOOP("VideoExtraPage", "3 = Максимально возможная")},
     3,
     nullptr},
    {"Sky",
     QT_TRANSLATE_NOOP("VideoExtraPage", "Уровень прорисовки облаков."),
     {QT_TRANSLATE_NOOP("VideoExtraPage", "1 = Низкое качество"),
      QT_TRANSLATE_NOOP("VideoExtraPage", "2 = Высокое качество")},
     0,
     nullptr},
    {"Forest",
     QT_TRANSLATE_NOOP("VideoExtraPage", "Уровень прорисовки леса."),
     {QT_TRANSLATE_NOOP("VideoExtraPage", "0 = Схематично, быстро"),
      QT_TRANSLATE_NOOP("VideoExtraPage", "1 = Средне, без отдельных деревьев"),
      QT_TRANSLATE_NOOP("VideoExtraPage", "2 = Качественно, единичные деревья"),
      QT_TRANSLATE_NOOP("VideoExtraPage", "3 = Качественно, деревья детально")},
     3,
     nullptr},
};

// Seven rows. The last, VideoSetupId, has its caption at 4 + 6 × 41 = 250 and its list at 265. Of
// its items only 0, 1, 2, 10 and 17 carry a translation mark; the other card names stay as
// written.
const QualityList kRightColumn[] = {
    {"Water",
     QT_TRANSLATE_NOOP("VideoExtraPage", "Уровень прорисовки воды."),
     {QT_TRANSLATE_NOOP("VideoExtraPage", "0 = Быстро, без отражений берега."),
      QT_TRANSLATE_NOOP("VideoExtraPage", "1 = Упрощенно, но с отражениями и тенями."),
      QT_TRANSLATE_NOOP("VideoExtraPage", "2 = Средне, с отражениями и волной."),
      QT_TRANSLATE_NOOP("VideoExtraPage", "3 = Качественно, с шейдерами 3.0."),
      QT_TRANSLATE_NOOP("VideoExtraPage", "4 = Максимальное качество.")},
     2,
     nullptr},
    {"Effects",
     QT_TRANSLATE_NOOP("VideoExtraPage", "Уровень прорисовки эффектов."),
     {QT_TRANSLATE_NOOP("VideoExtraPage", "0 = Быстро, эффекты без теней"),
      QT_TRANSLATE_NOOP("VideoExtraPage", "1 = Средняя детализация "),
      QT_TRANSLATE_NOOP("VideoExtraPage", "2 = Максимально детально")},
     0,
     nullptr},
    {"LandShading", QT_TRANSLATE_NOOP("VideoExtraPage", "Качество освещения ландшафта."), kLowToExcellent, 3, nullptr},
    {"LandDetails",
     QT_TRANSLATE_NOOP("VideoExtraPage", "Уровень детализации ландшафта."),
     {QT_TRANSLATE_NOOP("VideoExtraPage", "0 = Низкий"), QT_TRANSLATE_NOOP("VideoExtraPage", "1 = Средний"),
      QT_TRANSLATE_NOOP("VideoExtraPage", "2 = Высокий")},
     2,
     nullptr},
    {"LandGeom",
     QT_TRANSLATE_NOOP("VideoExtraPage", "Точность геометрии ландшафта и линии берега."),
     {QT_TRANSLATE_NOOP("VideoExtraPage", "0 = Низкая"), QT_TRANSLATE_NOOP("VideoExtraPage", "1 = Средняя"),
      QT_TRANSLATE_NOOP("VideoExtraPage", "2 = Высокая")},
     2,
     nullptr},
    {"TexLandQual", QT_TRANSLATE_NOOP("VideoExtraPage", "Качество текстур ландшафта."), kLowToExcellent, 3, nullptr},
    {"VideoSetupId",
     QT_TRANSLATE_NOOP("VideoExtraPage", "Пресет для видеокарты."),
     {QT_TRANSLATE_NOOP("VideoExtraPage", "0 = Безопасные установки"),
      QT_TRANSLATE_NOOP("VideoExtraPage", "1 = Установки по умолчанию"),
      QT_TRANSLATE_NOOP("VideoExtraPage", "2 = Максимальные установки"), "3 = nVidia GeForce 6600/6800/7800",
      "4 = nVidia GeForce 5200..5900 (Shaders 1)", "5 = nVidia GeForce 4 MX 400/440", "6 = nVidia GeForce 2 GTS/MX/256",
      "7 = nVidia Riva TNT/TNT2", "8 = ATI Radeon 9700/9800/X800/X850", "9 = ATI Radeon 9000/9200/9500/9600",
      QT_TRANSLATE_NOOP("VideoExtraPage", "10 = ATI Radeon 8500/7500 или ранний"), "11 = Intel 915/925 (GMA900)",
      "12 = Kyro II", "13 = Matrox G400", "14 = 3DFx Voodoo 3", "15 = 3DFx Voodoo 5", "16 = S3 Savage 4",
      QT_TRANSLATE_NOOP("VideoExtraPage", "17 = Настройки пользователя")},
     17,
     nullptr},
};

// Four items at a time when dropped down; the card presets all at once.
constexpr int kVisibleItems = 4;
constexpr int kRowPitch = 41;  // label, list and a gap; the right column ends above the picture (y 290)

// Stacks a column's rows top-down from y 4, with each caption at y and its list 15 below at the
// column's width. Each list's drop-down is limited to four items, except VideoSetupId, for which 0
// is passed instead.
void placeColumn(PageBuilder &page, const QualityList *lists, size_t count, int x, int width)
{
    int y = 4;
    for (size_t i = 0; i < count; ++i) {
        const QualityList &l = lists[i];
        page.label(page.text(l.label), x, y, nullptr, width);
        // Compares text, not pointers: name is a const char *, and == on two pointers would
        // compare addresses, which need not match for equal literals.
        const bool all = std::string(l.name) == "VideoSetupId";
        // A null hint falls back to the key's name as the tooltip, the same choice describeColumn
        // makes.
        DropDownList *list
            = page.tableList(l.name, l.items, l.formDefault, QRect(x, y + 15, width, 0),
                        l.hint ? page.text(l.hint) : QString::fromLatin1(l.name), all ? 0 : kVisibleItems);
        // A scrolling list, so that the number of visible items holds.
        list->setScrollingPopup(true);
        y += kRowPitch;
    }
}

// Walks the rows with the same start (4) and pitch as placeColumn, and enters each at (x, y + 15),
// the list's own corner. Changing the start or the pitch in one function and not the other would
// point the catalogue away from the lists.
void describeColumn(SettingCatalogue &catalogue, const PageBuilder &page, const QualityList *lists, size_t count,
                    int x)
{
    int y = 4;
    for (size_t i = 0; i < count; ++i) {
        const QualityList &l = lists[i];
        catalogue.add(l.name, page.text(l.label), l.hint ? page.text(l.hint) : QString::fromLatin1(l.name),
                      QPoint(x, y + 15), page.texts(l.items));
        y += kRowPitch;
    }
}

} // namespace

// The left column spans x 8 to 304 and the right one 314 to 585, leaving a 10-pixel gap. Rows on
// both sides share y, since each column restarts at 4.
void buildVideoExtraPage(QWidget *sheet)
{
    PageBuilder page(sheet, "VideoExtraPage");
    placeColumn(page, kLeftColumn, std::size(kLeftColumn), 8, 296);
    placeColumn(page, kRightColumn, std::size(kRightColumn), 314, 271);
}

// Uses the same x values as buildVideoExtraPage. Widths play no part here, because the catalogue
// takes only each list's corner.
void describeVideoExtraPage(SettingCatalogue &catalogue)
{
    const PageBuilder page(nullptr, "VideoExtraPage");
    describeColumn(catalogue, page, kLeftColumn, std::size(kLeftColumn), 8);
    describeColumn(catalogue, page, kRightColumn, std::size(kRightColumn), 314);
}
