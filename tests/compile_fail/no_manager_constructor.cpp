// Must not compile: a manager without a parameterless constructor.
#include "framework/singleton/BaseManager.hpp"

class ArgMgr : public BaseManager<ArgMgr> {
  friend class BaseManager<ArgMgr>;
  explicit ArgMgr(int) {}
};

int main() { return ArgMgr::Instance() != nullptr; }
