/*
 * Builds the campaign-generator page, describes it to the setting catalogue, and defines the DGen
 * section's rows that load and save it. Three tables feed all three tasks: the presence check
 * boxes, the two labelled bars and the drop-down lists, so positions, captions and hints agree
 * between page and catalogue. Each bar's label shows the bar's position after a translated prefix.
 * It is updated on every value change and, through a special row placed after the bar's row, after
 * each load. The tab order is given by name, and the same list goes to both the page and the
 * catalogue.
 */
#include "pages/CaptionFitter.h"
#include "pages/PageBuilder.h"
#include "pages/Pages.h"
#include "settings/SectionRows.h"
#include "settings/SettingCatalogue.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSlider>
#include <QWidget>

#include <iterator>
#include <utility>

// The page's texts in the window's language (context "DGenPage" of the
// translation file).
struct DGenPage {
    // Gives the struct a static tr() in context DGenPage, so the texts marked with
    // QT_TRANSLATE_NOOP in this file are translated where they are used.
    Q_DECLARE_TR_FUNCTIONS(DGenPage)
};

namespace {

// Each box stands for the mere presence of its key.
const PageBuilder::CheckBoxDef kChecks[] = {
    {"NoBadWeather",
     QT_TRANSLATE_NOOP("DGenPage", "В течение кампании не будут появляться миссии с плохими погодными условиями"), 0,
     QT_TRANSLATE_NOOP("DGenPage", "NoBadWeather - запрещает грозы, дождь, снег, сильный туман."), Key::Presence()},
    {"NoAirfieldHighlight",
     QT_TRANSLATE_NOOP("DGenPage", "Без зенитной артиллерии (и подсветки) на неиспользуемых в миссии аэродромах."), 16,
     QT_TRANSLATE_NOOP(
         "DGenPage",
         "NoAirfieldHighlight - не задействованные аэродромы не будут иметь зениток, что убирает их подсветку на "
         "карте."),
     Key::Presence()},
    {"UseParachutes", QT_TRANSLATE_NOOP("DGenPage", "Японские пилоты берут в полёт парашют."), 32, "UseParachutes",
     Key::Presence()},
};

// A track bar whose position the label above it shows after a fixed prefix.
struct LabelledBar {
    // Object name of the slider: labelRow finds the slider by it, and the catalogue lists the bar
    // under it.
    const char *bar;
    // Object name that barLabel gives the label, so labelRow can find the label again.
    const char *label;
    // Untranslated text ending in " = "; tr() is applied each time it is shown, and the position
    // is appended to it.
    const char *prefix;
};

// The labels above the two bars.
constexpr char kDistanceLabel[] = "Label19";
constexpr char kFlakLabel[] = "Label21";

const LabelledBar kMissionDistance{"MissionDistance", kDistanceLabel,
                                   QT_TRANSLATE_NOOP("DGenPage", "Среднее расстояние до цели в миссиях (км) = ")};
const LabelledBar kMaxFLAK{"MaxFLAK", kFlakLabel,
                           QT_TRANSLATE_NOOP("DGenPage", "Среднее кол-во ЗА на маршруте и в районе цели = ")};

// For position 150 the label reads the translated prefix followed by 150.
void showPosition(QLabel *label, const LabelledBar &bar, int position)
{
    label->setText(DGenPage::tr(bar.prefix) + QString::number(position));
}

// The change handlers of the two bars.
void showMissionDistance(QLabel *label, int position)
{
    showPosition(label, kMissionDistance, position);
}

void showMaxFlak(QLabel *label, int position)
{
    showPosition(label, kMaxFLAK, position);
}

// After the bar's row: a position equal to the form's raises no change
// event, yet the label must show it.
BindingRow labelRow(const LabelledBar &bar)
{
    // The lambda reads the slider's current value through the binding context and puts it into the
    // label. Capturing bar by reference holds because both LabelledBar objects are namespace-scope
    // constants.
    return Bind::Special(
        bar.label,
        [&bar](const BindingContext &ctx) {
            showPosition(ctx.control<QLabel>(bar.label), bar, ctx.control<QSlider>(bar.bar)->value());
        },
        nullptr);
}

// Shared by the bar's rectangle and the catalogue entry, so both name the same spot. Each bar's
// label sits 16 pixels higher, at 48 and 128.
constexpr int kDistanceBarY = 64;
constexpr int kFlakBarY = 144;

// The column left of the picture.
constexpr int kColumnWidth = 302;

// Wide enough for the prefix and the bar's largest position.
QLabel *barLabel(PageBuilder &page, const LabelledBar &bar, const QString &formText, int y, int largest)
{
    QLabel *label = page.measuredLabel(formText, 8, y);
    label->setObjectName(QLatin1String(bar.label));
    // Fits the font to the widest text the label will ever show, the prefix plus the bar's maximum
    // (300 for distance, 100 for flak), so no later position is cut. The fitting happens when the
    // label is first shown.
    CaptionFitter::fitWhenShown(label, DGenPage::tr(bar.prefix) + QString::number(largest), kColumnWidth);
    // The label then takes the whole column width at its hint's height, so texts set later have
    // the full column.
    label->resize(kColumnWidth, label->sizeHint().height());
    return label;
}

// One drop-down list with its caption, items and hint; y is the list's top, and the caption goes
// 16 pixels above it.
struct ListDef {
    const char *name;
    const char *caption;
    int y;
    QStringList items;
    int formDefault;
    const char *hint;
    int visibleRows = 8;  // rows shown when dropped down
};

// A caption above each list, in the column left of the picture.
// Made on first use: nothing of a page is made at start.
const std::vector<ListDef> &lists()
{
    // Built on the first call and kept. RandomFlights at 104 and AirIntensity at 184 leave room
    // between them for the flak label (128) and bar (144). PromotionRate's default index 9 is the
    // item "1.0", the same default its ItemText row uses.
    static const std::vector<ListDef> list{
        {"RandomFlights",
         QT_TRANSLATE_NOOP("DGenPage", "Кол-во \"случайных групп\", не связанных с миссией"),
         104,
         {QT_TRANSLATE_NOOP("DGenPage", "0 = Не надо"), QT_TRANSLATE_NOOP("DGenPage", "1 = Одна случайная группа"),
          QT_TRANSLATE_NOOP("DGenPage", "2 = Две случайных группы"), QT_TRANSLATE_NOOP("DGenPage", "3 = Три случайных группы"),
          QT_TRANSLATE_NOOP("DGenPage", "4 = Четыре случайных группы"), QT_TRANSLATE_NOOP("DGenPage", "5 = Пять случайных групп")},
         2,
         QT_TRANSLATE_NOOP(
             "DGenPage",
             "RandomFlights - устанавливает количество групп самолетов не связанных непосредственно с миссией.")},
        {"AirIntensity",
         QT_TRANSLATE_NOOP("DGenPage", "Количество случайных самолетов или групп в воздухе."),
         184,
         {QT_TRANSLATE_NOOP("DGenPage", "Low  = не надо, игнорировать RandomFlights."), QT_TRANSLATE_NOOP("DGenPage", "Medium = по умолчанию"),
          QT_TRANSLATE_NOOP("DGenPage", "High = много")},
         1,
         "AirIntensity"},
        {"GroundIntensity",
         QT_TRANSLATE_NOOP("DGenPage", "Уровень насыщенности миссии наземными целями."),
         224,
         {QT_TRANSLATE_NOOP("DGenPage", "Low  = только в районе цели и активных аэродромов"), QT_TRANSLATE_NOOP("DGenPage", "Medium = по умолчанию"),
          QT_TRANSLATE_NOOP("DGenPage", "High = доп. наземные цели по всей карте")},
         1,
         "GroundIntensity"},
        {"Maxbomberskill",
         QT_TRANSLATE_NOOP("DGenPage", "Ограничение уровня AI для стрелков бомбардировщиков."),
         264,
         {QT_TRANSLATE_NOOP("DGenPage", "0 = Курсант"), QT_TRANSLATE_NOOP("DGenPage", "1 = Новичок"), QT_TRANSLATE_NOOP("DGenPage", "2 = Ветеран"),
          QT_TRANSLATE_NOOP("DGenPage", "3 = Ас")},
         2,
         "Maxbomberskill"},
        {"CampaignMissions",
         QT_TRANSLATE_NOOP("DGenPage", "Уровень трудности заданий в миссии."),
         304,
         {QT_TRANSLATE_NOOP("DGenPage", "Easy = Врагов меньше чем своих"), QT_TRANSLATE_NOOP("DGenPage", "Normal  = по умолчанию"),
          QT_TRANSLATE_NOOP("DGenPage", "Hard  = Врагов больше чем своих")},
         1,
         "CampaignMissions"},
        {"CampaignAI",
         QT_TRANSLATE_NOOP("DGenPage", "Уровень AI вражеских пилотов. "),
         344,
         {QT_TRANSLATE_NOOP("DGenPage", "Easy = Враги - новички, свои - асы"), QT_TRANSLATE_NOOP("DGenPage", "Normal  = по умолчанию"),
          QT_TRANSLATE_NOOP("DGenPage", "Hard = Враги - асы, свои - новички")},
         1,
         "CampaignAI"},
        {"CampaignLength",
         QT_TRANSLATE_NOOP("DGenPage", "Длительность кампаний."),
         384,
         {QT_TRANSLATE_NOOP("DGenPage", "VeryShort = Очень короткие"), QT_TRANSLATE_NOOP("DGenPage", "Short = Короткие"),
          QT_TRANSLATE_NOOP("DGenPage", "Medium = Средние"), QT_TRANSLATE_NOOP("DGenPage", "Long = Длинные"), QT_TRANSLATE_NOOP("DGenPage", "VeryLong  = по умолчанию")},
         2,
         QT_TRANSLATE_NOOP("DGenPage", "CampaignLength - не действует на картах Тихого океана.")},
        {"SlowFire", QT_TRANSLATE_NOOP("DGenPage", "Замедление скорости огня ЗА кораблей. Для IL-2: PF."), 424,
         QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, 0,
         QT_TRANSLATE_NOOP(
             "DGenPage",
             "SlowFire - регулирует время перезарядки зенитных пушек и пулеметов. Чем больше значение - тем медленней "
             "перезарядка."),
         10},
        {"PromotionRate", QT_TRANSLATE_NOOP("DGenPage", "Коэффициент карьерного роста."), 464,
         QStringList{"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0", "1.1", "1.2", "1.3",
                     "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "2.0", "2.5", "3.0", "3.5", "4.0", "4.5", "5.0"},
         9,
         QT_TRANSLATE_NOOP("DGenPage",
                           "Чем ниже коэффициент - тем труднее продвижение по службе, званиям. По умолчанию 1.0.")},
    };
    return list;
}

// What names a bar: its label's text before the position (the label shows
// the position from the load on).
QString barCaption(const LabelledBar &bar)
{
    const QString prefix = DGenPage::tr(bar.prefix);
    // For the distance bar, everything before the last " =" is kept and trimmed: "Среднее
    // расстояние до цели в миссиях (км)".
    return prefix.left(prefix.lastIndexOf(QLatin1String(" ="))).trimmed();
}

// The order of the Tab key on the page, which is not the order of making.
const char *const kTabOrder[] = {
    "NoBadWeather", "NoAirfieldHighlight", "RandomFlights", "AirIntensity", "GroundIntensity", "Maxbomberskill",
    "CampaignMissions", "CampaignAI", "CampaignLength", "UseParachutes", "MaxFLAK", "SlowFire", "MissionDistance",
    "PromotionRate"
};

} // namespace

void buildDGenPage(QWidget *sheet)
{
    PageBuilder page(sheet, "DGenPage");
    page.checkColumn(std::begin(kChecks), std::end(kChecks), 8, 577);

    // The label starts with the form's own text, with no number; showPosition replaces it at the
    // first load or slider change.
    QLabel *distanceLabel
        = barLabel(page, kMissionDistance, DGenPage::tr("Среднее расстояние до цели в миссиях (км)"), 48, 300);
    // The range ends at 300, the same largest value that barLabel was given. The flak bar likewise
    // ends at 100.
    QSlider *distance =
        page.bar("MissionDistance", 10, 300, 10, QRect(8, kDistanceBarY, 297, 25), QStringLiteral("MissionDistance"));
    QLabel *flakLabel
        = barLabel(page, kMaxFLAK, DGenPage::tr("Среднее кол-во ЗА на маршруте и в районе цели."), 128, 100);
    QSlider *flak = page.bar("MaxFLAK", 0, 100, 0, QRect(8, kFlakBarY, 297, 25), QStringLiteral("MaxFLAK"));
    // Puts ticks every 10 km on the distance bar and every 5 on the flak bar.
    for (auto [bar, interval] : {std::pair{distance, 10}, std::pair{flak, 5}}) {
        bar->setTickPosition(QSlider::TicksAbove);
        bar->setTickInterval(interval);
    }
    // The label is the connection's context, so the connection ends when the label does.
    QObject::connect(distance, &QSlider::valueChanged, distanceLabel,
                     [distanceLabel](int position) { showMissionDistance(distanceLabel, position); });
    QObject::connect(flak, &QSlider::valueChanged, flakLabel,
                     [flakLabel](int position) { showMaxFlak(flakLabel, position); });

    for (const ListDef &l : lists()) {
        // Each list's caption goes 16 pixels above the list, at the column's width, left of the
        // picture.
        page.label(page.text(l.caption), 8, l.y - 16, nullptr, kColumnWidth);
        page.tableList(l.name, l.items, l.formDefault, QRect(8, l.y, 297, 0), page.text(l.hint), l.visibleRows);
    }

    // Applied after all the controls exist, because it names them.
    page.tabOrder(std::begin(kTabOrder), std::end(kTabOrder));
}

void describeDGenPage(SettingCatalogue &catalogue)
{
    // No sheet is given here: the builder serves only for the page's texts and for describe(), so
    // the catalogue can be filled without building the page.
    const PageBuilder page(nullptr, "DGenPage");
    catalogue.setTabOrder(std::begin(kTabOrder), std::end(kTabOrder));
    page.describe(catalogue, std::begin(kChecks), std::end(kChecks), 8);
    // The bars are listed under the caption taken from their prefix, at the same Y as the bar
    // itself.
    catalogue.add(kMissionDistance.bar, barCaption(kMissionDistance), QStringLiteral("MissionDistance"),
                  QPoint(8, kDistanceBarY));
    catalogue.add(kMaxFLAK.bar, barCaption(kMaxFLAK), QStringLiteral("MaxFLAK"), QPoint(8, kFlakBarY));
    // Each list is listed at its list's top, with the same translated caption, hint and items the
    // page shows.
    for (const ListDef &l : lists())
        catalogue.add(l.name, page.text(l.caption), page.text(l.hint), QPoint(8, l.y), page.texts(l.items));
}

// Load and save go through the keys in the same order: the check boxes', then
// the rows of the bars and lists.
const SectionTable &dgenSection()
{
    // Each label row follows its bar's row, so it reads the value just loaded. This row order also
    // differs from the page layout: RandomFlights comes between the two bars.
    static const SectionTable table{
        "DGen",
        SectionRows()
            .addTable(kChecks)
            .addRow(Bind::Position("MissionDistance", 40))
            .addRow(labelRow(kMissionDistance))
            .addRow(Bind::Index("RandomFlights", 0, 1))
            .addRow(Bind::Position("MaxFLAK", 5))
            .addRow(labelRow(kMaxFLAK))
            .addRow(Bind::Keyword("AirIntensity", {"Low", "Medium", "High"}, "Medium"))
            .addRow(Bind::Keyword("GroundIntensity", {"Low", "Medium", "High"}, "Medium"))
            .addRow(Bind::Index("Maxbomberskill", 0, 1))
            .addRow(Bind::Keyword("CampaignMissions", {"Easy", "Normal", "Hard"}, "Normal"))
            .addRow(Bind::Keyword("CampaignAI", {"Easy", "Normal", "Hard"}, "Normal"))
            .addRow(Bind::Keyword("CampaignLength", {"VeryShort", "Short", "Medium", "Long", "VeryLong"}, "VeryLong"))
            .addRow(Bind::Index("SlowFire", 1, 1))  // item "1" is value 1
            .addRow(Bind::ItemText("PromotionRate", "1.0"))
            .rows(),
        {},
    };
    // The table is built once, on the first call, and kept.
    return table;
}
