/*
 * Builds small levels from hand-placed paths and an optional cannon, runs LevelLayout::Check on
 * them and compares the warnings. Each row expects either no warning or exactly one, given by its
 * field and a piece of its text. Rows come in near pairs, so a layout that passes stands close to
 * one that is warned about.
 */
#include "core/level_layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using beadline::Attacks;
using beadline::LevelLayout;
using beadline::NodeList;
using engine::Vec3;

NodeList Line(std::initializer_list<std::pair<float, float>> points) {
    NodeList nodes;
    for (const auto& [x, y] : points) nodes.push_back(Vec3{x, y, 0.0f});
    return nodes;
}

struct Case {
    const char* name;
    std::vector<NodeList> paths;
    // When this is nullopt the level is checked with no cannon position set.
    std::optional<Vec3> cannon;
    // The one warning expected starts with this field and contains this text; none when empty.
    std::string field;
    std::string text;
};

TEST(LevelLayout, WarnsAboutBallsHiddenTouchingOrOverTheCannon) {
    // A cannon spot away from the paths that use it. The footer row runs straight through (0, -2),
    // so it has no cannon instead, and the square crossing moves its cannon aside.
    const Vec3 clear{0.0f, -2.0f, 0.0f};
    // Legs 0.5 apart are warned about and legs 0.8 apart are not. Crossings depend on the angle:
    // square or steep ones pass, while lines rising 0.45 over 2 meet at about 13 degrees and are
    // reported.
    const std::vector<Case> cases = {
        {"a plain line in the field", {Line({{-2, 0}, {0, 0.2f}, {2, 0}})}, clear, "", ""},
        {"rolling in under the header is fine",
         {Line({{-2, 4.3f}, {-2, 3.2f}, {0, 3.2f}, {2, 3.2f}})},
         clear,
         "",
         ""},
        {"under the header past the entry",
         {Line({{-2, 3}, {0, 3}, {2, 3}, {2, 3.9f}, {0, 3.9f}})},
         clear,
         "paths[0]",
         "under the header"},
        {"under the footer past the entry",
         {Line({{-2, 0}, {0, -2}, {0, -3.9f}, {2, -3.9f}})},
         std::nullopt,
         "paths[0]",
         "under the footer"},
        {"past the side",
         {Line({{-2, 1}, {0, 1}, {2.7f, 1}, {2.7f, 3}})},
         clear,
         "paths[0]",
         "past the field's side"},
        {"a hairpin whose legs touch",
         {Line({{-2, 0}, {2, 0}, {2.3f, 0.25f}, {2, 0.5f}, {-2, 0.5f}})},
         clear,
         "paths[0]",
         "two passes come 0.5"},
        {"a hairpin with room between its legs",
         {Line({{-2, 0}, {1.8f, 0}, {2.2f, 0.4f}, {1.8f, 0.8f}, {-2, 0.8f}})},
         clear,
         "",
         ""},
        {"two paths side by side",
         {Line({{-2, 0}, {2, 0}}), Line({{-2, 0.5f}, {2, 0.5f}})},
         clear,
         "paths[0]",
         "one of paths[1] come 0.5"},
        {"two paths crossing square on",
         {Line({{-2, 0}, {2, 0}}), Line({{0, -1.5f}, {0, 2}})},
         Vec3{1.5f, -1.5f, 0.0f},
         "",
         ""},
        {"a path crossing itself steeply (a loop)",
         {Line({{-2, -1}, {1, 1}, {1.6f, 0}, {1, -1}, {-2, 1}})},
         clear,
         "",
         ""},
        {"two paths meeting at a glancing angle",
         {Line({{-2, 0}, {2, 0}}), Line({{-2, -0.45f}, {2, 0.45f}})},
         clear,
         "paths[0]",
         "one of paths[1] come 0.0"},
        {"the path over the cannon",
         {Line({{-2, 0}, {2, 0}})},
         Vec3{0.5f, 0.3f, 0.0f},
         "cannonPosition",
         "paths[0] runs over the cannon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Attacks level;
        level.paths = c.paths;
        level.numPaths = static_cast<int>(c.paths.size());
        if (c.cannon) level.cannonPosition = beadline::Placement{*c.cannon, Vec3{0.0f}};
        const auto warnings = LevelLayout::Check(level, "Level_7.json");
        if (c.field.empty()) {
            // Each unexpected warning is printed in full, which says more than a failed count
            // would.
            for (const auto& w : warnings) ADD_FAILURE() << w.ToString();
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u);
        const std::string line = warnings[0].ToString();
        // With a start position of 0, rfind can match only at the beginning, so this is a "starts
        // with" test.
        EXPECT_EQ(line.rfind("Level_7.json: " + c.field + ": ", 0), 0u) << line;
        EXPECT_NE(line.find(c.text), std::string::npos) << line;
    }
}

}  // namespace
