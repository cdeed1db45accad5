/*
 * Shares a screenshot together with a text and a link. A tap starts the Share routine, which
 * requests the picture, waits, and passes its path to the share service, or logs the path if there
 * is none. sharing_ stays true from the tap until the routine's last line, so taps in between
 * start nothing.
 */
#include "scenes/ShareController.h"

#include <filesystem>

#include "core/Initializer.h"
#include "core/Registration.h"
#include "core/Sound.h"
#include "runtime/Engine.h"
#include "scenes/URL.h"

namespace game {

std::string ShareController::ShareText() {
    return "真夜中の病棟からの脱出\n#脱出ゲーム #白ねこ脱出\n";
}

std::string ShareController::imagePath() const {
    rt::Engine* e = engine();
    // The picture goes into the save file's folder: data/save.dat gives data/ plus kImageName. An
    // empty setting gives the bare file name, relative to the working directory.
    const std::string save = e ? e->config().saveFile : std::string();
    const std::filesystem::path folder = std::filesystem::path(save).parent_path();
    return (folder / kImageName).string();
}

void ShareController::awake() {
    // Desktop and web have no store of their own: they share the Android page.
    text = ShareText();
    url = URL::ShareURL();
}

void ShareController::OnClickShare() {
    if (sharing_) return;
    Sound::PlaySE("pyoko", 1.0f);
    sharing_ = true;
    startRoutine(Share());
}

rt::Routine ShareController::Share() {
    rt::Engine* e = engine();
    const std::string path = imagePath();
    e->requestScreenshot(path);
    co_await rt::nextFrame();
    const PlatformMode mode = Initializer::platformMode(e->services().platform);
    if (mode == PlatformMode::Android || mode == PlatformMode::iOS) {
        url = URL::ShareURL();
        text = ShareText();
    }
    // The screenshot is requested and not returned, so time is left to pass before the path is
    // handed on.
    co_await rt::seconds(1.0f);
    if (e->services().share) {
        e->services().share->share(text, url, path);
    } else {
        e->log().debug("share: no share service; the picture is " + path);
    }
    sharing_ = false;
}

}  // namespace game

MW_REGISTER_TYPE(game::ShareController, [](rt::TypeRegistry& t) {
    t.add<game::ShareController>("ShareController");
    t.addOperation<game::ShareController>("ShareController", "OnClickShare",
                                          &game::ShareController::OnClickShare);
});
