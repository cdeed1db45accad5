// The item numbers of the item table (assets/data/items.tsv) by name, for the controllers that
// give, take and use items. 0 is no item.
#pragma once

namespace game::Item {

constexpr int kNone = 0;
constexpr int kKey = 1;
constexpr int kPliers = 2;
constexpr int kScissors = 3;
constexpr int kBattery = 4;
constexpr int kFlashlight = 5;
constexpr int kLongHand = 6;
constexpr int kButton = 7;
constexpr int kRedHandle = 8;
constexpr int kGloves = 9;
constexpr int kNailPuller = 10;
constexpr int kTweezers = 11;
constexpr int kSyringe = 12;
constexpr int kBlueHandle = 13;
constexpr int kOfficeKey = 14;
constexpr int kCutter = 15;
constexpr int kNumberedButton = 16;
constexpr int kXray = 17;
constexpr int kRedButton = 18;
constexpr int kThreadScissors = 19;
constexpr int kGreenButton = 20;
constexpr int kSpanner = 21;
constexpr int kBloodBag = 22;
constexpr int kScrewdriver = 23;
constexpr int kHammer = 24;
constexpr int kRedCross1 = 25;
constexpr int kRedCross2 = 26;
constexpr int kCord = 27;
constexpr int kStarPaper = 28;
constexpr int kSake = 29;
constexpr int kLadder = 30;

constexpr int kFirst = kKey;
constexpr int kLast = kLadder;

}  // namespace game::Item
