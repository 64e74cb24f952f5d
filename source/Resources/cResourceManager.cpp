/*
 * Sets up the resource manager: it registers the data and XML creators and the "xml" extension,
 * keeps one mounted location per group name, and writes a group out as a pack. Creating a resource
 * goes from extension to type word to creator, and an unknown step ends in a "data" resource.
 * Writing a pack file goes to a temporary file first, which is renamed over the target only when
 * every step succeeded. Typed lookups find a resource and add its reference while holding the
 * manager's critical section.
 */
#include "source/Resources/cResourceManager.h"

#include "source/Resources/cDataResource.h"
#include "source/Resources/cResourceLocation.h"
#include "source/Resources/cXmlResource.h"
#include "source/log/cLog.h"
#include "source/stream/cFileStream.h"
#include "source/text/TextConversion.h"

namespace {

constexpr const char* kSource = "source\\Resources\\cResourceManager";
constexpr int kNotFoundLine = 112;
constexpr int kWritePackLine = 140;

}  // namespace

cResourceManager::cResourceManager() {
  RegisterResourceType<cDataResource>();
  RegisterResourceType<cXmlResource>();
  // XML documents kept as files of a data folder ("game_init\game_init", "levels\stage").
  RegisterResourceExtension("xml", cXmlResource::kTypeName);
}

// Every group's resources leave the registries before any resource is deleted, so a resource
// released while another is destroyed (or by a manager destroyed later) is never touched.
cResourceManager::~cResourceManager() {
  for (auto& group : m_groups) group.second->UnregisterAll();
  m_groups.clear();
}

void cResourceManager::RegisterResourceCreator(const std::string& type, cResourceCreator creator) {
  // A null creator is never stored, so GetCreator never answers null.
  if (creator != nullptr) m_creators[type] = creator;
}

void cResourceManager::RegisterResourceExtension(const std::string& extension,
                                                 const std::string& type) {
  // The key is stored in lower case, and GetTypeForExtension lowers its argument the same way, so
  // "JPG" and "jpg" share one entry.
  m_extensions[ToLower(extension)] = type;
}

std::string cResourceManager::GetTypeForExtension(const std::string& extension) const {
  auto found = m_extensions.find(ToLower(extension));
  return found == m_extensions.end() ? std::string() : found->second;
}

cResourceCreator cResourceManager::GetCreator(const std::string& type) const {
  auto found = m_creators.find(type);
  return found == m_creators.end() ? &cDataResource::Create : found->second;
}

cResource* cResourceManager::CreateResource(const std::string& type, const std::string& name,
                                            const cResourceSource& source) {
  return GetCreator(type)(name, source);
}

cResource* cResourceManager::CreateResourceByExtension(const std::string& extension,
                                                       const std::string& name,
                                                       const cResourceSource& source) {
  // An unmapped extension gives an empty type word, which has no creator, so such a file becomes a
  // data resource.
  return CreateResource(GetTypeForExtension(extension), name, source);
}

cResourceLocation* cResourceManager::AddDirectory(const std::string& name) {
  auto found = m_groups.find(name);
  // An existing group is answered as it is and is not mounted again.
  if (found != m_groups.end()) return found->second.get();
  auto location = std::make_unique<cResourceLocation>(name);
  // Mount's result is not checked: a missing or failed group is still kept and answered, and
  // callers can look at HasFailed.
  location->Mount();
  cResourceLocation* added = location.get();
  m_groups.emplace(name, std::move(location));
  return added;
}

cResourceLocation* cResourceManager::GetLocation(const std::string& name) const {
  auto found = m_groups.find(name);
  return found == m_groups.end() ? nullptr : found->second.get();
}

bool cResourceManager::WritePack(const std::string& group, cStream& stream) {
  cResourceLocation* location = GetLocation(group);
  if (location == nullptr) {
    LogReport(kLogError, kSource, kWritePackLine, "resource group %s not found", group.c_str());
    return false;
  }
  return location->WritePack(stream);
}

bool cResourceManager::WritePackFile(const std::string& group, const std::string& path) {
  // This is checked before anything touches the disk, so a missing group leaves no temporary file.
  if (GetLocation(group) == nullptr) {
    LogReport(kLogError, kSource, kWritePackLine, "resource group %s not found", group.c_str());
    return false;
  }
  const std::string temporary = path + ".tmp";
  bool written = false;
  {
    // The block closes the stream before the file is reopened for the flush and the rename.
    cFileStream file(temporary, os::kCreateAlways, os::kAccessRead | os::kAccessWrite,
                     os::kShareRead);
    written = file.IsOpen() && WritePack(group, file);
  }
  if (written) {
    auto synced = os::File::Open(temporary, os::kOpenExisting, os::kAccessRead, os::kShareRead);
    // The rename happens only when the flush succeeded, so the target is replaced by a complete
    // pack or not at all.
    written = synced != nullptr && synced->Flush() && os::RenameFile(temporary, path);
  }
  if (!written) {
    // The target path has not been touched yet, so only the temporary file is removed.
    os::DeleteFile(temporary);
    LogReport(kLogError, kSource, kWritePackLine, "could not write the pack file %s",
              path.c_str());
  }
  return written;
}

bool cResourceManager::Has(const cResourceRegistry& registry, const std::string& name) {
  os::CriticalSectionLock lock(m_lock);
  return !name.empty() && registry.Find(name) != nullptr;
}

cResource* cResourceManager::FindAndAcquire(const cResourceRegistry& registry,
                                            const std::string& name) {
  // An empty name returns before the lock is taken and logs nothing.
  if (name.empty()) return nullptr;
  os::CriticalSectionLock lock(m_lock);
  cResource* found = registry.Find(name);
  if (found == nullptr) {
    LogReport(kLogPlain, kSource, kNotFoundLine, "Resource:%s %s", name.c_str(), "not found");
    return nullptr;
  }
  // The reference is added while the lock is still held, in the same critical section as the Find.
  found->AddRef();
  return found;
}
