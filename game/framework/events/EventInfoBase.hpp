#pragma once

// Common type of the event center's entries; the entry's class fixes its payload type.
class EventInfoBase {
 public:
  virtual ~EventInfoBase() = default;
};
