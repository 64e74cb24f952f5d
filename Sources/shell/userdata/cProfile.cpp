/*
 * Reads and writes one player's profile file through a UserFile, the file named from the decimal
 * codes of the name's UTF-16 units. Load and Save wrap the subclass's Read and Write in the file
 * header. Load records what it found as flags, which the Take...Notice methods hand out once.
 * Rename saves the content under the new name before the old file is deleted, and puts the old
 * name back when that fails.
 */
#include "Sources/shell/userdata/cProfile.h"

#include "Sources/shell/userdata/BinaryReader.h"
#include "Sources/shell/userdata/FileHeader.h"
#include "Sources/shell/userdata/UserFile.h"
#include "source/log/cLog.h"
#include "source/stream/cMemoryStream.h"

namespace {

constexpr const char* kSource = "Sources\\shell\\cProfile";

bool HasFolder(const cProfile& profile) {
  if (!profile.m_directory.empty()) return true;
  // Without a user folder the path would lead to the root of the file system.
  LogReport(kLogError, kSource, __LINE__, "profile file %s: no user folder; not read or written",
            cProfile::FileNameFor(profile.m_name).c_str());
  return false;
}

}  // namespace

cProfile::cProfile() = default;
cProfile::~cProfile() = default;

// Each unit's decimal value is appended with no separator: u"Ab" gives "65" then "98", so "6598".
// Units 1 and 23, and units 12 and 3, both give "123".
std::string cProfile::FileNameFor(const std::u16string& name) {
  std::string file_name;
  for (char16_t unit : name) file_name += std::to_string(static_cast<unsigned>(unit));
  return file_name;
}

std::string cProfile::GetFilePath() const {
  return m_directory + "\\usersdata\\profiles\\" + FileNameFor(m_name) + ".prf";
}

UserFile& cProfile::File() {
  const std::string path = GetFilePath();
  // A new UserFile is made when the name, and so the path, has changed since the last call.
  if (!m_file || m_file->GetPath() != path) m_file = std::make_unique<UserFile>(path, m_directory + "\\usersdata");
  return *m_file;
}

void cProfile::Activate() {
  // When neither the file nor its backup could be used, the content in memory is written.
  if (!Load()) Save();
}

bool cProfile::ReadContent(cStream& content) {
  BinaryReader reader(content);
  if (!ReadFileHeader(reader, m_header, m_version)) return false;
  // The body must fill the file exactly: anything after it is damage.
  return Read(content) && content.Tell() == content.GetSize();
}

bool cProfile::Load() {
  if (!HasFolder(*this)) return false;
  const UserFile::LoadResult result = File().Load([this](cStream& content) { return ReadContent(content); });
  const bool loaded = UserFile::WasRead(result);
  if (loaded) m_loaded = true;
  // A missing file sets neither flag; only a refused file or backup counts as lost.
  if (result == UserFile::LoadResult::kRefused) m_lost = true;
  if (result == UserFile::LoadResult::kRestoredFromBackup) m_rolled_back = true;
  return loaded;
}

bool cProfile::BuildContent(cMemoryStream& bytes) {
  if (WriteFileHeader(bytes, m_header, m_version) && Write(bytes)) return true;
  LogReport(kLogError, kSource, __LINE__, "%s could not be built in memory; not saved", GetFilePath().c_str());
  return false;
}

bool cProfile::Save() {
  if (!HasFolder(*this)) return false;
  cMemoryStream bytes;
  if (!BuildContent(bytes) || !File().Save(bytes.GetData(), bytes.GetSize())) return false;
  // Marks the content as matching the file, so Rename will not load over it.
  m_loaded = true;
  return true;
}

void cProfile::DeleteFile() {
  if (HasFolder(*this)) File().Delete();
}

bool cProfile::TakeLostNotice() {
  const bool lost = m_lost;
  m_lost = false;
  return lost;
}

bool cProfile::TakeRollbackNotice() {
  const bool rolled_back = m_rolled_back;
  m_rolled_back = false;
  return rolled_back;
}

bool cProfile::KeepFileAside() { return HasFolder(*this) && File().KeepCopyAside(); }

bool cProfile::LoadBackup(const std::function<bool(cStream& content)>& parse) {
  if (!HasFolder(*this) || !File().LoadBackup(parse)) return false;
  m_loaded = true;
  return true;
}

bool cProfile::Rename(const std::u16string& new_name, const std::function<void()>& written) {
  if (!HasFolder(*this)) return false;
  if (!m_loaded) Load();
  // Makes sure a UserFile for the old path exists before it is taken out.
  File();
  std::unique_ptr<UserFile> old_file = std::move(m_file);
  const std::u16string old_name = m_name;
  m_name = new_name;
  // Two names may give one file name; then the file is saved in place and is the profile's own.
  const bool same_file = old_file->GetPath() == GetFilePath();
  if (same_file) m_file = std::move(old_file);
  cMemoryStream bytes;
  bool saved = BuildContent(bytes);
  if (saved && same_file) {
    saved = File().Save(bytes.GetData(), bytes.GetSize());
  } else if (saved) {
    saved = File().SaveInPlaceOf(*old_file, bytes.GetData(), bytes.GetSize());
  }
  if (!saved) {
    m_name = old_name;
    // The old UserFile goes back in place; when same_file is true it never left.
    if (!same_file) m_file = std::move(old_file);
    return false;
  }
  m_loaded = true;
  // The callback runs once the new file is written and before the old one is deleted.
  if (written) written();
  // Its backup has gone with the content, or the old content is the new backup.
  if (!same_file) old_file->Delete();
  return true;
}
