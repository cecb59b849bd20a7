/*
 * Opens an SDL window and renderer for a game World, feeds the World input and fixed steps, and
 * presents or saves what it draws. Create() builds everything or returns null, and Attach() must
 * come next, because it sets the logical screen size that pointer mapping reads. Run() then
 * repeats Frame(), which drains SDL events through HandleEvent(), turns elapsed time into steps,
 * draws, presents and sleeps off spare time. The pause flags join the two halves: window events
 * set them, and Frame() stops stepping while the window is minimised.
 */
#include "platform/sdl/desktop.h"

#include <algorithm>
#include <cstdlib>
#include <future>
#include <vector>

#include "engine/log.h"
#include "engine/world.h"
#include "platform/native/png_writer.h"
#include "platform/native/system_clock.h"
#include "platform/sdl/sdl_text.h"

namespace platform::sdl {
namespace {

constexpr float LOGICAL_W = 540.0f, LOGICAL_H = 960.0f;

// An empty variable counts as unset, so DISPLAY="" still leads to offscreen drawing.
bool HaveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (w != nullptr && *w != '\0');
}

// An SDL_VIDEODRIVER set by the user is respected: if that driver fails, no other is tried. The
// offscreen driver comes before dummy, and each attempt replaces the hint of the one before.
bool InitVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
    // No display: draw into memory instead.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
        for (const char* driver : {"offscreen", "dummy"}) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
            if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
        }
    }
    return false;
}

}  // namespace

std::unique_ptr<Desktop> Desktop::Create(const DesktopConfig& config, std::string& error) {
    // The font (loading SDL_ttf, the lookup, where fontconfig reads its whole configuration,
    // and opening the face) is made ready beside the start of the window and renderer, which
    // spend their time waiting on the display and the GL driver.
    std::future<SdlText::Face> face =
        std::async(std::launch::async, &SdlText::Face::Open, config.fontFile);
    bool software = config.software;
    if (!HaveDisplay() && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        software = true;
    }
    // Returning here still waits for the font thread, since the destructor of a future from
    // std::async blocks until its task ends.
    if (!InitVideo()) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // Checked again after the start because the fallback in InitVideo() or the user's environment
    // may have chosen a driver without a display, which the test above doesn't notice.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr &&
        (std::string_view(driver) == "dummy" || std::string_view(driver) == "offscreen"))
        software = true;

    // Made only once video has started, because its destructor shuts the video subsystem down.
    // From here on an early return cleans up through that destructor, which accepts a null window
    // or renderer.
    std::unique_ptr<Desktop> d(new Desktop());
    d->audioWanted_ = config.audio;

    int w = config.windowWidth, h = config.windowHeight;
    SDL_Rect usable;
    if (!config.hidden && config.fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
        usable.h > 0 && h > usable.h * 9 / 10) {
        // Keep the portrait shape on a display too short for it.
        const float k = static_cast<float>(usable.h) * 0.9f / static_cast<float>(h);
        w = static_cast<int>(static_cast<float>(w) * k);
        h = static_cast<int>(static_cast<float>(h) * k);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    d->window_ =
        SDL_CreateWindow("Beadline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (d->window_ == nullptr) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    // A quarter of the logical 540 × 960 in each direction.
    SDL_SetWindowMinimumSize(d->window_, 135, 240);
    Uint32 rflags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (config.vsync && !software) rflags |= SDL_RENDERER_PRESENTVSYNC;
    d->renderer_ = SDL_CreateRenderer(d->window_, -1, rflags);
    // A machine without a working accelerated driver still gets a picture. This second try asks
    // for no vsync, so Frame() does the pacing by sleeping.
    if (d->renderer_ == nullptr && !software)
        d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
    if (d->renderer_ == nullptr) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    // face.get() blocks until the font thread has finished, and can be called only once on this
    // future.
    d->gameRenderer_ = std::make_unique<SdlRenderer>(d->renderer_, config.pictures, face.get());
    d->host_ = std::make_shared<SdlAppHost>();
    return d;
}

// Goes from user to used: the game renderer draws through the SDL renderer, which in turn draws
// into the window. Resetting audio_ drops only this object's share; a World that was attached
// holds another.
Desktop::~Desktop() {
    audio_.reset();
    gameRenderer_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

const char* Desktop::rendererName() const {
    SDL_RendererInfo info;
    // The name points to the driver's own string and not into the local struct, so it stays valid
    // after the return.
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "?";
}

bool Desktop::quitRequested() const {
    return quit_ || host_->quitRequested();
}

void Desktop::Attach(engine::World& world, std::shared_ptr<const engine::AudioClipLibrary> clips) {
    // Without audio the World keeps whatever audio service it already had.
    if (audioWanted_) {
        audio_ = std::make_shared<SdlAudio>(std::move(clips));
        world.services().audio = audio_;
    }
    world.services().app = host_;
    // The player's calendar: the rules that span sessions (the rate prompt) must see days pass.
    world.services().clock = MakeSystemClock();
    world.input().SetScreenSize({LOGICAL_W, LOGICAL_H});
}

void Desktop::SetPaused(engine::World& world, bool focusLost, bool minimised) {
    focusLost_ = focusLost;
    minimised_ = minimised;
    // The two causes are tracked apart so that ending one doesn't resume the game while the other
    // lasts. Losing focus and then being minimised gives one pause call; being restored without
    // focus gives none, and only regaining focus resumes.
    const bool paused = focusLost_ || minimised_;
    if (paused == paused_) return;
    paused_ = paused;
    world.ApplicationPause(paused);
}

void Desktop::HandleEvent(const SDL_Event& e, engine::World& world) {
    engine::Input& input = world.input();
    int ww = 0, wh = 0;
    // Read afresh for each event, so a resize takes effect on the very next pointer position.
    SDL_GetWindowSize(window_, &ww, &wh);
    // Pointer positions arrive in window points; the letterbox of the window maps them.
    const Letterbox box =
        Letterbox::Fit({static_cast<float>(ww), static_cast<float>(wh)}, input.screenSize());
    using Kind = engine::PointerEvent::Kind;
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as synthetic mouse events; the finger events carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pointerDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            input.QueuePointer(
                {pointerDown_ ? Kind::Down : Kind::Up,
                 box.ToLogical({static_cast<float>(e.button.x), static_cast<float>(e.button.y)})});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.QueuePointer({Kind::Move, box.ToLogical({static_cast<float>(e.motion.x),
                                                           static_cast<float>(e.motion.y)})});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One pointer: the first finger down drives it until it lifts.
            if (e.type == SDL_FINGERDOWN) {
                // Further fingers are ignored, including their moves and lifts, until the first
                // one lifts.
                if (fingerDown_) break;
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
            } else if (!fingerDown_ || e.tfinger.fingerId != finger_) {
                break;
            }
            // SDL reports touches as fractions of the window, so 0.5 across a window 540 points
            // wide becomes 270 before the letterbox is applied.
            const engine::Vec2 p = box.ToLogical(
                {e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh)});
            const Kind kind = e.type == SDL_FINGERDOWN
                                  ? Kind::Down
                                  : (e.type == SDL_FINGERUP ? Kind::Up : Kind::Move);
            if (e.type == SDL_FINGERUP) fingerDown_ = false;
            input.QueuePointer({kind, p});
            break;
        }
        case SDL_MOUSEWHEEL: {
            const float notches = static_cast<float>(e.wheel.y);
            // Flipped ("natural") scrolling reports the opposite sign, so it is negated to give
            // one direction for both settings.
            input.QueueWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
            break;
        }
        case SDL_KEYDOWN:
            // Holding a key acts once; otherwise a held F11 would keep toggling fullscreen.
            if (e.key.repeat != 0) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                input.QueueBack();
            } else if (e.key.keysym.sym == SDLK_LEFT || e.key.keysym.sym == SDLK_RIGHT) {
                input.QueueArrow(e.key.keysym.sym == SDLK_LEFT ? -1 : 1);
            } else if (e.key.keysym.sym == SDLK_F11) {
                // The desktop flag contains the plain fullscreen bit, so either kind of fullscreen
                // counts as full here.
                const bool full =
                    (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    SetPaused(world, true, minimised_);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetPaused(world, false, minimised_);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetPaused(world, focusLost_, true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    SetPaused(world, focusLost_, false);
                    break;
                default:
                    break;
            }
            break;
        // Going to the background is treated as being minimised, which also stops the steps in
        // Frame().
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(world, focusLost_, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(world, focusLost_, false);
            break;
        default:
            break;
    }
}

bool Desktop::Frame(engine::World& world) {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) HandleEvent(e, world);
    if (quitRequested()) return false;

    const std::uint64_t now = SDL_GetPerformanceCounter();
    // Zero marks the first frame, which has no earlier time to measure from.
    const double elapsed = lastCounter_ == 0
                               ? 0.0
                               : static_cast<double>(now - lastCounter_) /
                                     static_cast<double>(SDL_GetPerformanceFrequency());
    // Updated before the minimised check, so time spent minimised is discarded and not handed to
    // the clock on return.
    lastCounter_ = now;
    if (minimised_) {
        // Nothing to show and no time to catch up on later: wait for the window to come back.
        SDL_WaitEventTimeout(nullptr, 100);
        return true;
    }
    // With the default clock, 0.040 s gives 2 steps and leaves about 0.0067 s pending. A result of
    // 0 is normal on fast displays; the frame is then drawn again without a step.
    const int steps = clock_.Advance(elapsed);
    // Quitting is tested before each step, so a step that asks to quit is the last one run.
    for (int i = 0; i < steps && !quitRequested(); ++i) {
        if (beforeStep) beforeStep();
        world.Step();
    }
    Draw(world);
    const std::uint64_t beforePresent = SDL_GetPerformanceCounter();
    Present();
    const double presentSeconds = static_cast<double>(SDL_GetPerformanceCounter() - beforePresent) /
                                  static_cast<double>(SDL_GetPerformanceFrequency());
    // Without a vsync that blocks, sleep until the next step is due instead of spinning.
    if (presentSeconds < 0.001) {
        // With a step of 16.67 ms, 4 ms pending and 0.2 ms spent presenting, wait is 12.47 ms and
        // the delay 11 ms. The millisecond held back allows for SDL_Delay oversleeping.
        const double wait = clock_.step() - clock_.pending() - presentSeconds;
        if (wait > 0.002) SDL_Delay(static_cast<Uint32>((wait - 0.001) * 1000.0));
    }
    return !quitRequested();
}

int Desktop::Run(engine::World& world) {
    // Starts timing afresh, so time spent loading before the loop isn't turned into steps.
    lastCounter_ = 0;
    while (Frame(world)) {
    }
    return 0;
}

void Desktop::Draw(engine::World& world) {
    gameRenderer_->Render(world);
}

void Desktop::Present() {
    SDL_RenderPresent(renderer_);
    gameRenderer_->text().EndFrame();
}

// Call it after Draw() and before Present(), since SDL doesn't guarantee the back buffer's
// contents once it has been presented.
bool Desktop::SaveScreenshot(const std::string& path, std::string& error) {
    // The logical screen without the bars, read a strip at a time so that no copy of the whole
    // picture exists. SDL versions differ on whether a read rectangle is relative to the
    // viewport; with the viewport opened to the whole output at scale 1 both readings agree.
    // The game's viewport and scale are put back afterwards.
    constexpr int STRIP_ROWS = 32;
    // The picture takes the viewport's size in output pixels, so it is larger than 540 × 960 on a
    // larger window.
    const SDL_Rect vp = gameRenderer_->viewport();
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    SDL_RenderSetScale(renderer_, 1.0f, 1.0f);
    SDL_RenderSetViewport(renderer_, nullptr);

    std::vector<std::uint8_t> strip(static_cast<std::size_t>(vp.w) * 4 * STRIP_ROWS);
    PngWriter png;
    bool ok = png.Open(path, vp.w, vp.h, PngWriter::Format::RGBA8, error);
    for (int y = 0; ok && y < vp.h; y += STRIP_ROWS) {
        // The last strip may be shorter: a height of 1000 gives 31 strips of 32 rows and one of 8,
        // so the rows add up to exactly what Finish() requires.
        const SDL_Rect rect{vp.x, vp.y + y, vp.w, std::min(STRIP_ROWS, vp.h - y)};
        // RGBA32 means the byte order R, G, B, A on any machine, which is the layout the PNG
        // writer takes.
        if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, strip.data(),
                                 vp.w * 4) != 0) {
            error = std::string("cannot read the picture: ") + SDL_GetError();
            ok = false;
        } else {
            ok = png.WriteRows(strip.data(), rect.h, static_cast<std::size_t>(vp.w) * 4, error);
        }
    }
    ok = ok && png.Finish(error);  // an unfinished writer leaves no file behind

    // The viewport goes back first, while the scale is still 1, because SDL multiplies it by the
    // current scale and vp is in output pixels. This runs after a failure too, so the next frame
    // draws normally.
    SDL_RenderSetViewport(renderer_, &vp);
    SDL_RenderSetScale(renderer_, scaleX, scaleY);
    return ok;
}

}  // namespace platform::sdl
