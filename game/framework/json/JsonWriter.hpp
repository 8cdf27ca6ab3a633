#pragma once
// Compact JSON text: no whitespace, numbers with "." whatever the locale, floats in their
// shortest round-trip form (0.7 -> 0.7, 1 -> 1), strings escaped with UTF-8 kept as is.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
 public:
  void Null();
  void Bool(bool v);
  void Int(std::int32_t v);
  void Float(float v);  // NaN and infinities have no JSON form: written as null
  void String(std::string_view v);

  void BeginObject();
  void Key(std::string_view key);
  void EndObject();
  void BeginArray();
  void EndArray();

  const std::string& Text() const { return out; }

 private:
  void BeforeValue();
  void Open(char c);
  void Close(char c);

  std::string out;
  std::vector<bool> hasItem;  // per open container: whether a comma is due
  bool afterKey = false;
};
