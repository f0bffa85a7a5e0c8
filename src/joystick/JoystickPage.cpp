#include "joystick/JoystickPage.h"
#include "settings/SettingCatalogue.h"

#include "core/AxisSlot.h"

#include "controls/NumberEdit.h"
#include "joystick/AxisCurveClipboard.h"
#include "joystick/CurveBar.h"
#include "joystick/CurveChart.h"
#include "joystick/StickMarker.h"
#include "core/CurvePresets.h"
#include "core/AppError.h"
#include "settings/BindingRow.h"
#include "core/IniFile.h"
#include "controls/FileText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

namespace {

// Marks the time the program itself fills the editor (nests).
struct ShowingScope {
    explicit ShowingScope(int &depth) : depth_(depth) { ++depth_; }
    ~ShowingScope() { --depth_; }
    ShowingScope(const ShowingScope &) = delete;
    ShowingScope &operator=(const ShowingScope &) = delete;
    int &depth_;
};

constexpr int kNormalMax = 100;
constexpr int kWideMax = 200;

// Columns of the ten curve points: boxes above, bars below.
constexpr int kBoxX[10] = {253, 282, 317, 353, 390, 428, 464, 500, 532, 563};
constexpr int kBarX[10] = {253, 282, 317, 352, 389, 424, 459, 494, 529, 563};

// The four curve preset buttons, top to bottom.
constexpr char kStandardCurveButton[] = "Btn1";
constexpr char kLinearCurveButton[] = "Btn2";
constexpr char kAll100CurveButton[] = "Btn3";
constexpr char kAll0CurveButton[] = "BitBtn1";

QString entryName(const char *prefix, int n, const char *suffix = "")
{
    return QStringLiteral("%1%2%3").arg(QLatin1String(prefix)).arg(n).arg(QLatin1String(suffix));
}

QLabel *addLabel(QWidget *parent, const char *name, const QString &text, int x, int y)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(x, y);
    label->adjustSize();
    return label;
}

QCheckBox *addCheckBox(QWidget *parent, const char *name, const QString &text, const QRect &place, bool bold)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    if (bold) {
        // Bold captions run wider than the boxes were laid out for; the
        // condensed face keeps the whole text readable.
        QFont font = box->font();
        font.setBold(true);
        font.setStretch(QFont::Condensed);
        box->setFont(font);
    }
    return box;
}

// Col's two formulas give a colour value in the 0x00BBGGRR form: yellow-green
// up to 100, dark red above.
QColor curveBoxColor(int value)
{
    const int bgr = value <= kNormalMax ? 0x0002F29A + value : 0x00000D62 - value;
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The texts and places the page shows and the catalogue gives the search.
const char kDeadZoneCaption[] = QT_TRANSLATE_NOOP("JoystickPage", "Мёртвая зона:");
const char kSmoothingCaption[] = QT_TRANSLATE_NOOP("JoystickPage", "Сглаживание:");
const char kDeadZoneHint[] = QT_TRANSLATE_NOOP(
    "JoystickPage",
    "Мертвая зона. Это 'нечувствительное пятно' в центре хода джойстика. Ограничивает чувствительность при скачках "
    "на оси возле нулевого положения джойстика.");
const char kSmoothingHint[] = QT_TRANSLATE_NOOP(
    "JoystickPage", "Сглаживание. Фильтр, сглаживающий резкие рывки джойстика. Замедляет реакцию устройства.");
const char kPresetsTitle[] = QT_TRANSLATE_NOOP("JoystickPage", " Управление кривыми ");
const char kLinearityCaption[] = QT_TRANSLATE_NOOP("JoystickPage", "Коэффициент линейности:");
const char kLinearityHint[] = QT_TRANSLATE_NOOP("JoystickPage", "Задать ось");
const char kLinearityItem[] = QT_TRANSLATE_NOOP("JoystickPage", "Линейная кривая %1%");
const char kJoyUseCaption[] = QT_TRANSLATE_NOOP("JoystickPage", "Использовать джойстик.");
const char kFFCaption[] = QT_TRANSLATE_NOOP("JoystickPage", "Включить Force Feedback.");
const char kFFHint[] = QT_TRANSLATE_NOOP("JoystickPage", "FF - включение обратной связи джойстика.");
const char kMaxKCaption[] = QT_TRANSLATE_NOOP("JoystickPage", "Значения кривых могут быть выше 100");
const char kMaxKHint[] = QT_TRANSLATE_NOOP("JoystickPage", "Дает возможность выставить значения кривых до 200.");

// Dead zone and smoothing: a bar with its box to the right, a little lower.
constexpr int kDeadZoneY = 212;
constexpr int kSmoothingY = 255;
constexpr int kRangeBarX = 4;
constexpr int kRangeBoxX = 208;
constexpr int kRangeBoxDrop = 8;
const QRect kChartPlace(256, 0, 337, 129);
const QPoint kPresetsPlace(0, 304);
const QPoint kLinearityPlace(8, 134);  // in the presets' frame
const QPoint kJoyUsePlace(8, 288);
const QPoint kFFPlace(8, 473);
const QPoint kMaxKPlace(320, 473);

QStringList linearityItems()
{
    QStringList items;
    for (int level = 0; level <= CurvePresets::MaxLinearityLevel; ++level)
        items << JoystickPage::tr(kLinearityItem).arg(level * 10);
    return items;
}

} // namespace

JoystickPage::JoystickPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("JoystickPage"));
}

void JoystickPage::buildControls()
{
    if (isBuilt())
        return;
    buildCanal();
    buildEditor();
    buildPresets();
    buildSwitches();
    chainTabOrder();
    setEditorEnabled(false);
}

// The keyboard goes through the page as it is laid out: the axis list, the
// points' boxes, their bars, dead zone and smoothing, then the switches and
// the presets.
void JoystickPage::chainTabOrder()
{
    QList<QWidget *> order{canal_};
    for (int n = CurveRow::FirstPoint; n <= CurveRow::LastPoint; ++n)
        order << boxes_[n];
    for (int n = CurveRow::FirstPoint; n <= CurveRow::LastPoint; ++n)
        order << bars_[n];
    order << bars_[CurveRow::DeadZone] << boxes_[CurveRow::DeadZone] << bars_[CurveRow::Smoothing]
          << boxes_[CurveRow::Smoothing] << findChild<QCheckBox *>(QStringLiteral("joyUse"));
    for (const char *button : {kStandardCurveButton, kLinearCurveButton, kAll100CurveButton, kAll0CurveButton})
        order << presets_->findChild<QPushButton *>(QLatin1String(button));
    order << linearity_ << forceFeedback_ << maxK_;
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void JoystickPage::buildCanal()
{
    canal_ = new QListWidget(this);
    canal_->setObjectName(QStringLiteral("Canal"));
    canal_->setGeometry(0, 0, 249, 200);
    canal_->setSelectionMode(QAbstractItemView::SingleSelection);
    canal_->setUniformItemSizes(true);
    // Only a user's selection shows another axis: the load selects the first
    // one with signals blocked and calls showSelectedCurve itself.
    connect(canal_, &QListWidget::currentRowChanged, this, &JoystickPage::showSelectedCurve);
    new AxisCurveClipboard(this, canal_);
}

void JoystickPage::buildEditor()
{
    chart_ = new CurveChart(this);
    chart_->setObjectName(QStringLiteral("Graph"));
    chart_->setGeometry(kChartPlace);
    new StickMarker(this, chart_, [this] { return selectedSlot(); },
                    [this](const QStringList &names) { nameDevices(names); });

    for (int n = 0; n < Entries; ++n) {
        const bool point = n >= CurveRow::FirstPoint && n <= CurveRow::LastPoint;
        QSlider *bar = point || n == CurveRow::DeadZone ? new CurveBar(this) : new QSlider(this);
        bar->setObjectName(entryName("XX", n));
        bar->setRange(0, kNormalMax);
        bar->setTickInterval(5);
        bar->setSingleStep(1);
        bar->setPageStep(2);
        bars_[n] = bar;

        NumberEdit *box = NumberEdit::createWindowBox(this, entryName("XX", n, "Num"), kNormalMax);
        boxes_[n] = box;

        connect(bar, &QSlider::valueChanged, this, [this, n] { barChange(n); });
        // A box that changes while the program is not filling the editor was
        // changed by the player (typed, or its bar dragged).
        connect(box, &NumberEdit::valueCommitted, this, [this, n] {
            if (showing_ == 0)
                curves_.markEdited(selectedRow());
            numberCommitted(n);
        });
    }

    for (int n = CurveRow::FirstPoint; n <= CurveRow::LastPoint; ++n) {
        const bool edge = n == CurveRow::FirstPoint || n == CurveRow::LastPoint;
        boxes_[n]->setGeometry(kBoxX[n - 1], 133, edge ? 30 : 40, 19);
        QSlider *bar = bars_[n];
        bar->setOrientation(Qt::Vertical);
        // Position 0 at the top, and the arrow keys move the thumb the way
        // they point.
        bar->setInvertedAppearance(true);
        bar->setInvertedControls(true);
        bar->setGeometry(kBarX[n - 1], 152, n == CurveRow::FirstPoint ? 33 : 40, 320);
        bar->setTickPosition(n == CurveRow::FirstPoint  ? QSlider::TicksRight
                             : n == CurveRow::LastPoint ? QSlider::TicksLeft
                                                        : QSlider::TicksBothSides);
    }

    addLabel(this, "Label53", tr(kDeadZoneCaption), 40, 200);
    addLabel(this, "Label54", tr(kSmoothingCaption), 40, 243);
    for (int n : {int(CurveRow::DeadZone), int(CurveRow::Smoothing)}) {
        const int y = n == CurveRow::DeadZone ? kDeadZoneY : kSmoothingY;
        bars_[n]->setOrientation(Qt::Horizontal);
        bars_[n]->setTickPosition(QSlider::TicksAbove);
        bars_[n]->setGeometry(kRangeBarX, y, 197, 30);
        boxes_[n]->setGeometry(kRangeBoxX, y + kRangeBoxDrop, 41, 19);
    }
    // Players read a bar as "left is less": the dead zone's position 0 (its
    // largest value) stands at the right end, and the arrow keys follow.
    bars_[CurveRow::DeadZone]->setInvertedAppearance(true);
    bars_[CurveRow::DeadZone]->setInvertedControls(true);
    boxes_[CurveRow::DeadZone]->setToolTip(tr(kDeadZoneHint));
    boxes_[CurveRow::Smoothing]->setToolTip(tr(kSmoothingHint));
}

void JoystickPage::buildPresets()
{
    auto *group = new QGroupBox(tr(kPresetsTitle), this);
    group->setObjectName(QStringLiteral("GroupBox2"));
    group->setGeometry(QRect(kPresetsPlace, QSize(249, 161)));
    presets_ = group;

    struct Preset {
        const char *name;
        QString caption, hint;
        void (JoystickPage::*handler)();
    };
    const Preset presets[] = {
        {kStandardCurveButton, tr("Стандартная"), QStringLiteral("1 4 9 16 25 36 49 64 81 100"), &JoystickPage::setStandardCurve},
        {kLinearCurveButton, tr("Линейная"), QStringLiteral("10 20 30 40 50 60 70 80 90 100"), &JoystickPage::setLinearCurve},
        {kAll100CurveButton, tr("Все по 100"), QStringLiteral("100 100 100 100 100 100 100 100 100 100"), &JoystickPage::setAll100Curve},
        {kAll0CurveButton, tr("Все по 0"), QStringLiteral("0 0 0 0 0 0 0 0 0 0"), &JoystickPage::setAll0Curve},
    };
    int y = 20;
    for (const Preset &p : presets) {
        auto *button = new QPushButton(p.caption, group);
        button->setObjectName(QLatin1String(p.name));
        button->setToolTip(p.hint);
        button->setGeometry(8, y, 233, 25);
        connect(button, &QPushButton::clicked, this, p.handler);
        y += 24;
    }

    addLabel(group, "Label52", tr(kLinearityCaption), 8, 120);
    linearity_ = new QComboBox(group);
    linearity_->setObjectName(QStringLiteral("KL"));
    linearity_->setGeometry(QRect(kLinearityPlace, QSize(233, 21)));
    linearity_->setToolTip(tr(kLinearityHint));
    linearity_->addItems(linearityItems());
    linearity_->setMaxVisibleItems(linearity_->count());
    linearity_->setCurrentIndex(-1);
    connect(linearity_, &QComboBox::activated, this, &JoystickPage::setLinearity);
}

void JoystickPage::buildSwitches()
{
    // joyUse belongs to [rts]; the game page's key table binds it by name.
    addCheckBox(this, "joyUse", tr(kJoyUseCaption), QRect(kJoyUsePlace, QSize(169, 17)), false)
        ->setToolTip(QStringLiteral("joyUse"));

    forceFeedback_ = addCheckBox(this, "FF", tr(kFFCaption), QRect(kFFPlace, QSize(185, 17)), true);
    // The settings model binds it by name to "FF" of [rts_joystick].
    forceFeedback_->setToolTip(tr(kFFHint));

    maxK_ = addCheckBox(this, "MaxK", tr(kMaxKCaption), QRect(kMaxKPlace, QSize(265, 17)), true);
    maxK_->setToolTip(tr(kMaxKHint));
    connect(maxK_, &QCheckBox::toggled, this, &JoystickPage::applyCurveRange);
}

void JoystickPage::describe(SettingCatalogue &catalogue)
{
    // The axis list and the points' bars and boxes have nothing to be found
    // by; the axis list is named for the page of the curves' keys.
    catalogue.add("Canal", QString(), QString(), QPoint(0, 0));
    StickMarker::describe(catalogue, kChartPlace);
    catalogue.add("XX0", tr(kDeadZoneCaption), QString(), QPoint(kRangeBarX, kDeadZoneY));
    catalogue.add("XX0Num", QString(), tr(kDeadZoneHint), QPoint(kRangeBoxX, kDeadZoneY + kRangeBoxDrop));
    catalogue.add("XX11", tr(kSmoothingCaption), QString(), QPoint(kRangeBarX, kSmoothingY));
    catalogue.add("XX11Num", QString(), tr(kSmoothingHint), QPoint(kRangeBoxX, kSmoothingY + kRangeBoxDrop));
    catalogue.add("joyUse", tr(kJoyUseCaption), QStringLiteral("joyUse"), kJoyUsePlace);
    catalogue.setFrame(tr(kPresetsTitle));
    catalogue.add("KL", tr(kLinearityCaption), tr(kLinearityHint), kPresetsPlace + kLinearityPlace, linearityItems());
    catalogue.setFrame(QString());
    catalogue.add("FF", tr(kFFCaption), tr(kFFHint), kFFPlace);
    catalogue.add("MaxK", tr(kMaxKCaption), tr(kMaxKHint), kMaxKPlace);
}

void JoystickPage::setEditorEnabled(bool on)
{
    for (int n = 0; n < Entries; ++n) {
        bars_[n]->setEnabled(on);
        boxes_[n]->setEnabled(on);
    }
    presets_->setEnabled(on);
    maxK_->setEnabled(on);
}

// ---- load and save passes

void JoystickPage::loadAssignments(const std::string &settingsIniPath)
{
    // The words around the axis name follow the window's language.
    const AxisWording wording{tr(") на устройстве ").toStdString(), tr(" (инверсно)").toStdString()};
    descriptions_ = AxisAssignments::readFile(settingsIniPath, wording);
}

void JoystickPage::loadCurves(IniFile &conf)
{
    reached_ = true;
    // A line the editor cannot read keeps its text and marks its axis; the
    // load goes on.
    curves_.load(conf, descriptions_);
    curvesRead_ = true;
    if (isBuilt())
        showLoaded();
}

// An axis whose line the editor cannot show as it stands (a word, a
// negative or too large number, fewer than eleven numbers) says so, with the
// line's own text, in its item's hint: the editor shows it as near as it
// can, and the line is written only when the player edits that axis.
void JoystickPage::showCurveHints()
{
    if (!isBuilt())
        return;
    for (int k = 0; k < canal_->count() && k < curves_.listedCount(); ++k) {
        const std::string &text = curves_.texts()[curves_.slotOf(k)];
        const bool odd = curves_.hasKey(k) && !curves_.isShownAsItStands(k);
        canal_->item(k)->setToolTip(
            odd ? tr("В \"Conf.ini\" кривая этой оси записана так, как редактор показать не может: %1=%2. "
                     "Она будет записана, только если её изменить.")
                      .arg(QString::fromStdString(curves_.keyOf(k)), fromFileText(text))
                : QString());
    }
}

void JoystickPage::showLoaded()
{
    if (!reached_)
        return;  // the load stopped before [rts_joystick]: the form as built
    {
        // A load after another (the file changed on disk) lists the axes anew.
        const QSignalBlocker quiet(canal_);
        canal_->clear();
    }
    for (int slot : AxisAssignments::assignedSlots(descriptions_)) {
        Q_UNUSED(slot);
        new QListWidgetItem(canal_);
    }
    nameDevices(deviceNames_);
    showCurveHints();
    if (!curvesRead_)
        return;
    if (curves_.listedCount() > 0) {
        {
            const QSignalBlocker quiet(canal_);
            canal_->setCurrentRow(0);
        }
        showSelectedCurve();
    }
    recolourBoxes();
    redrawChart();
}

// An axis whose device number SDL lists shows the device's name beside it,
// shortened to what the list has room for (the hint holds it whole).
void JoystickPage::nameDevices(const QStringList &names)
{
    deviceNames_ = names;
    const std::vector<int> listed = AxisAssignments::assignedSlots(descriptions_);
    const QFontMetrics metrics = canal_->fontMetrics();
    const int room = canal_->viewport()->width() - 8;
    for (int row = 0; row < canal_->count() && row < int(listed.size()); ++row) {
        const int device = AxisSlot(listed[size_t(row)]).device();
        QString text = fromFileText(descriptions_[listed[size_t(row)]]);
        QString hint;
        if (device < names.size()) {
            const QString name = QStringLiteral(" \u2014 ") + names[device];
            hint = text + name;
            const int left = room - metrics.horizontalAdvance(text);
            if (left > metrics.horizontalAdvance(QStringLiteral(" \u2014 …")))
                text += metrics.elidedText(name, Qt::ElideRight, left);
        }
        QListWidgetItem *item = canal_->item(row);
        item->setText(text);
        item->setToolTip(hint);
        item->setSizeHint(QSize(metrics.horizontalAdvance(text) + 8, 13));
    }
}

bool JoystickPage::showCurveOf(const QString &key)
{
    const std::vector<int> listed = AxisAssignments::assignedSlots(descriptions_);
    for (size_t row = 0; row < listed.size(); ++row) {
        const QString curveKey = QString::fromStdString(AxisSlot(listed[row]).curveKey());
        if (curveKey.compare(key.trimmed(), Qt::CaseInsensitive) == 0) {
            canal_->setCurrentRow(int(row));
            return true;
        }
    }
    return false;
}

// The selected axis is saved as the editor shows it, even where a typed
// value has not been committed yet; the unset entries of a row the player did
// not edit stay unset (the editor shows leftovers of another axis for them).
void JoystickPage::takeEdits(bool reportBadText)
{
    if (!isBuilt())
        return;  // nothing to take without the page
    CurveRow *row = selectedCurve();
    if (!row)
        return;
    const bool edited = curves_.isEdited(selectedRow());
    for (int n = 0; n < Entries; ++n) {
        if (!edited && (*row)[n] == CurveRow::Unset)
            continue;
        try {
            (*row)[n] = boxes_[n]->intValue();
        } catch (const AppError &) {
            if (reportBadText)
                throw;
        }
    }
}

std::vector<std::string> JoystickPage::saveCurves(IniFile &conf, const std::vector<std::string> &skip) const
{
    if (!isBuilt())
        return {};
    return curves_.save(conf, skip);
}

void JoystickPage::saved(const std::vector<std::string> &written)
{
    curves_.saved(written);
    showCurveHints();
}

void JoystickPage::takeFromFile(IniFile &conf, const std::string &key)
{
    bool listed = false;
    for (int k = 0; k < curves_.listedCount(); ++k)
        listed = listed || curves_.keyOf(k) == key;
    if (!listed)
        return;
    curves_.takeFromFile(conf, key);
    if (isBuilt()) {
        showSelectedCurve();
        showCurveHints();
    }
}

void JoystickPage::dump(QJsonObject &root) const
{
    QJsonArray table;
    for (int k = 0; k < curves_.listedCount(); ++k) {
        QJsonArray row;
        for (int32_t entry : curves_.row(k).entries)
            row.append(entry);
        table.append(row);
    }
    root[QStringLiteral("CurveTable")] = table;

    QJsonArray texts;
    for (const std::string &text : curves_.texts())
        texts.append(fromFileText(text));
    root[QStringLiteral("AxisCurveTexts")] = texts;
}

// ---- the editor

int JoystickPage::selectedRow() const
{
    const int row = canal_->currentRow();
    return curves_.isListed(row) ? row : -1;
}

int JoystickPage::selectedSlot() const
{
    const int row = selectedRow();
    if (row < 0)
        return -1;
    const std::vector<int> listed = AxisAssignments::assignedSlots(descriptions_);
    return row < int(listed.size()) ? listed[row] : -1;
}

CurveRow *JoystickPage::selectedCurve()
{
    const int row = selectedRow();
    return row < 0 ? nullptr : &curves_.row(row);
}

// What box n shows, for the colours, the chart and the row. A text that is
// no number (pasted in) would raise inside a handler of another control; the
// box's last committed value stands in for it there.
int JoystickPage::shownValue(int n) const
{
    try {
        return boxes_[n]->intValue();
    } catch (const AppError &) {
        return qRound(boxes_[n]->storedValueAsDouble());
    }
}

void JoystickPage::showCurveRow()
{
    CurveRow *row = selectedCurve();
    if (!row)
        return;
    const ShowingScope showing(showing_);
    // Unset entries leave their bar and box as they are. Every bar is set
    // before any box: a bar that moves brings its box along.
    for (int n = 0; n < Entries; ++n) {
        if ((*row)[n] != CurveRow::Unset)
            bars_[n]->setValue(bars_[n]->maximum() - (*row)[n]);
    }
    for (int n = 0; n < Entries; ++n) {
        if ((*row)[n] != CurveRow::Unset)
            boxes_[n]->setIntValue((*row)[n]);
    }
}

void JoystickPage::showSelectedCurve()
{
    const CurveRow *row = selectedCurve();
    if (!row)
        return;
    const ShowingScope showing(showing_);
    setEditorEnabled(true);
    const bool wide = std::any_of(row->entries.begin(), row->entries.end(),
                                  [](int32_t v) { return v > kNormalMax; });
    maxK_->setChecked(wide);  // applyCurveRange runs here when the state changes
    showCurveRow();
}

void JoystickPage::applyCurveRange()
{
    CurveRow *row = selectedCurve();
    if (!row)
        return;
    // Clamping bars and boxes into the new range runs their handlers, which
    // store clamped values into the row; the copy puts the row back.
    const ShowingScope showing(showing_);
    const CurveRow copy = *row;
    const int max = maxK_->isChecked() ? kWideMax : kNormalMax;
    for (QSlider *bar : bars_)
        bar->setMaximum(max);
    for (NumberEdit *box : boxes_)
        box->setMax(max);
    chart_->setAxisMax(max);
    *row = copy;
    showCurveRow();
}

void JoystickPage::barChange(int n)
{
    if (!selectedCurve())
        return;
    boxes_[n]->setIntValue(bars_[n]->maximum() - bars_[n]->value());
    recolourBoxes();
    if (n != CurveRow::Smoothing)  // the chart shows the points and the dead zone
        redrawChart();
}

void JoystickPage::numberCommitted(int n)
{
    if (!selectedCurve())
        return;
    bars_[n]->setValue(bars_[n]->maximum() - shownValue(n));
    // Showing is no edit: a value the editor clamps stays in the row as the
    // file has it until the player edits the axis.
    if (showing_ > 0)
        return;
    // The bar's handler may have run; the row is looked up again after it.
    (*selectedCurve())[n] = shownValue(n);
}

void JoystickPage::deadZoneCommitted()
{
    numberCommitted(CurveRow::DeadZone);
}

void JoystickPage::choose(const QWidget *w)
{
    if (!isBuilt())
        return;
    if (isCurveEditorControl(w) && selectedRow() >= 0)
        curves_.markEdited(selectedRow());
}

void JoystickPage::restoreCurves(const JoystickCurves::Choice &choice, int wide)
{
    curves_.restore(choice);
    if (!isBuilt() || !selectedCurve())
        return;
    const ShowingScope showing(showing_);
    // A typed number not committed yet would stay where its value did not change.
    for (NumberEdit *box : boxes_)
        box->redisplay();
    if (wide < 0) {
        showSelectedCurve();
    } else if (maxK_->isChecked() != (wide == 1)) {
        maxK_->setChecked(wide == 1);  // applyCurveRange shows the row as it stands
    } else {
        showCurveRow();
    }
    recolourBoxes();
    redrawChart();
}

int JoystickPage::wideRange() const
{
    return isBuilt() ? int(maxK_->isChecked()) : -1;
}

bool JoystickPage::isCurveEditorControl(const QWidget *w) const
{
    if (!isBuilt())
        return false;
    if (w == maxK_ || w == linearity_ || presets_->isAncestorOf(w))
        return true;
    return std::find(std::begin(bars_), std::end(bars_), w) != std::end(bars_)
           || std::find(std::begin(boxes_), std::end(boxes_), w) != std::end(boxes_);
}

bool JoystickPage::shownCurve(CurveRow &curve) const
{
    if (selectedRow() < 0)
        return false;
    for (int n = 0; n < Entries; ++n)
        curve[n] = shownValue(n);
    return true;
}

bool JoystickPage::pasteCurve(const CurveRow &curve)
{
    CurveRow *row = selectedCurve();
    if (!row)
        return false;
    curves_.markEdited(selectedRow());
    *row = curve;
    // A curve above 100 on a narrow editor would be clamped by its bars:
    // widening runs applyCurveRange, which shows the row as it stands.
    const bool wide = std::any_of(curve.entries.begin(), curve.entries.end(),
                                  [](int32_t v) { return v > kNormalMax; });
    if (wide && !maxK_->isChecked())
        maxK_->setChecked(true);
    else
        showCurveRow();
    return true;
}

void JoystickPage::applyPreset(const std::function<void(CurveRow &)> &preset)
{
    CurveRow *row = selectedCurve();
    if (!row)
        return;
    curves_.markEdited(selectedRow());
    preset(*row);
    showCurveRow();
}

void JoystickPage::setStandardCurve()
{
    applyPreset(CurvePresets::standard);
}

void JoystickPage::setLinearCurve()
{
    applyPreset(CurvePresets::linear);
}

void JoystickPage::setAll100Curve()
{
    applyPreset(CurvePresets::all100);
}

void JoystickPage::setAll0Curve()
{
    applyPreset(CurvePresets::all0);
}

void JoystickPage::setLinearity(int index)
{
    if (index < 0 || index > CurvePresets::MaxLinearityLevel)
        return;
    applyPreset([index](CurveRow &row) { CurvePresets::linearity(row, index); });
}

void JoystickPage::recolourBoxes()
{
    for (int n = 0; n < Entries; ++n) {
        const QColor color = curveBoxColor(shownValue(n));
        if (boxes_[n]->palette().color(QPalette::Base) == color)
            continue;  // a drag recolours all twelve boxes at every step
        boxes_[n]->setBoxColour(color);
    }
}

void JoystickPage::redrawChart()
{
    QVector<int> points;
    for (int n = CurveRow::FirstPoint; n <= CurveRow::LastPoint; ++n)
        points.append(shownValue(n));
    chart_->showPoints(points);
    chart_->setDeadZone(shownValue(CurveRow::DeadZone));
}
