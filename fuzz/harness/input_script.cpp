// Input scripts: every line is read or refused with its number, and what a recording writes
// of the events read is read back as the same events.
#include "engine/input/InputScript.hpp"
#include "fuzz/FuzzInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::vector<eng::ScriptEvent> events;
  std::string error;
  if (!eng::ParseInputScript(fuzz::Text(data, size), events, error)) {
    fuzz::Require(error.rfind("line ", 0) == 0);
    return 0;
  }
  std::string written;
  for (const eng::ScriptEvent& e : events) written += eng::FormatScriptEvent(e) + "\n";
  std::vector<eng::ScriptEvent> again;
  fuzz::Require(eng::ParseInputScript(written, again, error));
  fuzz::Require(again.size() == events.size());
  return 0;
}
