#pragma once

#include "content/ViewTable.h"

namespace game {

/// The sickroom's front wall: the desk with its stand light, paper and locked drawer, the
/// window, and the posters hiding a screwed board. The boss cat crosses it on the first visit.
class Room6Controller : public ViewTable<Room6Controller> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    bool IsRoom() const override { return true; }
    bool FreshRegistry() const override { return false; }
    void RegisterTaps() override;
    void OnActivation() override;

  private:
    void GetItemButtonLight();
    void PosterTap(const char* flag);
};

}  // namespace game
