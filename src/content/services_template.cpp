/*
 * Returns a recipe that fills an object when the template is instantiated. The advertisement,
 * dialog and house-ad components go on the object itself, while the overlay, audio, toast and
 * fader become its children and so stay with it across scenes.
 */
#include "content/services_template.h"

#include "content/audio_clips.h"
#include "content/dialog_templates.h"
#include "content/house_ad_views.h"
#include "content/screen_fader_object.h"
#include "content/ui_kit.h"
#include "engine/world.h"
#include "services/admob_controller.h"
#include "shell/c_utils.h"
#include "shell/currency_controller.h"
#include "shell/dialog_controller.h"
#include "shell/dialog_overlay.h"

namespace content {

engine::Template ServicesTemplate() {
    return {"services", [](engine::Object& o) {
                engine::World& world = o.world();
                // Filled in only while empty, so a value set earlier is kept.
                if (beadline::CUtils::storeUrl.empty()) beadline::CUtils::storeUrl = STORE_URL;
                auto& ads = o.AddComponent<beadline::AdmobController>();
                // The handler captures nothing and credits through a static call, so it needs no
                // currency object to exist here.
                ads.onRubiesEarned.Add(
                    ads, [](int rubies) { beadline::CurrencyController::CreditBalance(rubies); });
                AddDialogTemplates(o.AddComponent<beadline::DialogController>());

                // The overlay dims the play field behind the interface while a dialog is open;
                // each dialog shades the interface under itself.
                engine::Object& overlay = world.CreateObject("overlay", &o.transform());
                auto& rt = overlay.AddComponent<engine::RectTransform>();
                rt.anchorMin = {0.0f, 0.0f};
                rt.anchorMax = {1.0f, 1.0f};
                rt.sizeDelta = {0.0f, 0.0f};
                engine::Image& image = AddImage(overlay, "", {0.0f, 0.0f, 0.0f, 0.25f});
                image.SetEnabled(false);
                // DialogOverlay keeps the address of the image on its own object, which starts
                // disabled so that nothing is dimmed at first.
                overlay.AddComponent<beadline::DialogOverlay>().overlay = &image;

                // CreateAudioObject takes only the world, so its object has to be moved under this
                // one afterwards.
                beadline::CreateAudioObject(world).transform().SetParent(&o.transform());
                BuildToast(world.CreateObject("toast", &o.transform()));
                beadline::CreateScreenFader(world, &o.transform());
                // The game's own advertisements, when the World's provider is the house one.
                o.AddComponent<HouseAdScreen>();
            }};
}

}  // namespace content
