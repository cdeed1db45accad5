// A short line drawn over the game: a screenshot was saved, saving fails, saving works again.
#pragma once

#include <string>

#include "runtime/Behaviour.h"

namespace rt {
class Engine;
}

namespace game {

/// Lives on its own persistent root object above everything else (the black-out included) and
/// takes no taps. `Show` puts a text up for a few seconds of real time; while the store cannot
/// save, a notice saying so stays up until saving works again, which is then said briefly.
class ScreenNotice : public rt::Behaviour {
  public:
    static constexpr float kSeconds = 2.5f;
    static constexpr int kSortOrder = 20000;

    /// Builds the notice's object and adds it to `engine`'s world.
    static ScreenNotice* Create(rt::Engine& engine);

    explicit ScreenNotice(rt::Engine& engine) : engine_(engine) {}
    /// Shows the text of ui_texts id `id` in the player's language for kSeconds.
    void Show(const std::string& id);
    /// The text on screen now, empty when nothing is shown.
    const std::string& shown() const { return text_; }

    void update() override;

  private:
    void Put(const std::string& id, float seconds);
    rt::Engine& engine_;
    std::string text_;
    float left_ = 0;  ///< seconds until it goes; < 0: stays
    bool saveFailing_ = false;
};

}  // namespace game
