#pragma once
// Names of the thrower's animator parameters.
class DudeAnimParam {
 public:
  static constexpr const char* DudeDir = "Dir";
  static constexpr const char* DudeIsMove = "IsMove";
  static constexpr const char* DudeIsAtk = "IsAtk";

  DudeAnimParam() = delete;
};
