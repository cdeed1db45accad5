#pragma once

#include <memory>
#include <string>

#include "core/AtlasSprite.h"
#include "core/LayoutController.h"
#include "core/ObjectTable.h"
#include "data/HintSettingBase.h"
#include "runtime/Json.h"

namespace game {

class HintSetting;

/// Controller of "HintScene": the menu of the current stage, its three panels (first hint,
/// second hint, answer), the video unlocks of the second hint and the answer, and the way back
/// to the game. The stage comes from the save flags alone.
class HintManager : public LayoutController {
  public:
    ObjectTable GO;
    std::unique_ptr<AtlasSprite> atlasSprite;
    HintSettingBase hintData;
    HintSetting* hintSetting = nullptr;
    int hintCount = 18;
    /// Which locked entry asked for a video: "Hint" (second hint) or "Answer".
    std::string buttonName;
    rt::Object* popup = nullptr;

    /// The current stage, 1–18, worked out afresh from the save flags.
    static int showHintNumber();

    void ShowHintMenu();
    void ShowHintFirst();
    void ShowHintSecond();
    void ShowAnswer();
    void OnClickButtonBack();
    void OpenPopupTutorial();
    void OpenPopupShowMovie();
    void OpenPopupNoMovie();
    void MovieFinishAction();
    void SetHintMenu();
    void SetHintFirst();
    void SetHintSecond();
    void SetAnswer();

    /// Scene fields: "popup" names the pop-up parent (default "HintManager/Canvas/Popup").
    void Configure(const rt::Json& fields) { fields_ = fields; }
    rt::Routine OnActiveLayout() override;
    void update() override;

  private:
    /// The record of `stage` from the hint table, read through this scene's run.
    HintSettingBase HintData(int stage);
    void ShowPanel(const std::string& name);
    void SetText(const std::string& label, const std::string& text);
    void SetImage(const std::string& name, const std::string& sprite);
    void OpenPopup(const std::string& path);
    void SendEvent(const std::string& name);
    rt::Json fields_;
    bool active_ = false;
};

}  // namespace game
