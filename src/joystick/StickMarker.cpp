#include "joystick/StickMarker.h"

#include "core/AxisSlot.h"
#include "joystick/CurveChart.h"
#include "settings/SettingCatalogue.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <cstdlib>

namespace {

// Fifty readings a second follow a moving stick smoothly; with no device
// connected, two a second notice one plugged in.
constexpr int kPollMs = 20;
constexpr int kIdlePollMs = 500;
// The list's row under the chart, which gives up this much of its height.
constexpr int kListHeight = 21;
constexpr int kListGap = 2;
// The line that stands there while no device is connected.
constexpr int kHintHeight = 15;
const char kDeviceCaption[] = QT_TRANSLATE_NOOP("StickMarker", "Устройство");
const char kConnectHint[] = QT_TRANSLATE_NOOP("StickMarker", "Подключите джойстик: здесь будет видна его ручка.");

} // namespace

StickMarker::StickMarker(QWidget *page, CurveChart *chart, std::function<int()> selectedSlot,
                         std::function<void(const QStringList &)> devicesListed)
    : QObject(page), chart_(chart), selectedSlot_(std::move(selectedSlot)), devicesListed_(std::move(devicesListed)),
      chartPlace_(chart->geometry()),
      label_(new QLabel(tr(kDeviceCaption), page)), devices_(new QComboBox(page)),
      hint_(new QLabel(tr(kConnectHint), page))
{
    label_->setObjectName(QStringLiteral("JoyDeviceLabel"));
    devices_->setObjectName(QStringLiteral("JoyDevice"));
    const int y = chartPlace_.bottom() + 1 - kListHeight;
    label_->adjustSize();
    label_->move(chartPlace_.left(), y + (kListHeight - label_->height()) / 2);
    const int listX = chartPlace_.left() + label_->width() + 6;
    devices_->setGeometry(listX, y, chartPlace_.right() + 1 - listX, kListHeight);
    label_->hide();
    devices_->hide();
    hint_->setObjectName(QStringLiteral("JoyConnectHint"));
    hint_->setAlignment(Qt::AlignCenter);
    hint_->setGeometry(chartPlace_.left(), chartPlace_.bottom() + 1 - kHintHeight, chartPlace_.width(), kHintHeight);
    hint_->hide();
    connect(devices_, &QComboBox::activated, this, &StickMarker::pickDevice);
    timer_.setInterval(kIdlePollMs);
    connect(&timer_, &QTimer::timeout, this, &StickMarker::poll);
    chart->installEventFilter(this);
}

void StickMarker::describe(SettingCatalogue &catalogue, const QRect &chartPlace)
{
    // Its caption stands at the chart's left edge, the list right after it.
    catalogue.add("JoyDevice", tr(kDeviceCaption), QString(),
                  QPoint(chartPlace.left(), chartPlace.bottom() + 1 - kListHeight));
}

bool StickMarker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == chart_ && event->type() == QEvent::Show) {
        if (!started_) {
            started_ = true;
            reading_ = reader_.start();
            fillDeviceList();
        }
        if (reading_)
            timer_.start();
    } else if (watched == chart_ && event->type() == QEvent::Hide) {
        timer_.stop();
    }
    return QObject::eventFilter(watched, event);
}

void StickMarker::poll()
{
    if (reader_.update())
        fillDeviceList();
    const int slot = selectedSlot_();
    if (slot != listedSlot_) {
        listedSlot_ = slot;
        const QSignalBlocker quiet(devices_);
        devices_->setCurrentIndex(slot < 0 ? -1 : chosenDevice(AxisSlot(slot).device()));
    }
    const int index = devices_->currentIndex();
    const QVector<StickDevice> &devices = reader_.devices();
    if (slot < 0 || index < 0 || index >= devices.size()) {
        chart_->hideStick();
        return;
    }
    const std::optional<int> position = reader_.axis(devices[index].instanceId, slot % AxisSlot::AxesPerDevice);
    if (!position) {
        chart_->hideStick();
        return;
    }
    // The curve works on the deflection from the centre, either way.
    chart_->showStick(std::abs(*position) / 32767.0);
}

// The index in the list of the device an axis of GAME_DEVICE is read from:
// the player's pick while it is connected, else the game's own numbering.
int StickMarker::chosenDevice(int gameDevice) const
{
    const QVector<StickDevice> &devices = reader_.devices();
    const int picked = chosen_.value(gameDevice, -1);
    for (int i = 0; i < devices.size(); ++i) {
        if (devices[i].instanceId == picked)
            return i;
    }
    return gameDevice < devices.size() ? gameDevice : -1;
}

void StickMarker::pickDevice(int index)
{
    const int slot = selectedSlot_();
    if (slot >= 0 && index >= 0 && index < reader_.devices().size())
        chosen_[AxisSlot(slot).device()] = reader_.devices()[index].instanceId;
    poll();
}

void StickMarker::fillDeviceList()
{
    const QVector<StickDevice> &devices = reader_.devices();
    QStringList names;
    {
        const QSignalBlocker quiet(devices_);
        devices_->clear();
        for (int i = 0; i < devices.size(); ++i) {
            devices_->addItem(QStringLiteral("%1: %2").arg(i).arg(devices[i].name));
            names << devices[i].name;
        }
    }
    if (devicesListed_)
        devicesListed_(names);
    listedSlot_ = -2;  // the next reading puts the selected axis's device in
    showListed(!devices.isEmpty());
}

void StickMarker::showListed(bool listed)
{
    // Under the chart: the device list, or the line that asks for a device
    // while SDL reads and none is connected.
    const bool hinted = !listed && reading_;
    if (listed == !devices_->isHidden() && hinted == !hint_->isHidden())
        return;
    QRect place = chartPlace_;
    if (listed)
        place.setHeight(chartPlace_.height() - kListHeight - kListGap);
    else if (hinted)
        place.setHeight(chartPlace_.height() - kHintHeight);
    chart_->setGeometry(place);
    timer_.setInterval(listed ? kPollMs : kIdlePollMs);
    label_->setVisible(listed);
    devices_->setVisible(listed);
    hint_->setVisible(hinted);
    if (!listed)
        chart_->hideStick();
}
