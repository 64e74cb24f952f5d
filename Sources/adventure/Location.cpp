/*
 * Builds and tears down a location. The constructor takes the location's texts from its parent's
 * copy (or from the database root for a top-level location) and creates a hidden window and
 * tooltip. It then turns the scene's models into objects and the script's names into mini-games,
 * phrase sequences and script objects, builds close-ups recursively, and restores state from the
 * profile. Lookups go through name maps, and WalkPath resolves dotted names across parents and
 * close-ups. Teardown frees close-ups and games before the location's own window, because their
 * windows hang below it.
 */
#include "Sources/adventure/Location.h"

#include "Sources/adventure/PhraseSequence.h"
#include "Sources/minigames/MiniGame.h"
#include "Sources/minigames/MiniGameFactory.h"
#include "Sources/shell/userdata/PlayerProfile.h"
#include "gui/include/GUISystem.h"
#include "gui/include/GUIWidgetFactory.h"
#include "gui/include/GUIWindow.h"
#include "gui/include/GUIWindowManager.h"
#include "source/log/cLog.h"
#include "source/render/RenderObject.h"
#include "source/scene/SceneRecords.h"

namespace {

constexpr const char* kSource = "Sources\\Location";
// Fixed line tags passed to LogReport with kSource; other reports below pass __LINE__ instead.
constexpr int kParentWindowLine = 51;
constexpr int kWindowChainLine = 63;
constexpr int kTooltipLine = 184;
constexpr int kPrefixLine = 199;
// A model whose stripped name ends with this becomes the highlight model of the object named
// without it: "door_a" highlights "door". LoadObjects cuts exactly two characters, the length of
// this suffix.
constexpr const char* kOverlaySuffix = "_a";
constexpr const char* kLoopAnimation = "anim_loop";

// Phrase lists every location keeps besides its hints: (key in the location, list in the texts).
constexpr std::pair<const char*, const char*> kFixedPhrases[] = {
    {"service_no_hint", "no_hint_text"}, {"ispy_hint", "ispy_hint"},   {"ispy_hint1", "ispy_hint1"},
    {"ispy_hint2", "ispy_hint2"},        {"diary_hint", "diary_hint"}, {"wrong_use1", "wrong_use1"},
    {"wrong_use2", "wrong_use2"},        {"wrong_use3", "wrong_use3"}, {"wrong_use4", "wrong_use4"},
    {"wrong_use5", "wrong_use5"},
};

bool EndsWith(const std::string& text, const std::string& end) {
  // The size check comes first so the subtraction cannot wrap when the text is shorter than the
  // ending.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A name the location builds from a script's name set: one plain segment.
bool IsSingleName(const std::string& name) { return !name.empty() && name.find('.') == std::string::npos; }

// Two overloads, one for maps of raw pointers and one for maps of unique_ptr. Both give null for a
// missing name rather than inserting an entry as operator[] would.
template <class T>
T* Lookup(const std::map<std::string, T*>& map, const std::string& name) {
  auto found = map.find(name);
  return found == map.end() ? nullptr : found->second;
}

template <class T>
T* Lookup(const std::map<std::string, std::unique_ptr<T>>& map, const std::string& name) {
  auto found = map.find(name);
  return found == map.end() ? nullptr : found->second.get();
}

void DeleteWindow(GUIWindow* window) {
  // Once the GUI is gone its tree went with it, this window included.
  if (GUIWindowManager* manager = GUIWindowManager::PeekInstance()) manager->DeleteWindow(window);
}

}  // namespace

void HintLists::Clear() {
  for (auto& list : lists) list.clear();
}

// Empty means all four lists are empty, since First scans every list.
bool HintLists::IsEmpty() const { return First() == nullptr; }

// Lists are scanned in index order, so any target in list 0 wins over every target in lists 1 to
// 3.
const HintTarget* HintLists::First() const {
  for (const auto& list : lists) {
    if (!list.empty()) return &list.front();
  }
  return nullptr;
}

Location::Location(Location* parent, const std::string& name, const std::string& folder)
    : m_parent(parent), m_folder(folder), m_name(name) {
  // A close-up finds its texts inside its parent's copied texts, so text records nest as the
  // locations do. When no record matches, m_texts stays empty and later tooltip lookups are logged
  // as missing.
  const LocationTexts& texts = m_parent != nullptr ? m_parent->m_texts : PhraseDatabase::GetInstance()->GetRoot();
  auto own = texts.m_locations.find(m_name);
  if (own != texts.m_locations.end()) m_texts = own->second;
  // The windows must exist before Load, which puts scene models into m_window's draw list and
  // creates games and close-ups below it.
  CreateWindows();
  m_click_sound.Assign(kClickSound);
  Load();
  m_first_visit = true;
  // Only the first record matching both name and folder is restored, and only then is the visit
  // not the first.
  if (CurrentProfile != nullptr) {
    for (const LocationRecord& record : CurrentProfile->m_locations) {
      if (record.m_name != m_name || record.m_key != m_folder) continue;
      RestoreState(record);
      m_first_visit = false;
      break;
    }
  }
  m_in_onload = false;
}

Location::~Location() {
  // The close-ups and games hang their windows below this location's: they go first.
  m_sub_locations.clear();
  // Each game is passed to DeleteWindow as a window; the map holds no other owner.
  for (auto& [name, game] : m_games) DeleteWindow(game);
  m_games.clear();
  m_sequences.clear();
  m_objects.clear();
  DeleteWindow(m_window);
}

void Location::CreateWindows() {
  GUIWindow* parent_window = nullptr;
  if (m_parent != nullptr) {
    parent_window = m_parent->m_window;
  } else if (GUIWindowManager::PeekInstance() != nullptr) {
    parent_window = GUIWindowManager::GetInstance()->GetWindow("game_logic");
    // Without the game's window the location still hangs in the GUI's tree, which owns it last.
    if (parent_window == nullptr) parent_window = GUISystem::GetInstance()->GetRoot();
  }
  m_window = new GUIWindow(parent_window, m_name);
  m_window->Show(false);
  LogReport(kLogPlain, kSource, kParentWindowLine, "Parent window: %s", m_window->IsVisible() ? "visible" : "not visible");
  std::string chain;
  // Walks from this window up to the root, so the chain reads child first, e.g.
  // "hall->game_logic->root".
  for (const GUIWindow* window = m_window; window != nullptr; window = window->GetParent()) {
    chain += (chain.empty() ? "" : "->") + window->GetName();
  }
  LogReport(kLogPlain, kSource, kWindowChainLine, "%s", chain.c_str());
  m_tooltip = GUIWidgetFactory::GetInstance()->Create("static", "location_tooltip", m_window);
  // Falls back to a plain window, so m_tooltip is never null afterwards.
  if (m_tooltip == nullptr) m_tooltip = new GUIWindow(m_window, "location_tooltip");
  m_tooltip->Show(false);
}

void Location::Load() {
  // With folder "town" and name "hall" this gives "levels\town\hall", the path used for both the
  // scene and the script.
  const std::string resource = kLevelsFolder + m_folder + "\\" + m_name;
  m_scene.Assign(resource);
  if (m_scene) {
    for (RenderObject* object : m_scene->GetObjects()) {
      m_window->GetVisual().InsertIntoDrawList(m_window->GetVisual().GetObjects().end(), object);
    }
    // The models stay hidden until the location is shown.
    m_scene->HideObjects();
    LoadObjects();
  }
  m_script.Assign(resource);
  // Both the root and the current node are reset; without a script they are null and FindNode
  // returns null.
  m_root = m_current = m_script ? m_script->GetRoot() : nullptr;
  m_pending.clear();
  if (m_script) LoadScriptParts();
  LoadSubLocations();
  // Runs only after every close-up is built.
  for (auto& [name, sub] : m_sub_locations) sub->RunOnLoad();
  m_loaded = true;
}

void Location::LoadObjects() {
  const std::string folder = ResourceFolder(m_scene->GetName());
  const std::vector<RenderObject*>& made = m_scene->GetObjects();
  std::vector<std::pair<std::string, RenderObject*>> overlays;
  std::size_t next = 0;
  // Records and made objects are walked in step. A record is matched only when the next made
  // object has its name, so a record without a model is skipped without advancing next.
  for (const SceneModelDesc& record : m_scene->GetRecords().models) {
    // A record whose model could not be had has no object (the resource manager said so).
    if (next >= made.size() || made[next]->GetName() != record.name) continue;
    RenderObject* model = made[next++];
    // The scene's folder prefix is stripped when present; the stripped name keys the maps and
    // tooltips.
    std::string name = record.name.compare(0, folder.size(), folder) == 0 ? record.name.substr(folder.size()) : record.name;
    if (EndsWith(name, kOverlaySuffix)) {
      overlays.emplace_back(name.substr(0, name.size() - 2), model);
      continue;
    }
    uint32_t kind = LocationCharacter::kItem;
    if (record.kind == "b") {
      kind = LocationCharacter::kBack;
    } else if (record.kind == "f") {
      kind = LocationCharacter::kFront;
    } else if (record.kind != "i") {
      LogReport(kLogAbort, kSource, kPrefixLine, "Unknown prefix: %s", record.kind.c_str());
    }
    std::u16string tooltip;
    // Only items get tooltips. A missing tooltip is logged and left empty.
    if (kind == LocationCharacter::kItem) {
      auto found = m_texts.m_tooltips.find(name);
      if (found != m_texts.m_tooltips.end()) {
        tooltip = found->second;
      } else {
        LogReport(kLogAbort, kSource, kTooltipLine, "tooltip %s not found", name.c_str());
      }
    }
    auto object = std::make_unique<LocationCharacter>(model, kind, name, std::move(tooltip));
    AnimationController& animation = model->GetAnimation();
    // Only models that have "anim_loop" start playing, looped and forward.
    if (animation.SetAnimation(kLoopAnimation)) {
      animation.SetLoop(true);
      animation.SetForward(true);
      animation.Play();
    }
    // A repeated name replaces the map entry, but both objects stay in m_objects.
    m_objects_by_name[name] = object.get();
    m_objects.push_back(std::move(object));
  }
  // Overlays are applied after every object exists, so an overlay listed before its base still
  // finds it. An overlay with no base object is dropped.
  for (const auto& [base, model] : overlays) {
    if (LocationCharacter* object = FindObject(base)) object->SetHighlightModel(model);
  }
}

void Location::LoadScriptParts() {
  for (const std::string& name : m_script->GetGameNames()) {
    // A path names another location's game: that location makes it.
    if (!IsSingleName(name)) continue;
    // A name for which CreateMiniGame gives null gets no entry.
    if (MiniGame* game = CreateMiniGame(m_window, name)) m_games[name] = game;
  }
  // Returns false when the texts lack the list; otherwise it replaces any sequence already under
  // key.
  const auto add_sequence = [this](const std::string& key, const std::string& list) {
    auto found = m_texts.m_phrases.find(list);
    if (found == m_texts.m_phrases.end()) return false;
    m_sequences[key] = std::make_unique<PhraseSequence>(key, found->second);
    return true;
  };
  for (const std::string& key : m_script->GetHintNames()) {
    // Dotted hint names are skipped silently; only a missing single name is logged.
    if (IsSingleName(key) && !add_sequence(key, key)) {
      LogReport(kLogAbort, kSource, __LINE__, "hint %s not found", key.c_str());
    }
  }
  // The picture hint and the fixed phrases are optional and are not logged when absent.
  add_sequence("picture_hint", "picture_hint");
  for (const auto& [key, list] : kFixedPhrases) add_sequence(key, list);
  const std::set<std::string>& names = m_script->GetObjectNames();
  // Script objects keep m_objects' order and include only the names the script lists.
  for (const auto& object : m_objects) {
    if (names.count(object->GetName()) == 0) continue;
    m_script_objects.push_back(object.get());
    m_script_objects_by_name[object->GetName()] = object.get();
  }
}

void Location::LoadSubLocations() {
  if (!m_script) return;
  for (const std::string& name : m_script->GetLocationNames()) {
    // "_name" is a stage to go to, and a path names another location's close-up.
    if (!IsSingleName(name) || name[0] == '_') continue;
    if (IsAncestorName(name)) {
      // A close-up of its own name, or of a location it lies in, would be built without end.
      LogReport(kLogError, kSource, __LINE__, "%s cannot be a close-up of %s", name.c_str(), m_name.c_str());
      continue;
    }
    // Each close-up builds its own close-ups in its constructor, sharing this folder.
    auto sub = std::make_unique<Location>(this, name, m_folder);
    // When several close-ups come back shown, the last one built is kept.
    if (sub->IsShown()) m_shown_sub = sub.get();
    m_sub_locations[name] = std::move(sub);
  }
}

std::string Location::FindDamagedPart() const {
  const std::string place = m_parent == nullptr ? "the place " + m_name : "the close-up " + m_name + " of " + m_folder;
  const std::string resource = std::string("\"") + kLevelsFolder + m_folder + "\\" + m_name + "\"";
  // The scene is checked before the script. Close-ups are searched depth-first in name order, and
  // the first damaged part found is returned.
  if (!m_scene || m_scene->GetObjects().empty()) return place + ": its scene " + resource;
  if (m_root == nullptr) return place + ": its script " + resource;
  for (const auto& [name, sub] : m_sub_locations) {
    if (std::string damaged = sub->FindDamagedPart(); !damaged.empty()) return damaged;
  }
  return {};
}

bool Location::IsAncestorName(const std::string& name) const {
  // Starts at this location, so a close-up of its own name counts too.
  for (const Location* at = this; at != nullptr; at = at->m_parent) {
    if (at->m_name == name) return true;
  }
  return false;
}

LocationCharacter* Location::FindObject(const std::string& name) const { return Lookup(m_objects_by_name, name); }

LocationCharacter* Location::FindScriptObject(const std::string& name) const {
  return Lookup(m_script_objects_by_name, name);
}

Location* Location::FindSubLocation(const std::string& name) const { return Lookup(m_sub_locations, name); }

MiniGame* Location::FindMiniGame(const std::string& name) const { return Lookup(m_games, name); }

std::string Location::GetRunningMiniGameName() const {
  for (const auto& [name, game] : m_games) {
    if (game == m_game && game != nullptr) return name;
  }
  return {};
}

PhraseSequence* Location::FindPhraseSequence(const std::string& key) const { return Lookup(m_sequences, key); }

RenderObject* Location::FindObjectModel(const std::string& name) const {
  const Location* innermost = this;
  while (innermost->m_shown_sub != nullptr) innermost = innermost->m_shown_sub;
  const LocationCharacter* object = innermost->FindObject(name);
  return object != nullptr ? object->GetModel() : nullptr;
}

void Location::RevealObject(const std::string& name) {
  Location* innermost = this;
  while (innermost->m_shown_sub != nullptr) innermost = innermost->m_shown_sub;
  if (LocationCharacter* object = innermost->FindObject(name)) {
    object->SetVisible(true);
    object->SetShown(true);
  }
}

void Location::ShowPhrase(const std::string& key) {
  PhraseSequence* sequence = FindPhraseSequence(key);
  if (sequence == nullptr) return;
  sequence->Show();
  // Running, its pages turn with the player's clicks (the in-game state passes them on only for the
  // location's running phrase); otherwise the speech window would hold the mouse for good.
  if (!sequence->GetName().empty()) m_phrase = sequence;
}

Location* Location::WalkPath(const std::string& path, std::string& last, bool report) const {
  const Location* at = this;
  std::size_t start = 0;
  // Each segment before a dot names a close-up or "parent"; the part after the last dot goes to
  // last. For "parent.box.key" the walk goes to the parent, then its close-up "box", and last
  // becomes "key". A path without dots returns this location with the whole path as last.
  for (std::size_t dot; (dot = path.find('.', start)) != std::string::npos; start = dot + 1) {
    const std::string segment = path.substr(start, dot - start);
    const Location* next = segment == "parent" ? at->m_parent : at->FindSubLocation(segment);
    if (next == nullptr) {
      if (report) LogReport(kLogAbort, kSource, __LINE__, "%s location not found", segment.c_str());
      // Even on failure, last gets the path's final segment.
      last = path.substr(path.rfind('.') + 1);
      return nullptr;
    }
    at = next;
  }
  last = path.substr(start);
  return const_cast<Location*>(at);
}

CommandNode* Location::FindNode(uint32_t id) const {
  if (m_root == nullptr) return nullptr;
  CommandNode* found = nullptr;
  // Visits every node but keeps the first match; later nodes with the same id are ignored.
  ForEachCommandNode(*m_root, [&found, id](CommandNode& node, uint32_t) {
    if (found == nullptr && node.id == id) found = &node;
  });
  return found;
}
