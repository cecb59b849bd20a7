#pragma once
// Guide: one tutorial hint of the level scene, shown and hidden through its `content` object.
// A guide with autoHideAfterTime ≠ −1 hides itself (and counts as done) that many seconds after
// it was shown; one with −1 stays until it is done. Done records "is_guide_<kind>_done" = true;
// nothing in the game reads the record back.
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace beadline {

class Guide : public engine::Component {
  public:
    enum class Type {
        SwitchBalls,
        TipSkipBall,
        TipSwitchBalls,
        boss,
        bossxanh,
        ngaunhien,
        lua,
        khicau,
        bang,
        bossbang,
        bossbien,
        banhno,
        bomtime,
        // The first-play hint of level 1 (aim and fire). Unlike the tips above it is shown
        // once: it reads its done record back.
        AimAndFire,
    };
    static constexpr int TYPE_COUNT = 14;
    static std::string_view TypeName(Type type);
    /// "is_guide_" + kind name + "_done".
    static std::string DoneKey(Type type);

    Type type = Type::SwitchBalls;
    engine::Ref<engine::Object> content;
    float autoHideAfterTime = -1.0f;

    void Show();
    void Done();
    static void SetDone(Type type, bool isDone);
    static bool IsDone(Type type);
};

}  // namespace beadline
