#pragma once
#include <QJsonObject>
#include <QWidget>
#include <string>

class TIniFile;

// The page "Джойстики": the axis list, the curve editor and its chart. It
// owns AxisDescriptions, AxisCurveTexts and CurveTable.
class JoystickPage : public QWidget {
    Q_OBJECT
public:
    explicit JoystickPage(QWidget *parent = nullptr);

    // Load pass: the axis assignments of settings.ini [HotKey move], with the
    // inversion marks.
    void loadAssignments(const std::string &settingsIniPath);
    // Load pass, section [rts_joystick]: "FF", the axis list, the curves of
    // the listed axes, the first axis shown in the editor.
    void loadCurves(TIniFile &conf);
    // Save pass, section [rts_joystick].
    void saveCurves(TIniFile &conf);

    // Adds "CurveTable" and "AxisCurveTexts" to the automation dump.
    void dump(QJsonObject &root) const;

public slots:
    void XX0NumChaged();
};
