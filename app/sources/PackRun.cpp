#include "app/sources/PackRun.h"

#include <cstring>
#include <string>

#include "app/sources/AbnormalEnd.h"
#include "platform/os/os.h"
#include "source/Resources/cResource.h"
#include "source/Resources/cResourceLocation.h"
#include "source/Resources/cResourceManager.h"
#include "source/log/cLog.h"
#include "source/sound/SoundCheck.h"
#include "source/sound/cSoundResource.h"
#include "source/stream/cMemoryStream.h"

namespace {

constexpr const char* kSource = "sources\\main";
constexpr const char* kPackSwitch = "-pack";

struct PackJob {
  const char* group;
  const char* file;
};
constexpr PackJob kPackJobs[] = {{"data", "my_data"}, {"localization", "my_localization"}};

// The one who asked for the packs is at the terminal: a failure is told there as well as logged.
void ReportPackFailure(int line, const std::string& why) {
  LogReport(kLogError, kSource, line, "%s", why.c_str());
  TellTerminal("-pack: " + why);
}

// The file a resource comes from, or, for one declared in a list or packed, its type and name.
std::string Named(cResource& resource) {
  const std::string& path = resource.GetSource().GetPath();
  if (!path.empty()) return os::NativePath(path);
  return std::string("the ") + resource.GetTypeName() + " \"" + resource.GetName() + "\"";
}

// Names each file of the group that cannot be read (a pack of the group would lack what it
// holds) and each sound that cannot be played (it is packed as it is, and stays silent in the
// game). False when a file cannot be read.
bool CheckGroupFiles(const cResourceLocation& location) {
  bool readable = true;
  for (const std::string& list : location.GetUnreadableLists()) {
    ReportPackFailure(__LINE__, "the resource list " + list);
    readable = false;
  }
  for (cResource* resource : location.GetResources()) {
    cMemoryStream bytes;
    if (!resource->WriteData(bytes)) {
      ReportPackFailure(__LINE__, Named(*resource) + " cannot be read");
      readable = false;
      continue;
    }
    if (std::strcmp(resource->GetTypeName(), cSoundResource::kTypeName) != 0) continue;
    bytes.Seek(0, 0);
    const SoundDamage damage = DescribeSoundDamage(bytes);
    if (damage.plays) continue;
    const std::string why = Named(*resource) + " cannot be played: " + damage.what;
    LogReport(kLogWarning, kSource, __LINE__, "%s", why.c_str());
    TellTerminal("-pack: " + why);
  }
  return readable;
}

}  // namespace

bool HasPackSwitch(int argc, char** argv) {
  // The argument itself: "--savedir=/home/me/game-packs" must not overwrite the packs.
  for (int i = 1; i < argc; ++i) {
    if (argv[i] != nullptr && std::strcmp(argv[i], kPackSwitch) == 0) return true;
  }
  return false;
}

bool IsResourceGroupPresent(const char* group) {
  return os::FileExists(group) || os::DirectoryExists(group);
}

bool WritePackFiles() {
  cResourceManager* resources = cResourceManager::GetInstance();
  bool all_written = true;
  for (const PackJob& job : kPackJobs) {
    if (!IsResourceGroupPresent(job.group)) {
      ReportPackFailure(__LINE__, std::string("no resource group ") + job.group + " to pack into " + job.file);
      all_written = false;
      continue;
    }
    // A damaged pack or an unreadable folder: packing what could be read would replace a whole
    // pack with one that lacks resources (an empty one, for a refused pack).
    const cResourceLocation* location = resources->GetLocation(job.group);
    if (location == nullptr || location->HasFailed()) {
      ReportPackFailure(__LINE__, std::string("resource group ") + job.group + " could not be read whole: " + job.file +
                                      " is not written");
      all_written = false;
      continue;
    }
    if (!CheckGroupFiles(*location)) {
      ReportPackFailure(__LINE__, std::string("resource group ") + job.group + " holds files that cannot be read: " +
                                      job.file + " is not written");
      all_written = false;
      continue;
    }
    if (!resources->WritePackFile(job.group, job.file)) {
      TellTerminal(std::string("-pack: could not write the pack file ") + job.file);  // the manager logged it
      all_written = false;
      continue;
    }
    LogReport(kLogPlain, kSource, __LINE__, "resource group %s packed into %s", job.group, job.file);
  }
  return all_written;
}
