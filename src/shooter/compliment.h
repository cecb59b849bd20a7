#pragma once
// Compliment: the picture that praises a combo ("Good job", "Awesome", …). A request while the
// previous compliment still plays (the animator is not in "Idle") is dropped.
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/sprite_renderer.h"

namespace beadline {

class Compliment : public engine::Component {
  public:
    enum Type : int { Threehit = 0, Fourhit, GoodJob, Great, Welldone, Excellent, Awesome };

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::SpriteRenderer> sRenderer;
    std::vector<std::string> sprites;  // one per Type

    void DoTask(Type type);
};

}  // namespace beadline
