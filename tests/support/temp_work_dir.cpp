/*
 * Makes and removes a uniquely named scratch folder for each test, and reads or writes whole files
 * in binary mode. The destructor gives the owner full rights on Sessions before removing the tree,
 * and ignores errors through error_code.
 */
#include "support/temp_work_dir.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

TempWorkDir::TempWorkDir(bool withSessions) {
  std::random_device device;
  for (;;) {
    m_path = std::filesystem::temp_directory_path() /
             ("kx-test-" + std::to_string(device()) + std::to_string(device()));
    // create_directory returns false when the name already exists, so a clash just draws another
    // pair of numbers.
    if (std::filesystem::create_directory(m_path)) break;
  }
  if (withSessions) std::filesystem::create_directory(Sessions());
}

TempWorkDir::~TempWorkDir() {
  std::error_code ec;
  // Without owner rights on Sessions, remove_all could not delete what it holds.
  std::filesystem::permissions(Sessions(), std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(m_path, ec);
}

// Reads in one call: session files are 663,356 bytes and some tests read hundreds of them.
std::vector<std::byte> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  // Opened at the end, tellg gives the size; a failed tellg returns -1, which is clamped to 0.
  std::vector<std::byte> bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Keeps only the bytes actually read, so a short read leaves no trailing zeros.
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

std::string ReadFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file gives an empty string.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::filesystem::path& path, const std::vector<std::byte>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void WriteFileText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}
