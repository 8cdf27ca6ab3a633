/*
 * Gives each test its own folder on disk and resolves the paths of the helpers against it.
 * Creating the folder and writing throw on failure, while reading and looking up report a missing
 * file through their results.
 */
#include "support/TempDir.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "urgecat-test-XXXXXX").string();
  // mkdtemp replaces the six X characters inside the string itself, so the pattern holds the real
  // path afterwards.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  root = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Tests may leave read-only folders behind; give write access back so removal succeeds.
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  // The error code form does not throw for file errors, which would end the program from a
  // destructor.
  fs::remove_all(root, ec);
}

void TempDir::Write(const fs::path& relative, std::string_view text) const {
  const fs::path path = root / relative;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::optional<std::string> TempDir::Read(const fs::path& relative) const {
  std::ifstream in(root / relative, std::ios::binary);
  // On Linux a folder can be opened as a stream, so it is ruled out separately.
  if (!in || fs::is_directory(root / relative)) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

bool TempDir::Exists(const fs::path& relative) const {
  std::error_code ec;
  return fs::exists(root / relative, ec);
}
