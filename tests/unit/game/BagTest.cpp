/*
 * Drives the bag through GameManager and checks that the slot numbers, ItemCount with its ItemMax
 * flag, the selection and the bag's pictures agree. The Bag fixture starts the game scene for each
 * of its tests, which then call GetItem, OnClickItemBag, UseItem and LostItem directly, or tap
 * objects where the pointer path matters. The restart and item table tests need their own save
 * folder or language, so they build a harness themselves. Pop-ups are looked up only after the
 * engine has stepped.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/Initializer.h"
#include "game/GetItemController.h"
#include "game/ItemSetting.h"
#include "runtime/Label.h"
#include "runtime/SpriteRenderer.h"
#include "tests/unit/game/GameSceneFixture.h"

namespace game::test {
namespace {

class Bag : public GameScene {
  protected:
    void SetUp() override { Start(); }
    std::string SlotSprite(int slot) {
        // A missing object, renderer or sprite and an inactive object all give the empty string,
        // so one comparison covers every way of showing nothing.
        rt::Object* o = Ui("Item_" + std::to_string(slot));
        auto* sr = o ? o->getComponent<rt::SpriteRenderer>() : nullptr;
        return sr && sr->sprite && o->activeSelf() ? sr->sprite->name : "";
    }
};

TEST_F(Bag, FillsSlotsInOrderAndRefillsTheFirstFreeOne) {
    for (int item : {2, 3, 4}) EXPECT_TRUE(gm->GetItem(item, false));
    EXPECT_EQ(UserData::GetItemNumber(1), 2);
    EXPECT_EQ(UserData::GetItemNumber(2), 3);
    EXPECT_EQ(UserData::GetItemNumber(3), 4);
    EXPECT_EQ(UserData::GetInt("ItemCount"), 3);
    // The object's name carries the slot and the sprite's name the item: slot 2 holds item 3, so
    // Item_2 shows the picture Item_3.
    EXPECT_EQ(SlotSprite(2), "Item_3");
    gm->LostItem(3);
    EXPECT_EQ(UserData::GetItemNumber(2), 0);
    EXPECT_EQ(SlotSprite(2), "");
    // Slots 1 and 3 still hold 2 and 4, so item 9 fills the gap at slot 2; the later item has not
    // moved up.
    gm->GetItem(9, false);
    EXPECT_EQ(UserData::GetItemNumber(2), 9);
    EXPECT_EQ(UserData::GetInt("ItemCount"), 3);
}

TEST_F(Bag, SixthItemSetsItemMaxAndASeventhIsKeptOutWithThePopup) {
    for (int item = 1; item <= 6; ++item) EXPECT_TRUE(gm->GetItem(item, false));
    EXPECT_TRUE(UserData::GetFlag("ItemMax"));
    EXPECT_FALSE(gm->GetItem(7, true));
    EXPECT_EQ(UserData::GetInt("ItemCount"), 6);
    // Items 1 to 6 entered an empty bag in that order, so slot and item number agree. A 7 in here
    // would mean that the refused item had pushed one out.
    for (int s = 1; s <= 6; ++s) EXPECT_EQ(UserData::GetItemNumber(s), s);
    h.Step(2);
    ASSERT_NE(View(gm->popup), nullptr);
    EXPECT_EQ(View(gm->popup)->name(), "Popup_ItemMax(Clone)");
    EXPECT_FALSE(UserData::showPopup) << "the bag-full pop-up does not lock the arrows";
    auto* text = View(gm->popup)->findDeep("Text")->getComponent<rt::Label>();
    EXPECT_EQ(text->text, "アイテムがいっぱいで\n入手できません");
    gm->LostItem(4);
    EXPECT_FALSE(UserData::GetFlag("ItemMax"));
}

// A hand-edited count at the end of the range must not overflow when the bag changes.
TEST_F(Bag, TheItemCountStopsAtTheEndsOfItsRange) {
    struct Case {
        int32_t saved;
        bool store;  // store an item, else lose one
        int32_t after;
    };
    const Case cases[] = {{INT32_MAX, true, INT32_MAX}, {INT32_MIN, false, INT32_MIN}};
    for (const Case& c : cases) {
        // The slots are written past the manager, so ItemCount can disagree with them: with
        // INT32_MAX saved the bag is really empty, and GetItem must still succeed.
        for (int s = 1; s <= 6; ++s) UserData::SetItemNumber(s, 0);
        if (!c.store) UserData::SetItemNumber(1, 4);
        UserData::SetInt("ItemCount", c.saved);
        if (c.store)
            EXPECT_TRUE(gm->GetItem(4, false));
        else
            gm->LostItem(4);
        EXPECT_EQ(UserData::GetInt("ItemCount"), c.after) << c.saved;
    }
}

TEST_F(Bag, SelectInspectAndDeselect) {
    gm->GetItem(1, false);
    gm->GetItem(2, false);
    gm->GetItem(5, false);
    // The argument is a slot, not an item: 1, 2 and 5 went in, so slot 3 holds item 5.
    gm->OnClickItemBag(3);
    EXPECT_EQ(UserData::selectedItem, 5);
    EXPECT_TRUE(Shown("ItemSelect_3"));
    EXPECT_FALSE(Shown("ItemSelect_1"));
    // A second click on the selected slot opens the inspection instead of switching the selection
    // off.
    gm->OnClickItemBag(3);
    EXPECT_EQ(UserData::selectedItem, 5) << "inspecting keeps the selection";
    EXPECT_TRUE(UserData::showPopup);
    h.Step(2);
    rt::Object* pop = View(gm->popup);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->name(), "Popup_GetItem(Clone)");
    EXPECT_EQ(pop->findDeep("Item")->getComponent<rt::SpriteRenderer>()->sprite->name, "ItemGet_5");
    EXPECT_EQ(pop->findDeep("ItemName")->getComponent<rt::Label>()->text, "懐中電灯");
    // With three items in the bag slot 6 is empty, and a click on it drops the selection even
    // while the pop-up is open.
    gm->OnClickItemBag(6);
    EXPECT_EQ(UserData::selectedItem, 0);
    EXPECT_FALSE(Shown("ItemSelect_3"));
}

TEST_F(Bag, InspectionPopupClosesWithATapOnItself) {
    gm->GetItem(5, false);
    // The first click selects slot 1 and the second inspects it; one click alone would leave no
    // pop-up to close.
    gm->OnClickItemBag(1);
    gm->OnClickItemBag(1);
    h.Step(30);
    rt::Object* frame = View(gm->popup)->find("Frame");
    h.Tap(*frame);
    h.Step();
    EXPECT_EQ(View(gm->popup), nullptr);
    EXPECT_FALSE(UserData::showPopup);
}

TEST_F(Bag, UseItemTakesOnlyTheSelectedItem) {
    gm->GetItem(5, false);
    gm->GetItem(2, false);
    gm->UseItem(false);
    EXPECT_EQ(UserData::GetInt("ItemCount"), 2) << "nothing selected: nothing happens";
    gm->OnClickItemBag(1);
    // With false the selected item leaves the bag. The item in slot 2 does not move up, so it is
    // still selected through slot 2 below.
    gm->UseItem(false);
    EXPECT_EQ(UserData::GetItemNumber(1), 0);
    EXPECT_EQ(UserData::GetInt("ItemCount"), 1);
    EXPECT_EQ(UserData::selectedItem, 0);
    gm->OnClickItemBag(2);
    gm->UseItem(true);
    EXPECT_EQ(UserData::GetItemNumber(2), 2) << "losing only the selection keeps the item";
    EXPECT_EQ(UserData::selectedItem, 0);
}

TEST_F(Bag, LostItemNotInTheBagStillClearsSelectionAndItemMax) {
    gm->GetItem(5, false);
    gm->OnClickItemBag(1);
    UserData::SetFlag("ItemMax", true);
    // Item 12 was not taken, so no slot is emptied and the count stays at 1; the selection and the
    // flag set by hand are cleared all the same.
    gm->LostItem(12);
    EXPECT_EQ(UserData::GetInt("ItemCount"), 1);
    EXPECT_EQ(UserData::selectedItem, 0);
    EXPECT_FALSE(UserData::GetFlag("ItemMax"));
}

TEST_F(Bag, TapsAreIgnoredWhileAnAnimationRuns) {
    gm->GetItem(5, false);
    UserData::isAnimation = true;
    gm->OnClickItemBag(1);
    EXPECT_EQ(UserData::selectedItem, 0);
}

TEST_F(Bag, UnknownItemNumbersChangeNothing) {
    // Items run from 1 to 30, so 0 and 31 are the nearest numbers on either side of the range.
    for (int bad : {0, 31, -1, 1000}) {
        EXPECT_FALSE(gm->GetItem(bad, true)) << bad;
        EXPECT_TRUE(h.Logged("item not found: " + std::to_string(bad)));
    }
    EXPECT_EQ(UserData::GetInt("ItemCount"), 0);
    EXPECT_EQ(Occupied(), 0);
}

TEST_F(Bag, SlotTapsThroughThePointerPath) {
    gm->GetItem(3, false);
    // The number in the button's name is the slot, which here holds item 3.
    TapUi("ItemButton1");
    EXPECT_EQ(UserData::selectedItem, 3);
}

TEST(BagRestart, SameItemsInTheSameSlotsNoneSelected) {
    TempDir dir;
    {
        GameHarness h(dir.path());
        UserData::SetFlag("TutorialFinish", true);
        h.Boot("GameScene");
        h.Step(5);
        GameManager* gm = GameManager::Find(&h.engine());
        gm->GetItem(4, false);
        gm->GetItem(10, false);
        // Selects slot 2 before the restart, so that the check for an empty selection has
        // something to clear.
        gm->OnClickItemBag(2);
        h.Step();
    }
    GameHarness h(dir.path());
    h.Boot("GameScene");
    h.Step(5);
    EXPECT_EQ(UserData::GetItemNumber(1), 4);
    EXPECT_EQ(UserData::GetItemNumber(2), 10);
    // selectedItem is static and outlives the first harness within this process, so 0 means it was
    // reset on the way.
    EXPECT_EQ(UserData::selectedItem, 0);
    GameManager* gm = GameManager::Find(&h.engine());
    EXPECT_TRUE(gm->GO["Item_2"]->activeSelf());
    EXPECT_FALSE(gm->GO["ItemSelect_2"]->activeSelf());
}

TEST(ItemTable, EnglishNamesWithJapanesePictures) {
    GameHarness h({}, "English");
    UserData::SetFlag("TutorialFinish", true);
    h.Boot("GameScene");
    h.Step(3);
    auto* table = h.engine().world().find("ItemSetting")->getComponent<ItemSetting>();
    ASSERT_EQ(table->itemSetting.size(), 30u);
    for (int n = 1; n <= 30; ++n) {
        const ItemSettingBase b = table->GetItemData(n);
        EXPECT_EQ(b.itemNumber, n);
        EXPECT_FALSE(b.itemName.empty()) << n;
        EXPECT_EQ(b.itemImage, "Item_" + std::to_string(n));
        EXPECT_EQ(b.itemGetImage, "ItemGet_" + std::to_string(n));
    }
    EXPECT_EQ(table->GetItemData(5).itemName, "Flashlight");
    // Asking for item 0 gives back a record numbered 0 instead of failing.
    EXPECT_EQ(table->GetItemData(0).itemNumber, 0);
}

}  // namespace
}  // namespace game::test
