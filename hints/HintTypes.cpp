/*
 * Connects the hint and advertising classes to the string names that scene data uses, and resets
 * their shared state. A type added by name can be created from a template, and an operation
 * becomes reachable as "Type.Operation", the form in which buttons and animation events look it
 * up.
 */
#include "hints/HintTypes.h"

#include "ads/AdController.h"
#include "ads/VideoScript.h"
#include "data/AdSettings.h"
#include "hints/HintManager.h"
#include "hints/HintSetting.h"
#include "hints/NoMovieController.h"
#include "hints/ShowMovieController.h"
#include "runtime/TypeRegistry.h"

namespace game {

// These strings are matched at run time, so a renamed one is noticed only when its lookup fails.
// The two pop-up types also register themselves in their own files; keep both lists alike.
void RegisterHintTypes(rt::TypeRegistry& types) {
    types.add<HintManager>("HintManager", [](HintManager& h, const rt::Json& j) { h.Configure(j); });
    types.addOperation<HintManager>("HintManager", "ShowHintMenu", &HintManager::ShowHintMenu);
    types.addOperation<HintManager>("HintManager", "ShowHintFirst", &HintManager::ShowHintFirst);
    types.addOperation<HintManager>("HintManager", "ShowHintSecond", &HintManager::ShowHintSecond);
    types.addOperation<HintManager>("HintManager", "ShowAnswer", &HintManager::ShowAnswer);
    types.addOperation<HintManager>("HintManager", "OnClickButtonBack",
                                    &HintManager::OnClickButtonBack);
    types.addOperation<HintManager>("HintManager", "OpenPopupTutorial",
                                    &HintManager::OpenPopupTutorial);
    types.add<HintSetting>("HintSetting");
    types.add<ShowMovieController>("ShowMovieController");
    types.addOperation<ShowMovieController>("ShowMovieController", "OnClickShow",
                                            &ShowMovieController::OnClickShow);
    types.addOperation<ShowMovieController>("ShowMovieController", "Hide",
                                            &ShowMovieController::Hide);
    types.add<NoMovieController>("NoMovieController");
    types.addOperation<NoMovieController>("NoMovieController", "Hide", &NoMovieController::Hide);
    types.add<AdController>("AdController");
    types.add<VideoScript>("VideoScript");
}

// Covers AdSettings too, which has static state but no component type above.
void ResetHintStatics() {
    HintSetting::resetStatics();
    ShowMovieController::resetStatics();
    NoMovieController::resetStatics();
    AdController::resetStatics();
    AdSettings::resetStatics();
}

}  // namespace game
