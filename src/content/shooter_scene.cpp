/*
 * Assembles the shooting half of a level: Create makes the cannon, bound, score, praise and gauge
 * objects, joins their components by pointer, and then fills the template holder. A template is a
 * recipe, so an effect, item or strike gets its components only when it is instantiated. Effects
 * and items keep an invisible SpriteRenderer that just carries the sprite name, and a view beside
 * it does the drawing. The score displays and the driver stay linked after Create returns, because
 * the displays hold the address of the driver's score.
 */
#include "content/shooter_scene.h"

#include <string>
#include <type_traits>

#include "content/art.h"
#include "content/field_views.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/skeleton.h"
#include "engine/sprite_renderer.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "shooter/bonus_text.h"
#include "shooter/c_progress.h"
#include "shooter/compliment.h"
#include "shooter/item.h"
#include "shooter/play_area.h"
#include "shooter/score_number.h"
#include "shooter/spawn_and_move_objects.h"
#include "shooter/strikes.h"
#include "shooter/ui_event.h"
#include "shooter/ulti_mate.h"

namespace beadline {

namespace {

constexpr float COMPLIMENT_TIME = 1.2f;
constexpr float SHOOT_ANIMATION_TIME = 0.25f;
constexpr int CANNON_STAGES = 6;
constexpr engine::Vec3 SCORE_TARGET{1.6f, 4.7f, 0.0f};
// This is a world position, while the gauge picture is placed in canvas units from the screen
// corner. Moving one does not move the other, so change them together.
constexpr engine::Vec3 GAUGE_TARGET{-2.3f, -3.75f, 0.0f};
constexpr engine::Vec3 COIN_TARGET{1.3f, 4.7f, 0.0f};  // the ruby balance
constexpr float ITEM_RADIUS = 0.36f;
constexpr float RAIN_BURST_RADIUS = 0.45f;  // the struck ball and one each side
constexpr float HAMMER_RADIUS = 0.2f;       // the struck ball alone
constexpr int STRIKE_ORDER = 20;            // over the chains and the items

// A picture on its own; with a view, the picture the view draws.
template <class View = void>
engine::Template Sprite(std::string name, std::string sprite, double lifetime = 0.0) {
    // The sprite name and lifetime are captured by value, so the recipe can run long after this
    // call has returned, and more than once.
    return engine::Template{name, [sprite, lifetime](engine::Object& o) {
                                auto& picture = o.AddComponent<engine::SpriteRenderer>();
                                picture.sprite = sprite;
                                // With the default `void` this branch is discarded at compile
                                // time: no view is added and the renderer is left to draw the
                                // picture itself.
                                if constexpr (!std::is_void_v<View>) {
                                    picture.visible = false;
                                    o.AddComponent<View>();
                                }
                                // Zero means that no removal time is set here. Burst and
                                // BombExplosion pass EFFECT_TIME; the other effects rely on the
                                // default of zero.
                                if (lifetime > 0.0) o.world().Destroy(o, lifetime);
                            }};
}

// The position is relative to the parent, so the child follows when the parent moves or turns.
engine::Object& Child(engine::World& world, const char* name, engine::Transform& parent,
                      engine::Vec3 local) {
    engine::Object& o = world.CreateObject(name, &parent);
    o.transform().SetLocalPosition(local);
    return o;
}

// A floating "+N": the BonusText with its two text layers, which hold the words; its view draws
// them once, over the play field.
engine::Template BonusTextTemplate() {
    return engine::Template{"BonusText", [](engine::Object& o) {
                                o.AddComponent<BonusText>();
                                for (int layer = 0; layer < 2; ++layer) {
                                    engine::Object& words =
                                        o.world().CreateObject("Layer", &o.transform());
                                    words.AddComponent<engine::Text>().SetEnabled(false);
                                }
                                o.AddComponent<BonusTextView>();
                            }};
}

// The lists are cleared before they are filled, so calling this again on the same holder replaces
// their entries instead of doubling them. Positions in the lists matter, as they are what links a
// burst to its ball.
void FillEffects(MonoUtils& utils) {
    utils.sphereExplosionColors.clear();
    utils.sphereMaterials.clear();
    for (int c = 1; c <= 6; ++c) {
        // Colour c lands at index c - 1 in both lists: for c = 3, "burst_3" and "ball_3" are both
        // at index 2.
        utils.sphereExplosionColors.push_back(
            Sprite<EffectView>("Burst", "burst_" + std::to_string(c), MonoUtils::EFFECT_TIME));
        utils.sphereMaterials.push_back("ball_" + std::to_string(c));
    }
    // The two special balls take indexes 6 and 7, after the six colours. The burst list ends at
    // index 5, so an index from this list is valid there only for a colour.
    utils.sphereMaterials.push_back("ball_black");
    utils.sphereMaterials.push_back("ball_hidden");
    utils.bombExplosion = Sprite<EffectView>("BombExplosion", "fx_bomb", MonoUtils::EFFECT_TIME);
    utils.hiddenExplosion = Sprite<EffectView>("HiddenExplosion", "fx_reveal");
    utils.colorExplosion = Sprite<EffectView>("ColorExplosion", "fx_colour");
    utils.GhostExplosion = Sprite<EffectView>("GhostExplosion", "fx_ghost");
    utils.Bomtime = Sprite<EffectView>("BombTimeExplosion", "fx_bombtime");
    utils.effectShield = Sprite<EffectView>("ShieldBreak", "fx_shield");
    utils.breakIceFx.clear();
    // Here the index equals the number in the sprite name, from 0 to 3. The bonus-time list below
    // starts its names at 1, so "fx_time_1" is at index 0.
    for (int layers = 0; layers < 4; ++layers)
        utils.breakIceFx.push_back(
            Sprite<EffectView>("BreakIce", "fx_ice_" + std::to_string(layers)));
    utils.time.clear();
    for (int n = 1; n <= 4; ++n)
        utils.time.push_back(Sprite<CaptionView>("BonusTime", "fx_time_" + std::to_string(n)));
    utils.bonusText = BonusTextTemplate();
}

template <class Kind>
engine::Template ItemTemplate(std::string_view sprite) {
    // The view is copied into an owned string, because the characters behind a string_view need
    // not exist any more when the recipe runs.
    return engine::Template{"Item", [picture = std::string(sprite)](engine::Object& o) {
                                o.SetTag("Item");
                                o.AddComponent<engine::CircleCollider>(ITEM_RADIUS);
                                auto& look = o.AddComponent<engine::SpriteRenderer>();
                                look.sprite = picture;
                                look.visible = false;
                                o.AddComponent<ItemView>();
                                // The item's behaviour is the only part that differs between
                                // kinds. It goes on last, when the collider, renderer and view are
                                // already on the object.
                                o.AddComponent<Kind>();
                            }};
}

// A timed level's bonus-time pick-up: hit by a fired ball it adds seconds to the clock. It
// lasts as long as an item.
engine::Template BonusTimeTemplate() {
    // Built like an item, but with its own tag and no behaviour component, and with its removal
    // time set right here.
    return engine::Template{"BallTime", [](engine::Object& o) {
                                o.SetTag("BallTime");
                                o.AddComponent<engine::CircleCollider>(ITEM_RADIUS);
                                auto& look = o.AddComponent<engine::SpriteRenderer>();
                                look.sprite = std::string(content::art::ITEM_TIME);
                                look.visible = false;
                                o.AddComponent<ItemView>();
                                o.world().Destroy(o, Item::LIFETIME);
                            }};
}

// A strike's volume, tagged "bua": `radius` reaches the struck ball's neighbours or not.
void AddStrikeVolume(engine::Object& o, float radius, double delay, bool removeAfter) {
    o.SetTag("bua");
    o.AddComponent<engine::CircleCollider>(radius);
    auto& burst = o.AddComponent<StrikeBurst>();
    // Both settings are handed to StrikeBurst. The rain bomb passes its fall time and asks for
    // removal; the hammer's impact passes zero and does not.
    burst.delay = delay;
    burst.removeAfter = removeAfter;
}

}  // namespace

// The position in the list is the item's role number, so a new kind belongs at the end. The icons
// follow a different order: the colour item is at position 1 but uses icon 3, and the rain item is
// at position 5 but uses icon 0. Assigning the whole list makes a repeated call harmless to its
// length.
void ShooterScene::FillItems(MonoUtils& utils) {
    namespace art = content::art;
    // 0–4 are the combo's rewards; 3 is the one a chain near its hole brings; only 0–5 drop.
    utils.items = {ItemTemplate<ItemBomb>(art::BOOSTER_ICONS[1]),
                   ItemTemplate<ItemColor>(art::BOOSTER_ICONS[3]),
                   ItemTemplate<ItemMultiColor>(art::BOOSTER_ICONS[2]),
                   ItemTemplate<ItemBackward>(art::BOOSTER_ICONS[4]),
                   ItemTemplate<ItemLaser>("ball_laser"),
                   ItemTemplate<ItemRainBomb>(art::BOOSTER_ICONS[0]),
                   ItemTemplate<ItemArrow>("ball_arrow"),
                   ItemTemplate<ItemPause>(art::ITEM_PAUSE),
                   ItemTemplate<ItemCoin>(art::ITEM_COIN)};
    // A rain bomb falls for as long as the rain's tween moves it, then bursts over about three
    // balls.
    utils.rainBomb =
        engine::Template{"RainBomb", [](engine::Object& o) {
                             auto& look = o.AddComponent<engine::SpriteRenderer>();
                             // The falling bomb shows the same icon as the single-bomb item, not
                             // the icon of the pick-up that starts the rain.
                             look.sprite = std::string(art::BOOSTER_ICONS[1]);
                             look.sortingOrder = STRIKE_ORDER;
                             AddStrikeVolume(o, RAIN_BURST_RADIUS, Strikes::RAIN_FALL_TIME, true);
                         }};
    // The hammer slams in (shrinking to its size); its impact strikes one ball.
    utils.hammer = engine::Template{
        "Hammer", [](engine::Object& o) {
            auto& look = o.AddComponent<engine::SpriteRenderer>();
            look.sprite = std::string(art::HAMMER);
            look.sortingOrder = STRIKE_ORDER;
            // The scale runs from 1.8 to 1.0 and arrives exactly at the impact delay, gaining
            // speed on the way because of the quadratic ease. The hammer itself has no collider;
            // striking is left to the separate impact template below.
            o.transform().SetLocalScale(engine::Vec3{1.8f});
            o.world()
                .tweens()
                .ScaleTo(o, engine::Vec3{1.0f}, static_cast<float>(Strikes::HAMMER_IMPACT_DELAY))
                .SetEase(engine::Ease::InQuad);
        }};
    // With a delay of zero the timing rests with whoever creates this object, which should be when
    // the hammer's scaling ends.
    utils.cubehammer = engine::Template{
        "HammerImpact", [](engine::Object& o) { AddStrikeVolume(o, HAMMER_RADIUS, 0.0, false); }};
}

// Run this after the level screen has been built if its header is to show the score, because the
// label and bar are looked up in the world, not passed in. The driver must live as long as those
// displays, and `utils` receives addresses of objects that belong to this scene.
BallShooter& ShooterScene::Create(engine::World& world, MonoUtils& utils, MainController& driver) {
    if (engine::Camera::Main() == nullptr)
        world.CreateObject("Main Camera").AddComponent<engine::Camera>();

    engine::Object& cannon = world.CreateObject("Cannon");
    cannon.SetTag("Cannon");
    // The touch area first: its press is seen before the cannon's own input check.
    engine::Object& touch = Child(world, "CannonTouch", cannon.transform(), engine::Vec3{0.0f});
    auto& rect = touch.AddComponent<engine::RectTransform>();
    rect.sizeDelta = engine::Vec2{110.0f, 130.0f};
    auto& uiEvent = touch.AddComponent<UIEvent>();
    auto& skeleton = cannon.AddComponent<engine::SkeletonAnimation>();
    // One firing animation per cannon stage; the cannon starts idle at stage 1.
    for (int stage = 1; stage <= CANNON_STAGES; ++stage)
        skeleton.SetAnimationLength("ban" + std::to_string(stage), SHOOT_ANIMATION_TIME);
    skeleton.SetAnimation(BallShooter::SHOOT_TRACK, "idle1", true);
    auto& shooter = cannon.AddComponent<BallShooter>();
    cannon.AddComponent<CannonView>();
    // These are addresses, not copies. The skeleton is on the cannon and the touch area is its
    // child, so both stay with the shooter that uses them.
    shooter.skeletonAnimation = &skeleton;
    shooter.uiEvent = &uiEvent;
    // The anchors are children of the cannon, so the loaded ball and the next one keep their
    // places relative to it as it turns.
    shooter.slots[0].transform = &Child(world, "Slot0", cannon.transform(), CURRENT_SLOT);
    shooter.slots[1].transform = &Child(world, "Slot1", cannon.transform(), NEXT_SLOT);

    engine::Object& area = world.CreateObject("PlayArea");
    area.AddComponent<engine::BoxCollider>(PLAY_AREA);
    area.AddComponent<PlayArea>();

    // The level screen's header carries the score and its bar; a scene without one (a test's)
    // gets a plain pair here.
    ScoreNumber* number = world.FindObjectOfType<ScoreNumber>();
    if (number == nullptr) {
        engine::Object& score = world.CreateObject("Score");
        auto& scoreRect = score.AddComponent<engine::RectTransform>();
        // Both anchors at the top centre pin the label there, 30 units below the edge, with a
        // fixed size.
        scoreRect.anchorMin = scoreRect.anchorMax = engine::Vec2{0.5f, 1.0f};
        scoreRect.anchoredPosition = engine::Vec2{0.0f, -30.0f};
        scoreRect.sizeDelta = engine::Vec2{300.0f, 50.0f};
        score.AddComponent<engine::Text>();
        engine::Object& bar = world.CreateObject("ScoreBar", &score.transform());
        auto& barRect = bar.AddComponent<engine::RectTransform>();
        barRect.sizeDelta = engine::Vec2{300.0f, 16.0f};
        auto& progress = bar.AddComponent<CProgress>();
        progress.rectransform = &barRect;
        // One star is made per entry of STAR_SHARES and stored in the same order, so a new share
        // gets its star without a change here. Stars start inactive because no score has been
        // earned yet.
        for (std::size_t i = 0; i < LevelScore::STAR_SHARES.size(); ++i) {
            engine::Object& star = world.CreateObject("Star", &bar.transform());
            star.AddComponent<engine::Image>().sprite = "star";
            star.SetActive(false);
            progress.stars.emplace_back(&star);
        }
        number = &score.AddComponent<ScoreNumber>();
    }
    // The label gets the address of the score, so it can follow later changes without being told
    // of them.
    number->score = &driver.score;
    // The bar is searched for separately, which covers both the header's bar and the plain one
    // made above. A scene that has a label but no bar simply goes without.
    if (CProgress* bar = world.FindObjectOfType<CProgress>()) bar->score = &driver.score;

    engine::Object& praise = world.CreateObject("Compliment");
    auto& anim = praise.AddComponent<engine::Animator>();
    anim.AddState("Idle");
    anim.AddState("Show", COMPLIMENT_TIME, "Idle");
    // The trigger leads out of Idle only, so a "show" raised during a compliment cannot restart it
    // through this transition. Show falls back to Idle by itself after 1.2 seconds.
    anim.AddTriggerTransition("Idle", "show", "Show");
    auto& compliment = praise.AddComponent<Compliment>();
    compliment.anim = &anim;
    // The renderer stays invisible but is still needed, as it holds the sprite name of the chosen
    // words.
    compliment.sRenderer = &praise.AddComponent<engine::SpriteRenderer>();
    compliment.sRenderer->visible = false;  // the words are drawn by their view
    praise.AddComponent<CaptionView>();
    compliment.sprites = {"threehit", "fourhit",   "goodjob", "great",
                          "welldone", "excellent", "awesome"};
    driver.compliment = &compliment;

    // The gauge: a dark glass orb that fills with gold from the bottom as the score grows.
    auto gaugePlace = [&world](const char* name) -> engine::Object& {
        // The glass and the fill both get their anchor, offset and size here, so the fill lies
        // exactly over its backing.
        engine::Object& o = world.CreateObject(name);
        auto& place = o.AddComponent<engine::RectTransform>();
        place.anchorMin = place.anchorMax = engine::Vec2{0.0f, 0.0f};
        // Above the footer's booster buttons, clear of their presses.
        place.anchoredPosition = engine::Vec2{50.0f, 140.0f};
        // Centred 50 across and 140 up from the bottom-left corner, the square spans 10 to 90
        // across and 100 to 180 up.
        place.sizeDelta = engine::Vec2{80.0f, 80.0f};
        return o;
    };
    auto& glass = gaugePlace("UltiMateGlass").AddComponent<engine::Image>();
    glass.sprite = std::string(content::art::DISC);
    glass.color = engine::Color{0.1f, 0.08f, 0.18f, 0.55f};
    engine::Object& gauge = gaugePlace("UltiMate");
    auto& ultimate = gauge.AddComponent<UltiMate>();
    auto& picture = gauge.AddComponent<engine::Image>();
    picture.sprite = std::string(content::art::DISC);
    picture.color = engine::Color{1.0f, 0.78f, 0.25f, 0.95f};
    picture.filled = true;
    picture.fillMethod = engine::Image::FillMethod::Vertical;
    // UltiMate gets the fill picture, not the glass, so the backing stays whole whatever the fill
    // shows.
    ultimate.ultimate = &picture;
    ultimate.button = &gauge.AddComponent<engine::Button>();
    auto& glow = gauge.AddComponent<engine::Animator>();
    // No trigger links these two states, unlike those of the compliment, so a change between them
    // has to be requested by name through `anim`.
    glow.AddState("Idle");
    glow.AddState("Glass_animation");
    ultimate.anim = &glow;

    FillEffects(utils);
    FillItems(utils);
    // The three targets are bare objects that exist for their positions alone; the holder keeps
    // their addresses for whatever flies towards them.
    engine::Object& coinTarget = world.CreateObject("CoinMoveTarget");
    coinTarget.transform().SetPosition(COIN_TARGET);
    utils.coinMoveTarget = &coinTarget;
    engine::Object& scoreTarget = world.CreateObject("ScoreMoveTarget");
    scoreTarget.transform().SetPosition(SCORE_TARGET);
    utils.scoreMoveTarget = &scoreTarget;
    engine::Object& gaugeTarget = world.CreateObject("Ultima");
    gaugeTarget.transform().SetPosition(GAUGE_TARGET);
    utils.ultima = &gaugeTarget;

    // Set for every level, timed or not; having the template does not by itself make a pick-up
    // appear.
    driver.bonusTime = BonusTimeTemplate();
    // The spawner goes on the driver's existing object, so each call of Create adds one; call it
    // once per driver.
    auto& tokens = driver.object().AddComponent<SpawnAndMoveObjects>();
    // Without a view the token's own renderer draws it, and no removal time is set here.
    tokens.token = Sprite("ScoreToken", "token");
    return shooter;
}

}  // namespace beadline
