/*
 * Builds interface objects in small layers: UiRect and UiFill create a placed child, AddImage and
 * AddText put a component on an object, and the button builders combine these. The world is
 * reached through the parent or the object, so callers need not pass it. Apart from AddLines, each
 * builder returns what it made for further changes.
 */
#include "content/ui_kit.h"

#include <vector>

#include "engine/world.h"

namespace content {

using engine::Object;

engine::Object& UiRect(engine::Transform& parent, std::string name, engine::Vec2 anchor,
                       engine::Vec2 offset, engine::Vec2 size) {
    engine::Object& o = parent.object().world().CreateObject(std::move(name), &parent);
    auto& rt = o.AddComponent<engine::RectTransform>();
    // Equal anchors make a single pin point, so the size comes from sizeDelta alone and does not
    // follow the parent's.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = offset;
    rt.sizeDelta = size;
    return o;
}

engine::Object& UiFill(engine::Transform& parent, std::string name, float inset) {
    engine::Object& o = parent.object().world().CreateObject(std::move(name), &parent);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.anchorMin = {0.0f, 0.0f};
    rt.anchorMax = {1.0f, 1.0f};
    // With the anchors at the parent's corners, sizeDelta is added to the parent's size: an inset
    // of 10 in a 200 by 100 parent gives 180 by 80.
    rt.sizeDelta = {-2.0f * inset, -2.0f * inset};
    return o;
}

engine::Image& AddImage(engine::Object& o, std::string_view sprite, engine::Color color) {
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = std::string(sprite);
    image.color = color;
    return image;
}

engine::Text& AddText(engine::Object& o, std::string text, float fontSize, engine::Color color) {
    auto& t = o.AddComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

void AddLines(engine::Object& o, std::string_view text, float fontSize, engine::Color color) {
    // Empty text still gives one empty line, and a final newline gives an empty last one. The list
    // therefore has at least one entry, and size() - 1 below cannot wrap around.
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const float step = fontSize * 1.25f;
    // Centres the stack: three lines at size 20 have a step of 25 and a top of 25, so they sit at
    // 25, 0 and -25.
    const float top = step * static_cast<float>(lines.size() - 1) * 0.5f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Object& line = o.world().CreateObject("line", &o.transform());
        auto& rt = line.AddComponent<engine::RectTransform>();
        rt.anchorMin = {0.0f, 0.5f};
        rt.anchorMax = {1.0f, 0.5f};
        rt.anchoredPosition = {0.0f, top - step * static_cast<float>(i)};
        rt.sizeDelta = {0.0f, step};
        AddText(line, std::string(lines[i]), fontSize, color);
    }
}

engine::Button& UiButton(engine::Transform& parent, std::string name, engine::Vec2 anchor,
                         engine::Vec2 offset, engine::Vec2 size, std::string_view sprite,
                         std::string label, std::function<void()> onClick, float fontSize) {
    engine::Object& o = UiRect(parent, std::move(name), anchor, offset, size);
    AddImage(o, sprite);
    auto& button = o.AddComponent<engine::Button>();
    // Calling an empty std::function throws, so none is added.
    if (onClick) button.onClick.Add(std::move(onClick));
    // An empty label creates no child at all, which UiIconButton relies on to keep its face free
    // for the icon.
    if (!label.empty()) AddText(UiFill(o.transform(), "label"), std::move(label), fontSize, CREAM);
    return button;
}

engine::Button& UiIconButton(engine::Transform& parent, std::string name, engine::Vec2 anchor,
                             engine::Vec2 offset, float size, std::string_view icon,
                             std::function<void()> onClick) {
    engine::Button& button = UiButton(parent, std::move(name), anchor, offset, {size, size},
                                      "button_blue", "", std::move(onClick));
    // A fifth is left free on each side, so a button of size 100 has an icon of 60.
    AddImage(UiFill(button.transform(), "icon", size * 0.2f), icon);
    return button;
}

}  // namespace content
