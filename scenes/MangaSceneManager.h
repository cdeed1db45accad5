#pragma once

#include <string>

#include "core/LayoutController.h"
#include "core/ObjectTable.h"

namespace game {

/// The illustrated story: a strip of pages that slides one page per tap. The opening (8 pages)
/// leads into the game scene; once the game is cleared the same scene shows the ending
/// (4 pages), which leads into the clear scene.
class MangaSceneManager : public LayoutController {
  public:
    ObjectTablePtr GO = std::make_shared<ObjectTable>();
    std::string status;
    float moveDistance = -1000;
    rt::Object* moveTF = nullptr;
    int clickCount = 0;
    rt::Object* popup = nullptr;
    int openingMax = 7;
    int endingMax = 3;
    float movePosition = 0;

    /// Seconds one page slide takes.
    static constexpr float kSlideTime = 0.5f;

    void awake() override;
    rt::Routine OnActiveLayout() override;
    void OnClickButtonNext();
    void OnClickButtonReturn();
    void OpenPopupSynopsis();
    void SetButtonReturn();

  private:
    void Slide();
};

}  // namespace game
