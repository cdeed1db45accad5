// A header outside the layer folders: clang-tidy must leave it alone.
#pragma once

inline bool outsideProbe(int a) {
    return a == a;
}
