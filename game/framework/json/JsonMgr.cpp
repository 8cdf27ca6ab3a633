#include "framework/json/JsonMgr.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <thread>

#include "engine/assets/AtomicFile.hpp"
#include "engine/assets/DataFolderLock.hpp"
#include "engine/assets/Folders.hpp"
#include "engine/assets/PackagedFile.hpp"
#include "engine/log/Log.hpp"

namespace fs = std::filesystem;

namespace {

// Saves are a few hundred bytes; anything far larger is damage, and reading it whole could
// take gigabytes once parsed.
constexpr std::uintmax_t kMaxStoredBytes = 1u << 20;

using Accept = std::function<void(std::string_view)>;

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
  fs::path p = path;
  p += suffix;
  return p;
}

// Keeps a file that failed to load for whoever wants to look at it or repair it.
void MoveAside(const fs::path& path) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    const fs::path target = WithSuffix(path, ".broken-" + std::to_string(n));
    if (fs::exists(target, ec)) continue;
    fs::rename(path, target, ec);
    if (ec) eng::LogError("[JsonMgr] 无法保留损坏的文件 " + path.string() + ": " + ec.message());
    else eng::LogError("[JsonMgr] 损坏的文件已另存为 " + target.string());
    return;
  }
}

// A stored copy in the writable folder: true when `accept` took it. A copy that does not
// fit is moved aside so that the next save cannot overwrite the evidence.
bool TryStored(const fs::path& path, const Accept& accept) {
  std::string text;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    eng::LogError("[JsonMgr] 无法读取文件 " + path.string());
    return false;
  }
  if (const std::uintmax_t size = fs::file_size(path, ec); !ec && size > kMaxStoredBytes) {
    eng::LogError("[JsonMgr] 文件过大 " + path.string() + ": " + std::to_string(size) + " 字节");
    MoveAside(path);
    return false;
  }
  if (!eng::ReadWholeFile(path, text)) {
    eng::LogError("[JsonMgr] 无法读取文件 " + path.string());
    return false;
  }
  try {
    accept(text);
    return true;
  } catch (const JsonReadError& e) {
    eng::LogError("[JsonMgr] 文件内容无效 " + path.string() + ": " + e.what());
  }
  MoveAside(path);
  return false;
}

// The read-only copy, through the packaged-file request; false when there is none.
bool TryPackaged(const fs::path& path, const Accept& accept) {
  eng::PackagedFileRequest request(path);
  while (!request.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!request.Succeeded()) return false;
  try {
    accept(request.Text());
  } catch (const JsonReadError& e) {
    eng::LogError("[JsonMgr] 文件内容无效 " + path.string() + ": " + e.what());
  }
  return true;  // a broken packaged table still counts as found: defaults, no warning
}

}  // namespace

std::string JsonMgr::SavePath(const std::string& fileName) {
  const std::string path = (eng::folders::DataFolder() / (fileName + ".json")).string();
  eng::Log("[JsonMgr] 保存路径: " + path);
  return path;
}

void JsonMgr::WriteSaved(const std::string& path, const std::string& text) {
  // Running copies take turns: another copy's save is never torn by this one.
  const eng::folders::DataFolderSaveLock lock;
  if (!lock.held()) return;
  std::string error;
  if (!eng::WriteFileAtomically(path, text, error)) {
    eng::LogError("[JsonMgr] 保存失败 " + path + ": " + error);
    return;
  }
  if (!eng::WriteFileAtomically(WithSuffix(path, ".bak"), text, error))
    eng::LogError("[JsonMgr] 备份失败 " + path + ".bak: " + error);
}

void JsonMgr::LoadStoredText(const std::string& fileName, const Accept& accept) {
  const fs::path stored = eng::folders::DataFolder() / (fileName + ".json");
  std::error_code ec;
  if (fs::exists(stored, ec) && TryStored(stored, accept)) return;
  const fs::path backup = WithSuffix(stored, ".bak");
  if (fs::exists(backup, ec)) TryStored(backup, accept);
}

void JsonMgr::LoadText(const std::string& fileName, const Accept& accept) {
  const std::string file = fileName + ".json";
  const fs::path stored = eng::folders::DataFolder() / file;
  std::error_code ec;
  if (fs::exists(stored, ec) && TryStored(stored, accept)) return;
  // The last good copy is tried whether the main file is broken or gone: a stop between
  // moving a broken file aside and the next save leaves only the copy, and passing over it
  // would let that save replace progress with defaults.
  const fs::path backup = WithSuffix(stored, ".bak");
  if (fs::exists(backup, ec) && TryStored(backup, accept)) {
    eng::LogWarning("[JsonMgr] 已改用上次保存成功的副本 " + backup.string());
    return;
  }
  if (TryPackaged(eng::folders::PackagedDataFolder() / file, accept)) return;
  eng::LogWarning("[JsonMgr] 包内数据文件夹和可写数据文件夹中都没有该文件: " + file);
}
