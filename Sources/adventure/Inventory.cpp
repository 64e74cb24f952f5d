/*
 * Shows the player's items in the panel's slots, using models from an inventory scene indexed by
 * name relative to that scene's folder. FlyToInventory reserves a slot name in m_slot_order and
 * launches a flight. RegisterArrival maps flights of kind kFlightInventory to AddInventoryItem,
 * which adds the landed item to m_entries in reservation order and to the profile's counts.
 * RefreshInventory redraws slot i from entry i, DropInventoryItem removes counts from both the
 * entries and the profile, and ReloadInventory rebuilds everything from the profile. UpdateFlights
 * must run each frame to move and retire flights.
 */
#include "Sources/adventure/Inventory.h"

#include <algorithm>

#include "Sources/adventure/NamedChild.h"
#include "Sources/shell/userdata/PlayerProfile.h"
#include "gui/include/GUISystem.h"
#include "gui/include/GUIWindow.h"
#include "source/log/cLog.h"
#include "source/render/RenderObject.h"
#include "source/timer/cTimerManager.h"

namespace {

constexpr const char* kSource = "Sources\\Inventory";

// Reads the translation part of the world matrix from elements 12 to 14; a null model gives the
// zero vector.
Vector3 PositionOf(const RenderObject* model) {
  if (model == nullptr) return Vector3();
  const Matrix4& world = model->GetWorldMatrix();
  return Vector3(world[12], world[13], world[14]);
}

void SetModelShown(RenderObject* model, bool shown) {
  if (model != nullptr) model->SetVisible(shown);
}

// Shown wish and visibility together: visible only under a visible parent.
void ShowWindow(GUIWindow* window, bool show) {
  if (window == nullptr) return;
  window->Show(show);
  const GUIWindow* parent = window->GetParent();
  window->SetVisible(show && (parent == nullptr || parent->IsVisible()));
}

}  // namespace

PanelInventory::PanelInventory(GUIWindow* form, GUIWindow* panel) : m_form(form), m_panel(panel) {
  // This is the effect given to every flight that arrives at Launch without one of its own.
  m_fly_effect.Assign(kFlyEffect);
  if (m_panel != nullptr) {
    // The in-hand clone is drawn through this child of the panel.
    m_cursor_window = new GUIWindow(m_panel, kCursorWindow);
  }
  // Without the scene, m_models stays empty: every lookup by name fails, and items reach the
  // profile only.
  if (!m_scene.Assign(kScene)) {
    LogReport(kLogError, kSource, __LINE__, "the inventory scene %s is missing: items have no models", kScene);
    return;
  }
  const std::string& scene_name = m_scene->GetName();
  // Everything up to and including the last slash is the folder. For a scene named "a\\b", an
  // object "a\\key" is stored as "key".
  const std::size_t cut = scene_name.find_last_of("\\/");
  const std::string folder = cut == std::string::npos ? std::string() : scene_name.substr(0, cut + 1);
  GUIWindow* holder = m_form != nullptr ? FindNamedChild(m_form, "inventory") : nullptr;
  for (RenderObject* object : m_scene->GetObjects()) {
    std::string name = object->GetName();
    if (!folder.empty() && name.compare(0, folder.size(), folder) == 0) name = name.substr(folder.size());
    // The loaded matrix is kept so PlaceEntries always offsets from it. emplace keeps the first
    // object when two share a name.
    m_models.emplace(name, SceneModel{object, object->GetWorldMatrix()});
    // Each model also joins the "inventory" child's draw list, so it draws with that window.
    if (holder != nullptr) holder->GetVisual().InsertIntoDrawList(holder->GetVisual().GetObjects().end(), object);
  }
  // Every model starts hidden until an entry shows it.
  m_scene->HideObjects();
}

PanelInventory::~PanelInventory() {
  ClearFlights();
  TakeItemInHand(std::string(), 0);
  // The arrival callback is erased only if this inventory registered it.
  if (m_registered) FlyArrivalRegistry().erase(kFlightInventory);
}

void PanelInventory::RegisterArrival() {
  // The lambda captures this; the destructor erases it, so no landing reaches a destroyed
  // inventory.
  FlyArrivalRegistry()[kFlightInventory] = [this](const FlyingItemRecord& record) { AddInventoryItem(record); };
  m_registered = true;
}

RenderObject* PanelInventory::FindSceneModel(const std::string& name) const {
  auto found = m_models.find(name);
  return found == m_models.end() ? nullptr : found->second.object;
}

GUIWindow* PanelInventory::FindInventoryWindow(int index) const {
  return FindNamedChild(m_form, "inventory_" + std::to_string(index));
}

GUIWindow* PanelInventory::FindInventoryCountWindow(int index) const {
  return FindNamedChild(m_form, "inventory_count_" + std::to_string(index));
}

Vector3 PanelInventory::SlotPosition(int slot) const {
  GUIWindow* window = FindInventoryWindow(slot);
  return window != nullptr ? PositionOf(window->GetVisual().GetModel()) : Vector3();
}

InventoryEntry* PanelInventory::FindEntry(const std::string& name) const {
  // The search runs from the back, so the last entry with the name is the one found.
  for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
    if ((*it)->m_name == name) return it->get();
  }
  return nullptr;
}

void PanelInventory::RemoveFromSlotOrder(const std::string& name) {
  m_slot_order.erase(std::remove(m_slot_order.begin(), m_slot_order.end(), name), m_slot_order.end());
}

FlyItem* PanelInventory::Launch(std::unique_ptr<FlyItem> item) {
  if (!item) return nullptr;
  if (item->GetEffect() == nullptr) item->RestartEffect(m_fly_effect.Get());
  m_flying.push_back(std::move(item));
  return m_flying.back().get();
}

void PanelInventory::FlyToInventory(const std::string& name, const Vector3& start, uint32_t count, bool start_at_slot) {
  auto reserved = std::find(m_slot_order.begin(), m_slot_order.end(), name);
  const bool fresh = reserved == m_slot_order.end();
  // A name already reserved reuses its slot; only a new name needs one of the kSlots places.
  if (fresh && m_slot_order.size() >= static_cast<std::size_t>(kSlots)) {
    // Nine slots are all the panel has: the item is kept in the profile, where it is not lost.
    LogReport(kLogError, kSource, __LINE__, "no free inventory slot for %s: kept in the profile only", name.c_str());
    if (CurrentProfile != nullptr) CurrentProfile->AddItemCount(name, count);
    return;
  }
  const InventoryEntry* entry = FindEntry(name);
  // An entry's model is preferred; otherwise the scene model of that name is used.
  const RenderObject* source = entry != nullptr ? entry->m_model : FindSceneModel(name);
  if (source == nullptr) {
    LogReport(kLogError, kSource, __LINE__, "item %s has no inventory model: delivered without a flight", name.c_str());
    // With no model to fly, the item is added at once, and AddInventoryItem logs and counts it in
    // the profile.
    AddInventoryItem(FlyingItemRecord{name, count, std::string(), kFlightInventory});
    return;
  }
  // The slot is reserved at launch, so flights launched while this one is in the air take later
  // slots.
  if (fresh) m_slot_order.push_back(name);
  const int slot = static_cast<int>(std::find(m_slot_order.begin(), m_slot_order.end(), name) - m_slot_order.begin());
  const Vector3 target = SlotPosition(slot);
  Vector3 from = start;
  // Only x and y come from the slot; z stays the start's, so the flight begins over the slot
  // itself.
  if (start_at_slot) {
    from.x = target.x;
    from.y = target.y;
  }
  auto item = std::make_unique<FlyItem>(source, target, from, FlyingItemRecord{name, count, std::string(), kFlightDelivered},
                                        m_panel);
  item->RestartEffect(m_fly_effect.Get());
  // Marks the flight with the kind that RegisterArrival maps to AddInventoryItem.
  item->SetKind(kFlightInventory);
  Launch(std::move(item));
}

void PanelInventory::AddInventoryItem(const FlyingItemRecord& record) {
  InventoryEntry* entry = FindEntry(record.m_item);
  // The profile counts the item before any check, so both failure returns below still leave it
  // counted there.
  if (CurrentProfile != nullptr) CurrentProfile->AddItemCount(record.m_item, record.m_count);
  if (entry == nullptr) {
    RenderObject* model = FindSceneModel(record.m_item);
    if (model == nullptr) {
      LogReport(kLogError, kSource, __LINE__, "item %s has no inventory model: counted in the profile only",
                record.m_item.c_str());
      return;
    }
    if (m_entries.size() >= static_cast<std::size_t>(kSlots)) {
      LogReport(kLogError, kSource, __LINE__, "no free inventory slot for %s: kept in the profile only",
                record.m_item.c_str());
      return;
    }
    auto made = std::make_unique<InventoryEntry>();
    made->m_name = record.m_item;
    made->m_model = model;
    // The highlight is the scene model named item + "_a"; it starts visible but fully transparent.
    made->m_highlight = FindSceneModel(record.m_item + "_a");
    if (made->m_highlight != nullptr) {
      made->m_highlight->SetVisible(true);
      made->m_highlight->SetColor(Vector4(1.0f, 1.0f, 1.0f, 0.0f));
    }
    model->SetVisible(false);
    model->SetColor(Vector4(1.0f, 1.0f, 1.0f, 0.0f));
    // The entry goes where its flight went: before the entries whose slots were reserved later.
    auto order = [&](const std::string& name) {
      return std::find(m_slot_order.begin(), m_slot_order.end(), name) - m_slot_order.begin();
    };
    const auto own = order(record.m_item);
    // Example: with reservations [A,B,C] and entries [A,C], B is inserted before C. A name with no
    // reservation orders as the list's size and goes to the end.
    auto place = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& other) { return order(other->m_name) > own; });
    entry = m_entries.insert(place, std::move(made))->get();
  }
  entry->m_model->SetVisible(true);
  entry->m_model->SetColor(Vector4(1.0f, 1.0f, 1.0f, 1.0f));
  // The addition is capped, with a negative count treated as 0. Example: holding INT32_MAX − 1 and
  // receiving 5 adds only 1.
  entry->m_count += static_cast<int32_t>(std::min<uint32_t>(record.m_count, INT32_MAX - std::max(entry->m_count, 0)));
  RefreshInventory();
  // An item added without a flight, as ReloadInventory does, reserves its slot here.
  if (std::find(m_slot_order.begin(), m_slot_order.end(), record.m_item) == m_slot_order.end()) {
    m_slot_order.push_back(record.m_item);
  }
}

void PanelInventory::PlaceEntries() {
  for (int i = 0; i < kSlots && i < static_cast<int>(m_entries.size()); ++i) {
    InventoryEntry& entry = *m_entries[i];
    auto loaded = m_models.find(entry.m_name);
    Matrix4 placement = loaded != m_models.end() ? loaded->second.loaded : Matrix4();
    // Entry i goes to slot i: its loaded matrix is offset by the slot position, and its highlight
    // moves with it.
    placement.Translate(SlotPosition(i));
    entry.m_model->SetWorldMatrix(placement);
    if (entry.m_highlight != nullptr) entry.m_highlight->SetWorldMatrix(placement);
  }
}

void PanelInventory::RefreshInventory() {
  // Every scene model is hidden first, including "_a" highlights; only the models of entries are
  // shown again, so dropped items vanish.
  for (const auto& [name, model] : m_models) model.object->SetVisible(false);
  PlaceEntries();
  for (int i = 0; i < kSlots; ++i) {
    GUIWindow* counter = FindInventoryCountWindow(i);
    if (i >= static_cast<int>(m_entries.size())) {
      if (counter != nullptr) counter->SetValue("text", "");
      continue;
    }
    InventoryEntry& entry = *m_entries[i];
    entry.m_model->SetVisible(true);
    // A count shows only from 2 up, and counters of empty slots are cleared.
    if (counter != nullptr) counter->SetValue("text", entry.m_count < 2 ? std::string() : std::to_string(entry.m_count));
  }
}

void PanelInventory::DropInventoryItem(const std::string& name, uint32_t count) {
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    InventoryEntry& entry = **it;
    if (entry.m_name != name) {
      ++it;
      continue;
    }
    // More than is held empties the slot rather than leaving a negative count behind.
    entry.m_count = count >= static_cast<uint32_t>(std::max(entry.m_count, 0)) ? 0 : entry.m_count - static_cast<int32_t>(count);
    if (entry.m_count != 0) {
      ++it;
      continue;
    }
    SetModelShown(entry.m_model, false);
    SetModelShown(entry.m_highlight, false);
    RemoveFromSlotOrder(name);
    it = m_entries.erase(it);  // later entries move up one slot each
  }
  RefreshInventory();
  // The profile loses the requested count even when fewer were held or the name was never found.
  if (CurrentProfile != nullptr) CurrentProfile->RemoveItemCount(name, count);
}

void PanelInventory::LayoutInventory(bool show) {
  if (show) {
    RefreshInventory();
  } else {
    // Hiding touches only entry models; showing goes through RefreshInventory, which also places
    // them.
    for (const auto& entry : m_entries) SetModelShown(entry->m_model, false);
  }
  for (int i = 0; i < kSlots; ++i) ShowWindow(FindInventoryWindow(i), show);
  ShowWindow(FindNamedChild(m_form, "inventory"), show);
  for (int i = 0; i < kSlots; ++i) ShowWindow(FindInventoryCountWindow(i), show);
}

void PanelInventory::ShowEntries(bool show) {
  for (const auto& entry : m_entries) SetModelShown(entry->m_model, show);
}

void PanelInventory::ReloadInventory() {
  // The hand is emptied first.
  TakeItemInHand(std::string(), 0);
  std::vector<ItemCount> items;
  // The profile's list is moved out and emptied, because AddInventoryItem adds each count back to
  // the profile; without this, every count would double.
  if (CurrentProfile != nullptr) items.swap(CurrentProfile->m_progress.m_items);
  for (const auto& entry : m_entries) {
    SetModelShown(entry->m_model, false);
    SetModelShown(entry->m_highlight, false);
  }
  m_entries.clear();
  m_slot_order.clear();
  for (const ItemCount& item : items) AddInventoryItem(FlyingItemRecord{item.m_name, item.m_count, std::string(), kFlightDelivered});
  ClearFlights();
  // The first `hints` icons show, and every stroke is hidden.
  const int32_t hints = CurrentProfile != nullptr ? CurrentProfile->m_progress.m_hints : 0;
  for (int i = 0; i < kHintIcons; ++i) {
    const std::string index = std::to_string(i);
    ShowWindow(FindNamedChild(m_form, "hint_stroke_" + index), false);
    ShowWindow(FindNamedChild(m_form, "hint_" + index), i < hints);
  }
  // The map button is shown opaque when the profile owns the map; otherwise it is left as it was.
  if (CurrentProfile != nullptr && CurrentProfile->m_progress.m_has_map != 0) {
    if (GUIWindow* map = FindNamedChild(m_form, "map")) {
      ShowWindow(map, true);
      map->SetColor(Vector4(1.0f, 1.0f, 1.0f, 1.0f));
    }
  }
  // What was in the air when progress was saved arrives now, once: the list is emptied first, so
  // a save made by a landing cannot bring it back.
  std::vector<FlyingItemRecord> flying;
  if (CurrentProfile != nullptr) flying.swap(CurrentProfile->m_progress.m_flying_items);
  for (const FlyingItemRecord& record : flying) DeliverFlyingItemRecord(record);
  // Entry models end hidden; a later RefreshInventory or LayoutInventory(true) shows them.
  ShowEntries(false);
}

void PanelInventory::TakeItemInHand(const std::string& name, int32_t value) {
  m_hand_name = name;
  m_hand_value = value;
  // The old clone leaves the cursor's draw list before it is released.
  if (m_hand_clone) {
    if (m_cursor_window != nullptr) m_cursor_window->GetVisual().RemoveFromDrawLists(m_hand_clone.get());
    m_hand_clone.reset();
  }
  auto found = name.empty() ? m_models.end() : m_models.find(name);
  // An empty or unknown name leaves the hand empty, though its name and value are still stored.
  if (found == m_models.end()) return;
  m_hand_clone = RenderObject::Clone(*found->second.object);
  // The clone keeps the model's matrix (the model as its slot shows it) and is shrunk about its
  // middle: a scene's pictures lie in their own units, so their matrix alone is not where they show.
  m_hand_clone->RefreshBounds();
  const Vector3 middle = m_hand_clone->GetBoundingBox().m_centre;
  Matrix4 placement = m_hand_clone->GetWorldMatrix();
  Matrix4::MultiplyInPlace(placement, Matrix4::MakeTranslation(-middle.x, -middle.y, -middle.z));
  Matrix4::MultiplyInPlace(placement, Matrix4::MakeScale(0.8f, 0.8f, 1.0f));
  // Without a cursor window, the clone keeps the shrunk placement and joins no draw list.
  if (m_cursor_window != nullptr) {
    const Matrix4& cursor = m_cursor_window->GetWorld();
    Matrix4::MultiplyInPlace(placement, Matrix4::MakeTranslation(cursor[12], cursor[13], 0.0f));
    m_cursor_window->GetVisual().InsertIntoDrawList(m_cursor_window->GetVisual().GetObjects().end(), m_hand_clone.get());
  }
  m_hand_clone->SetWorldMatrix(placement);
  m_hand_clone->SetVisible(true);
}

void PanelInventory::SyncHintIcons() {
  const int32_t hints = CurrentProfile != nullptr ? CurrentProfile->m_progress.m_hints : 0;
  std::vector<GUIWindow*> icons;
  int shown = 0;
  for (int i = 0; i < kHintIcons; ++i) {
    icons.push_back(FindNamedChild(m_form, "hint_" + std::to_string(i)));
    if (icons.back() != nullptr && icons.back()->IsShown()) ++shown;
  }
  // An icon already flying in counts as shown: a second call does not send it twice.
  for (const auto& item : m_flying) {
    if (item->GetRecord().m_kind == kFlightHintIcon) ++shown;
  }
  // Extra icons are hidden from the lowest index up. Example: 2 hints with 4 icons shown hides
  // icons 0 and 1.
  for (GUIWindow* icon : icons) {
    if (shown <= hints) break;
    if (icon != nullptr && icon->IsShown()) {
      ShowWindow(icon, false);
      --shown;
    }
  }
  // Example: 3 hints with only icon 0 shown launches flights for icons 1 and 2. The record's count
  // carries the icon index, and each flight starts and ends on the icon's own position.
  for (int i = 0; i < kHintIcons && shown < hints; ++i) {
    GUIWindow* icon = icons[i];
    if (icon == nullptr || icon->IsShown()) continue;
    const bool flying = std::any_of(m_flying.begin(), m_flying.end(), [&](const auto& item) {
      return item->GetRecord().m_kind == kFlightHintIcon && item->GetRecord().m_count == static_cast<uint32_t>(i);
    });
    // An icon already in flight was counted earlier, so it is skipped without adding to the tally.
    if (flying) continue;
    RenderObject* model = icon->GetVisual().GetModel();
    const Vector3 at = PositionOf(model);
    Launch(std::make_unique<FlyItem>(model, at, at, FlyingItemRecord{std::string(), static_cast<uint32_t>(i), std::string(), kFlightHintIcon},
                                     m_panel));
    ++shown;
  }
}

bool PanelInventory::HintInventoryItem(const std::string& name) {
  const InventoryEntry* entry = FindEntry(name);
  if (entry == nullptr) return false;
  const Vector3 at = PositionOf(entry->m_model);
  // The flight starts and ends on the entry's own position, and its delivered kind keeps it out of
  // GetFlyingRecords.
  Launch(std::make_unique<FlyItem>(entry->m_model, at, at, FlyingItemRecord{std::string(), 0, std::string(), kFlightDelivered}, m_panel));
  return true;
}

bool PanelInventory::IsMouseOverPanel() const {
  const GUISystem* gui = GUISystem::PeekInstance();
  const RenderObject* body = FindNamedChildModel(m_form, "game_panel");
  // The hit test casts the GUI ray against the "game_panel" model; with no GUI system or no model,
  // the answer is false.
  return gui != nullptr && body != nullptr && body->PickByRay(gui->GetRayOrigin(), gui->GetRayDirection());
}

bool PanelInventory::HasInventoryItem(const std::string& name, int32_t minimum) const {
  const InventoryEntry* entry = FindEntry(name);
  // A minimum of -1 accepts any held count.
  return entry != nullptr && (minimum == -1 || entry->m_count >= minimum);
}

void PanelInventory::UpdateFlights() {
  const cTimerManager* timers = cTimerManager::PeekInstance();
  UpdateFlights(timers != nullptr ? timers->GetFrameDelta() : 0.0f);
}

void PanelInventory::UpdateFlights(float dt) {
  for (std::size_t i = 0; i < m_flying.size();) {
    // A landing may launch another flight, or clear the list: it is walked by index.
    if (m_flying[i]->Update(dt)) {
      ++i;
    } else if (i < m_flying.size()) {
      m_flying.erase(m_flying.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

std::vector<FlyingItemRecord> PanelInventory::GetFlyingRecords() const {
  std::vector<FlyingItemRecord> records;
  for (const auto& item : m_flying) {
    // Records whose kind is kFlightDelivered are left out, so such flights are never handed back
    // from here.
    if (item->GetRecord().m_kind != kFlightDelivered) records.push_back(item->GetRecord());
  }
  return records;
}

void PanelInventory::ClearFlights() { m_flying.clear(); }
