#pragma once
// Turns records into files and back. Saves go to the writable data folder; loads read from
// there first and fall back to the read-only packaged data folder.
//
// A save replaces its file atomically and keeps a last-good copy "<name>.json.bak" beside
// it. A stored file that cannot be read as its record is moved aside to
// "<name>.json.broken-<n>" (never deleted), and the load goes on with the last-good copy,
// then the packaged copy, then defaults.
#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/DataFolderLock.hpp"
#include "framework/json/JsonMapper.hpp"
#include "framework/json/JsonType.hpp"
#include "framework/singleton/BaseManager.hpp"

class JsonMgr : public BaseManager<JsonMgr> {
 public:
  // Writes `data` to fileName + ".json" in the writable folder and returns the full path. A
  // failed write is logged as an error; the earlier file then stays as it was.
  template <class T>
  std::string SaveData(const T& data, const std::string& fileName, JsonType jsonType = JsonType::Mapper) {
    const std::string path = SavePath(fileName);
    WriteSaved(path, Serialize(data, jsonType));
    return path;
  }

  // SaveData for a record another running copy of the game may have saved meanwhile: under the
  // data folder's save lock, the stored record (if any) is read again and `merge(stored, data)`
  // folds it into `data` before `data` is written, so neither copy's progress is lost.
  template <class T, class Merge>
  std::string SaveMerged(T& data, const std::string& fileName, Merge merge, JsonType jsonType = JsonType::Mapper) {
    const std::string path = SavePath(fileName);
    const eng::folders::DataFolderSaveLock lock;
    if (!lock.held()) return path;
    LoadStoredText(fileName, [&](std::string_view text) {
      const T stored = Deserialize<T>(text, jsonType);
      merge(stored, data);
    });
    WriteSaved(path, Serialize(data, jsonType));
    return path;
  }

  // Reads fileName + ".json" as a T; a new default T when no usable copy exists.
  template <class T>
  T LoadData(const std::string& fileName, JsonType jsonType = JsonType::Mapper) {
    T result{};
    LoadText(fileName, [&](std::string_view text) { result = Deserialize<T>(text, jsonType); });
    return result;
  }

 private:
  friend class BaseManager<JsonMgr>;
  JsonMgr() = default;

  // Builtin stands for the engine's serializer of plain records; ours is the same mapper, so
  // both choices give the same text.
  template <class T>
  static std::string Serialize(const T& data, JsonType jsonType) {
    (void)jsonType;
    return JsonMapper::ToJson(data);
  }
  template <class T>
  static T Deserialize(std::string_view jsonStr, JsonType jsonType) {
    (void)jsonType;
    return JsonMapper::FromJson<T>(jsonStr);
  }

  // The path of a save, logged before anything is written.
  static std::string SavePath(const std::string& fileName);
  static void WriteSaved(const std::string& path, const std::string& text);
  // Offers each candidate text to `accept` until one is taken; `accept` throws
  // JsonReadError to refuse a text.
  static void LoadText(const std::string& fileName, const std::function<void(std::string_view)>& accept);
  // The same, from the writable folder's file and its last good copy only (quiet when neither is
  // there).
  static void LoadStoredText(const std::string& fileName, const std::function<void(std::string_view)>& accept);
};
