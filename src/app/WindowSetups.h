#pragma once
#include "setups/SetupsHost.h"

class MainWindow;

// The named setups' side of the window: the model's keyed rows are the keys
// a setup may name, its values the window's, and a setup applied becomes
// the player's changes.
class WindowSetups : public SetupsHost {
public:
    explicit WindowSetups(MainWindow &form) : form_(form) {}

    SetupFile::OwnedKeys ownedKeys() const override;
    std::vector<SetupEntry> currentValues() override;
    void applyValues(const std::vector<SetupEntry> &values) override;
    std::string setupsFolder() const override;

private:
    MainWindow &form_;
};
