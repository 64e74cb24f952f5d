/*
 * Gives the game its start-up data and its current state. The constructor registers the "font"
 * select handler and picks a language; Init then sizes the GUI view through the shell seam,
 * applies the initialisation file's active language and that language's "select" elements, and
 * points the text table at the current language. m_font_slot_counter counts every font select, and
 * m_data_faults collects each piece of data that could not be had. ChangeState passes the
 * switching flags to RunStateSwitch, which queues a switch asked for during another switch.
 */
#include "Sources/shell/cGame.h"

#include "Sources/shell/GuiShellSeam.h"
#include "Sources/shell/StateSwitch.h"
#include "Sources/shell/cGameState.h"
#include "Sources/shell/cLanguageManager.h"
#include "source/Resources/cResourcePtr.h"
#include "source/Resources/cXmlResource.h"
#include "source/log/cLog.h"
#include "source/path/Paths.h"
#include "source/properties/Conversions.h"
#include "source/properties/cProperties.h"
#include "source/xml/XmlNode.h"

namespace {

constexpr const char* kSource = "Sources\\shell\\cGame";

// A slot number as the file writes it: decimal digits only, within the font table's bound.
bool ParseFontSlot(const std::string& text, int32_t& slot) {
  // The length check comes before the loop, so value stays at most 999 and cannot overflow. For
  // example "007" gives 7, and "256" parses but is refused below.
  if (text.empty() || text.size() > 3) return false;
  int32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > cGame::kMaxFontSlot) return false;
  slot = value;
  return true;
}

}  // namespace

cGame::cGame() {
  m_select_handlers["font"] = MakeMemberDelegate(this, &cGame::OnSelectFont);
  cProperties* properties = cProperties::GetInstance();
  m_engine_directory = properties->GetValue("engine_directory");
  if (!m_engine_directory.empty()) CreateDirectoryTree(m_engine_directory);
  m_user_folder = properties->GetUserFolder();
  cLanguageManager* languages = cLanguageManager::GetInstance();
  // Only when nothing is current yet. The chosen language wins, and kFirstLanguage is used only
  // when none was chosen.
  if (languages->GetCurrent() == nullptr) {
    languages->Activate(languages->GetChosen().empty() ? std::string(kFirstLanguage) : languages->GetChosen());
  }
}

void cGame::Init() {
  GetGuiShellSeam().SetViewSize(kViewWidth, kViewHeight);
  {
    const std::string init = std::string("the initialisation file \"") + kGameInitResource + "\"";
    cResourcePtr<cXmlResource> file;
    // A file that cannot be read leaves an empty document behind.
    if (!file.Assign(kGameInitResource) || file->GetRoot().GetFirstChild() == nullptr) {
      m_data_faults.push_back(init);
    } else {
      // Every font select, even a refused one, moves the counter. An unchanged count therefore
      // means the current language's section had no font select at all.
      const int32_t selects_before = m_font_slot_counter;
      ApplyGameInit(file->GetRoot());
      if (m_font_slot_counter == selects_before) {
        LogReport(kLogError, kSource, __LINE__, "%s names no font for the language it plays in", kGameInitResource);
        m_data_faults.push_back(init);
      }
    }
  }
  const Language* language = cLanguageManager::GetInstance()->GetCurrent();
  // With no current language an empty name is handed on, and its failure is recorded like any
  // other.
  const std::string texts = language != nullptr ? language->code : std::string();
  if (!GetGuiShellSeam().SetTextResource(texts)) m_data_faults.push_back("the text table \"" + texts + "\"");
}

void cGame::Update(float dt) {
  if (m_state != nullptr) m_state->Update(dt);
}

void cGame::ChangeState(cGameState* state) {
  RunStateSwitch(StateSwitch{m_switching, m_has_pending, m_pending}, state, [this](cGameState* next) {
    // Re-entering the current state is skipped, so it gets neither a Leave nor an Enter.
    if (next == m_state) return;
    if (m_state != nullptr) m_state->Leave();
    m_state = next;
    if (m_state != nullptr) m_state->Enter();
  });
}

void cGame::ApplyGameInit(const XmlNode& root) {
  cLanguageManager* languages = cLanguageManager::GetInstance();
  for (const XmlNode* child = root.GetFirstChild(); child != nullptr; child = child->GetNext()) {
    if (child->GetName() == "active_language") {
      const std::string chosen = languages->GetChosen();
      // The file's "lang" (default "en") applies only when no language was chosen.
      languages->Activate(chosen.empty() ? GetAttributeValue(child, "lang", "en") : chosen);
    } else if (child->GetName() == "lang") {
      const Language* current = languages->GetCurrent();
      if (current != nullptr && GetAttributeValue(child, "name", "") == current->code) {
        ApplyLanguageSection(*child);
        // Only the first section naming the current language is applied; the children after it are
        // not read.
        return;  // the current language's section is the last thing read
      }
    }
  }
}

void cGame::ApplyLanguageSection(const XmlNode& section) {
  for (const XmlNode* child = section.GetFirstChild(); child != nullptr; child = child->GetNext()) {
    if (child->GetName() != "select") continue;
    auto handler = m_select_handlers.find(GetAttributeValue(child, "type", "default"));
    // Selects whose type has no handler, or whose handler is null, are skipped.
    if (handler == m_select_handlers.end() || !handler->second) continue;
    handler->second->Invoke(reinterpret_cast<DelegateArg>(child));
  }
}

DelegateArg cGame::OnSelectFont(DelegateArg element) {
  const auto* select = reinterpret_cast<const XmlNode*>(element);
  const std::string name = GetAttributeValue(select, "name", "");
  const std::string id = GetAttributeValue(select, "id", "");
  // Without an "id" the slot is the select's position. The third such select gets slot 2, while an
  // "id" of "5" gives slot 5 and still advances the counter by one.
  int32_t slot = m_font_slot_counter;
  // A refused select still counts, so the unnumbered fonts after it keep the slots their
  // position gives them.
  const bool slot_ok = id.empty() ? slot >= 0 && slot <= kMaxFontSlot : ParseFontSlot(id, slot);
  // The counter stops at INT32_MAX instead of overflowing; slots that high are refused anyway.
  if (m_font_slot_counter < INT32_MAX) ++m_font_slot_counter;
  if (!slot_ok) {
    LogReport(kLogWarning, kSource, __LINE__, "font %s: slot \"%s\" is not a number from 0 to %d; skipped",
              name.c_str(), id.empty() ? std::to_string(slot).c_str() : id.c_str(), kMaxFontSlot);
    return 0;
  }
  // A font that cannot be made is a data fault, but the remaining selects are still applied.
  if (!GetGuiShellSeam().SetFont(slot, name)) {
    LogReport(kLogPlain, kSource, __LINE__, "font %s for slot %d not found", name.c_str(), slot);
    m_data_faults.push_back("the font \"" + name + "\"");
  }
  return 0;
}
