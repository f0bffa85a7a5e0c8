#pragma once
#include "core/AxisAssignments.h"
#include "core/JoystickCurves.h"

#include <QJsonObject>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class SettingCatalogue;
class CurveChart;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QSlider;
class IniFile;
class NumberEdit;

// The page "Джойстики": the list of assigned axes (Canal) and the editor of
// the selected axis's curve: twelve track bars and twelve number boxes (dead
// zone, ten points, smoothing), the chart, the presets and the 100/200 range
// switch. Every edit goes at once into the selected row of the curve table,
// the curves' model (takeEdits brings in what the boxes show beyond that);
// the file is written only by the save pass, and what would be saved is read
// from the rows alone. Owns AxisDescriptions,
// AxisCurveTexts and CurveTable. The force feedback switch (FF) and joyUse
// are rows of the settings model, bound by name like any page's controls.
//
// Bar n and box n show entry n of the row: bar position = bar maximum - value,
// so a vertical bar is highest at its top and XX0/XX11 at their left end.
// Setting a bar or a box from code raises its handler only on a real change,
// which is what ends the chains between them.
//
// With no axis selected (none assigned, or the load stopped before one was
// selected) the editor is disabled and its handlers change nothing: there is
// no row to store into.
class JoystickPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int Entries = CurveRow::Size;

    // The page's controls are made by buildControls(), when the page is
    // first needed; the load's model (assignments, curves) works without them.
    explicit JoystickPage(QWidget *parent = nullptr);
    void buildControls();
    // The page's settings for the catalogue, from the texts and places its
    // controls are built with.
    static void describe(SettingCatalogue &catalogue);
    bool isBuilt() const { return canal_ != nullptr; }
    // Fills the controls from what the last load read (the axis list, the
    // first axis's curve); the load does it itself once they are built.
    void showLoaded();

    // Load pass: the axis assignments of settings.ini [HotKey move], with the
    // inversion marks.
    void loadAssignments(const std::string &settingsIniPath);
    // Load pass, section [rts_joystick]: the axis list, the curves of the
    // listed axes, the first axis shown in the editor (when built).
    void loadCurves(IniFile &conf);
    // The editor's boxes into the selected row (typed values not committed
    // yet; once the player edited the axis, the entries the file left unset
    // too), as the settings model takes what the pages' controls show: the
    // window does it before it asks what changed. A box whose text is no
    // number (pasted in) keeps the row's entry, or with `reportBadText`
    // (before a save) raises its error.
    void takeEdits(bool reportBadText = false);
    // Save pass, section [rts_joystick]: the curves of the listed axes where
    // the player changed them, except the keys in `skip`; returns the keys
    // written. Nothing here counts as saved until saved() is told what was
    // written.
    std::vector<std::string> saveCurves(IniFile &conf, const std::vector<std::string> &skip = {}) const;
    void saved(const std::vector<std::string> &written);
    // The curve keys a save would write.
    std::vector<std::string> changedCurveKeys() const { return curves_.changedKeys(); }
    // The curve key takes what conf.ini holds now (the player chose the
    // file's value over theirs); other keys are not the page's.
    void takeFromFile(IniFile &conf, const std::string &key);

    // The player chose what `w` shows (the automation's --set, also of the
    // value shown): a control of the editor edits the selected axis' curve.
    void choose(const QWidget *w);

    // The curves become `choice` (an undo step); the editor shows the
    // selected axis with the range `wide` (1 on, 0 off, -1 as its values
    // need). Showing is no edit.
    void restoreCurves(const JoystickCurves::Choice &choice, int wide);
    // The editor's range switch: 1 on, 0 off, -1 the page is not built.
    int wideRange() const;

    // Adds "CurveTable" (rows of the listed axes) and "AxisCurveTexts" (32
    // texts) to the automation dump.
    void dump(QJsonObject &root) const;

    const JoystickCurves &curves() const { return curves_; }
    // The row of the selected item of Canal, -1 when there is none.
    int selectedRow() const;
    // The axis slot (device * 8 + axis) of the selected item, -1 when none.
    int selectedSlot() const;
    // Shows the curve of the listed axis whose curve key is KEY (letter case
    // ignored, as the game compares names); false when no listed axis has it.
    bool showCurveOf(const QString &key);

    // The bars, boxes and switches that show the selected axis's curve
    // rather than one key of the file.
    bool isCurveEditorControl(const QWidget *w) const;
    // The selected axis's curve as the editor shows it (what a save would
    // write for it); false when no axis is selected.
    bool shownCurve(CurveRow &curve) const;
    // Puts a curve onto the selected axis as a preset does, widening the
    // range first when a value needs it; false when no axis is selected.
    bool pasteCurve(const CurveRow &curve);

public slots:
    // The dead-zone box's handler; the address octets of the network page
    // raise it too. It always reads XX0Num, whoever raised it.
    void deadZoneCommitted();
    void showSelectedCurve();
    void applyCurveRange();
    void setStandardCurve();
    void setLinearCurve();
    void setAll100Curve();
    void setAll0Curve();
    void setLinearity(int index);

    void showCurveRow();
    void recolourBoxes();
    void redrawChart();

private:
    void buildCanal();
    void buildEditor();
    void buildPresets();
    void buildSwitches();
    void chainTabOrder();

    void barChange(int n);      // XX0Change .. XX11Change
    void numberCommitted(int n);   // deadZoneCommitted .. XX11NumChaged
    void applyPreset(const std::function<void(CurveRow &)> &preset);
    CurveRow *selectedCurve();
    int shownValue(int n) const;
    void setEditorEnabled(bool on);
    void showCurveHints();
    void nameDevices(const QStringList &names);

    QListWidget *canal_ = nullptr;
    QSlider *bars_[Entries] = {};
    NumberEdit *boxes_[Entries] = {};
    CurveChart *chart_ = nullptr;
    QComboBox *linearity_ = nullptr;
    QCheckBox *maxK_ = nullptr;
    QCheckBox *forceFeedback_ = nullptr;
    QWidget *presets_ = nullptr;

    AxisDescriptions descriptions_;
    JoystickCurves curves_;
    int showing_ = 0;          // > 0 while the program itself fills the editor
    bool reached_ = false;     // the load reached [rts_joystick]
    bool curvesRead_ = false;  // the load read the curves too
    QStringList deviceNames_;  // the joysticks SDL lists, in the game's numbering
};
