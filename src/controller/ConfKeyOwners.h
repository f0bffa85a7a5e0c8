#pragma once
#include <QString>
#include <string>
#include <string_view>
#include <unordered_map>

// Which control owns each key of conf.ini that the pages read or write: the
// key tables' rows (their own rows' keys too) and the joystick page's
// curve keys of [rts_joystick]. Names compare as the game compares them. Made on
// first use.
class ConfKeyOwners {
public:
    static const ConfKeyOwners &instance();

    // The objectName of the owning control; empty when no page owns the key.
    QString ownerOf(std::string_view section, std::string_view key) const;

private:
    ConfKeyOwners();
    void add(std::string_view section, std::string_view key, const QString &control);
    static std::string nameOf(std::string_view section, std::string_view key);

    std::unordered_map<std::string, QString> owners_;
};
