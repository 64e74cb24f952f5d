#pragma once
// The user data store started as the game starts it, on a user folder of the test's own, with
// hand-made lists and player files: for the tests of the profile list and of damaged files.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "Sources/shell/userdata/FileHeader.h"
#include "Sources/shell/userdata/ProfilesList.h"
#include "Sources/shell/userdata/RecordsTable.h"
#include "Sources/shell/userdata/UserDataHolder.h"
#include "Sources/shell/userdata/cUserDataFactory.h"
#include "source/stream/cMemoryStream.h"
#include "tests/Sources/shell/UserFilesSupport.h"

using Names = std::vector<std::u16string>;
inline const std::string kList = "usersdata/profiles.pmf";
inline const std::string kRecords = "usersdata/topscores.hsf";
inline const std::string kAnnFile = "usersdata/profiles/65110110.prf";
inline const std::string kBobFile = "usersdata/profiles/6611198.prf";

// A whole ".prf" whose progress holds `hints` in its first spare number.
inline std::string ProfileBytes(int32_t hints) {
  PlayerProfile profile;
  profile.m_progress.m_spare_1 = hints;
  cMemoryStream bytes;
  WriteFileHeader(bytes, profile.m_header, profile.m_version);
  profile.Write(bytes);
  return std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
}

inline std::string ListBytes(const Names& names, const std::u16string& current) {
  Bytes bytes;
  bytes.Raw("FLPMF").U32(112).U32(static_cast<uint32_t>(names.size()));
  for (const auto& name : names) bytes.Wide(name);
  return bytes.Wide(current).Get();
}

class UserFilesTest : public UserFolderTest {
 protected:
  ProfilesList& Start() {
    UserDataHolder::GetInstance()->Install(std::make_unique<GameUserDataFactory>(folder.Path()));
    return Found(UserDataHolder::GetInstance()->GetProfiles());
  }
  RecordsTable& Records() { return Found(UserDataHolder::GetInstance()->GetRecords()); }
  Names Listed() {
    Names names;
    const auto& profiles = Found(UserDataHolder::GetInstance()->GetProfiles()).GetProfiles();
    for (const auto& entry : profiles) names.push_back(entry.first);
    return names;
  }
  std::u16string CurrentName() { return CurrentProfile != nullptr ? CurrentProfile->m_name : u""; }
  // Dates the player's files (those there) `seconds` from now, as if saved then.
  void SavedAt(const std::u16string& name, int seconds) const {
    const std::string file = "usersdata/profiles/" + cProfile::FileNameFor(name) + ".prf";
    for (const std::string& path : {Path(file), Path(file + ".bak")}) {
      std::error_code missing;
      std::filesystem::last_write_time(
          path, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(seconds), missing);
    }
  }
};
