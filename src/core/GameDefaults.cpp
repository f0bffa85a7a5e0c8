#include "core/GameDefaults.h"

#include "core/IniNames.h"

#include <iterator>

namespace {

struct GameDefault {
    const char *section;
    const char *key;
    const char *value;
};

// From the comments of a player's documented conf.ini (raven's dotfiles,
// 2024: "default or not having the line in conf.ini is 10" and the like).
// Only values stated for a missing line are listed.
constexpr GameDefault kGameDefaults[] = {
    {"DGen", "RandomFlights", "3"},
    {"DGen", "MaxFLAK", "10"},
    {"DGen", "AirIntensity", "Medium"},
    {"DGen", "GroundIntensity", "Medium"},
    {"DGen", "CampaignMissions", "Normal"},
    {"DGen", "CampaignAI", "Normal"},
    {"DGen", "CampaignLength", "VeryLong"},
    {"DGen", "PromotionRate", "1.0"},
};

} // namespace

const char *gameDefaultOf(const std::string &section, const std::string &key)
{
    for (const GameDefault &d : kGameDefaults)
        if (IniNames::same(section, d.section) && IniNames::same(key, d.key))
            return d.value;
    return nullptr;
}
