/*
 * Collects the window's unsaved changes from three places: the settings model's rows, the joystick
 * page's curve rows and the single-key edits. It hands them to the save session. pendingKeys lists
 * them as section/key pairs. applyTo writes them into the IniFile in the section passes' save
 * order, skipping every key the session takes from the file, and records what it wrote in a
 * Written record. saved gets that record back and tells the model and the joystick page which rows
 * were written and which were taken from the file.
 */
#include "controller/WindowChanges.h"

#include "core/IniFile.h"
#include "core/IniNames.h"
#include "pages/Pages.h"

#include <algorithm>
#include <set>

namespace {

using KeyName = ConfSession::KeyName;

// What one application wrote: the rows and the curves.
struct Written : ConfSession::Changes::Applied {
    // Rows the model's save pass wrote; saved hands them back to model_.saved.
    std::vector<const SettingsModel::Row *> rows;
    std::vector<std::string> curves;
};

// Section and key are both compared with IniNames::same, not ==.
bool listsKey(const std::vector<KeyName> &keys, const KeyName &key)
{
    return std::any_of(keys.begin(), keys.end(), [&](const KeyName &k) {
        return IniNames::same(k.first, key.first) && IniNames::same(k.second, key.second);
    });
}

// The key a row writes (a Special row names the one its functions handle).
KeyName keyOfRow(const SettingsModel::Row &row)
{
    // Falls back to keyRead when keyWritten is empty. An empty result means the row writes no key,
    // and pendingKeys leaves such rows out.
    const std::string &key = row.row->keyWritten.empty() ? row.row->keyRead : row.row->keyWritten;
    return {row.table->section, key};
}

} // namespace

WindowChanges::WindowChanges(SettingsModel &model, QWidget *window, JoystickPage &joystick, KeyEdits &keyEdits)
    : model_(model), window_(window), joystick_(joystick), keyEdits_(keyEdits)
{
}

bool WindowChanges::takeEdits(bool reportBadText)
{
    // Only the model's answer is returned; the curve rows take their edits but do not count.
    const bool any = model_.takeEdits(window_, reportBadText);
    joystick_.takeEdits(reportBadText);
    return any;
}

std::vector<KeyName> WindowChanges::pendingKeys() const
{
    std::vector<KeyName> keys;
    for (const SettingsModel::Row *row : model_.changedRows())
        if (!keyOfRow(*row).second.empty())
            keys.push_back(keyOfRow(*row));
    for (const std::string &key : joystick_.changedCurveKeys())
        keys.emplace_back(JoystickCurves::Section, key);
    for (const KeyEdits::Edit &edit : keyEdits_.edits())
        keys.emplace_back(edit.section, edit.key);
    return keys;
}

bool WindowChanges::any() const
{
    return !keyEdits_.empty() || model_.anyChanged() || !joystick_.changedCurveKeys().empty();
}

void WindowChanges::applyTo(IniFile &ini, const std::vector<KeyName> &takeFromFile,
                            std::shared_ptr<Applied> &applied)
{
    // applied is set before any pass runs, so if a pass throws, the caller still holds what was
    // written up to that point.
    auto written = std::make_shared<Written>();
    applied = written;
    // A page never built has no changed rows.
    const auto taken = [&](const SettingsModel::Row &row) { return listsKey(takeFromFile, keyOfRow(row)); };
    // All curves live in JoystickCurves::Section, so only the key names of taken curves are kept.
    std::vector<std::string> curvesTaken;
    for (const KeyName &key : takeFromFile)
        if (IniNames::same(key.first, JoystickCurves::Section))
            curvesTaken.push_back(key.second);
    // Each section table is saved by the model in saveRank order; the curve rows are written
    // through the second callback.
    runSectionPasses(
        &SectionPass::saveRank,
        [&](const SectionTable &table) { model_.save(table, ini, written->rows, taken); },
        [&] { written->curves = joystick_.saveCurves(ini, curvesTaken); });
    // The single keys' edits follow the rows; a failed row keeps them for the next save.
    KeyEdits edits = keyEdits_;
    // Only the copy loses the taken keys, so keyEdits_ keeps every edit until a complete save
    // clears it.
    for (const KeyName &key : takeFromFile)
        edits.drop(key.first, key.second);
    edits.apply(ini);
}

void WindowChanges::saved(IniFile &now, const Applied *applied, const std::vector<KeyName> &takenFromFile,
                          bool complete)
{
    // A null applied is read as an empty Written, so the model and the curves still learn which
    // keys were taken from the file.
    static const Written nothing;
    // The cast holds because applyTo always stores a Written in applied.
    const Written &written = applied ? static_cast<const Written &>(*applied) : nothing;
    std::set<const SettingsModel::Row *> rows(written.rows.begin(), written.rows.end());
    std::set<const SettingsModel::Row *> taken;
    for (const SettingsModel::Row &row : model_.rows())
        if (listsKey(takenFromFile, keyOfRow(row)))
            taken.insert(&row);
    model_.saved(now, window_, rows, taken);
    joystick_.saved(written.curves);
    for (const KeyName &key : takenFromFile)
        if (IniNames::same(key.first, JoystickCurves::Section))
            joystick_.takeFromFile(now, key.second);
    if (complete)
        keyEdits_.clear();
}
