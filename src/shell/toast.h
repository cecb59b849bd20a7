#pragma once
// The message bubble (one, static `instance`, on the persistent services object). Messages
// queue: each is shown for its time, then hides over one second before the next one appears.
#include <deque>
#include <string>

#include "engine/component.h"

namespace engine {
class Animator;
class RectTransform;
class Text;
}  // namespace engine

namespace beadline {

class Toast : public engine::Component {
  public:
    struct AToast {
        std::string message;
        double time = 0.0;  // seconds on screen
    };
    /// Width added to the text's preferred width for the bubble, interface units.
    static constexpr float PADDING = 30.0f;
    /// Seconds the hiding animation takes before the next toast may appear.
    static constexpr double HIDE_TIME = 1.0;
    /// Average advance of a glyph of the game's font, in font sizes.
    static constexpr float GLYPH_WIDTH = 0.58f;

    static engine::Ref<Toast> instance;

    engine::Ref<engine::RectTransform> backgroundTransform;
    engine::Ref<engine::RectTransform> messageTransform;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Animator> anim;
    bool isShowing = false;
    std::deque<AToast> queue;

    void Awake() override;
    void OnDestroy() override;

    static void ShowMessage(const std::string& msg, double time);
    void ShowOldestToast();
    /// The width the message text needs on one line, interface units.
    static float PreferredWidth(const engine::Text& text);

  private:
    void ShowToast(const AToast& toast);
    void HideToast();
    void SetChildrenActive(bool on);
};

}  // namespace beadline
