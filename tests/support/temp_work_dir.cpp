#include "support/temp_work_dir.h"

#include <fstream>
#include <iterator>
#include <random>

TempWorkDir::TempWorkDir(bool withSessions) {
  std::random_device device;
  for (;;) {
    m_path = std::filesystem::temp_directory_path() /
             ("kx-test-" + std::to_string(device()) + std::to_string(device()));
    if (std::filesystem::create_directory(m_path)) break;
  }
  if (withSessions) std::filesystem::create_directory(Sessions());
}

TempWorkDir::~TempWorkDir() {
  std::error_code ec;
  std::filesystem::permissions(Sessions(), std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(m_path, ec);
}

std::vector<std::byte> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(chars.size());
  for (std::size_t i = 0; i < chars.size(); ++i) bytes[i] = static_cast<std::byte>(chars[i]);
  return bytes;
}

std::string ReadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::filesystem::path& path, const std::vector<std::byte>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
