/*
 * Draws a one-line notice on a strip and takes it down when its time runs out. Show and update
 * both go through Put, which sets the text, the time left and the strip's visibility together.
 * Each frame update first looks for a change in the store's saving state, and only then counts
 * down.
 */
#include "app/ScreenNotice.h"

#include "core/Initializer.h"
#include "data/UiTexts.h"
#include "runtime/Engine.h"
#include "runtime/Label.h"
#include "runtime/Object.h"
#include "runtime/SpriteRenderer.h"

namespace game {

namespace {
// Over the top banner space and the header: clear of the room view, the text box and the bag.
constexpr float kY = 800;
constexpr rt::Vec2 kStrip{960, 130};
}  // namespace

ScreenNotice* ScreenNotice::Create(rt::Engine& engine) {
    rt::Object::Ptr root = rt::Object::create("ScreenNotice");
    root->setPersistent(true);
    root->setSortOrder(kSortOrder);
    auto* notice = root->addComponent<ScreenNotice>(engine);
    rt::Object::Ptr strip = rt::Object::create("Strip");
    strip->transform().position = {0, kY, 0};
    auto* back = strip->addComponent<rt::SpriteRenderer>();
    back->size = kStrip;
    back->color = {0.02f, 0.03f, 0.06f, 0.85f};
    rt::Object::Ptr line = rt::Object::create("Text");
    auto* label = line->addComponent<rt::Label>();
    label->fontSize = 44;
    label->box = {kStrip.x - 60, kStrip.y};
    label->color = {1, 1, 1, 1};
    strip->addChild(line);
    root->addChild(strip);
    engine.addRoot(root);
    // Starts hidden; this comes after the strip is attached, because Put finds it by name under
    // the root.
    notice->Put({}, 0);
    return notice;
}

void ScreenNotice::Show(const std::string& id) {
    Put(id, kSeconds);
}

void ScreenNotice::Put(const std::string& id, float seconds) {
    text_ = id.empty() ? std::string() : UiTexts::Get(id, Initializer::language == "Japanese");
    left_ = seconds;
    rt::Object* strip = object().find("Strip");
    if (!strip) return;
    if (auto* label =
            strip->find("Text") ? strip->find("Text")->getComponent<rt::Label>() : nullptr) {
        label->text = text_;
    }
    strip->setActive(!text_.empty());
}

void ScreenNotice::update() {
    const bool failing = engine_.prefs().saveFailing();
    if (failing != saveFailing_) {
        saveFailing_ = failing;
        // The -1 makes the countdown below return early, so the failure notice stays until the
        // state changes.
        Put(failing ? "Notice.SaveFailing" : "Notice.SaveWorks", failing ? -1.f : kSeconds);
        return;
    }
    if (left_ <= 0) return;
    left_ -= engine_.clock().unscaledDeltaTime;
    // A Show during a save failure covers the standing notice for 2.5 seconds; here it comes back
    // instead of the strip going away.
    if (left_ <= 0)
        Put(saveFailing_ ? "Notice.SaveFailing" : std::string(), saveFailing_ ? -1.f : 0);
}

}  // namespace game
