// "Видео: основные": the renderer's switches, and the one key table of
// section [Render_OpenGL] (its lists stand on "Видео: дополнительные").
#include "pages/CaptionFitter.h"
#include "pages/PageBuilder.h"
#include "pages/Pages.h"
#include "settings/SettingCatalogue.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>

// The page's texts in the window's language (context "VideoMainPage" of the
// translation file).
struct VideoMainPage {
    // Q_DECLARE_TR_FUNCTIONS gives this empty struct a static tr() in the context "VideoMainPage".
    // That is the same context the QT_TRANSLATE_NOOP marks below use, so each marked text found in
    // the translation file is translated at run time.
    Q_DECLARE_TR_FUNCTIONS(VideoMainPage)
};

namespace {

// One check box row of the page. name is both the box's object name, which findChild looks it up
// by, and the text shown when hint is nullptr. caption and hint hold the untranslated source texts
// and are translated only when the page or catalogue is built. bold is set only for
// DisableAPIExtensions and HardwareShaders.
struct Switch {
    const char *name;
    const char *caption;
    const char *hint;  // nullptr: the control's name
    bool bold;
};

// Page order, top to bottom.
const Switch kSwitches[] = {
    {"UseDither",
     QT_TRANSLATE_NOOP("VideoMainPage",
                       "Использовать дизеринг (размытие). Сглаживает цветовые переходы в 16-битном цвете."),
     QT_TRANSLATE_NOOP(
         "VideoMainPage",
         "UseDither - добавление в картинку размытия, рекомендуется при использовании 16-битного цвета для "
         "сглаживания эффекта \"ступенчатых переходов\" оттенков цвета."),
     false},
    {"UseAlpha", QT_TRANSLATE_NOOP("VideoMainPage", "Использовать Альфа-канал."),
     QT_TRANSLATE_NOOP("VideoMainPage", "UseAlpha - включает поддержку текстур с альфа-каналом."), false},
    {"UseIndex", QT_TRANSLATE_NOOP("VideoMainPage", "Использовать индексирование цветов."),
     QT_TRANSLATE_NOOP("VideoMainPage", "UseIndex - включает поддержку текстур с индексированной палитрой. "), false},
    {"PolygonStipple", QT_TRANSLATE_NOOP("VideoMainPage", "Использовать полигоны со штриховкой."),
     QT_TRANSLATE_NOOP(
         "VideoMainPage",
         "PolygonStipple - эмуляция полупрозрачных теней при отсутствии работоспособного Стенсил-буфера."),
     false},
    {"UseClampedSprites", QT_TRANSLATE_NOOP("VideoMainPage", "Снижение качества спрайтовых объектов и эффектов."),
     QT_TRANSLATE_NOOP(
         "VideoMainPage",
         "UseClampedSprites - снижение качества спрайтовых объектов и эффектов, повышает производительность."),
     false},
    {"DrawLandByTriangles", QT_TRANSLATE_NOOP("VideoMainPage", "Включить отрисовку 3d-ландшафта треугольниками."),
     QT_TRANSLATE_NOOP("VideoMainPage", "DrawLandByTriangles - отрисовка ландшафта при помощи простых треугольников."),
     false},
    {"UseVertexArrays", QT_TRANSLATE_NOOP("VideoMainPage", "Использовать массивы вершин."),
     QT_TRANSLATE_NOOP("VideoMainPage",
                       "UseVertexArrays - указывает драйверу на использование в расчетах геометрии массивов вершин."),
     false},
    {"DisableAPIExtensions", QT_TRANSLATE_NOOP("VideoMainPage", "Запретить расширения драйвера."),
     QT_TRANSLATE_NOOP("VideoMainPage", "DisableAPIExtensions - позволяет отключить все красоты в игре."), true},
    {"ARBMultitextureExt", QT_TRANSLATE_NOOP("VideoMainPage", "Использовать аппаратное мультитекстурирование."),
     nullptr, false},
    {"TexEnvCombineExt", QT_TRANSLATE_NOOP("VideoMainPage", "Улучшенное комбинирование при наложении текстур."),
     nullptr, false},
    {"SecondaryColorExt",
     QT_TRANSLATE_NOOP("VideoMainPage", "Использовать второй вершинный цвет (при отрисовке тумана и т.д.)"),
     QT_TRANSLATE_NOOP("VideoMainPage", "SecondaryColorExt - используется при отображении тумана и освещения."), false},
    // Not the same caption as UseVertexArrays: this is the driver's extension.
    {"VertexArrayExt", QT_TRANSLATE_NOOP("VideoMainPage", "Использовать массивы вершин (расширение)."),
     QT_TRANSLATE_NOOP("VideoMainPage", "VertexArrayExt - поддержка обработки геометрии при помощи массивов вершин."),
     false},
    {"ClipHintExt",
     QT_TRANSLATE_NOOP("VideoMainPage",
                       "Использовать упр. отсечением (отсечение отображения объектов за пределами сцены)."),
     QT_TRANSLATE_NOOP(
         "VideoMainPage",
         "ClipHintExt - оптимизация обработки отсечения объектов за пределами отображаемой в камере сцены."),
     false},
    {"UsePaletteExt", QT_TRANSLATE_NOOP("VideoMainPage", "Использовать палитровые текстуры."),
     QT_TRANSLATE_NOOP("VideoMainPage", "UsePaletteExt - использование древнего метода сжатия текстур до 8-bit."),
     false},
    {"TexAnisotropicExt", QT_TRANSLATE_NOOP("VideoMainPage", "Использовать анизотропную фильтрацию для текстур."),
     nullptr, false},
    {"TexCompressARBExt",
     QT_TRANSLATE_NOOP("VideoMainPage",
                       "Использовать текстурную компрессию S3TC (тип компрессии см. на странице доп. настроек)."),
     nullptr, false},
    {"TexEnvCombine4NV",
     QT_TRANSLATE_NOOP("VideoMainPage",
                       "Улучшенное мультитекстурирование на основе четырёх текстур. Только для nVidia."),
     nullptr, false},
    {"TexEnvCombineDot3",
     QT_TRANSLATE_NOOP("VideoMainPage",
                       "Попиксельный расчет освещения или бамп-маппинга. Для всех видеокарт, держащих OpenGL 1.3."),
     nullptr, false},
    {"DepthClampNV", QT_TRANSLATE_NOOP("VideoMainPage", "Улучшенная прорисовка воды.  Только для nVidia"), nullptr,
     false},
    {"SeparateSpecular", QT_TRANSLATE_NOOP("VideoMainPage", "Включить отражения на воде."), nullptr, false},
    {"TextureShaderNV", QT_TRANSLATE_NOOP("VideoMainPage", "Использовать nVidia-текстурные шейдеры."),
     "TexFlags.TextureShaderNV", false},
    {"HardwareShaders",
     QT_TRANSLATE_NOOP("VideoMainPage",
                       "Использовать аппаратные шейдеры (должно быть включено для \"превосходного\" режима)"),
     nullptr, true},
    {"ForceShaders1x",
     QT_TRANSLATE_NOOP("VideoMainPage",
                       "Принудительное вкл. шейдеров v.1.0. Может помочь владельцам старых видеокарт (GF 5200-5700)."),
     nullptr, false},
    {"TexLarge", QT_TRANSLATE_NOOP("VideoMainPage", "Вкл. высокое разрешение текстур самолётов - 1024. (Выкл - 512)"),
     nullptr, false},
    {"TexLandLarge", QT_TRANSLATE_NOOP("VideoMainPage", "Вкл. высокое разрешение текстур ландшафта."), nullptr, false},
    {"DynamicalLights",
     QT_TRANSLATE_NOOP(
         "VideoMainPage",
         "\"динамический свет\" - точность/скорость изменения освещенности объектов и отражений при движении."),
     nullptr, false},
};

// The cloud switch is kept out of kSwitches because it is no [Render_OpenGL] key. Both
// buildVideoMainPage and describeVideoMainPage place it on the line after the last switch.
const char kCloudsCaption[] = QT_TRANSLATE_NOOP(
    "VideoMainPage",
    "Включение \"новых\", более густых облаков (только для версии 4.00 и выше). Требует мощную видеокарту.");
// Serves twice: as the group box title in buildVideoMainPage and as the catalogue's frame title in
// describeVideoMainPage.
const char kFrameTitle[] = QT_TRANSLATE_NOOP("VideoMainPage", " Настройки качества ");
// The boxes stand in the frame one line apart, from page y 16 down.
constexpr int kFirstLine = 16;
// Boxes are 17 high (see line) but only 16 apart, so neighbours overlap by one pixel. With 26
// switches plus the cloud line, the last box starts at page y 16 + 26*16 = 432.
constexpr int kLinePitch = 16;

// The boxes that need the driver's extensions, in the order the interlock
// sets them.
const char *const kExtensionBoxes[] = {
    "ARBMultitextureExt", "TexEnvCombineExt",  "SecondaryColorExt", "VertexArrayExt",
    "ClipHintExt",        "UsePaletteExt",     "TexAnisotropicExt", "TexCompressARBExt",
    "TexEnvCombine4NV",   "TexEnvCombineDot3", "DepthClampNV",      "SeparateSpecular",
    "TextureShaderNV",    "HardwareShaders",   "DynamicalLights",   "ForceShaders1x",
};

// With the extensions forbidden their boxes are greyed out; they keep their
// check marks and are still loaded and saved.
void greyExtensionBoxes(QWidget *page)
{
    // The box is looked up by name below page, recursively, so boxes inside the group box are
    // found. Each name must belong to a box buildVideoMainPage made, since every result is
    // dereferenced unchecked; all sixteen kExtensionBoxes names appear in kSwitches.
    const bool forbidden = page->findChild<QCheckBox *>(QStringLiteral("DisableAPIExtensions"))->isChecked();
    // Only the enabled state changes; check marks are left as they are.
    for (const char *name : kExtensionBoxes)
        page->findChild<QCheckBox *>(QString::fromLatin1(name))->setEnabled(!forbidden);
}

} // namespace

void buildVideoMainPage(QWidget *sheet)
{
    // A child of sheet, so Qt's parent ownership frees it with the sheet.
    auto *frame = new QGroupBox(VideoMainPage::tr(kFrameTitle), sheet);
    // Raised a little, so that the frame's top edge runs above the first box (page y 16).
    const int raise = 3;
    // Frame-local y 0 lies at page y -3 and the height 512 reaches page y 509. Every box position
    // inside must add raise to land on its page y.
    frame->setGeometry(0, -raise, 593, 509 + raise);
    // The button face behind the boxes, the palette's own shade for a
    // raised surface; its text colour suits it in light and dark palettes.
    frame->setBackgroundRole(QPalette::Button);
    frame->setForegroundRole(QPalette::ButtonText);
    // Without auto-fill the Button background role set above would not be painted and the parent's
    // background would show through.
    frame->setAutoFillBackground(true);

    // Boxes made by this builder become children of the frame, so their rectangles are in frame
    // coordinates.
    PageBuilder page(frame, "VideoMainPage");
    // The first row's rectangle in frame coordinates: x 8, y 16 + 3 = 19, 569 wide, 17 high.
    const QRect line(8, kFirstLine + raise, 569, 17);
    int row = 0;
    for (const Switch &s : kSwitches) {
        const QString caption = page.text(s.caption);
        // The post-increment gives the first switch offset 0. Example: DisableAPIExtensions is row
        // 7, so it sits at frame y 19 + 7*16 = 131, which is page y 128.
        const QRect place = line.translated(0, kLinePitch * row++);
        // Without a hint, the hint text is the key name itself, untranslated.
        QCheckBox *box = page.check(s.name, caption, place, s.hint ? page.text(s.hint) : QLatin1String(s.name));
        if (s.bold) {
            PageBuilder::makeBold(box);
            // The caption is bold, so it is fitted to the row's 569 pixels. The fit runs when the
            // box is shown, not here.
            CaptionFitter::fitWhenShown(box, caption, place.width());
        }
    }
    // [Game]'s cloud switch stands here, as the last line; its row is in the game page's table.
    page.check("TypeClouds", page.text(kCloudsCaption), line.translated(0, 16 * row), QStringLiteral("TypeClouds"));

    // The box is searched for under frame, where page.check placed it. Nothing greys the extension
    // boxes during the build, so they start enabled until the first toggle.
    QCheckBox *forbid = frame->findChild<QCheckBox *>(QStringLiteral("DisableAPIExtensions"));
    // toggled: also when the load pass changes the box, never when it sets the state the box has.
    QObject::connect(forbid, &QCheckBox::toggled, sheet, [sheet] { greyExtensionBoxes(sheet); });
}

// Lists the same rows as buildVideoMainPage for the settings catalogue, with no widgets. The
// order, pitch and cloud line must stay in step with that function, or catalogue positions will no
// longer match the boxes.
void describeVideoMainPage(SettingCatalogue &catalogue)
{
    // No parent: nothing is shown here. The builder is used only to translate texts in the page's
    // context.
    const PageBuilder page(nullptr, "VideoMainPage");
    // Set before the first add and reset to an empty title after the last, bracketing this page's
    // entries.
    catalogue.setFrame(page.text(kFrameTitle));
    // Page coordinates, not frame ones. The first entry is at (8, 16), the page y of the first
    // box, with no raise added.
    int y = kFirstLine;
    for (const Switch &s : kSwitches) {
        // QString::fromLatin1 yields the same fallback text that buildVideoMainPage passes as
        // QLatin1String.
        catalogue.add(s.name, page.text(s.caption), s.hint ? page.text(s.hint) : QString::fromLatin1(s.name),
                      QPoint(8, y));
        y += kLinePitch;
    }
    // After 26 switches y is 16 + 26*16 = 432, the cloud box's page y.
    catalogue.add("TypeClouds", page.text(kCloudsCaption), QStringLiteral("TypeClouds"), QPoint(8, y));
    catalogue.setFrame(QString());
}

// A function-local static: the table is built once, on the first call, and the returned reference
// stays valid for the rest of the program. It lists every key of [Render_OpenGL], including the
// index keys whose controls are on the other video page. TypeClouds is absent because it belongs
// to [Game].
const SectionTable &renderOpenGLSection()
{
    // The one order of the section's keys; the lists stand on "Видео: дополнительные".
    static const SectionTable table{
        "Render_OpenGL",
        {
            Bind::Index("TexQual", 0, 1),
            Bind::Index("TexMipFilter", 0, 1),
            Bind::Index("TexCompress", 0, 1),
            Bind::Flag("UseDither", "TexFlags.UseDither", false),
            Bind::Flag("UseAlpha", "TexFlags.UseAlpha", false),
            Bind::Flag("UseIndex", "TexFlags.UseIndex", true),
            Bind::Flag("PolygonStipple", "TexFlags.PolygonStipple", true),
            Bind::Flag("UseClampedSprites", "TexFlags.UseClampedSprites", true),
            Bind::Flag("DrawLandByTriangles", "TexFlags.DrawLandByTriangles", true),
            Bind::Flag("UseVertexArrays", "TexFlags.UseVertexArrays", true),
            // Read before the extension boxes, so that the interlock sees the file's state first.
            Bind::Flag("DisableAPIExtensions", "TexFlags.DisableAPIExtensions",
                       false),
            Bind::Flag("ARBMultitextureExt", "TexFlags.ARBMultitextureExt", true),
            Bind::Flag("TexEnvCombineExt", "TexFlags.TexEnvCombineExt", true),
            Bind::Flag("SecondaryColorExt", "TexFlags.SecondaryColorExt", true),
            Bind::Flag("VertexArrayExt", "TexFlags.VertexArrayExt", true),
            Bind::Flag("ClipHintExt", "TexFlags.ClipHintExt", true),
            Bind::Flag("UsePaletteExt", "TexFlags.UsePaletteExt", true),
            Bind::Flag("TexAnisotropicExt", "TexFlags.TexAnisotropicExt", true),
            Bind::Flag("TexCompressARBExt", "TexFlags.TexCompressARBExt", true),
            Bind::Flag("TexEnvCombine4NV", "TexFlags.TexEnvCombine4NV", true),
            Bind::Flag("TexEnvCombineDot3", "TexFlags.TexEnvCombineDot3", true),
            Bind::Flag("DepthClampNV", "TexFlags.DepthClampNV", true),
            Bind::Flag("SeparateSpecular", "TexFlags.SeparateSpecular", true),
            Bind::Flag("TextureShaderNV", "TexFlags.TextureShaderNV", true),
            Bind::Flag("HardwareShaders", true),
            Bind::Flag("ForceShaders1x", true),
            Bind::Index("Shadows", 0, 1),
            Bind::Index("Specular", 1, 1),
            Bind::Index("SpecularLight", 0, 1),
            Bind::Index("DiffuseLight", 0, 1),
            Bind::Flag("DynamicalLights", true),
            Bind::Index("MeshDetail", 0, 1),
            Bind::Index("VisibilityDistance", 0, 1),
            Bind::Index("Sky", 1, 1),
            Bind::Index("Forest", 0, 1),
            Bind::Index("Water", 0, 1),
            Bind::Index("LandShading", 0, 1),
            Bind::Index("LandDetails", 0, 1),
            Bind::Index("LandGeom", 0, 1),
            Bind::Flag("TexLarge", true),
            Bind::Index("TexLandQual", 0, 1),
            Bind::Flag("TexLandLarge", true),
            Bind::Index("VideoSetupId", 0, 1),
            Bind::Index("Effects", 0, 1),
        },
        {}};
    // Every caller gets the same object, so the key order it holds is the one order used for this
    // section.
    return table;
}
