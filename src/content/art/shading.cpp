#include "content/art/shading.h"

namespace content {

namespace art {
std::array<float, 3> BallColour(int colour) {
    const paint::C4 c = paint::COLORS[std::clamp(colour, 0, 5)];
    return {c.r, c.g, c.b};
}
}  // namespace art

namespace paint {

Canvas BallBody(C4 colour) {
    Canvas cv(BALL_PX, BALL_PX);
    // Balls of many colours share this light, which is therefore worked out once.
    static const std::vector<SphereLight> light = [&] {
        std::vector<SphereLight> l(cv.size());
        cv.Visit(cv.Within(EVERYWHERE), [&](Vec2 p, int x, int y) {
            l[cv.Index(x, y)] = LightSphere(p, BALL_BODY, 1.0f, Vec2(0.0f), cv.pixel());
        });
        return l;
    }();
    cv.PaintPixels(
        [&](Vec2, std::size_t i) {
            const SphereLight& l = light[i];
            if (l.cover <= 0.0f) return CLEAR;
            return ShadeSphere(l, colour);
        },
        Around(Vec2(0.0f), BALL_BODY + 2.0f * cv.pixel()));
    return cv;
}

}  // namespace paint
}  // namespace content
