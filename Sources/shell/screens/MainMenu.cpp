/*
 * Builds the main menu dialog from its form, binds its six buttons, and owns four sub-screens
 * (profile, options, records, help), each wrapped in a cScreenState of the owning state. Show
 * makes a fatal report instead of opening when the form is incomplete; otherwise it starts the
 * menu music and the "working" animation, and prompts for a first name when the profile list is
 * empty. Each Update rebuilds the welcome line only when the current player or their name changed.
 * Starting a game needs a current player, and the logo lights under the mouse and opens the
 * website file on a click.
 */
#include "Sources/shell/screens/MainMenu.h"

#include "Sources/shell/OpenExeDirectoryFile.h"
#include "Sources/shell/cScreenState.h"
#include "Sources/shell/screens/GameEnterName.h"
#include "Sources/shell/screens/GameOptions.h"
#include "Sources/shell/screens/GameProfile.h"
#include "Sources/shell/screens/ProfilePrompts.h"
#include "Sources/shell/screens/ReturnScreens.h"
#include "Sources/shell/screens/ScreenSupport.h"
#include "Sources/shell/screens/DamagedData.h"
#include "Sources/shell/userdata/ProfilesList.h"
#include "Sources/shell/userdata/cProfile.h"
#include "gui/include/GUISystem.h"
#include "gui/include/GUIWidgetSupport.h"
#include "source/log/cLog.h"
#include "source/render/RenderObject.h"
#include "source/sound/cSoundManager.h"
#include "source/text/TextConversion.h"
#include "source/texture/TextureResource.h"

namespace {

constexpr const char* kSource = "Sources\\shell\\MainMenu";

// Asked of the resource list: the pictures are decoded once, by the logo's own textures.
bool TextureExists(const char* name) {
  // Only existence is checked through the resource manager; a missing name is logged and reported
  // false.
  if (cResourceManager::GetInstance()->HasResource<TextureResource>(name)) return true;
  LogReport(kLogWarning, kSource, __LINE__, "main menu: texture %s not found", name);
  return false;
}

// Every sub-screen is hidden until its sub-state shows it.
std::unique_ptr<cScreenState> MakeSubState(cGameState* owner, GUIStateWindow* window) {
  return std::make_unique<cScreenState>(StateOwner(owner), window);
}

}  // namespace

MainMenu::MainMenu(cGameState* owning_state) : DialogWindow("MainMenu"), m_owning_state(owning_state) {
  SetFormByName("gui\\windows\\main_menu");
  SetState(kHidden);
  m_music.Assign("audio\\music\\menu");
  SetUpLogo();
  // Each sub-screen gets owning_state as the state to go back to; the profile screen's back button
  // sets it as the next state.
  m_profile = MakeSubState(owning_state, new GameProfile(owning_state));
  m_options = MakeSubState(owning_state, new GameOptions("gui\\windows\\options", owning_state));
  m_records = MakeSubState(owning_state, new GameRecords(owning_state));
  m_help = MakeSubState(owning_state, new GameHelp(owning_state));
  BindChild(*this, "start_game_btn", "on_click", MakeMemberDelegate(this, &MainMenu::OnStartGame));
  BindChild(*this, "profile_btn", "on_click", MakeMemberDelegate(this, &MainMenu::OnProfile));
  BindChild(*this, "options_btn", "on_click", MakeMemberDelegate(this, &MainMenu::OnOptions));
  BindChild(*this, "records_btn", "on_click", MakeMemberDelegate(this, &MainMenu::OnRecords));
  BindChild(*this, "help_btn", "on_click", MakeMemberDelegate(this, &MainMenu::OnHelp));
  BindChild(*this, "exit_btn", "on_click", MakeMemberDelegate(this, &MainMenu::OnExit));
  if (GUIWindow* profile = FindChild("profile_btn")) profile->SetValue("never_select", "true");
}

MainMenu::~MainMenu() {
  m_on_new_game.Release();
  m_help.reset();
  m_records.reset();
  m_options.reset();
  m_profile.reset();
}

void MainMenu::SetUpLogo() {
  m_logo_active = FindChild("logo_a");
  m_logo_inactive = FindChild("logo_na");
  if (m_logo_active != nullptr) m_logo_active->Show(false);
  if (m_logo_inactive != nullptr) m_logo_inactive->Show(false);
  // The logo works only when both windows exist and all four textures are found; otherwise both
  // pointers are nulled, so HandleMouse skips the logo and neither picture is shown.
  bool all = m_logo_active != nullptr && m_logo_inactive != nullptr;
  if (all) {
    // The call comes before `&& all` so that every missing texture is logged, not only the first
    // one.
    for (const char* name : {"logo_a", "logo_na", "logo_na_alpha", "logo_a_alpha"}) all = TextureExists(name) && all;
  }
  if (all) {
    // The active picture starts shown; the first frame the mouse is off the logo, HandleMouse
    // swaps it for the inactive one.
    m_logo_active->Show(true);
  } else {
    m_logo_active = m_logo_inactive = nullptr;
  }
}

void MainMenu::SetCallback(const std::string& name, const DelegatePtr& callback) {
  // Only "on_new_game" is kept; any other name is ignored.
  if (name == "on_new_game") m_on_new_game = callback;
}

void MainMenu::Show() {
  if (!HasWholeForm(this)) {
    // Nothing could be drawn nor clicked: the player is told, and the game ends.
    ReportUnbuiltScreen(GetName(), true);
    return;
  }
  DialogWindow::Show();
  // Music plays only when a sound manager exists and the menu music was assigned.
  if (cSoundManager* sound = cSoundManager::PeekInstance(); sound != nullptr && m_music) sound->PlayMusic(m_music);
  PlayAnimation("working");
  ProfilesList* list = GetProfileList();
  // A null list (user data not installed) brings no prompt; only an installed, empty one does.
  if (list != nullptr && list->GetProfiles().empty()) {
    ShowFirstProfilePrompt(MakeMemberDelegate(this, &MainMenu::OnFirstName));
  }
}

DelegateArg MainMenu::OnFirstName(DelegateArg sender) {
  ProfilesList* list = GetProfileList();
  if (list == nullptr) return 0;
  const std::u16string name = NameFromSender(sender);
  list->AddCurrent(name);  // one save, naming the new player current
  // A name that could not be given (too long, another player's file name) leaves no player:
  // the prompt comes back rather than a menu without one.
  if (list->GetCurrent() == nullptr) ShowFirstProfilePrompt(MakeMemberDelegate(this, &MainMenu::OnFirstName));
  return 0;
}

void MainMenu::UpdateWelcomeLine() {
  ProfilesList* list = GetProfileList();
  const cProfile* current = list != nullptr ? list->GetCurrent() : nullptr;
  // Both the pointer and the name are compared, so a rename keeps the same profile object but
  // still rebuilds the line: renaming "Ann" to "Bo" leaves current unchanged while m_name differs
  // from m_shown_name.
  if (current == m_shown_profile && (current == nullptr || current->m_name == m_shown_name)) return;
  m_shown_profile = current;
  if (current == nullptr) {
    // The player welcomed last was deleted: nobody is welcomed any more.
    m_shown_name.clear();
    SetChildText(*this, "profile", std::u16string());
    return;
  }
  m_shown_name = current->m_name;
  std::u16string line = ShellText("profile_welcome");
  line += u' ';
  line += ShownPlayerName(current->m_name);
  const std::u16string end = ShellText("profile_welcome_1");
  // Without a closing text the line ends with "!", as in "<welcome> Ann!".
  line += end.empty() ? u"!" : end;
  SetChildText(*this, "profile", line);
}

bool MainMenu::Update() {
  UpdateWelcomeLine();
  return DialogWindow::Update();
}

bool MainMenu::HandleMouse(const Vector2& point, bool button_down) {
  GUISystem* gui = GUISystem::PeekInstance();
  // A sub-screen or box active above the menu holds the mouse, so the logo neither lights nor
  // opens then.
  const bool modal_child = GetActiveChild() != nullptr && GetActiveChild() != this;
  if (m_logo_active != nullptr && gui != nullptr && !modal_child && GetState() == kWorking) {
    const RenderObject* model = m_logo_active->GetVisual().GetModel();
    // The active logo's model is tested even while that window is hidden, so it serves as the hit
    // shape for both pictures.
    if (model != nullptr && model->PickByRay(gui->GetRayOrigin(), gui->GetRayDirection())) {
      m_logo_active->Show(true);
      m_logo_inactive->Show(false);
      // Only a fresh press opens the file, so a held button does not open it again each frame.
      if (IsLeftButtonFreshPress()) OpenExeDirectoryFile("website.url");
    } else if (m_logo_active->IsShown()) {
      m_logo_active->Show(false);
      m_logo_inactive->Show(true);
    }
  }
  // The mouse is passed on to the window either way.
  return GUIStateWindow::HandleMouse(point, button_down);
}

DelegateArg MainMenu::OnStartGame(DelegateArg) {
  // A game is only played for a player it can be saved for.
  if (ProfilesList* list = GetProfileList(); list != nullptr && list->GetCurrent() == nullptr) {
    if (list->GetProfiles().empty()) {
      ShowFirstProfilePrompt(MakeMemberDelegate(this, &MainMenu::OnFirstName));
      return 0;
    }
    // With players but none current, the first in the list's order is selected, by name.
    list->Select(list->GetProfiles().begin()->first);
  }
  // The callback is invoked through a copy, with the menu itself as sender.
  if (m_on_new_game) DelegatePtr(m_on_new_game)->Invoke(reinterpret_cast<DelegateArg>(this));
  return 0;
}

void MainMenu::OpenSubScreen(cScreenState* state) {
  // Nothing opens for a menu without an owning state, a sub-state whose window is not a
  // GUIStateWindow, or a dialog CanShowDialog refuses.
  auto* window = dynamic_cast<GUIStateWindow*>(state->GetWindow());
  if (m_owning_state == nullptr || window == nullptr) return;
  if (!CanShowDialog(window)) return;
  m_owning_state->ChangeSubState(state);
}

DelegateArg MainMenu::OnProfile(DelegateArg) {
  OpenSubScreen(m_profile.get());
  return 0;
}

DelegateArg MainMenu::OnOptions(DelegateArg) {
  OpenSubScreen(m_options.get());
  return 0;
}

DelegateArg MainMenu::OnRecords(DelegateArg) {
  OpenSubScreen(m_records.get());
  return 0;
}

DelegateArg MainMenu::OnHelp(DelegateArg) {
  OpenSubScreen(m_help.get());
  return 0;
}

DelegateArg MainMenu::OnExit(DelegateArg) {
  // Exit only asks the question; no callback is passed for the answer here.
  AskExitQuestion(DelegatePtr());
  return 0;
}
