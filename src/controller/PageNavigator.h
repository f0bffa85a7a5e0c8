#pragma once
#include <QString>

class JoystickPage;
class PageControl;
class QWidget;
class SettingCatalogue;

// The one place that takes the player to a setting: shows its page
// (building it when first shown), gives its control the focus and frames it
// for a moment; a curve key also shows that axis' curve.
class PageNavigator {
public:
    PageNavigator(PageControl *pages, const SettingCatalogue &catalogue, JoystickPage *joystick);

    // The control named `name` on page `page`; nullptr when the page holds none.
    QWidget *reveal(int page, const QString &name);
    // The control that owns a key of conf.ini (`key` picks the axis of a curve line).
    QWidget *revealOwner(const QString &owner, const QString &key);
    // Frames a control for a moment, so that the eye finds it.
    static void flash(QWidget *control);

private:
    PageControl *pages_;
    const SettingCatalogue &catalogue_;
    JoystickPage *joystick_;
};
