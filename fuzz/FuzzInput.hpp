#pragma once
// Shared by the fuzz harnesses: the input as text, and a quiet engine log (a harness runs
// millions of inputs; writing each refusal to stderr would be most of the work).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/log/Log.hpp"

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

inline void QuietLog() {
  eng::log::EnableStderr(false);
  eng::log::RemoveAllSinks();
}

// A broken promise of the code under test: stop so the fuzzer keeps the input.
inline void Require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace fuzz
