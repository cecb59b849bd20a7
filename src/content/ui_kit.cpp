#include "content/ui_kit.h"

#include "engine/world.h"

namespace content {

engine::Object& UiRect(engine::Transform& parent, std::string name, engine::Vec2 anchor,
                       engine::Vec2 offset, engine::Vec2 size) {
    engine::Object& o = parent.object().world().CreateObject(std::move(name), &parent);
    auto& rt = o.AddComponent<engine::RectTransform>();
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

engine::Button& UiButton(engine::Transform& parent, std::string name, engine::Vec2 anchor,
                         engine::Vec2 offset, engine::Vec2 size, std::string_view sprite,
                         std::string label, std::function<void()> onClick, float fontSize) {
    engine::Object& o = UiRect(parent, std::move(name), anchor, offset, size);
    AddImage(o, sprite);
    auto& button = o.AddComponent<engine::Button>();
    if (onClick) button.onClick.Add(std::move(onClick));
    if (!label.empty()) AddText(UiFill(o.transform(), "label"), std::move(label), fontSize, CREAM);
    return button;
}

engine::Button& UiIconButton(engine::Transform& parent, std::string name, engine::Vec2 anchor,
                             engine::Vec2 offset, float size, std::string_view icon,
                             std::function<void()> onClick) {
    engine::Button& button = UiButton(parent, std::move(name), anchor, offset, {size, size},
                                      "button_blue", "", std::move(onClick));
    AddImage(UiFill(button.transform(), "icon", size * 0.2f), icon);
    return button;
}

}  // namespace content
