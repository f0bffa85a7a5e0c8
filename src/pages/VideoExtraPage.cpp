// "Видео: дополнительные": the renderer's quality levels. Their key rows are
// in the one table of [Render_OpenGL] (VideoMainPage.cpp).
#include "pages/PageBuilder.h"
#include "pages/Pages.h"

#include <iterator>
#include <string>

namespace {

struct QualityList {
    const char *name;
    const char *label;
    QStringList items;
    int formDefault;
    const char *hint;  // nullptr: the key's name
};

const QStringList kNoneLowHigh{"0 = Отсутствует", "1 = Низкое качество", "2 = Высокое качество"};
const QStringList kLowToExcellent{"0 = Низкое", "1 = Среднее", "2 = Высокое", "3 = Превосходное"};

const QualityList kLeftColumn[] = {
    {"TexQual", "Качество текстур.", {"0 = Пониженное", "1 = Нормальное", "2 = Высокое", "3 = Превосходное"}, 3,
     nullptr},
    {"TexMipFilter", "MipMap фильтр (сглаживание).",
     {"0 = нет", "1 = Bilinear (быстро)", "2 = Trilinear (нормально)", "3 = Anisotropic (анизотропия)"}, 3,
     "TexMipFilter - mipmapping – метод борьбы с мерцанием текстур, находящихся далеко от игрока, за счёт "
     "создания дополнительных, более мелких копий основной текстуры (мипов) и отображения их вместо неё."},
    {"TexCompress", "Тип текстурной компрессии.",
     {"0 = Отсутствует", "1 = 16Bit", "2 = S3TC (TexCompressARBExt д.б. включено!)"}, 2,
     "TexCompress - позволяет использовать компрессированные текстуры, что снижает нагрузку."},
    {"Shadows", "Уровень отрисовки теней.", {"0 = Без теней", "1 = Низкий уровень", "2 = Высокий уровень"}, 2,
     nullptr},
    {"Specular", "\"Зеркальность объектов\" - отражения.",
     {"1 = Низкое качество", "2 = Среднее качество", "3 = Высокое качество"}, 0, nullptr},
    {"SpecularLight", "\"Отраженный блеск\" - блики металла.", kNoneLowHigh, 1, nullptr},
    {"DiffuseLight", "\"Диффузный свет\" - качество рассеянного света.", kNoneLowHigh, 1, nullptr},
    {"MeshDetail", "Уровень детальности 3D-моделей.",
     {"0 = Низкий уровень", "1 = Средний уровень", "2 = Максимальный уровень"}, 2, nullptr},
    {"VisibilityDistance", "Дистанция видимости (близко/далеко).",
     {"0 = Минимально возможная", "1 = Средняя", "2 = Большая", "3 = Максимально возможная"}, 3, nullptr},
    {"Sky", "Уровень прорисовки облаков.", {"1 = Низкое качество", "2 = Высокое качество"}, 0, nullptr},
    {"Forest", "Уровень прорисовки леса.",
     {"0 = Схематично, быстро", "1 = Средне, без отдельных деревьев", "2 = Качественно, единичные деревья",
      "3 = Качественно, деревья детально"},
     3, nullptr},
};

const QualityList kRightColumn[] = {
    {"Water", "Уровень прорисовки воды.",
     {"0 = Быстро, без отражений берега.", "1 = Упрощенно, но с отражениями и тенями.",
      "2 = Средне, с отражениями и волной.", "3 = Качественно, с шейдерами 3.0.", "4 = Максимальное качество."},
     2, nullptr},
    {"Effects", "Уровень прорисовки эффектов.",
     {"0 = Быстро, эффекты без теней", "1 = Средняя детализация ", "2 = Максимально детально"}, 0, nullptr},
    {"LandShading", "Качество освещения ландшафта.", kLowToExcellent, 3, nullptr},
    {"LandDetails", "Уровень детализации ландшафта.", {"0 = Низкий", "1 = Средний", "2 = Высокий"}, 2, nullptr},
    {"LandGeom", "Точность геометрии ландшафта и линии берега.", {"0 = Низкая", "1 = Средняя", "2 = Высокая"}, 2,
     nullptr},
    {"TexLandQual", "Качество текстур ландшафта.", kLowToExcellent, 3, nullptr},
    {"VideoSetupId", "Пресет для видеокарты.",
     {"0 = Безопасные установки", "1 = Установки по умолчанию", "2 = Максимальные установки",
      "3 = nVidia GeForce 6600/6800/7800", "4 = nVidia GeForce 5200..5900 (Shaders 1)",
      "5 = nVidia GeForce 4 MX 400/440", "6 = nVidia GeForce 2 GTS/MX/256", "7 = nVidia Riva TNT/TNT2",
      "8 = ATI Radeon 9700/9800/X800/X850", "9 = ATI Radeon 9000/9200/9500/9600",
      "10 = ATI Radeon 8500/7500 или ранний", "11 = Intel 915/925 (GMA900)", "12 = Kyro II", "13 = Matrox G400",
      "14 = 3DFx Voodoo 3", "15 = 3DFx Voodoo 5", "16 = S3 Savage 4", "17 = Настройки пользователя"},
     17, nullptr},
};

// Four items at a time when dropped down; the card presets all at once.
constexpr int kVisibleItems = 4;
constexpr int kRowPitch = 41;  // label, list and a gap; the right column ends above the picture (y 290)

void placeColumn(PageBuilder &page, const QualityList *lists, size_t count, int x, int width)
{
    int y = 4;
    for (size_t i = 0; i < count; ++i) {
        const QualityList &l = lists[i];
        page.label(QString::fromUtf8(l.label), x, y, nullptr, width);
        const bool all = std::string(l.name) == "VideoSetupId";
        DropDownList *list = page.list(l.name, l.items, l.formDefault, QRect(x, y + 15, width, 0),
                                       l.hint ? QString::fromUtf8(l.hint) : QString::fromLatin1(l.name),
                                       all ? 0 : kVisibleItems);
        // A scrolling list, so that the number of visible items holds.
        list->setScrollingPopup(true);
        y += kRowPitch;
    }
}

} // namespace

void buildVideoExtraPage(QWidget *sheet)
{
    PageBuilder page(sheet);
    placeColumn(page, kLeftColumn, std::size(kLeftColumn), 8, 296);
    placeColumn(page, kRightColumn, std::size(kRightColumn), 314, 271);
}
