#pragma once
// A strip of tabs: one button, content, name object and "selected" mark per tab. Exactly the
// selected tab's content and mark are active.
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class Object;
}

namespace beadline {

class TabBehaviour : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Object>> tabButtons;
    std::vector<engine::Ref<engine::Object>> tabContents;
    std::vector<engine::Ref<engine::Object>> tabNameObjects;
    std::vector<engine::Ref<engine::Object>> selectedTabs;
    std::vector<std::string> tabName;
    int currentTab = 0;

    /// The current tab becomes the first one whose content is active.
    void Start() override;
    /// Plays the button sound and selects tab `index`.
    void TabChanged(int index);
    void SetCurrentTab(int index) { TabChanged(index); }
};

}  // namespace beadline
