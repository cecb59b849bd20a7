/*
 * Gathers the text layers once at start, then copies `text` into them on every update, so a later
 * change to it shows too.
 */
#include "shooter/bonus_text.h"

#include "engine/object.h"
#include "engine/world.h"

namespace beadline {

namespace {

// Searches depth first through all levels below t; a Text on t itself is not collected.
void Collect(engine::Transform& t, std::vector<engine::Ref<engine::Text>>& out) {
    for (engine::Transform* child : t.children()) {
        if (auto* label = child->object().GetComponent<engine::Text>()) out.emplace_back(label);
        Collect(*child, out);
    }
}

}  // namespace

void BonusText::Start() {
    textMeshs.clear();
    Collect(transform(), textMeshs);
    world().Destroy(object(), LIFETIME);
}

void BonusText::Update() {
    for (auto& layer : textMeshs)
        if (engine::Text* t = layer.get()) t->text = text;
}

// Has no effect until Start has filled textMeshs.
void BonusText::SetAlpha(float alpha) {
    for (auto& layer : textMeshs)
        if (engine::Text* t = layer.get()) t->color.a = alpha;
}

}  // namespace beadline
