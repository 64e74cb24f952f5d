// Scenes and forms: XML and the binary form give the same records and element tree, from a folder
// and from a pack; a hand-made byte image reads as meant; truncated and damaged images are refused
// whole; a declared form released and taken again comes back whole; models are drawn only while a
// window shows them, a static's helper box never; and a form builds its widgets in its order.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/include/FormBuilder.h"
#include "gui/include/GUIAttribute.h"
#include "gui/include/GUIStateWindow.h"
#include "gui/include/GUIWidgetFactory.h"
#include "gui/include/cFormResource.h"
#include "source/Resources/cResourceLocation.h"
#include "source/render/ModelManager.h"
#include "source/render/RenderObject.h"
#include "source/shaders/ShaderDescriptor.h"
#include "source/stream/Encoding.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/source/model/ModelTestUtil.h"
#include "tests/support/Found.h"
#include "tests/support/fixtures/ResourceFixtures.h"

namespace {

// The form's name; the records expect its folder "gui\\windows" in front of each model's own name.
const char kFormName[] = "gui\\windows\\main_menu";

// Two "button" models where the second updates the first, a "ghost" with no model file, a shader
// named like the panel, and a form with an unknown element whose child window must not be built.
const char kFormXml[] =
    "<models>"
    "<model name=\"panel\" order=\"2\" speed=\"1.5\" kind=\"b\">"
    "<state name=\"appear\" frames=\"10 19\" loop=\"true\" speed=\"9\"/><state name=\"working\" frames=\"3 4\"/></model>"
    "<model name=\"button\"/><model name=\"button\" order=\"7\"/><model name=\"ghost\"/>"
    "</models>"
    "<shaders><shader name=\"panel\" diffuse=\"textures\\gui\\wood\" clamp=\"true\"/>"
    "<shader name=\"spark\" diffuse=\"textures\\fx\" sanim=\"1\" swidth=\"4\" sheight=\"2\" sfcount=\"8\" sspeed=\"10\"/>"
    "</shaders>"
    "<form>"
    "<window name=\"panel\" model=\"panel\" color=\"0.5 0.5 0.5 1\" size=\"300 200 1\">"
    "<window name=\"ok\" model=\"button\" size=\"80 30 1\"/></window>"
    "<Unknown name=\"skipped\"><window name=\"never\"/></Unknown>"
    "<window name=\"blank\"/>"
    "</form>";

// Bytes of a serialized static sample model, written as both the panel's and the button's model
// file.
std::string ModelBytes() {
  cMemoryStream file = FileOf(SampleModel(kModelStatic));
  return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
}

class SceneFormTest : public GuiTest {
 protected:
  // Only panel.mlf and button.mlf exist; the form is declared in a resource list, and the location
  // is mounted over root after the files are written.
  void SetUp() override {
    GuiTest::SetUp();
    tree.AddFile("gui/windows/panel.mlf", ModelBytes())
        .AddFile("gui/windows/button.mlf", ModelBytes())
        .AddResourceList("gui/forms.resource", {{kFormName, "form", kFormXml}});
    location = std::make_unique<cResourceLocation>("data", root.Path());
    ASSERT_TRUE(location->Mount());
  }
  void TearDown() override {
    location.reset();
    GuiTest::TearDown();
  }

  // Writes the binary form of a resource and returns it as a string, so images can be compared
  // byte for byte and cut.
  static std::string BinaryOf(cResource& resource) {
    cMemoryStream bytes;
    EXPECT_TRUE(resource.WriteData(bytes));
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
  }

  // A form read from these bytes as a pack entry would be.
  static std::unique_ptr<cFormResource> FormFromBytes(const std::string& bytes, const std::string& name = kFormName) {
    // The stream is filled before it is handed to the source; the returned form belongs to the
    // caller and stays empty until Load is called.
    CountedPtr<cStream> entry(new cMemoryStream());
    entry->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return std::unique_ptr<cFormResource>(static_cast<cFormResource*>(
        cFormResource::Create(name, cResourceSource::FromPackEntry(entry, ""))));
  }

  // tree writes its files under root's "data" folder, which location mounts.
  TempDir root{"velmaris-scene"};
  FixtureTree tree{root.Path(), "data"};
  std::unique_ptr<cResourceLocation> location;
};

TEST_F(SceneFormTest, XmlRecordsNameEverythingByTheFormsFolderAndKeepOneRecordAName) {
  cResourcePtr<cFormResource> form;
  // Assign finds and loads the form through the mounted location.
  ASSERT_TRUE(form.Assign(kFormName));
  const SceneRecords& records = form->GetRecords();
  ASSERT_EQ(records.models.size(), 3u);
  const SceneModelDesc& panel = records.models[0];
  // Name, model name and shader name all take the form's folder in front of the model's own name.
  EXPECT_EQ(panel.name, "gui\\windows\\panel");
  EXPECT_EQ(panel.model_name, "gui\\windows\\panel");
  EXPECT_EQ(panel.shader_name, "gui\\windows\\panel");
  EXPECT_EQ(panel.kind, "b");
  EXPECT_EQ(panel.order, 2);
  EXPECT_EQ(panel.speed, 1.5f);
  ASSERT_EQ(panel.states.size(), 2u);
  // frames "10 19" gives first 10 and last 19; the second state has no loop or speed attributes
  // and gets false and 0.
  EXPECT_EQ(panel.states[0], (SceneAnimationState{"appear", 10, 19, true, 9.0f}));
  EXPECT_EQ(panel.states[1], (SceneAnimationState{"working", 3, 4, false, 0.0f}));
  // The button names no kind and gets "i".
  EXPECT_EQ(records.models[1].kind, "i");
  // The scene's own shader of the panel's name goes with the panel; the object draws with it.
  EXPECT_EQ(records.shaders.size(), 2u);
  // The scene's shader with the panel's full name is kept with the panel as its inline shader, and
  // clamp="true" makes the u address clamp.
  EXPECT_EQ(panel.inline_shader, records.shaders.at("gui\\windows\\panel"));
  EXPECT_TRUE(records.models[1].inline_shader.empty());
  const ShaderDescriptor* drawn = form->GetObjects()[0]->GetShaderHolder().GetDescriptor();
  ASSERT_NE(drawn, nullptr);
  ASSERT_EQ(drawn->GetStageCount(), 1u);
  EXPECT_EQ(drawn->GetStage(0).diffuse, "textures\\gui\\wood");
  EXPECT_EQ(drawn->GetStage(0).address_u, kAddressClamp);
  EXPECT_EQ(records.models[1].order, 7);  // the second "button" updated the first
  // "ghost" has no model file: its record stays without an object.
  ASSERT_EQ(form->GetObjects().size(), 2u);
  // gui finds the form's objects by their full names.
  EXPECT_EQ(gui->FindModel("gui\\windows\\button"), form->GetObjects()[1]);
  EXPECT_EQ(gui->FindModel("gui\\windows\\ghost"), nullptr);

  const FormElement& root_element = form->GetRoot();
  // The unknown element stays in the tree as a child, though no widget is built for it; "blank" is
  // the third child.
  ASSERT_EQ(root_element.children.size(), 3u);
  const FormElement& panel_element = root_element.children[0];
  EXPECT_EQ(panel_element.name, "panel");
  EXPECT_EQ(panel_element.type, "window");
  EXPECT_EQ(panel_element.attributes.at("model"), "gui\\windows\\panel");
  // The name attribute becomes the element's name field, and the model attribute is rewritten to
  // the full name.
  EXPECT_EQ(panel_element.attributes.count("name"), 0u);
  EXPECT_EQ(panel_element.children[0].attributes.at("model"), "gui\\windows\\button");
  EXPECT_EQ(root_element.children[1].type, "Unknown");
}

TEST_F(SceneFormTest, TheBinaryFormGivesTheSameRecordsAndTreeFromAnEntryAndFromAPack) {
  cResourcePtr<cFormResource> form;
  ASSERT_TRUE(form.Assign(kFormName));
  const std::string bytes = BinaryOf(*form);
  // A copy read under another name must give the same records and tree and write the same bytes
  // again.
  auto copy = FormFromBytes(bytes, "other\\main_menu");
  copy->Load();
  EXPECT_EQ(copy->GetRecords(), form->GetRecords());
  EXPECT_EQ(copy->GetRoot(), form->GetRoot());
  EXPECT_EQ(BinaryOf(*copy), bytes);
  copy->Unload();

  // The tree, with its model files and resource list, is written as a pack named "pack" beside the
  // data folder and mounted as a second location.
  ASSERT_TRUE(tree.WritePack(root / "pack"));
  cResourceLocation packed("pack", root.Path());
  ASSERT_TRUE(packed.Mount());
  ASSERT_TRUE(packed.IsPack());
  for (cResource* resource : packed.GetResources()) {
    // Only the form entry is checked; the model files are in the pack too.
    if (resource->GetName() != kFormName) continue;
    auto* from_pack = static_cast<cFormResource*>(resource);
    EXPECT_STREQ(from_pack->GetTypeName(), "form");
    from_pack->Load();
    EXPECT_EQ(from_pack->GetRoot(), form->GetRoot());
    EXPECT_EQ(from_pack->GetRecords(), form->GetRecords());
    from_pack->Unload();
  }
}

// The byte image of a tiny form written field by field, independently of the writer.
class Image {
 public:
  // Appends the four bytes of v in the host's byte order.
  Image& U32(uint32_t v) { return Raw(std::string(reinterpret_cast<const char*>(&v), 4)); }
  // A string is its length as a U32 followed by its bytes, with no terminator.
  Image& Str(const std::string& s) { return U32(static_cast<uint32_t>(s.size())).Raw(s); }
  // The comma operator appends and then returns the image, so calls can be chained.
  Image& Raw(const std::string& s) { return bytes += s, *this; }
  std::string bytes;
};

TEST_F(SceneFormTest, AHandMadeImageReadsAsMeant) {
  Image image;
  // One model record named "gui\\b" with one state "go" whose frames run from 2 to 5, with loop
  // byte 1 and speed 0x40000000, the float 2.0; order 3, kind "f" and the remaining fields follow,
  // then zero shader entries and the element tree with one child window.
  image.U32(1).Str("gui\\b").U32(1).Str("go").U32(2).U32(5).Raw("\x01").U32(0x40000000)  // speed 2.0
      .U32(3).U32(0x3F800000).Str("gui\\b").Str("gui\\b").Str("f").U32(0)
      .U32(0)                                                   // no shader entries
      .U32(1).U32(0).U32(2).Str("model").Str("gui\\b").Str("size").Str("5 5 1").Str("b").Str("window")
      .U32(0).Str("").Str("");                                  // the root record
  auto form = FormFromBytes(image.bytes);
  form->Load();
  ASSERT_EQ(form->GetRecords().models.size(), 1u);
  const SceneModelDesc& record = form->GetRecords().models[0];
  EXPECT_EQ(record.states[0], (SceneAnimationState{"go", 2, 5, true, 2.0f}));
  EXPECT_EQ(record.order, 3);
  EXPECT_EQ(record.kind, "f");
  ASSERT_EQ(form->GetRoot().children.size(), 1u);
  EXPECT_EQ(form->GetRoot().children[0].attributes.at("size"), "5 5 1");
  // Writing the form back gives the same bytes, so the reader and the writer agree on this layout.
  EXPECT_EQ(BinaryOf(*form), image.bytes);
  form->Unload();
}

TEST_F(SceneFormTest, TruncatedAndDamagedImagesAreRefusedWholeWithoutCrashingOrOverAllocating) {
  cResourcePtr<cFormResource> form;
  ASSERT_TRUE(form.Assign(kFormName));
  const std::string bytes = BinaryOf(*form);
  // Every prefix short of the whole image must be refused whole: no object and no element survive
  // a partial read.
  for (std::size_t size = 1; size < bytes.size(); ++size) {
    auto cut = FormFromBytes(bytes.substr(0, size));
    cut->Load();
    EXPECT_TRUE(cut->GetObjects().empty()) << size;
    EXPECT_TRUE(cut->GetRoot().children.empty()) << size;
    cut->Unload();
  }
  struct Damage {
    const char* what;
    std::string bytes;
  };
  // Where the first record's state count lies: after the record count and the record's name.
  const std::size_t kStates = 4 + 4 + std::string("gui\\windows\\panel").size();
  // Zero records and zero shaders, then 200 levels each holding one child, deeper than the reader
  // accepts.
  const std::string deep_root = [] {
    Image image;
    image.U32(0).U32(0);
    for (int i = 0; i < 200; ++i) image.U32(1);  // children nested 200 deep
    return image.bytes;
  }();
  // Each damaged image must load nothing: a record count of 0xFFFFFFFF in front of the real data,
  // a state count of 0x7FFFFFFF spliced over the real one, too deep a tree, and a shader block cut
  // short.
  const Damage damages[] = {
      {"a record count of four billion", Image().U32(0xFFFFFFFF).bytes + bytes.substr(4)},
      {"a state count beyond the data", bytes.substr(0, kStates) + Image().U32(0x7FFFFFFF).bytes + bytes.substr(kStates + 4)},
      {"nesting deeper than a form may", deep_root},
      {"a shader block shorter than its header", Image().U32(0).U32(1).Str("s").U32(3).bytes},
  };
  for (const Damage& damage : damages) {
    auto broken = FormFromBytes(damage.bytes);
    broken->Load();
    EXPECT_TRUE(broken->GetRecords().models.empty()) << damage.what;
    EXPECT_TRUE(broken->GetRoot().children.empty()) << damage.what;
    broken->Unload();
  }
  // The refused images are reported in the log.
  EXPECT_TRUE(LogHas("damaged data"));
}

TEST_F(SceneFormTest, ADeclaredFormReleasedAndTakenAgainComesBackWhole) {
  // The cResourcePtr goes out of scope each round and releases the form, so the next Assign must
  // rebuild both objects and all three elements.
  for (int round = 0; round < 3; ++round) {
    cResourcePtr<cFormResource> form;
    ASSERT_TRUE(form.Assign(kFormName));
    EXPECT_EQ(form->GetObjects().size(), 2u) << round;
    EXPECT_EQ(form->GetRoot().children.size(), 3u) << round;
  }
}

// A model that lends a static text its line box is never drawn, though its form shows the rest.
TEST_F(SceneFormTest, AStaticsHelperBoxStaysHiddenWhenItsFormShows) {
  // The list is added after SetUp mounted the location, so the location is mounted again to
  // declare the new form.
  tree.AddResourceList("gui/lines.resource",
                       {{"gui\\windows\\lines", "form",
                         "<models><model name=\"panel\"/><model name=\"button\"/></models>"
                         "<form><window name=\"back\" model=\"panel\" size=\"300 200 1\"/>"
                         "<static name=\"line\" helper=\"button\" font_id=\"0\"/></form>"}});
  ASSERT_TRUE(location->Mount());
  ModelManager* draw_list = RenderManager::GetInstance()->GetModelManager();
  auto* screen = new GUIStateWindow("lines");
  ASSERT_TRUE(screen->SetFormByName("gui\\windows\\lines"));
  RenderObject* box = screen->FindModel("gui\\windows\\button");
  ASSERT_NE(box, nullptr);
  // Two rounds check that a second show does not draw the box either.
  for (int round = 0; round < 2; ++round) {
    screen->Show();
    Frame();
    EXPECT_TRUE(Found(screen->FindModel("gui\\windows\\panel")).IsVisible()) << round;
    EXPECT_FALSE(box->IsVisible()) << round;
    const auto& drawn = draw_list->GetObjects();
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), box), drawn.end()) << round;
    // Two frames let the hide finish before the next show.
    screen->Hide();
    Frame();
    Frame();
  }
  delete screen;
}

// A widget the game hides (a scroll with nothing to scroll) stays hidden, its models with it,
// however often its window appears, works and disappears; shown again, it is drawn.
TEST_F(SceneFormTest, AHiddenWidgetsModelStaysHiddenThroughItsWindowsStates) {
  ModelManager* draw_list = RenderManager::GetInstance()->GetModelManager();
  // A model counts as drawn only when it is visible and also in the draw list.
  const auto drawn = [draw_list](const RenderObject* model) {
    const auto& objects = draw_list->GetObjects();
    return model->IsVisible() && std::find(objects.begin(), objects.end(), model) != objects.end();
  };
  const struct {
    const char* what;
    const char* hidden;       // the widget hidden
    bool hidden_after_show;   // hidden as the window appears, as a list filled on show does
    bool panel_drawn;
  } cases[] = {
      {"a leaf hidden before the show", "ok", false, true},
      {"a leaf hidden as the window appears", "ok", true, true},
      {"a parent hidden: its child's model too", "panel", true, false},
  };
  tree.AddResourceList("gui/plain.resource",
                       {{"gui\\windows\\plain", "form",
                         "<models><model name=\"panel\"/><model name=\"button\"/></models>"
                         "<form><window name=\"panel\" model=\"panel\" size=\"300 200 1\">"
                         "<window name=\"ok\" model=\"button\" size=\"80 30 1\"/></window></form>"}});
  ASSERT_TRUE(location->Mount());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* screen = new GUIStateWindow("plain");
    ASSERT_TRUE(screen->SetFormByName("gui\\windows\\plain"));
    GUIWindow* panel = screen->FindChild("panel");
    ASSERT_NE(panel, nullptr);
    // The widget hidden is either the panel itself or the named child of the panel.
    GUIWindow* widget = std::string(c.hidden) == "panel" ? panel : panel->FindChild(c.hidden);
    ASSERT_NE(widget, nullptr);
    const RenderObject* button = screen->FindModel("gui\\windows\\button");
    const RenderObject* board = screen->FindModel("gui\\windows\\panel");
    ASSERT_TRUE(button != nullptr && board != nullptr);
    // Hidden once before the first show, or, in the other cases, again right after each Show.
    if (!c.hidden_after_show) widget->Show(false);
    for (int round = 0; round < 2; ++round) {
      screen->Show();
      if (c.hidden_after_show) widget->Show(false);
      for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_FALSE(drawn(button)) << round << " " << frame;
        EXPECT_EQ(drawn(board), c.panel_drawn) << round << " " << frame;
      }
      // Three frames bring the window to its working state; hiding then takes two frames to reach
      // the hidden state.
      ASSERT_EQ(screen->GetState(), GUIStateWindow::kWorking);
      screen->Hide();
      Frame();
      EXPECT_FALSE(drawn(button)) << round;
      Frame();
      ASSERT_EQ(screen->GetState(), GUIStateWindow::kHidden);
    }
    // Shown again with the widget shown too, both models are drawn within two frames.
    screen->Show();
    widget->Show(true);
    Frame();
    Frame();
    EXPECT_TRUE(drawn(button));
    EXPECT_TRUE(drawn(board));
    delete screen;
  }
}

TEST_F(SceneFormTest, ModelsAreDrawnOnlyWhileTheirStateWindowShowsThem) {
  ModelManager* draw_list = RenderManager::GetInstance()->GetModelManager();
  auto* screen = new GUIStateWindow("main_menu");
  ASSERT_TRUE(screen->SetFormByName(kFormName));
  // Setting the form builds the objects without drawing anything.
  EXPECT_TRUE(draw_list->GetObjects().empty());
  GUIWindow* panel = screen->FindChild("panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetVisual().GetModel(), gui->FindModel("gui\\windows\\panel"));
  // The colour given before the model reaches it.
  EXPECT_EQ(Found(panel->GetVisual().GetModel()).GetColor(), Vector4(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(screen->FindChild("skipped"), nullptr);
  screen->Show();
  // Showing puts both the panel and the button model in the draw list.
  EXPECT_EQ(draw_list->GetObjects().size(), 2u);
  EXPECT_TRUE(screen->PlayAnimation("appear"));
  EXPECT_FALSE(screen->PlayAnimation("nothing"));
  // "working" was declared without loop; this turns its loop flag on in the panel's animation.
  screen->SetAnimationLooping("working");
  EXPECT_TRUE(Found(screen->FindModel("gui\\windows\\panel")).GetAnimation().GetAnimations().at("working").loop);
  screen->Hide();
  Frame();
  Frame();
  EXPECT_EQ(screen->GetState(), GUIStateWindow::kHidden);
  EXPECT_TRUE(draw_list->GetObjects().empty());
  // The window holds the last reference: its children, which borrow the form's models, go first
  // and still find their models there as they go.
  bool model_there_at_the_end = false;
  // Stores at its destruction, through the bool it was given, whether it still has a model.
  class Watcher : public GUIWindow {
   public:
    Watcher(GUIWindow* parent, bool& seen) : GUIWindow(parent, "watcher"), m_seen(seen) {}
    ~Watcher() override { m_seen = GetVisual().GetModel() != nullptr; }

   private:
    bool& m_seen;
  };
  auto* watcher = new Watcher(screen, model_there_at_the_end);
  // Borrows the form's button model through the model attribute.
  watcher->SetValue("model", "gui\\windows\\button");
  ASSERT_NE(watcher->GetVisual().GetModel(), nullptr);
  // Deleting the screen destroys the watcher among its children before the form is released, so
  // the model is still there.
  delete screen;
  EXPECT_TRUE(model_there_at_the_end);
  EXPECT_TRUE(draw_list->GetObjects().empty());
}

// A widget that records when it is made and when its attributes arrive.
class Recorder : public GUIWindow {
 public:
  // Logs its own making, then adds five attributes whose setters log name.attribute.
  Recorder(GUIWindow* parent, const std::string& name) : GUIWindow(parent, name) {
    log.push_back("make " + name);
    for (const char* attribute : {"alpha", "cur", "max", "min", "width"}) {
      AddRecorded(attribute);
    }
  }
  // Shared by all recorders and cleared by the test before a build.
  static inline std::vector<std::string> log;

 private:
  void AddRecorded(const std::string& attribute) {
    // No getter is given; the setter ignores the value and only logs.
    AddGuiAttribute<std::string>(GetProperties(), attribute, nullptr, [this, attribute](const std::string&) {
      log.push_back(GetName() + "." + attribute);
    });
  }
};

TEST_F(SceneFormTest, AFormBuildsEachLevelWholeBeforeSettingItUpLastElementFirst) {
  // Registered under "recorder" so that elements of that type build a Recorder.
  GUIWidgetFactory::GetInstance()->Register("recorder", &GUIWidgetFactory::CreatorOf<Recorder>);
  FormElement root;
  root.children.resize(2);
  FormElement& a = root.children[0];
  // a has one child a1 with a width; b carries a range of three attributes.
  a = FormElement{{FormElement{{}, {{"width", "1"}}, "a1", "recorder"}}, {{"width", "1"}, {"alpha", "0,1"}}, "a", "recorder"};
  root.children[1] = FormElement{{}, {{"cur", "5"}, {"max", "9"}, {"min", "1"}}, "b", "recorder"};
  Recorder::log.clear();
  GUIWindow holder(user, "holder");
  // Traced from the expected log: a is made, then a's own level is built and set up (a1 made,
  // a1.width), then b is made; afterwards the root level is set up last element first, b before a,
  // with b's attributes arriving as min, max, cur and a's as alpha, width.
  BuildFormLevel(holder, root);
  const std::vector<std::string> expected = {"make a", "make a1", "a1.width", "make b",
                                             "b.min", "b.max", "b.cur", "a.alpha", "a.width"};
  EXPECT_EQ(Recorder::log, expected);
}

}  // namespace
