#pragma once
#include "setups/SetupsHost.h"

class ConfController;

// The named setups' side of the controller: the model's keyed rows are the
// keys a setup may name, its values the window's, and a setup applied
// becomes the player's changes.
class ControllerSetups : public SetupsHost {
public:
    explicit ControllerSetups(ConfController &controller) : controller_(controller) {}

    SetupFile::OwnedKeys ownedKeys() const override;
    std::vector<SetupEntry> currentValues() override;
    void applyValues(const std::vector<SetupEntry> &values, const QString &setupName) override;
    std::string setupsFolder() const override;

private:
    ConfController &controller_;
};
