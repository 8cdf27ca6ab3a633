#pragma once
// A level table of three levels (the tutorial, 1 and 2, the last leading to the closing story)
// for screen tests that count tiles or walk the chain: stored as SceneInfos.json in a test's
// data folder, it keeps them independent of how many levels the game ships.
namespace pinned {

inline constexpr const char* kThreeLevels = R"([
  {"Id": 0, "Name": "Level0", "ShiYiValue": 100, "Speed": 1.5, "Dp": "第零关：草地上的第一步", "WinDp": "找到厕所啦！走、跳、冲刺和弹簧都学会了，去真正的关卡试试吧。", "FailDp": "没忍住……别灰心，慢慢走，先熟悉一下按钮。", "NextId": 1, "MusicRes": "Level0Music", "InitStatus": 1},
  {"Id": 1, "Name": "Level1", "ShiYiValue": 100, "Speed": 1.5, "Dp": "第一关：傍晚的小镇", "WinDp": "天黑前坐上了马桶，小镇的屋顶难不倒你！", "FailDp": "屋顶绕得太远，没憋住……下次少踩几根刺吧。", "NextId": 2, "MusicRes": "Level1Music", "InitStatus": 0},
  {"Id": 2, "Name": "Level2", "ShiYiValue": 130, "Speed": 1.7, "Dp": "第二关：夜色花园", "WinDp": "月光下终于找到了厕所，小猫长长地松了一口气。", "FailDp": "花园的刺太多了，这次没赶上……", "NextId": -1, "MusicRes": "Level2Music", "InitStatus": 0}
])";

}  // namespace pinned
