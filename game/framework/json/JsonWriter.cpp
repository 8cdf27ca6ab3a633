/*
 * Builds JSON by appending to one string, with commas placed automatically. Keys, values and
 * opening brackets first pass through BeforeValue, which consults one flag per open container and
 * afterKey. The caller keeps the order: every Begin gets its End, and inside an object each value
 * follows a Key.
 */
#include "framework/json/JsonWriter.hpp"

#include <charconv>
#include <cmath>

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when the bytes there are not one.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  std::size_t len;
  std::uint32_t cp;
  if (b0 < 0x80) return 1;
  // C0 and C1 could only begin overlong forms, and F5 upwards would pass U+10FFFF, so neither
  // counts as a lead byte.
  if (b0 >= 0xC2 && b0 <= 0xDF) len = 2, cp = b0 & 0x1F;
  else if (b0 >= 0xE0 && b0 <= 0xEF) len = 3, cp = b0 & 0x0F;
  else if (b0 >= 0xF0 && b0 <= 0xF4) len = 4, cp = b0 & 0x07;
  else return 0;
  if (i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // E0 80 80 decodes to 0, below 0x800, and is refused as overlong. Two-byte forms need no test,
  // since lead C2 already yields at least 0x80.
  const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  if (overlong || surrogate || cp > 0x10FFFF) return 0;
  return len;
}

void AppendEscaped(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\b') {
      out += "\\b";
    } else if (c == '\f') {
      out += "\\f";
    } else if (c < 0x20) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else if (c >= 0x80) {
      // A reader rejects malformed UTF-8, so a stray byte would make the whole file unreadable.
      const std::size_t len = Utf8SequenceLength(s, i);
      if (len == 0) {
        out += "\xEF\xBF\xBD";  // U+FFFD
        // Steps over one byte only, so a good character behind the bad byte survives: C3 41
        // becomes U+FFFD followed by "A".
        ++i;
        continue;
      }
      out.append(s.substr(i, len));
      i += len;
      continue;
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  out += '"';
}

}  // namespace

// For {"a":1,"b":2}, Key("a") finds the flag false and sets it, the value 1 only clears afterKey,
// and Key("b") then writes the comma.
void JsonWriter::BeforeValue() {
  if (afterKey) {
    afterKey = false;
    return;
  }
  if (!hasItem.empty()) {
    if (hasItem.back()) out += ',';
    hasItem.back() = true;
  }
}

void JsonWriter::Open(char c) {
  BeforeValue();
  out += c;
  hasItem.push_back(false);
}

// Needs a matching Open, because pop_back on an empty vector is undefined.
void JsonWriter::Close(char c) {
  out += c;
  hasItem.pop_back();
}

void JsonWriter::Null() {
  BeforeValue();
  out += "null";
}

void JsonWriter::Bool(bool v) {
  BeforeValue();
  out += v ? "true" : "false";
}

void JsonWriter::Int(std::int32_t v) {
  BeforeValue();
  char buf[16];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

void JsonWriter::Float(float v) {
  // Leaves before BeforeValue because Null calls it itself; a second call would add a stray comma.
  if (!std::isfinite(v)) return Null();
  BeforeValue();
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);  // shortest round trip, never localised
  out.append(buf, res.ptr);
}

void JsonWriter::String(std::string_view v) {
  BeforeValue();
  AppendEscaped(out, v);
}

void JsonWriter::BeginObject() { Open('{'); }
void JsonWriter::EndObject() { Close('}'); }
void JsonWriter::BeginArray() { Open('['); }
void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::Key(std::string_view key) {
  BeforeValue();
  AppendEscaped(out, key);
  out += ':';
  afterKey = true;
}
