#include "joystick/JoystickPage.h"

JoystickPage::JoystickPage(QWidget *parent) : QWidget(parent) {}

void JoystickPage::loadAssignments(const std::string &) {}
void JoystickPage::loadCurves(TIniFile &) {}
void JoystickPage::saveCurves(TIniFile &) {}
void JoystickPage::dump(QJsonObject &) const {}
void JoystickPage::XX0NumChaged() {}
