#pragma once
// The settings of the attack, obstacle and hazard kinds of the field-object section: which
// settings each kind takes, their types and ranges, which it needs, and the readers the kinds'
// own systems use. The loader checks every entry with CheckFieldSettings, so a kind's system
// reads only values that are there and in range (a missing optional one gives its default).
#include <string>
#include <string_view>
#include <vector>

#include "core/field_objects.h"
#include "engine/types.h"

namespace beadline {

struct FieldSettingNote {
    std::string field;  // "extras.attacks[2].distance"
    std::string message;
    bool problem = true;  // false: a warning (an unknown setting)
};

/// Every broken setting of the section's attacks, obstacles and projectiles.
std::vector<FieldSettingNote> CheckFieldSettings(const FieldObjects& field);

/// The components an obstacle's own objects carry beside its kind (the sliders of a spawner,
/// the shooter of a creature, the ice bomb's timer bar).
std::vector<std::string_view> CompanionComponents(const FieldComponent& c);

/// The hazard tags a hazard-carrying projectile may have (hazards.h tells what each does).
inline constexpr std::array<std::string_view, 9> HAZARD_TAGS{"Bullet",   "thunder",  "thunder1",
                                                             "thunder2", "thunder3", "thunder4",
                                                             "thunder5", "xoabang",  "Fire"};
/// The tags an obstacle may have: "vatcan" hides, "BallThuong" vanishes, when struck.
inline constexpr std::array<std::string_view, 2> OBSTACLE_TAGS{"vatcan", "BallThuong"};

// Readers of a checked entry.
float SettingNumber(const FieldComponent& c, std::string_view name, float fallback);
engine::Vec3 SettingPoint(const FieldComponent& c, std::string_view name, engine::Vec3 fallback);
std::vector<engine::Vec3> SettingPoints(const FieldComponent& c, std::string_view name);
std::string SettingText(const FieldComponent& c, std::string_view name, std::string fallback);

}  // namespace beadline
