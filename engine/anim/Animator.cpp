/*
 * Plays the clips of a controller's state machine on an object. Once per frame OnAfterFrame calls
 * Advance, which moves the state's time on, fires the events passed, takes at most one transition
 * and writes the pose through ApplyProperty. Enter is the one way into a state, used by
 * SetController, Play and transitions. Parameters are kept as floats, with booleans as 1 and 0,
 * and drive both transition conditions and the choice of clip in a blended state.
 */
#include "engine/anim/Animator.hpp"

#include <cmath>

#include "engine/anim/AnimProperties.hpp"
#include "engine/core/ComponentRegistry.hpp"
#include "engine/log/Log.hpp"
#include "engine/time/Time.hpp"

namespace eng {

URGE_COMPONENT(Animator)
    .Field("controller", &Animator::controllerPath)
    .Field("speed", &Animator::speed)
    .Field("unscaledTime", &Animator::unscaledTime);

void Animator::OnCreate() {
  // A controller already set from code wins over the path.
  if (!controller_ && !controllerPath.empty()) SetController(AnimatorController::Load(controllerPath));
}

// Restarts from the new controller's declared parameter values, dropping those set earlier. With
// null the animator goes idle: state_ stays -1 and Advance returns at once.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  params_.clear();
  state_ = -1;
  if (!controller_) return;
  for (auto& [name, value] : controller_->parameters())
    params_.emplace_back(name,
                         std::holds_alternative<bool>(value) ? (std::get<bool>(value) ? 1.0f : 0.0f) : std::get<float>(value));
  Enter(controller_->defaultState(), 0);
}

void Animator::SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }

void Animator::SetFloat(std::string_view name, float value) {
  for (auto& p : params_) {
    if (p.first == name) {
      p.second = value;
      return;
    }
  }
  // Parameters the controller does not declare are kept too, as the game may set them first.
  params_.emplace_back(std::string(name), value);
}

// An unknown parameter reads as 0, so GetBool gives false for it.
float Animator::ParamValue(std::string_view name) const {
  for (auto& p : params_)
    if (p.first == name) return p.second;
  return 0;
}

bool Animator::GetBool(std::string_view name) const { return ParamValue(name) != 0; }
float Animator::GetFloat(std::string_view name) const { return ParamValue(name); }

// Playing the current state again restarts it at the given time; an unknown name only logs a
// warning.
void Animator::Play(std::string_view state, float normalizedTime) {
  if (!controller_) return;
  int s = controller_->FindState(state);
  if (s < 0) {
    LogWarning("animator on " + object().path() + ": no state named " + std::string(state));
    return;
  }
  Enter(s, normalizedTime);
}

const std::string& Animator::currentStateName() const {
  static const std::string none;
  return controller_ && state_ >= 0 ? controller_->states()[state_].name : none;
}

bool Animator::IsInState(std::string_view name) const { return currentStateName() == name; }

// In a blended state the clip depends on a parameter, so it can change between calls while the
// state stays the same.
const AnimationClip* Animator::CurrentClip() const {
  if (!controller_ || state_ < 0) return nullptr;
  const AnimState& st = controller_->states()[state_];
  return st.ClipFor(st.blendParameter.empty() ? 0 : ParamValue(st.blendParameter));
}

// Not wrapped: 1.5 s into a looping clip of 0.6 s gives 2.5, so the whole part counts finished
// passes.
float Animator::normalizedTime() const {
  const AnimationClip* clip = CurrentClip();
  return clip ? stateTime_ / clip->length : 0;
}

void Animator::Enter(int state, float normalizedTime) {
  state_ = state;
  // Looked up after state_ is set, as CurrentClip reads it; the start time is scaled by the new
  // clip's length.
  const AnimationClip* clip = CurrentClip();
  stateTime_ = clip ? normalizedTime * clip->length : 0;
  enteredFrame_ = static_cast<int>(Time::frameCount());
  // An event at the very start of the clip fires on entry.
  if (clip && normalizedTime == 0) FireEvents(-1, 0);
  ApplyPose();
}

void Animator::Advance(float dt) {
  if (!controller_ || state_ < 0) return;
  const AnimState& st = controller_->states()[state_];
  const AnimationClip* clip = CurrentClip();
  float before = stateTime_;
  stateTime_ += dt * speed * st.speed;
  if (clip) FireEvents(before, stateTime_);
  if (!alive() || state_ < 0) return;  // an event may destroy us or switch the state

  // The first transition in list order that passes its checks wins, and the return after Enter
  // keeps it to one per call.
  for (const AnimTransition& t : controller_->transitions()) {
    // A negative `from` matches any state.
    if (t.from >= 0 && t.from != state_) continue;
    if (t.from < 0 && t.to == state_) continue;  // "any state" does not restart its target
    // A negative exit time means no wait. With 0.9 on a 0.6 s clip the transition opens at 0.54 s
    // and stays open, as the normalized time keeps growing.
    if (t.exitTime >= 0 && normalizedTime() < t.exitTime) continue;
    // Conditions must all hold; a transition without conditions passes on its exit time alone.
    bool ok = true;
    for (const AnimCondition& c : t.conditions) {
      float v = ParamValue(c.parameter);
      switch (c.op) {
        case AnimCondition::Op::Equal: ok = v == c.number; break;
        case AnimCondition::Op::NotEqual: ok = v != c.number; break;
        case AnimCondition::Op::Greater: ok = v > c.number; break;
        case AnimCondition::Op::Less: ok = v < c.number; break;
        case AnimCondition::Op::GreaterEqual: ok = v >= c.number; break;
        case AnimCondition::Op::LessEqual: ok = v <= c.number; break;
      }
      if (!ok) break;
    }
    if (ok) {
      Enter(t.to, 0);
      return;
    }
  }
  ApplyPose();
}

// Fires the events after `from` and up to `to`. Leaving out the lower end means an event that
// falls exactly on a frame's time fires in that frame and not again in the next.
void Animator::FireEvents(float from, float to) {
  const AnimationClip* clip = CurrentClip();
  if (!clip || clip->events.empty()) return;
  // Walk every pass of the clip between the two times, so a looping clip fires each loop.
  float len = clip->length;
  auto fire = [&](float lo, float hi, float offset) {
    for (const AnimEvent& e : clip->events) {
      float t = e.time + offset;
      if (t > lo && t <= hi) {
        // The call goes to the components of this object whose registered type has a method of
        // that name; where none has, the event passes silently.
        for (auto& c : object().components()) {
          if (!c->alive()) continue;
          if (const ComponentType* type = ComponentRegistry::Get().Find(c->typeName()))
            if (const MethodInfo* m = type->FindMethod(e.function)) m->call(*c, e.argument);
        }
        // A called method may have destroyed this animator, so the walk stops before touching it
        // again.
        if (!alive()) return;
      }
    }
  };
  if (!clip->loop) {
    fire(from, to, 0);
    return;
  }
  // Starts at the pass that contains `from`. For a 0.6 s clip going from 0.5 to 0.7 the offsets
  // are 0 and 0.6, so an event at 0.55 fires in the first pass and one at 0.05 fires at 0.65 in
  // the second.
  float start = std::floor(std::max(from, 0.0f) / len) * len;
  for (float offset = start; offset <= to && alive(); offset += len) fire(from, to, offset);
}

void Animator::ApplyPose() {
  const AnimationClip* clip = CurrentClip();
  if (!clip) return;
  // A looping clip wraps its time, while a finished one is held at its length and keeps its last
  // pose.
  float t = clip->loop ? std::fmod(stateTime_, clip->length) : std::min(stateTime_, clip->length);
  AnimValue v;
  for (const AnimTrack& track : clip->tracks) {
    SceneObject* target = &object();
    if (!track.target.empty()) {
      Transform* tr = object().transform().Find(track.target);
      // A track whose child isn't found is skipped and the others still apply.
      if (!tr) continue;
      target = &tr->object();
    }
    // `v` is reused by the tracks, so each value must be applied before the next Sample overwrites
    // it.
    if (const AnimValue* value = track.Sample(t, v)) anim::ApplyProperty(*target, track.property, *value);
  }
}

void Animator::OnAfterFrame() { Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace eng
