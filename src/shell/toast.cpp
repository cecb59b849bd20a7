/*
 * Shows queued messages one at a time in a shared bubble. ShowMessage adds to the queue and tries
 * to start the front entry; two chained timers then hide the bubble and start the next one.
 * isShowing stays true from the start of a message to the end of its hiding, so calls made in
 * between only queue.
 */
#include "shell/toast.h"

#include "engine/animator.h"
#include "engine/object.h"
#include "engine/timer.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace beadline {

engine::Ref<Toast> Toast::instance;

// Counts characters rather than bytes, so a two-byte é counts once. Ten glyphs at font size 20
// give 10 * 20 * 0.58 = 116.
float Toast::PreferredWidth(const engine::Text& text) {
    std::size_t glyphs = 0;
    for (const char c : text.text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++glyphs;  // UTF-8 lead bytes
    return static_cast<float>(glyphs) * text.fontSize * GLYPH_WIDTH;
}

void Toast::Awake() {
    instance = this;
    if (!anim) anim = GetComponent<engine::Animator>();
}

void Toast::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Toast::ShowMessage(const std::string& msg, double time) {
    Toast* toast = instance.get();
    // Without a live bubble the message is dropped, not kept for later.
    if (toast == nullptr) return;
    toast->queue.push_back(AToast{msg, time});
    toast->ShowOldestToast();
}

void Toast::ShowOldestToast() {
    if (queue.empty() || isShowing) return;
    AToast next = std::move(queue.front());
    queue.pop_front();
    ShowToast(next);
}

void Toast::ShowToast(const AToast& toast) {
    if (engine::Text* text = messageText.get()) text->text = toast.message;
    if (engine::RectTransform* bg = backgroundTransform.get()) {
        const float width = messageText ? PreferredWidth(*messageText) : 0.0f;
        bg->SetSizeWithCurrentAnchors(0, width + PADDING);
    }
    SetChildrenActive(true);
    if (anim) anim->SetBool("show", true);
    isShowing = true;
    engine::Timer::Schedule(object(), toast.time, [this] { HideToast(); });
}

void Toast::HideToast() {
    if (anim) anim->SetBool("show", false);
    // isShowing is cleared only when this second timer ends. Cleared sooner, it would let a new
    // message start in a bubble that this task then switches off.
    engine::Timer::Schedule(object(), HIDE_TIME, [this] {
        SetChildrenActive(false);
        isShowing = false;
        ShowOldestToast();
    });
}

void Toast::SetChildrenActive(bool on) {
    for (engine::Transform* child : transform().children()) child->object().SetActive(on);
}

}  // namespace beadline
