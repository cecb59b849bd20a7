/*
 * Switches tabs by setting every content and mark active or inactive according to its index.
 */
#include "shell/tab_behaviour.h"

#include "engine/object.h"
#include "shell/dialog.h"

namespace beadline {

void TabBehaviour::Start() {
    // If no content is active, currentTab keeps its preset value.
    for (std::size_t i = 0; i < tabContents.size(); ++i) {
        if (tabContents[i] && tabContents[i]->activeSelf()) {
            currentTab = static_cast<int>(i);
            return;
        }
    }
}

void TabBehaviour::TabChanged(int index) {
    PlayButtonSound();
    currentTab = index;
    // Empty slots are skipped, and the two lists may differ in length. An index outside a list
    // deactivates all of its objects: 5 with two tabs leaves neither shown.
    const auto select = [index](std::vector<engine::Ref<engine::Object>>& list) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]) list[i]->SetActive(static_cast<int>(i) == index);
    };
    select(selectedTabs);
    select(tabContents);
}

}  // namespace beadline
