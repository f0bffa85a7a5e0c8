/*
 * Lets the named setups act on the controller: a setup may name a key only if a model row both
 * reads and writes it, and the window's values, applying a setup and the setups folder are all
 * passed through to the controller.
 */
#include "setups/ControllerSetups.h"

#include "core/IniNames.h"
#include "controller/ConfController.h"
#include "core/SetupStore.h"

SetupFile::OwnedKeys ControllerSetups::ownedKeys() const
{
    SetupFile::OwnedKeys owned;
    // A row counts only if it has both a read and a written key; section and written key are
    // folded with IniNames::folded, as SetupLibrary folds them when comparing.
    for (const SettingsModel::Row &r : controller_.model().rows())
        if (!r.row->keyRead.empty() && !r.row->keyWritten.empty())
            owned.insert({IniNames::folded(r.table->section), IniNames::folded(r.row->keyWritten)});
    return owned;
}

std::vector<SetupEntry> ControllerSetups::currentValues()
{
    return controller_.setupValues();
}

void ControllerSetups::applyValues(const std::vector<SetupEntry> &values, const QString &setupName)
{
    controller_.applySetupValues(values, setupName);
}

std::string ControllerSetups::setupsFolder() const
{
    return SetupStore::folderBeside(controller_.historyFolder());
}
