// Compiled only by the header-filter check: its headers carry one known finding each.
#include "core/LayerProbe.h"
#include "other/OutsideProbe.h"

int main() {
    return layerProbe(1) && outsideProbe(2) ? 0 : 1;
}
