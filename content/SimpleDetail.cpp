/*
 * Registers the close button first, then the derived view's own targets.
 */
#include "content/SimpleDetail.h"

namespace game {

void SimpleDetail::RegisterTaps() {
    RegisterCloseButton();
    RegisterOwnTaps();
}

}  // namespace game
