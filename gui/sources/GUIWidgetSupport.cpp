/*
 * Helper functions for GUI widgets that reach process-wide singletons (the GUI system, input, the
 * sound player) and give back a neutral result when one of them is absent. Font lookups feed the
 * line-clamping helpers. The text table gives strings and the mouse queries give button presses.
 * Sounds are looked up by name and played only when found, and glyph models are drawn through the
 * GUI camera. A single key source callback is shared: SetGUIKeySource replaces it and
 * GetGUIKeyMessage calls it.
 */
#include "gui/include/GUIWidgetSupport.h"

#include <algorithm>

#include "gui/include/GUIFont.h"
#include "gui/include/GUIFontTable.h"
#include "gui/include/GUIGlyphMesh.h"
#include "gui/include/GUISystem.h"
#include "gui/include/TextTable.h"
#include "source/input/cInput.h"
#include "source/model/Model.h"
#include "source/render/RenderObject.h"
#include "source/sound/cSoundPlayer.h"

namespace {

// Built on first use and shared by SetGUIKeySource and GetGUIKeyMessage, so whatever was set last
// answers every later query.
GUIKeySource& KeySource() {
  static GUIKeySource source;
  return source;
}

}  // namespace

GUIFont* FindGUIFont(int font_id) {
  GUISystem* system = GUISystem::PeekInstance();
  GUIFontTable* table = system != nullptr ? system->GetFontTable() : nullptr;
  return table != nullptr ? table->Get(font_id) : nullptr;
}

float KeepLineOnScreen(float x, int font_id, std::u16string_view text) {
  return KeepLineWithin(x, font_id, text, 0.0f, GUISystem::kReferenceWidth - kLineEdgeMargin);
}

float KeepLineWithin(float x, int font_id, std::u16string_view text, float left, float right) {
  const GUIFont* font = FindGUIFont(font_id);
  // Without a GUI system, font table or that font, the position is returned unclamped.
  if (font == nullptr) return x;
  // The right bound moves left by the text's width, and `left` wins over it. For example x=700,
  // right=790 and width 150 give min(700, 640)=640. Text wider than right-left is pinned at `left`
  // and overflows on the right.
  return std::max(left, std::min(x, right - font->GetTextWidth(text)));
}

std::u16string LookUpText(const std::string& key) {
  GUISystem* system = GUISystem::PeekInstance();
  TextTable* table = system != nullptr ? system->GetTextTable() : nullptr;
  return table != nullptr ? table->GetText(key) : std::u16string();
}

bool IsLeftButtonFreshPress() {
  const cInput* input = cInput::PeekInstance();
  return input != nullptr && input->Mouse().IsPressed(cInput::kMouseLeft);
}

bool IsLeftButtonReleased() {
  const cInput* input = cInput::PeekInstance();
  return input != nullptr && input->Mouse().IsReleased(cInput::kMouseLeft);
}

cResourcePtr<cSoundResource> FindGUISound(const std::string& name) {
  cResourcePtr<cSoundResource> sound;
  // An empty name leaves the pointer unassigned, so PlayGUISound plays nothing for it.
  if (!name.empty()) sound.Assign(name);
  return sound;
}

void PlayGUISound(const cResourcePtr<cSoundResource>& sound) {
  if (sound) cSoundPlayer::GetInstance()->Play(sound, false);
}

std::unique_ptr<RenderObject> MakeGlyphModel() {
  CountedPtr<Model> mesh(new GUIGlyphMesh());
  GUISystem* system = GUISystem::PeekInstance();
  // With no GUI system the object gets a null camera.
  return std::make_unique<RenderObject>(mesh, system != nullptr ? system->GetCamera() : nullptr, 0);
}

void SetGUIKeySource(GUIKeySource source) { KeySource() = std::move(source); }

// With no source set, the result is a default-constructed message.
GUIKeyMessage GetGUIKeyMessage() { return KeySource() ? KeySource()() : GUIKeyMessage(); }
