/*
 * Command objects that carry a control's request to the cat. Each derived class puts its effect in
 * Execute and reads the target kept in the base, so a dispatcher needs to know BaseCommand alone.
 */
#pragma once
// What the on-screen controls ask of the cat; a new command for every dispatch.
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

class PlayerObject;

class BaseCommand {
 public:
  virtual ~BaseCommand() = default;
  PlayerObject* TargetObject() const;
  void TargetObject(PlayerObject* player);
  virtual void Execute() = 0;

 protected:
  BaseCommand() = default;

 private:
  eng::Ref<PlayerObject> targetObject;
};

// The direction is fixed at construction; Execute only stores it as MoveInput, which stays in
// force until another command overwrites it.
class MoveCommand : public BaseCommand {
 public:
  explicit MoveCommand(eng::Vec2 dir) : moveDir(dir) {}
  void Execute() override;

 private:
  eng::Vec2 moveDir;
};

class JumpCommand : public BaseCommand {
 public:
  JumpCommand() = default;
  void Execute() override;
};

class SpecialCommand : public BaseCommand {
 public:
  SpecialCommand() = default;
  void Execute() override;

 private:
  [[maybe_unused]] bool isSp = false;
};

class FinalCommand : public BaseCommand {
 public:
  FinalCommand() = default;
  void Execute() override;
};

class AttackCommand : public BaseCommand {
 public:
  AttackCommand() = default;
  void Execute() override;
};
