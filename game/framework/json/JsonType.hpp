#pragma once
#include <cstdint>

// Which serializer a JsonMgr call uses.
enum class JsonType : std::int32_t {
  Mapper = 0,   // records, lists and dictionaries
  Builtin = 1,  // plain records
};
