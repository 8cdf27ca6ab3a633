// Control for the compile-fail cases: the same command compiles a proper manager.
#include "framework/singleton/BaseManager.hpp"

class ClosedMgr : public BaseManager<ClosedMgr> {
  friend class BaseManager<ClosedMgr>;
  ClosedMgr() = default;
};

int main() { return ClosedMgr::Instance() != nullptr; }
