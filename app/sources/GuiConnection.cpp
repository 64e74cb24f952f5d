/*
 * Connects the GUI to the application. Key input is pulled from the application through a
 * callback, and the shell's seam gets functions that size the GUI camera and load fonts and text
 * tables by resource name. DisconnectGui clears both again, installing an empty set of functions.
 */
#include "app/sources/GuiConnection.h"

#include "Sources/shell/GuiShellSeam.h"
#include "app/sources/cApplication.h"
#include "gui/include/GUIFont.h"
#include "gui/include/GUIFontTable.h"
#include "gui/include/GUISystem.h"
#include "gui/include/GUIWidgetSupport.h"
#include "gui/include/TextTable.h"

void ConnectGui(cApplication& application) {
  // The application is captured by reference, so DisconnectGui must clear this source before the
  // application is destroyed.
  SetGUIKeySource([&application] {
    return GUIKeyMessage{application.IsKeyPending(), application.IsKeyCharacter(), application.GetKeyCode()};
  });
  GuiShellSeam::Functions functions;
  functions.set_view_size = [](float width, float height) {
    if (GUISystem* gui = GUISystem::PeekInstance()) gui->SetCameraSize(width, height);
  };
  functions.set_font = [](int slot, const std::string& name) {
    GUISystem* gui = GUISystem::PeekInstance();
    if (gui == nullptr || gui->GetFontTable() == nullptr) return false;
    cResourcePtr<cFontResource> resource;
    if (!resource.Assign(name)) return false;
    gui->GetFontTable()->Set(slot, CountedPtr<GUIFont>(new GUIFont(resource)));
    // The font is put into its slot even when it has no glyphs; false then only reports that.
    return !resource->GetGlyphs().empty();
  };
  functions.set_text_resource = [](const std::string& name) {
    GUISystem* gui = GUISystem::PeekInstance();
    if (gui == nullptr || gui->GetTextTable() == nullptr) return false;
    cResourcePtr<cTextResource> resource;
    resource.Assign(name);
    *gui->GetTextTable() = resource;
    return resource && !resource->GetTexts().empty();
  };
  GetGuiShellSeam().Install(std::move(functions));
}

void DisconnectGui() {
  SetGUIKeySource(nullptr);
  GetGuiShellSeam().Install(GuiShellSeam::Functions());
}
