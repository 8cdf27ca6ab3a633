#pragma once
// Common base of the resource cache's entries, so one dictionary holds entries of every
// asset type.
class ResInfoBase {
 public:
  virtual ~ResInfoBase() = default;
  int refCount = 0;  // holders of the cached asset
};
