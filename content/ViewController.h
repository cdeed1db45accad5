#pragma once

#include <functional>
#include <string>

#include "core/LayoutController.h"
#include "core/ObjectTable.h"

namespace game {

class GameManager;

/// Shared shape of every room, detail and puzzle view: the activation steps (detail flag,
/// object table, game manager, arrows, tap targets, view start-up, refresh) and the effects
/// the views' handlers are written in.
class ViewController : public LayoutController {
  public:
    GameManager* gameManager = nullptr;

    rt::Routine OnActiveLayout() final;
    /// The refresh: shows and hides objects for the current flags.
    virtual void ChangeImagesByFlag() {}

    void onDisable() override;

  protected:
    virtual bool IsRoom() const = 0;
    /// Arrow code passed to `SetArrow`: a room's from the room table, "" for details.
    virtual std::string ArrowCode() const;
    /// Rooms 2–10 leave their table installed as the registry; the others install a fresh one.
    virtual bool FreshRegistry() const { return true; }
    /// The class's static object table.
    virtual ObjectTablePtr& Table() = 0;
    virtual void RegisterTaps() {}
    /// View-specific start-up, after the tap targets and before the refresh.
    virtual void OnActivation() {}
    virtual bool RefreshOnActivation() const { return true; }
    /// Runs before anything else of the activation.
    virtual void BeforeActivation() {}

    rt::Object* Obj(const std::string& name) const;
    void OnClick(const std::string& name, std::function<void()> handler, bool chain = false);
    void SetShown(const std::string& name, bool shown) const;
    static bool Flag(const std::string& name);
    static void SetFlag(const std::string& name, bool value = true);
    static bool Selected(int item);

    void Text(const std::string& id) const;
    static void Se(const std::string& name);
    void Open(const std::string& detail) const;
    void Close() const;
    /// The close button's effect: back to the room, with the button sound.
    void CloseWithSound() const;
    /// Registers "ButtonBatsu" as the plain close button of a detail.
    void RegisterCloseButton();
    void GoToRoom(int n) const;
    /// Uses the selected item: false (and nothing else) when another item or none is selected.
    bool Consume(int item) const;
    /// Takes item `item` into the bag with its pop-up. False when the bag is full: then the
    /// item stays where it is (no flag, no text) and the bag-full pop-up explains why.
    bool Give(int item) const;
    /// Sets or clears the animation lock; a lock this view set is released if the view goes away.
    void SetAnimation(bool on);
    void Fade(const std::string& name, float alpha, float seconds, float delay = 0) const;
    void Move(const std::string& name, float x, float y, float seconds) const;
    void Place(const std::string& name, float x, float y) const;
    /// Delayed call bound to this view.
    void After(double seconds, std::function<void()> fn);

  private:
    bool ownsAnimation_ = false;
};

}  // namespace game
