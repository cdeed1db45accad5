#pragma once

#include <string>

#include "Effect.h"

namespace synth {

/// A small room/hall after the classic Schroeder–Moorer design (eight damped combs into four
/// all-passes per channel, the right channel slightly longer for width). Recipe fields:
/// `size` 0..1 (decay), `damp` 0..1 (darker tail), `mix` (wet level), `dry` (dry level, 1),
/// `predelay` seconds, `lowcut` Hz (keeps the tail from getting muddy), `width` 0..1.
class Reverb : public Effect {
  public:
    Reverb(const Json& j, const std::string& where);
    void process(AudioBuffer& audio) const override;

  private:
    double size_;
    double damp_;
    double mix_;
    double dry_;
    double predelay_;
    double lowcut_;
    double width_;
};

}  // namespace synth
