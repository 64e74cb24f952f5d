/*
 * Asks for the first player's name and guards quitting: cancelling the name prompt asks the exit
 * question, whose Yes quits the application frame and whose No reopens the same prompt, so the
 * player loops between them until a name is accepted or the game ends.
 */
#include "Sources/shell/screens/ProfilePrompts.h"

#include "Sources/shell/ApplicationFrame.h"
#include "Sources/shell/screens/GameEnterName.h"
#include "Sources/shell/screens/MessageBoxes.h"
#include "Sources/shell/screens/ScreenSupport.h"
#include "Sources/shell/screens/DamagedData.h"

void AskExitQuestion(const DelegatePtr& on_no) {
  ShowYesNoBox(JoinShellTexts({"EXIT_TEXT_0", "EXIT_TEXT_1", "EXIT_TEXT_2"}), ShellText("EXIT_TITLE"),
               MakeFunctionDelegate(&QuitApplicationFrame), on_no);
}

void ShowFirstProfilePrompt(const DelegatePtr& on_accept) {
  // Each reopening captures the same on_accept by copy, so every round ends in the same callback.
  const DelegatePtr on_cancel = MakeCallableDelegate([on_accept](DelegateArg) {
    AskExitQuestion(MakeCallableDelegate([on_accept](DelegateArg) { ShowFirstProfilePrompt(on_accept); }));
  });
  // Without a first player nothing can be played: a prompt that cannot be built ends the game.
  if (!ShowEnterNameDialog(ShellText("NEW_PROFILE_TITLE"), ShellText("ENTER_YOUR_NAME"), std::u16string(), on_accept,
                           on_cancel)) {
    ReportUnbuiltScreen("GameEnterName", true);
  }
}
