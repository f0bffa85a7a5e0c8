#pragma once
#include "joystick/StickReader.h"

#include <QHash>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <functional>

class SettingCatalogue;
class CurveChart;
class QComboBox;
class QLabel;
class QWidget;

// Shows the player's stick on the curve chart: the selected axis's position
// as a marker on the curve and the dead zone as a band, read from the
// device picked in the list "Устройство" under the chart (by default the
// device with the axis's number). Joysticks are first read when the chart is
// first shown, and only while it is shown; with none connected the list
// gives way to one line saying that a joystick connected shows up here.
class StickMarker : public QObject {
    Q_OBJECT
public:
    // SELECTED_SLOT gives the selected axis's slot (device * 8 + axis, -1
    // for none); DEVICES_LISTED hears the names of the devices connected,
    // in the game's numbering, whenever they change.
    StickMarker(QWidget *page, CurveChart *chart, std::function<int()> selectedSlot,
                std::function<void(const QStringList &)> devicesListed = {});

    // One reading of the devices and the stick (the timer's step).
    void poll();
    QComboBox *deviceList() const { return devices_; }
    // The device list for the catalogue, under a chart placed at CHART_PLACE.
    static void describe(SettingCatalogue &catalogue, const QRect &chartPlace);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillDeviceList();
    void showListed(bool listed);
    int chosenDevice(int gameDevice) const;
    void pickDevice(int index);

    CurveChart *chart_;
    std::function<int()> selectedSlot_;
    std::function<void(const QStringList &)> devicesListed_;
    QRect chartPlace_;  // the chart's place without the list
    QLabel *label_;
    QComboBox *devices_;
    QLabel *hint_;  // shown while SDL reads and no device is connected
    QTimer timer_;
    StickReader reader_;
    bool started_ = false;
    bool reading_ = false;  // SDL started
    int listedSlot_ = -2;             // the axis the list was set for
    QHash<int, int> chosen_;          // game device number -> instance id picked
};
