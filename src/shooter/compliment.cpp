/*
 * Sets the praise sprite and triggers "show"; a type beyond `sprites` keeps the previous picture
 * but still plays the animation.
 */
#include "shooter/compliment.h"

namespace beadline {

void Compliment::DoTask(Type type) {
    engine::Animator* a = anim.get();
    if (a == nullptr || !a->IsInState("Idle")) return;
    if (engine::SpriteRenderer* r = sRenderer.get())
        if (static_cast<std::size_t>(type) < sprites.size())
            r->sprite = sprites[static_cast<std::size_t>(type)];
    a->SetTrigger("show");
}

}  // namespace beadline
