/*
 * Helpers the shell screens share, built on GUI windows' named children and their string values.
 * Texts are looked up by key and written into a child's "text" value as UTF-8, delegates are bound
 * to children's events, and the cursor is set through the GUI singleton only when one exists.
 * CanShowDialog builds on HasWholeForm and reports a dialog whose form is missing or empty instead
 * of showing it.
 */
#include "Sources/shell/screens/ScreenSupport.h"

#include "Sources/shell/screens/DamagedData.h"
#include "gui/include/GUICursor.h"
#include "gui/include/GUIStateWindow.h"
#include "gui/include/GUISystem.h"
#include "gui/include/GUIWidgetSupport.h"
#include "gui/include/GUIWindow.h"
#include "gui/include/TextFitting.h"
#include "gui/include/cFormResource.h"
#include "source/text/TextConversion.h"

std::u16string ShellText(const std::string& key) { return LookUpText(key); }

std::u16string ShownPlayerName(const std::u16string& name) { return ReorderRightToLeft(name); }

std::u16string JoinShellTexts(std::initializer_list<const char*> keys) {
  std::u16string text;
  bool first = true;
  for (const char* key : keys) {
    // A space goes between keys and never before the first: two keys give "first second", and an
    // empty list gives an empty text.
    if (!first) text += u' ';
    first = false;
    text += ShellText(key);
  }
  return text;
}

void SetChildText(GUIWindow& window, const std::string& child, const std::u16string& text) {
  if (GUIWindow* found = window.FindChild(child)) found->SetValue("text", WideToUtf8(text));
}

void ClearLinkedTexts(GUIWindow& window) {
  for (GUIWindow* child : window.GetChildren()) {
    if (child->GetValue("link") == "true") child->SetValue("text", "");
  }
}

void SetGuiCursor(const std::string& name) {
  GUISystem* gui = GUISystem::PeekInstance();
  if (GUICursor* cursor = gui != nullptr ? gui->GetCursor() : nullptr) cursor->SetCursor(name);
}

bool HasWholeForm(const GUIStateWindow* window) {
  const cFormResource* form = window != nullptr ? window->GetForm() : nullptr;
  return form != nullptr && !form->GetRoot().children.empty();
}

bool CanShowDialog(const GUIStateWindow* window) {
  if (window == nullptr) return false;
  if (HasWholeForm(window)) return true;
  // The report is passed false here, while ShowFirstProfilePrompt passes true for a prompt whose
  // failure ends the game.
  ReportUnbuiltScreen(window->GetName(), false);
  return false;
}

void BindChild(GUIWindow& window, const std::string& child, const std::string& event, const DelegatePtr& delegate) {
  if (GUIWindow* found = window.FindChild(child)) found->SetEvent(event, delegate);
}
