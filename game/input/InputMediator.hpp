#pragma once
// Hands a command to the level's cat and runs it at once.
#include "framework/singleton/BaseManager.hpp"

class BaseCommand;

class InputMediator : public BaseManager<InputMediator> {
 public:
  void DispatchCommand(BaseCommand& command);

 private:
  friend class BaseManager<InputMediator>;
  InputMediator() = default;
};
