#pragma once
// The walk-left control: press and hold send (-1, 0), release sends (0, 0).
#include "others/SpecialUICallBack.hpp"

class LeftButton : public SpecialUICallBack {
 public:
  void ButtonPressCallBack() override;
  void ButtonReleseCallBack() override;
  void ButtonHoldCallBack() override;
};
