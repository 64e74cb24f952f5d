/*
 * A menu entry that draws its text as a glyph model on the item's layer. Property setters only
 * record a new text, text id or font and set m_dirty. ApplyTransform then calls Relayout, which
 * rebuilds the glyphs once the current font exists, and sets the model on the item's world matrix.
 * HandleMouse swaps between the plain and the select font on hover. A click selects the item,
 * clears "menu_select" on its siblings and fires on_click.
 */
#include "gui/include/GUIMenuItem.h"

#include "gui/include/GUIAttribute.h"
#include "gui/include/GUIFont.h"
#include "gui/include/GUIWidgetSupport.h"
#include "source/model/Model.h"
#include "source/render/RenderObject.h"

GUIMenuItem::GUIMenuItem(GUIWindow* parent, const std::string& name)
    : GUIWindow(parent, name), m_font_model(MakeGlyphModel()) {
  CreateEvent("on_click");
  GetLayer().AddObject(m_font_model.get());
  PropertyMap& map = GetProperties();
  // Setters that change nothing return early, so an unchanged value causes no rebuild.
  AddGuiAttribute<std::u16string>(map, "text", nullptr, [this](const std::u16string& text) {
    if (text == m_text) return;
    m_text = text;
    m_dirty = true;
  });
  AddGuiAttribute<std::string>(map, "text_id", nullptr, [this](const std::string& key) {
    if (key == m_text_id) return;
    m_text_id = key;
    m_dirty = true;
  });
  AddGuiAttribute<int>(map, "font_id", nullptr, [this](const int& id) {
    if (id == m_font_id) return;
    m_font_id = id;
    m_dirty = true;
    m_current_font = m_selected ? m_select_font_id : m_font_id;
  });
  AddGuiAttribute<int>(map, "select_font_id", nullptr, [this](const int& id) {
    if (id == m_select_font_id) return;
    m_select_font_id = id;
    m_dirty = true;
    m_current_font = m_selected ? m_select_font_id : m_font_id;
  });
  AddGuiAttribute<bool>(map, "menu_select", nullptr, [this](const bool& on) { SetSelected(on); });
  AddGuiAttribute<bool>(map, "never_select", [this] { return m_never_select; },
                        [this](const bool& on) { m_never_select = on; });
  m_font_model->SetVisible(IsVisible());
}

void GUIMenuItem::SetVisible(bool v) {
  GUIWindow::SetVisible(v);
  // The text goes with the window: a hidden item is not transformed again, so it would stay drawn.
  m_font_model->SetVisible(IsVisible());
}

GUIMenuItem::~GUIMenuItem() { GetLayer().RemoveObject(m_font_model.get()); }

// Until the first successful layout the size is m_default_size; after it, the extent of the glyph
// model's local bounds.
Vector3 GUIMenuItem::GetLayoutSize() const {
  if (!m_laid_out) return m_default_size;
  const cBoundingBox& box = m_font_model->GetBoundingBox();
  return box.m_local_max - box.m_local_min;
}

void GUIMenuItem::SetSelected(bool selected) {
  if (selected == m_selected) return;
  m_selected = selected && !m_never_select;
  m_current_font = selected ? m_select_font_id : m_font_id;
  m_dirty = true;
  // Only selecting reaches the siblings. On a sibling menu item, "menu_select" false calls
  // SetSelected(false), which returns before this loop, so the clearing goes one level deep.
  if (!selected || GetParent() == nullptr) return;
  const std::vector<GUIWindow*> siblings = GetParent()->GetChildren();
  for (GUIWindow* sibling : siblings) {
    if (sibling != this) sibling->SetValue("menu_select", "false");
  }
}

bool GUIMenuItem::HandleMouse(const Vector2& point, bool button_down) {
  if (GUIWindow::HandleMouse(point, button_down)) return true;
  const int before = m_current_font;
  // Hover or selection shows the select font; a change of font asks for a relayout below.
  m_current_font = IsHover() || m_selected ? m_select_font_id : m_font_id;
  bool result = false;
  if (IsLeftButtonReleased()) {
    if (!IsHover()) {
      m_was_hover = false;
      m_dirty = m_dirty || m_current_font != before;
      return false;
    }
    SetSelected(true);
    FireEvent("on_click");
    result = true;
  }
  m_was_hover = IsHover();
  // A re-layout already asked for (a text the click handler gave) is kept.
  m_dirty = m_dirty || m_current_font != before;
  return result;
}

bool GUIMenuItem::Update() {
  m_font_model->SetColor(GetVisual().GetColor());
  return GUIWindow::Update();
}

// m_dirty is cleared only once a font is found. A text id, when set, replaces m_text with its
// looked-up text on each layout.
void GUIMenuItem::Relayout() {
  const GUIFont* font = FindGUIFont(m_current_font);
  if (font == nullptr) return;  // tried again every frame until the font exists
  m_dirty = false;
  if (!m_text_id.empty()) m_text = LookUpText(m_text_id);
  font->BuildText(*m_font_model, GetVisual().GetColor(), m_text);
  m_font_model->RefreshBounds();
  m_laid_out = true;
}

bool GUIMenuItem::ApplyTransform() {
  const bool result = GUIWindow::ApplyTransform();
  if (m_dirty) Relayout();
  // Drawn over the item's own model, whenever that was made.
  GetLayer().RemoveObject(m_font_model.get());
  GetLayer().AddObject(m_font_model.get());
  // The line stands on the item's own corner.
  m_font_model->SetWorldMatrix(GetWorld());
  m_font_model->SetColor(GetVisual().GetColor());
  m_font_model->SetVisible(IsVisible());
  return result;
}
