// A header inside a layer folder: clang-tidy must check it (misc-redundant-expression).
#pragma once

inline bool layerProbe(int a) {
    return a == a;
}
