#pragma once
// A looping mover: slides its object from InitPos to FinalPos at MoveSpeed and, on arrival,
// puts it back at InitPos in the same frame, over and over (a log on a stream, a cloud).
// The points are world positions, or local ones with UseLocalPosition. A map object that gives
// no InitPos starts where it was placed; one without FinalPos slides to 5 units right of that.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

class MoveObject : public eng::Component {
 public:
  void StartMoving();
  void StopMoving();
  void ResetToInit();
  void SetSpeed(float speed);

  bool isMoving() const { return _isMoving; }
  eng::Vec3 initPos() const { return InitPos; }

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  friend struct MoveObjectFields;
  eng::Vec3 Position() const;
  void Place(eng::Vec3 p);

  // NaN until start-up: "not given", taken from the placed position (see PlacedDefault).
  eng::Vec3 InitPos{NAN, NAN, NAN};
  eng::Vec3 FinalPos{NAN, NAN, 0};
  float MoveSpeed = 3;
  bool UseLocalPosition = false;
  float ReachThreshold = 0.05f;
  bool AutoStart = true;
  bool _isMoving = false;
};
