#pragma once
#include <cstdint>

// Event ids of the event center.
enum class E_EventType : std::int32_t {
  E_Monster_Dead = 0,
  E_Player_GetReward = 1,
  E_Test = 2,
  E_SceneLoadChange = 3,  // float payload: background scene load progress, finally exactly 1
  E_Input_Skill1 = 4,
  E_Input_Skill2 = 5,
  E_Input_Skill3 = 6,
  E_Input_Horizontal = 7,
  E_Input_Vertical = 8,
  E_ChangeScene = 9,
};
