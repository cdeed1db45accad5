/*
 * Asks the platform service how the network is reached and writes one debug line for the answer;
 * without an engine or a platform service it writes nothing.
 */
#include "scenes/ConectCheck.h"

#include "runtime/Engine.h"

namespace game {

void ConectCheck::Check(rt::Engine* e) {
    if (!e || !e->services().platform) return;
    using R = rt::services::Platform::Reachability;
    switch (e->services().platform->reachability()) {
        case R::None:
            e->log().debug("ネットワークには到達不可");
            break;
        case R::Carrier:
            e->log().debug("キャリアデータネットワーク経由で到達可能");
            break;
        case R::Wifi:
            e->log().debug("Wifiまたはケーブル経由で到達可能");
            break;
    }
}

}  // namespace game
