#pragma once
#include "core/SetupFile.h"

#include <QString>
#include <string>
#include <vector>

// What the named setups need of the window: its values of the keys the
// pages own, the way to take a setup's values as the player's choices, and
// the folder that keeps the game folder's setups.
class SetupsHost {
public:
    virtual ~SetupsHost() = default;
    // The keys a setup may name.
    virtual SetupFile::OwnedKeys ownedKeys() const = 0;
    // Every owned key's value as the window holds it now (the player's edits taken).
    virtual std::vector<SetupEntry> currentValues() = 0;
    // The values become the player's changes, in one step named after the setup.
    virtual void applyValues(const std::vector<SetupEntry> &values, const QString &setupName) = 0;
    // Empty when the user has no state folder of their own.
    virtual std::string setupsFolder() const = 0;
};
