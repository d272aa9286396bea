#include "session/session_store.h"

#include <array>
#include <fstream>
#include <vector>

#include "common/file_replace.h"
#include "common/messages.h"
#include "session/session_codec.h"

namespace {
constexpr const char* kSaveFailed = "File creation failed.";
}

bool IsPlainFileName(const std::string& reference) {
  return reference.find_first_of(std::string("\\/:\0", 4)) == std::string::npos;
}

SessionStore::SessionStore(std::filesystem::path workingDirectory, Messages& messages)
    : m_sessionsFolder(std::move(workingDirectory) / "Sessions"),
      m_messages(messages),
      m_record(std::make_unique<SessionRecord>()) {}

SessionStore::~SessionStore() = default;

std::filesystem::path SessionStore::SessionFilePath(const std::string& reference) const {
  return m_sessionsFolder / std::filesystem::u8path(reference + ".qvx");
}

bool SessionStore::LoadSessionFile(const std::string& reference) {
  if (!IsPlainFileName(reference)) return false;
  std::ifstream in(SessionFilePath(reference), std::ios::binary);
  if (!in) return false;
  std::vector<std::byte> image(kSessionImageSize);
  in.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(image.size()));
  image.resize(static_cast<std::size_t>(in.gcount()));
  return DecodeSessionRecord(image, *m_record);
}

bool SessionStore::SaveSessionFile() {
  // The name comes from the record, which may come from a file: it must stay inside the
  // Sessions folder whatever it holds.
  const std::string reference = m_record->SessionReference.Text();
  std::error_code ec;
  if (!IsPlainFileName(reference) || !std::filesystem::is_directory(m_sessionsFolder, ec)) {
    m_messages.ShowInfo(kSaveFailed);
    return false;
  }
  std::vector<std::byte> image(kSessionImageSize);
  EncodeSessionRecord(*m_record, std::span<std::byte, kSessionImageSize>(image));
  if (!WriteFileReplacing(SessionFilePath(reference), image)) {
    m_messages.ShowInfo(kSaveFailed);
    return false;
  }
  return true;
}

void SessionStore::ResetSessionData() {
  ::ResetSessionData(*m_record);
}
