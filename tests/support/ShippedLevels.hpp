#pragma once
// The levels the game ships: the entries of the shipped level table whose map exists, in id
// order, so level tests cover every level without a list of their own.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace shipped_levels {

struct Entry {
  int id = 0;
  std::string scene;
  int nextId = -1;
  std::string music;
};

// Every entry of the shipped level table, in its order.
inline std::vector<Entry> Table() {
  std::ifstream in(std::string(URGECAT_SOURCE_ASSETS) + "/data/SceneInfos.json");
  const auto table = nlohmann::json::parse(in, nullptr, false);
  std::vector<Entry> out;
  if (!table.is_array()) return out;
  for (const auto& row : table)
    out.push_back(
        {row.value("Id", -1), row.value("Name", std::string()), row.value("NextId", -1), row.value("MusicRes", std::string())});
  return out;
}

inline std::vector<Entry> All() {
  const std::string assets = URGECAT_SOURCE_ASSETS;
  std::vector<Entry> out;
  for (const Entry& e : Table())
    if (std::filesystem::exists(assets + "/scenes/" + e.scene + ".tmj")) out.push_back(e);
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
  return out;
}

inline std::vector<int> Ids() {
  std::vector<int> ids;
  for (const Entry& e : All()) ids.push_back(e.id);
  return ids;
}

inline std::vector<std::string> Scenes() {
  std::vector<std::string> names;
  for (const Entry& e : All()) names.push_back(e.scene);
  return names;
}

// The unlock table a save holds when only the levels in `open` are unlocked, as the game
// writes it: one entry per level of the table.
inline std::string UnlockJson(std::initializer_list<int> open) {
  std::string out = "{";
  for (const Entry& e : Table()) {
    bool on = std::find(open.begin(), open.end(), e.id) != open.end();
    out += (out.size() > 1 ? ",\"" : "\"") + std::to_string(e.id) + "\":" + (on ? "true" : "false");
  }
  return out + "}";
}

// The level whose goal leads to the closing story: its next level is not shipped.
inline bool IsLast(int id) {
  const auto all = All();
  for (const Entry& e : all)
    if (e.id == id) return std::none_of(all.begin(), all.end(), [&](const Entry& o) { return o.id == e.nextId; });
  return false;
}

}  // namespace shipped_levels
