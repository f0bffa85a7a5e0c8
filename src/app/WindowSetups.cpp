/*
 * Answers the setup library from the window: the keys a setup may name come from model rows that
 * both read and write a key, and values go to and from the window unchanged.
 */
#include "app/WindowSetups.h"

#include "app/MainWindow.h"
#include "core/SetupStore.h"

SetupFile::OwnedKeys WindowSetups::ownedKeys() const
{
    SetupFile::OwnedKeys owned;
    // Both the section and the written key pass through SetupFile::lower before they are stored.
    for (const SettingsModel::Row &r : form_.settingsModel().rows())
        if (!r.row->keyRead.empty() && !r.row->keyWritten.empty())
            owned.insert({SetupFile::lower(r.table->section), SetupFile::lower(r.row->keyWritten)});
    return owned;
}

std::vector<SetupEntry> WindowSetups::currentValues()
{
    return form_.setupValues();
}

void WindowSetups::applyValues(const std::vector<SetupEntry> &values)
{
    form_.applySetupValues(values);
}

std::string WindowSetups::setupsFolder() const
{
    return SetupStore::folderBeside(form_.historyFolder());
}
