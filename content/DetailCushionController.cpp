#include "content/DetailCushionController.h"

namespace game {

namespace {
constexpr int kScissors = 3;
}

void DetailCushionController::RegisterOwnTaps() {
    OnClick("Memo", [this] { Open("Memo"); });
    OnClick("Cushion", [this] {
        if (Flag("UseItemScissors")) return;
        if (!Consume(kScissors)) return Text("UseItemScissorsBefore");
        SetFlag("UseItemScissors");
        Text("UseItemScissors");
        ChangeImagesByFlag();
    });
}

void DetailCushionController::ChangeImagesByFlag() {
    if (Flag("UseItemScissors")) SetShown("Memo", true);
}

}  // namespace game
