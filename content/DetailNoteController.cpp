/*
 * Each tap on ButtonRight steps pageCount through 1, 2 and back to 0, changing the pictures to
 * match.
 */
#include "content/DetailNoteController.h"

#include "core/Registration.h"

namespace game {

void DetailNoteController::RegisterOwnTaps() {
    OnClick(
        "ButtonRight", [this] { PageChange(); }, true);
}

void DetailNoteController::PageChange() {
    pageCount = pageCount >= 2 ? 0 : pageCount + 1;
    Se("page");
    // Each case changes only what differs from the step before, so the order matters: NoteOpen is
    // shown in case 1, stays through case 2 and is hidden by the default.
    switch (pageCount) {
        case 1:
            SetShown("NoteOpen", true);
            SetShown("Page1", true);
            SetShown("NoteClose", false);
            break;
        case 2:
            SetShown("Page2", true);
            SetShown("Page1", false);
            break;
        default:
            SetShown("NoteClose", true);
            SetShown("NoteOpen", false);
            SetShown("Page2", false);
            break;
    }
}

}  // namespace game

MW_REGISTER_VIEW(game::DetailNoteController);
