// Must not compile: a manager whose parameterless constructor is public.
#include "framework/singleton/BaseManager.hpp"

class OpenMgr : public BaseManager<OpenMgr> {
 public:
  OpenMgr() = default;
};

int main() { return OpenMgr::Instance() != nullptr; }
