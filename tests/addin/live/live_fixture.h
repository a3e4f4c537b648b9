// Captions of the live comparison's commands, for the stories that click them.
#pragma once

#include <string>

#include "support/addin_host.h"

namespace live_test {

inline const std::string kSheetOneWay = "[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 一方向";
inline const std::string kSheetTwoWay = "[ ﾘｱﾙﾀｲﾑ ] ｼｰﾄ間 双方向";
inline const std::string kCopySheet = "[ copyｼｰﾄｲﾝｻｰﾄ ] 双方向";

// The caption of a range command by its mode code ("31", "32", "26", "36", "37").
inline std::string RangeCommand(const std::string& code) {
    if (code == "31") return "[ ﾘｱﾙﾀｲﾑ ] 範囲間 一方向";
    if (code == "32") return "[ ﾘｱﾙﾀｲﾑ ] 範囲間 双方向";
    if (code == "26") return "[確定ﾏｰｷﾝｸﾞ] 範囲間 一方向";
    if (code == "36") return "[確定ﾏｰｷﾝｸﾞ] 範囲間 双方向";
    return "☆ 範囲間 差異セル反転 only";
}

using LiveTest = test::AddInTest;

}  // namespace live_test
