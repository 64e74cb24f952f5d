/*
 * Builds the help panel from its form and lays it out beside a target for each tip. The
 * constructor records the frame pieces and arrows at their full form size, counts the linked text
 * lines, and takes the extent of "box". SetHelpPageTexts rewrites the texts, shrinks the frame to
 * the lines filled and picks the side and arrow. Show restarts a fade-in that Update advances each
 * frame, and HandleMouse hides the panel according to the close mode. ShowHelpRequest parses
 * "key_part_object", finds the part's rule in kRules, asks the caller's resolver for the target,
 * then shows.
 */
#include "Sources/adventure/HelpWindow.h"

#include <algorithm>
#include <array>

#include "Sources/adventure/NamedChild.h"
#include "gui/include/GUIStatic.h"
#include "gui/include/GUISystem.h"
#include "gui/include/GUIWidgetSupport.h"
#include "source/log/cLog.h"
#include "source/render/RenderObject.h"
#include "source/timer/cTimerManager.h"

namespace {

constexpr const char* kSource = "Sources\\HelpWindow";

// Loops the "moving" animation on an arrow's model; an arrow with no model or no such animation
// stays still.
void LoopArrow(GUIWindow* arrow) {
  RenderObject* model = arrow != nullptr ? arrow->GetVisual().GetModel() : nullptr;
  if (model == nullptr) return;
  AnimationController& animation = model->GetAnimation();
  if (!animation.SetAnimation("moving")) return;
  animation.SetAnimationLoop("moving", true);
  animation.Play();
}

// Looked up by exact match on the request's middle field, so "ispy4_ispy1" uses the "ispy1" row.
// Of its fields, this file reads only close_mode; the others are for the resolver passed to
// ShowHelpRequest.
constexpr std::array<HelpRule, 12> kRules = {{
    {"hero", HelpTarget::kPanelChild, "hero", HelpWindow::kCloseOnAnyClick, HelpSideEffect::kNone, nullptr},
    {"diary", HelpTarget::kPanelChild, "journal", HelpWindow::kCloseOnTarget, HelpSideEffect::kDiaryPointed, nullptr},
    {"inventory", HelpTarget::kFirstInventorySlot, "inventory_0", HelpWindow::kCloseOnAnyClick, HelpSideEffect::kNone, nullptr},
    {"model", HelpTarget::kLocationObject, "", HelpWindow::kCloseOnRequest, HelpSideEffect::kNone, nullptr},
    {"hint", HelpTarget::kPanelChild, "hint_0", HelpWindow::kCloseOnRequest, HelpSideEffect::kHintPointing, nullptr},
    {"map", HelpTarget::kPanelChild, "map", HelpWindow::kCloseOnTarget, HelpSideEffect::kSmallMapPointed, nullptr},
    {"lens", HelpTarget::kPanelChild, "get_hint", HelpWindow::kCloseOnTarget, HelpSideEffect::kLensPointing, nullptr},
    {"amulet", HelpTarget::kPanelChild, "amulet", HelpWindow::kCloseOnAnyClick, HelpSideEffect::kNone, nullptr},
    {"quest", HelpTarget::kNamedLocationObject, "question", HelpWindow::kCloseOnAnyClick, HelpSideEffect::kNone, nullptr},
    {"ispy", HelpTarget::kLastRewardIcon, "", HelpWindow::kCloseOnAnyClick, HelpSideEffect::kTargetToFront, nullptr},
    {"ispy1", HelpTarget::kPanelChild, "map", HelpWindow::kCloseOnAnyClick, HelpSideEffect::kTargetToFront, "map_true"},
    {"ispy2", HelpTarget::kPanelChild, "exit_from_get_hint", HelpWindow::kCloseOnAnyClick, HelpSideEffect::kTargetToFront,
     "get_hint_exit_true"},
}};

}  // namespace

HelpWindow::HelpWindow(GUIWindow* parent) : GUIStateWindow("HelpWindow", parent) {
  // A missing form is only logged: construction goes on, and every child lookup below may then
  // find nothing.
  if (!SetFormByName(kForm)) LogReport(kLogError, kSource, __LINE__, "form %s not found", kForm);
  m_arrow_left = FindNamedChild(this, "help_arrow_left");
  m_arrow_right = FindNamedChild(this, "help_arrow_right");
  LoopArrow(m_arrow_left);
  LoopArrow(m_arrow_right);
  // Size and local matrix are stored as the form gives them, so each fit starts from the full
  // frame; without this, repeated drops would add up.
  for (const char* name : {"board", "parchment"}) {
    if (GUIWindow* piece = FindNamedChild(this, name)) m_frame.push_back({piece, piece->GetSize(), piece->GetLocal()});
  }
  for (GUIWindow* arrow : {m_arrow_left, m_arrow_right}) {
    if (arrow != nullptr) m_arrows.push_back({arrow, arrow->GetSize(), arrow->GetLocal()});
  }
  // FitFrameToLines later checks only indices 0 to this count minus one.
  for (int i = 0; i < kTextStatics; ++i) {
    GUIWindow* text = FindNamedChild(this, "help_text_" + std::to_string(i));
    if (text != nullptr && text->GetValue("link") == "true") ++m_linked_lines;
  }
  // The box is hidden, but its transform is applied and its bounds refreshed, so m_bounds holds
  // the extent whose width decides the panel's side.
  if (GUIWindow* box = FindNamedChild(this, "box")) {
    box->Show(false);
    box->UpdateWorldMatrix();
    box->ApplyTransform();
    if (RenderObject* model = box->GetVisual().GetModel()) {
      model->RefreshBounds();
      m_bounds = model->GetBoundingBox();
    }
  }
}

void HelpWindow::Show() {
  // Alpha returns to zero, so every show fades in again from transparent.
  m_color = Vector4(1.0f, 1.0f, 1.0f, 0.0f);
  SetColor(m_color);
  GUIStateWindow::Show();
}

void HelpWindow::Hide() {
  // Hands back the parent's active child, so input does not stay with a hidden panel.
  if (GUIWindow* parent = GetParent(); parent != nullptr && parent->GetActiveChild() == this) SetActiveChild(parent, nullptr);
  GUIStateWindow::Hide();
  // With no target, kCloseOnTarget has nothing to hit until SetHelpPageTexts sets one.
  m_target = nullptr;
}

bool HelpWindow::Update() {
  const cTimerManager* timers = cTimerManager::PeekInstance();
  const float dt = timers != nullptr ? timers->GetFrameDelta() : 0.0f;
  // Alpha rises by 2 per second, so a fade from 0 completes after 0.5 s. With no timer manager, dt
  // is 0 and the fade stays where it is.
  m_color.w = std::clamp(m_color.w + 2.0f * dt, 0.0f, 1.0f);
  SetColor(m_color);
  return GUIStateWindow::Update();
}

bool HelpWindow::HandleMouse(const Vector2& point, bool button_down) {
  const bool answer = GUIStateWindow::HandleMouse(point, button_down);
  // Only a fresh left press while open can close. kCloseOnRequest matches neither branch, so only
  // a Hide call ends it.
  if (!m_open || !IsLeftButtonFreshPress()) return answer;
  if (m_close_mode == kCloseOnAnyClick) {
    Hide();
  } else if (m_close_mode == kCloseOnTarget && m_target != nullptr) {
    const GUISystem* gui = GUISystem::PeekInstance();
    // A click that misses the target leaves the panel open.
    if (gui != nullptr && m_target->PickByRay(gui->GetRayOrigin(), gui->GetRayDirection())) Hide();
  }
  return answer;
}

float HelpWindow::FitFrameToLines() {
  int filled = 0;
  for (int i = 0; i < m_linked_lines; ++i) {
    const auto* text = dynamic_cast<const GUIStatic*>(FindNamedChild(this, "help_text_" + std::to_string(i)));
    if (text != nullptr && !text->GetText().empty()) ++filled;
  }
  // Example: 5 linked lines with 3 filled give a drop of 2 × 21 = 42.
  const float drop = HelpFrameDrop(filled, m_linked_lines);
  for (const FramePiece& piece : m_frame) {
    // Height shrinks by the drop, never below zero, while the y translation rises by the same
    // amount, starting from the form's own matrix.
    piece.window->SetSize(Vector3(piece.size.x, std::max(piece.size.y - drop, 0.0f), piece.size.z));
    Matrix4 local = piece.local;
    local[13] += drop;
    piece.window->SetMatrix(local);
  }
  for (const FramePiece& arrow : m_arrows) {
    Matrix4 local = arrow.local;
    local[13] += drop;
    arrow.window->SetMatrix(local);
  }
  return drop;
}

float HelpFrameDrop(int filled, int linked) {
  // A text that fills no lines, or all of them or more, keeps the full frame.
  if (filled <= 0 || filled >= linked) return 0.0f;
  return static_cast<float>(linked - filled) * HelpWindow::kLineStep;
}

void SetHelpPageTexts(HelpWindow* help, const std::string& text_key, int close_mode, RenderObject* target) {
  if (help == nullptr) return;
  // Every line is emptied first, a static through SetText and any other window through its "text"
  // value, so a longer earlier tip leaves nothing behind.
  for (int i = 0; i < HelpWindow::kTextStatics; ++i) {
    GUIWindow* text = FindNamedChild(help, "help_text_" + std::to_string(i));
    if (auto* text_static = dynamic_cast<GUIStatic*>(text)) {
      text_static->SetText(std::u16string());
    } else if (text != nullptr) {
      text->SetValue("text", "");
    }
  }
  if (GUIWindow* first = FindNamedChild(help, "help_text_0")) {
    // The static looks a key up only when it changes: forgetting the last one lets the same tip,
    // shown again after its text was emptied above, come back instead of an empty board.
    first->SetValue("text_id", "");
    first->SetValue("text_id", text_key);
  }
  // The frame is fitted before placement because the same drop also lowers the window.
  const float drop = help->FitFrameToLines();
  help->m_close_mode = close_mode;
  help->m_target = target;
  // A null target keeps the previous target's bounds as the aim.
  if (target != nullptr) help->m_target_bounds = target->GetBoundingBox();
  const cBoundingBox& aim = help->m_target_bounds;
  for (GUIWindow* arrow : {help->m_arrow_left, help->m_arrow_right}) {
    if (arrow != nullptr) arrow->Show(false);
  }
  const float width = help->m_bounds.m_world_max.x - help->m_bounds.m_world_min.x;
  float x = aim.m_world_max.x;
  help->m_arrow = help->m_arrow_left;
  // Beside the target on its right, unless the screen ends first: then on its left.
  if (aim.m_centre.x + width >= 1024.0f) {
    help->m_arrow = help->m_arrow_right;
    x = aim.m_world_min.x - width;
  }
  if (help->m_arrow != nullptr) help->m_arrow->Show(true);
  help->SetMatrix(Matrix4::MakeTranslation(x, aim.m_world_max.y - drop, 0.0f));
}

// Only the first two underscores split the request. "a_b_c_d" gives key "a", part "b" and object
// "c_d". With no underscore, the whole request is the key and the part is empty, which matches no
// rule.
HelpRequest ParseHelpRequest(const std::string& request) {
  HelpRequest parsed;
  const std::size_t first = request.find('_');
  parsed.text_key = request.substr(0, first);
  if (first == std::string::npos) return parsed;
  const std::size_t second = request.find('_', first + 1);
  parsed.part = request.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  if (second != std::string::npos) parsed.object = request.substr(second + 1);
  return parsed;
}

const HelpRule* FindHelpRule(const std::string& part) {
  auto found = std::find_if(kRules.begin(), kRules.end(), [&](const HelpRule& rule) { return part == rule.part; });
  return found == kRules.end() ? nullptr : &*found;
}

const HelpRule* ShowHelpRequest(HelpWindow* help, const std::string& request, const HelpTargetResolver& resolve) {
  const HelpRequest parsed = ParseHelpRequest(request);
  const HelpRule* rule = FindHelpRule(parsed.part);
  // When the window, the rule or the resolver is missing, nothing is shown and nothing changes.
  if (help == nullptr || rule == nullptr || !resolve) return nullptr;
  RenderObject* target = resolve(*rule, parsed.object);
  // A target that cannot be found is logged, and the panel keeps its previous texts and placement.
  if (target == nullptr) {
    LogReport(kLogError, kSource, __LINE__, "help request %s points at nothing", request.c_str());
    return nullptr;
  }
  SetHelpPageTexts(help, parsed.text_key, rule->close_mode, target);
  help->Show();
  return rule;
}
