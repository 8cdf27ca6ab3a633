#pragma once
// Numbered slots for the voices of a backend; freed numbers are reused.
#include <vector>

namespace eng {

template <class Voice>
class VoiceTable {
 public:
  // The lowest free number, its voice fresh.
  int Add() {
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (!slots_[i].used) {
        slots_[i] = Slot{};
        slots_[i].used = true;
        return static_cast<int>(i);
      }
    }
    slots_.push_back(Slot{});
    slots_.back().used = true;
    return static_cast<int>(slots_.size() - 1);
  }
  // Frees the number; nothing for one not in use.
  void Remove(int id) {
    if (Find(id)) slots_[id] = Slot{};
  }
  // nullptr for a number that names no live voice.
  Voice* Find(int id) { return id >= 0 && id < static_cast<int>(slots_.size()) && slots_[id].used ? &slots_[id] : nullptr; }
  const Voice* Find(int id) const { return const_cast<VoiceTable*>(this)->Find(id); }

 private:
  struct Slot : Voice {
    bool used = false;
  };
  std::vector<Slot> slots_;
};

}  // namespace eng
