// The game's state: persistent progress in the store, and the run-time fields every screen shares.
#pragma once

#include <string>

namespace rt {
class PrefsStore;
}

namespace game {

class UserData {
  public:
    // Run-time state: in memory only, reset when the program starts.
    static int nowRoomNumber;
    static int selectedItem;
    static bool isDetail;
    static bool isDetail2;
    static bool showPopup;
    static bool isAnimation;

    // Flags and plain integers. A flag reads as set only when its stored value is exactly 1.
    static bool GetFlag(const std::string& progress);
    static void SetFlag(const std::string& progress, bool flag);
    static int GetInt(const std::string& name);
    static void SetInt(const std::string& name, int number);

    // Bag slots "Item1" … "Item6"; 0 is an empty slot.
    static int GetItemNumber(int itemBagNumber);
    static void SetItemNumber(int itemBagNumber, int itemNumber);

    // Counters and choices of the outer scenes.
    static int GetPlayCount();
    static void SetPlayCount();
    static bool IsGetNoReviewPopup();
    static void SetGetNoReviewPopup(bool flag);

    // Puzzle inputs, one integer per position, counted from 1.
    static int GetMedicineBoxKeyQuestAnswer(int number);
    static void SetMedicineBoxKeyQuestAnswer(int number, int count);
    static int GetRightBoxQuestAnswer(int number);
    static void SetRightBoxQuestAnswer(int number, int count);
    static int GetDeskQuestAnswer(int number);
    static void SetDeskQuestAnswer(int number, int count);
    static int GetClockQuestAnswer(int number);
    static void SetClockQuestAnswer(int number, int count);
    static int GetMirrorQuestAnswer(int number);
    static void SetMirrorQuestAnswer(int number, int count);
    static int GetSafeQuestAnswer(int number);
    static void SetSafeQuestAnswer(int number, int count);

    /// Erases the whole store (the new-game confirmation).
    static void DeleteAll();

    /// The store this run reads and writes, given by whoever wires the run (nullptr: none;
    /// reads give their defaults and writes go nowhere).
    static void Bind(rt::PrefsStore* store);
    static void resetStatics();

  private:
    static bool GetBool(const std::string& key, bool defalutValue);
    static void SetBool(const std::string& key, bool value);
};

}  // namespace game
