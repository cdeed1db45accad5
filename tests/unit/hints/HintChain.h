// The hint chain as a player reaches it, for the hint tests.
#pragma once

#include <array>
#include <string>

namespace game::test {

// The chain in the order of play; flag n (1-based) ends stage n.
inline const std::array<std::string, 17> kHintChain{"UseItemPliers",
                                                    "MedicineBoxKeyQuestClear",
                                                    "SwitchChange",
                                                    "DeskQuestClear",
                                                    "ClockQuestClear",
                                                    "GetItemTweezers",
                                                    "MirrorQuestClear",
                                                    "GetItemDoctorOfficeKey",
                                                    "GetItemButtonTel",
                                                    "GetItemButtonRed",
                                                    "GetItemButtonGreen",
                                                    "RightBoxQuestClear",
                                                    "VisitRoom11",
                                                    "GetItemHammer",
                                                    "KeyOpen",
                                                    "SafeQuestClear",
                                                    "UseItemLiquor"};

}  // namespace game::test
