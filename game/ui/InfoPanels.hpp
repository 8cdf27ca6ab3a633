#pragma once
// Two panels without behaviour of their own: a hint page and a transition screen.
#include "framework/ui/BasePanel.hpp"

class TipPanel : public BasePanel {
 public:
  void ShowMe() override {}
  void HideMe() override {}
};

class TransitionPanel : public BasePanel {
 public:
  void ShowMe() override {}
  void HideMe() override {}
};
