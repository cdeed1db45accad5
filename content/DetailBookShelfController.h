#pragma once

#include "content/SimpleDetail.h"
#include "content/ViewTable.h"

namespace game {

/// The odd book of the bookshelf pulled aside: the button behind it works once the bracket at
/// the shelf's foot has been unbolted.
class DetailBookShelfController : public ViewTable<DetailBookShelfController, SimpleDetail> {
  public:
    void ChangeImagesByFlag() override;

  protected:
    void RegisterOwnTaps() override;

  private:
    void ButtonPush();
};

}  // namespace game
