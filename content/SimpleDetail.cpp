#include "content/SimpleDetail.h"

namespace game {

void SimpleDetail::RegisterTaps() {
    OnClick("ButtonBatsu", [this] {
        Close();
        Se("pyoko");
    });
    RegisterOwnTaps();
}

}  // namespace game
