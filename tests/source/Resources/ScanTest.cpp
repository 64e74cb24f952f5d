// Folder groups: resource names, the extension map, ".svn" folders, resource lists, and how a
// group chooses between its pack file and its folder.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "source/Resources/cDataResource.h"
#include "source/Resources/cResourceLocation.h"
#include "source/Resources/cXmlResource.h"
#include "tests/source/Resources/ResourceTestBase.h"
#include "tests/support/Found.h"

namespace {

// Fixture over ResourceTest, whose m_manager mounts groups found under Root(); its only addition
// is Names, which turns a mounted group into strings that can be compared.
class Scan : public ResourceTest {
 protected:
  // Lists each resource of a group as its type word, a space and its name, in the order the
  // location holds them, so one comparison checks names, types and order together; a group that
  // was never mounted gives an empty list instead of a null dereference.
  std::vector<std::string> Names(const std::string& group) {
    std::vector<std::string> names;
    cResourceLocation* location = m_manager->GetLocation(group);
    if (location == nullptr) return names;
    for (cResource* resource : location->GetResources()) {
      names.push_back(std::string(resource->GetTypeName()) + " " + resource->GetName());
    }
    return names;
  }
};

TEST_F(Scan, NamesAreRelativePathsJoinedWithBackslashWithoutExtension) {
  FixtureTree(Root(), "data")
      .AddFile("zeta.bin", "z")
      .AddFile("gui/windows/main_menu.bin", "m")
      .AddFile("gui/cursor.bin", "c")
      .AddFile("alpha/a.b.c", "dots")
      .AddFile("README", "no extension");
  // Traced against the expected list: "alpha/a.b.c" loses only its last extension and becomes
  // "alpha\\a.b", "README" has no extension and keeps its whole name, and the subfolder
  // gui\\windows comes before gui's own file cursor.
  m_manager->AddDirectory("data");
  // Subfolders before files, each in name order.
  EXPECT_EQ(Names("data"), (std::vector<std::string>{
                               "data alpha\\a.b", "data gui\\windows\\main_menu",
                               "data gui\\cursor", "data README", "data zeta"}));
}

TEST_F(Scan, ExtensionsChooseTheType) {
  // The type of a file follows from its extension: "cnt" maps to the counting type, which has a
  // creator.
  m_manager->RegisterResourceExtension("cnt", cCountingResource::kTypeName);
  m_manager->RegisterResourceExtension("cnf", "cnf");  // a word without a creator
  FixtureTree(Root(), "data")
      .AddFile("a.cnt", "1")
      .AddFile("b.cnf", "2")
      .AddFile("c.unknown", "3")
      .AddFile("d.xml", "<d/>");
  // "cnf" is mapped but no creator exists for that word, so b falls back to the data type, as does
  // c, whose extension is unmapped; "xml" is mapped without any registration here.
  m_manager->AddDirectory("data");
  EXPECT_EQ(Names("data"),
            (std::vector<std::string>{"counting a", "data b", "data c", "xml d"}));
  // GetTypeForExtension reports the mapped word even when it has no creator, and an empty string
  // for an extension nobody registered.
  EXPECT_EQ(m_manager->GetTypeForExtension("xml"), "xml");
  EXPECT_EQ(m_manager->GetTypeForExtension("cnf"), "cnf");
  EXPECT_EQ(m_manager->GetTypeForExtension("tga"), "");
}

// Files named on a file system that ignores case keep their types, in the folder and in the pack
// written from it.
TEST_F(Scan, ExtensionsAreMatchedWithoutRegardToCase) {
  // Registered in mixed case and looked up below in lower, upper and mixed case, so case is folded
  // on both sides of the map.
  m_manager->RegisterResourceExtension("CnT", cCountingResource::kTypeName);
  FixtureTree tree(Root(), "source");
  tree.AddFile("upper.CNT", "upper")
      .AddFile("mixed.Cnt", "mixed")
      .AddFile("lower.cnt", "lower")
      .AddFile("doc.XML", "<doc/>")
      .AddFile("notes.RESOURCE", "<resources><resource name=\"listed\" type=\"note\" text=\"t\"/></resources>");
  // Sorted by the part from the space on, " doc" comes before " listed" and " lower"; the
  // .RESOURCE file is read as a resource list and adds its element "listed", not itself.
  const std::vector<std::string> expected{"xml doc", "note listed", "counting lower", "counting mixed",
                                          "counting upper"};
  EXPECT_EQ(m_manager->GetTypeForExtension("cnt"), "counting");
  EXPECT_EQ(m_manager->GetTypeForExtension("XML"), "xml");
  EXPECT_EQ(m_manager->GetTypeForExtension("Tga"), "");
  // The pack is written as "data" from the tree, and the tree's folder is then renamed to
  // "localization", so the same files are mounted once as a folder and once as a pack, and both
  // must give the expected list.
  ASSERT_TRUE(tree.WritePack(Root() + "/data"));
  std::filesystem::rename(tree.GetFolder(), Root() + "/localization");
  for (const char* group : {"localization", "data"}) {
    SCOPED_TRACE(group);
    m_manager->AddDirectory(group);
    std::vector<std::string> names = Names(group);
    // Compares from the space onward, so the result does not depend on the order in which a folder
    // or a pack yields its entries.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
      return a.substr(a.find(' ')) < b.substr(b.find(' '));
    });
    EXPECT_EQ(names, expected);
  }
  // Find returns a counted reference, released at the end; the text "upper" shows that the file's
  // contents were loaded under the counting type.
  cCountingResource* upper = cCountingResource::Find("upper");
  ASSERT_NE(upper, nullptr);
  EXPECT_EQ(upper->Text(), "upper");
  cResource::Release(upper);
}

// A creator that always makes a note, whatever type word it is registered under.
cResource* MakeNote(const std::string& name, const cResourceSource& source) {
  return new cNoteResource(name, source);
}

TEST_F(Scan, CreatorsAreChosenByTypeWordAndTheLastRegistrationWins) {
  // CreateResource hands the new object to the caller, and the unique_ptr deletes it: it starts
  // with no references and is not entered in AllResources.
  std::unique_ptr<cResource> made(m_manager->CreateResource("counting", "a", cResourceSource()));
  EXPECT_STREQ(made->GetTypeName(), "counting");
  EXPECT_EQ(made->GetRefCount(), 0);
  EXPECT_EQ(AllResources().Find("a"), nullptr);  // made, not registered

  // A second registration for "counting" replaces the first creator.
  m_manager->RegisterResourceCreator("counting", &MakeNote);
  made.reset(m_manager->CreateResource("counting", "a", cResourceSource()));
  EXPECT_STREQ(made->GetTypeName(), "note");

  // With no creator for a type word, or no mapping for an extension, the data type is made
  // instead.
  EXPECT_FALSE(m_manager->HasResourceCreator("texture"));
  made.reset(m_manager->CreateResource("texture", "a", cResourceSource()));
  EXPECT_STREQ(made->GetTypeName(), "data");
  made.reset(m_manager->CreateResourceByExtension("psd", "a", cResourceSource()));
  EXPECT_STREQ(made->GetTypeName(), "data");
  made.reset(m_manager->CreateResourceByExtension("xml", "a", cResourceSource()));
  EXPECT_STREQ(made->GetTypeName(), "xml");
}

TEST_F(Scan, XmlFilesOfADataFolderAreFoundAsXmlResources) {
  FixtureTree(Root(), "data")
      .AddFile("game_init/game_init.xml", "<game_init><language value=\"en\"/></game_init>")
      .AddFile("levels/stage.xml", "<stages><stage name=\"harbour\"/></stages>");
  m_manager->AddDirectory("data");
  // The name is the path below the group, joined with a backslash and without its extension.
  cXmlResource* init = cXmlResource::Find("game_init\\game_init");
  ASSERT_NE(init, nullptr);
  EXPECT_EQ(init->GetRoot().GetName(), "game_init");
  ASSERT_NE(init->GetRoot().FindChildByPath("language"), nullptr);

  // The document is kept after the last release.
  EXPECT_EQ(cResource::Release(init), 0);
  // Release returned zero references, yet the root is still readable, so the parsed document
  // outlives the last reference.
  EXPECT_EQ(init->GetRoot().GetName(), "game_init");

  cXmlResource* stage = cXmlResource::Find("levels\\stage");
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->GetRoot().GetName(), "stages");
  cResource::Release(stage);
}

TEST_F(Scan, AnXmlDocumentIsNotReadAgainWhileItsNodesMayBeHeld) {
  FixtureTree tree(Root(), "data");
  tree.AddFile("game_data/journal.xml", "<journal><entry name=\"page_0001\"/></journal>");
  m_manager->AddDirectory("data");
  cXmlResource* journal = cXmlResource::Find("game_data\\journal");
  ASSERT_NE(journal, nullptr);
  // The node pointer is taken while the resource is held, then compared after the release and a
  // new Find.
  const XmlNode* entry = journal->GetRoot().FindChildByPath("entry");
  ASSERT_NE(entry, nullptr);
  cResource::Release(journal);

  // A later first reference keeps the tree whose nodes were handed out.
  journal = cXmlResource::Find("game_data\\journal");
  ASSERT_NE(journal, nullptr);
  // Equal pointers show that the new first reference neither parsed the file again nor freed the
  // old tree.
  EXPECT_EQ(journal->GetRoot().FindChildByPath("entry"), entry);
  EXPECT_EQ(entry->GetName(), "entry");
  cResource::Release(journal);
}

TEST_F(Scan, SvnFoldersAreSkippedAtAnyDepth) {
  // Only folders named exactly ".svn" are skipped, at the top and inside gui; ".svnkeep" is kept,
  // and the list file inside gui/.svn declares nothing.
  FixtureTree(Root(), "data")
      .AddFile(".svn/entries", "x")
      .AddFile("gui/.svn/text-base/form.bin", "x")
      .AddFile("gui/.svn/list.resource", "<resources><resource name=\"hidden\" type=\"note\"/></resources>")
      .AddFile("gui/.svnkeep/kept.bin", "kept")
      .AddFile("gui/form.bin", "y");
  m_manager->AddDirectory("data");
  EXPECT_EQ(Names("data"),
            (std::vector<std::string>{"data gui\\.svnkeep\\kept", "data gui\\form"}));
}

TEST_F(Scan, ResourceListsDeclareResourcesFromTheirElements) {
  // Each entry of AddResourceList gives a name, a type word and the element's inner XML; "mystery"
  // has an unknown type and becomes data, the inner element of "nested\\name" declares nothing
  // separately, and "deep" is found even inside a group element.
  FixtureTree(Root(), "data")
      .AddResourceList("gui/notes.resource", {{"greeting", "note", ""},
                                              {"mystery", "no_such_type", ""},
                                              {"nested\\name", "note", "<resource name=\"inner\" type=\"note\"/>"}})
      .AddFile("gui/late.resource",
               "<resources><group><resource name=\"deep\" type=\"note\" text=\"from deep\"/></group></resources>");
  m_manager->AddDirectory("data");
  // The list files are not resources themselves; elements inside a resource belong to it.
  EXPECT_EQ(Names("data"), (std::vector<std::string>{"note deep", "note greeting", "data mystery",
                                                     "note nested\\name"}));
  cNoteResource* deep = cNoteResource::Find("deep");
  ASSERT_NE(deep, nullptr);
  // xml_reads of one shows that the declaring element was handed to the note once, and its text
  // attribute reached it.
  EXPECT_EQ(deep->xml_reads, 1);
  EXPECT_EQ(deep->Text(), "from deep");
  cResource::Release(deep);
}

TEST_F(Scan, AResourceListThatDoesNotParseAddsNothing) {
  FixtureTree(Root(), "data")
      .AddFile("broken.resource", "<resources><resource name=\"a\" type=\"note\"/></wrong>")
      .AddFile("empty.resource", "")
      .AddFile("fine.bin", "f");
  // Keeps the XML reader's complaint out of the test output; the captured text is discarded.
  testing::internal::CaptureStdout();  // the XML reader reports the syntax error there
  // The broken list and the empty one are skipped with a log entry, while fine.bin is still
  // scanned.
  Logged([&] { m_manager->AddDirectory("data"); });
  testing::internal::GetCapturedStdout();
  const std::vector<std::string> names = Names("data");
  EXPECT_EQ(names.back(), "data fine");
  // Nothing from the broken list is declared, although its first element was complete before the
  // bad closing tag.
  for (const std::string& name : names) EXPECT_EQ(name.find("note"), std::string::npos) << name;
}

TEST_F(Scan, MissingGroupAddsNothingAndAGroupIsMountedOnce) {
  // A group with no folder still yields a location, just with no resources.
  EXPECT_EQ(m_manager->AddDirectory("splash")->GetResourceCount(), 0u);
  FixtureTree(Root(), "data").AddFile("a.bin", "a");
  cResourceLocation* first = m_manager->AddDirectory("data");
  // A second AddDirectory of the same group returns the first location without scanning again, so
  // b.bin, written afterwards, is not counted.
  FixtureTree(Root(), "data").AddFile("b.bin", "b");
  EXPECT_EQ(m_manager->AddDirectory("data"), first);
  EXPECT_EQ(first->GetResourceCount(), 1u);
  EXPECT_EQ(m_manager->GetLocation("data"), first);
  // GetLocation only looks a group up; it does not mount one.
  EXPECT_EQ(m_manager->GetLocation("fsdata"), nullptr);
}

TEST_F(Scan, FileSourcesSurviveAChangeOfCurrentDirectory) {
  FixtureTree(Root(), "data").AddFile("sub/far.bin", "far away");
  m_manager->AddDirectory("data");
  TempDir elsewhere;
  // The scan ran from the old current directory, and the file must still open after the move; 8
  // bytes is the length of "far away".
  ScopedCurrentDirectory moved(elsewhere.Path());
  cDataResource* far = cDataResource::Find("sub\\far");
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(far->GetData().GetSize(), 8u);
  cResource::Release(far);
}

TEST_F(Scan, AVanishedFileLoadsNothingAndSaysSo) {
  FixtureTree tree(Root(), "data");
  tree.AddFile("gone.bin", "soon gone");
  m_manager->AddDirectory("data");
  // The file is removed after the scan, so the resource exists but its source has nothing behind
  // it.
  std::remove((tree.GetFolder() + "/gone.bin").c_str());
  cDataResource* gone = nullptr;
  Logged([&] { gone = cDataResource::Find("gone"); });
  ASSERT_NE(gone, nullptr);
  // A failed load leaves the data empty rather than making Find fail, and each attempt is logged.
  EXPECT_EQ(gone->GetData().GetSize(), 0u);
  cMemoryStream bytes;
  Logged([&] { EXPECT_FALSE(gone->GetSource().LoadData(bytes)); });
  cResource::Release(gone);
}

TEST_F(Scan, SourceOpensAndClosesItsFile) {
  FixtureTree(Root(), "data").AddFile("s.bin", "12345");
  m_manager->AddDirectory("data");
  cResource* resource = Found(m_manager->GetLocation("data")).GetResource(0);
  cResourceSource& source = resource->GetSource();
  EXPECT_EQ(source.GetSize(), 5u);
  // Open returns the stream, and opening again returns the same one rather than a second handle;
  // Close drops it.
  cStream* stream = source.Open();
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->GetSize(), 5u);
  EXPECT_EQ(source.Open(), stream);
  source.Close();
  EXPECT_FALSE(source.GetStream());
  // A default-constructed source has no file behind it, so each of these calls finds nothing to
  // read.
  EXPECT_EQ(cResourceSource().Open(), nullptr);
  EXPECT_EQ(cResourceSource().GetSize(), 0u);
  cMemoryStream bytes;
  EXPECT_FALSE(cResourceSource().LoadData(bytes));
}

TEST_F(Scan, LinksBackToAParentFolderAreScannedOnce) {
  FixtureTree tree(Root(), "data");
  tree.AddFile("sub/leaf.bin", "leaf");
  // "up" leads back to data and "here" back to sub itself, while "also_sub" is a second way into
  // sub.
  std::filesystem::create_directory_symlink("..", tree.GetFolder() + "/sub/up");
  std::filesystem::create_directory_symlink(".", tree.GetFolder() + "/sub/here");
  std::filesystem::create_directory_symlink("sub", tree.GetFolder() + "/also_sub");
  m_manager->AddDirectory("data");
  cResourceLocation* data = m_manager->GetLocation("data");
  ASSERT_EQ(data->GetResourceCount(), 1u);
  // leaf is found once, under "also_sub" rather than "sub", the first of the two paths in name
  // order.
  EXPECT_EQ(Found(data->GetResource(0)).GetName(), "also_sub\\leaf");
}

TEST_F(Scan, WhatCannotBeNamedOrLeadsOutOfTheGroupIsLeftOutAndLogged) {
  TempDir outside;
  outside.WriteFile("far/away.bin", "not the game's");
  FixtureTree tree(Root(), "data");
  tree.AddFile("dup.txt", "second")
      .AddFile("dup.bin", "first")
      .AddFile("dup.cnt", "another type may share the name")
      .AddFile(".hidden", "no name")
      .AddFile("sub/.png", "no name either")
      .AddFile("inside/kept.bin", "kept")
      .AddResourceList("list.resource", {{"dup", "data", ""}, {"", "note", ""}, {"greeting", "note", ""}});
  // Links to a folder outside the group and to the file system root must not be followed.
  std::filesystem::create_directory_symlink(outside.Path(), tree.GetFolder() + "/to_outside");
  std::filesystem::create_directory_symlink("/", tree.GetFolder() + "/to_root");
  // linked.bin leads out of the group, alias.bin stays inside and is kept as "alias", and
  // dangling.bin points at nothing.
  std::filesystem::create_symlink(outside.Path() + "/far/away.bin", tree.GetFolder() + "/linked.bin");
  std::filesystem::create_symlink("inside/kept.bin", tree.GetFolder() + "/alias.bin");
  std::filesystem::create_symlink("nowhere.bin", tree.GetFolder() + "/dangling.bin");
  m_manager->RegisterResourceExtension("cnt", cCountingResource::kTypeName);
  const std::string told = Logged([&] { m_manager->AddDirectory("data"); });
  // dup.txt and dup.bin both map to data and share the name "dup", so only one is listed; dup.cnt
  // is counting and may share the name; the list's "dup" of type data clashes as well, and its
  // nameless note is left out.
  EXPECT_EQ(Names("data"), (std::vector<std::string>{"data inside\\kept", "data alias", "data dup", "counting dup",
                                                     "note greeting"}));
  // None of these refusals marks the group as failed.
  EXPECT_FALSE(Found(m_manager->GetLocation("data")).HasFailed());
  for (const char* text : {"the data resource \"dup\" from ", "/data/dup.",
                           "\"dup\" from a resource list has the name of another",
                           "the note resource \"\" from a resource list has no name",
                           ".hidden has no name before its extension", ".png has no name before its extension",
                           "to_outside leads out", "to_root leads out", "linked.bin is a link that leads out",
                           "dangling.bin is a link"}) {
    EXPECT_NE(told.find(text), std::string::npos) << text << "\n" << told;
  }
}

}  // namespace
