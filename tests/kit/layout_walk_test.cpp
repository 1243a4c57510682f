// The walk over a layout with a factory of plain controls: includes, class
// defaults, what it drops and reports, and the failures it names.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kit/layout/layout_walk.h"
#include "tests/kit/plain_layout_factory.h"

namespace {

using Files = std::map<std::string, std::string>;

// The reader keeps a reference to the map, not a copy, so the map has to outlive it. A temporary
// passed here would leave the reader dangling.
kit::LayoutFileReader ReaderOf(const Files& files) {
  return [&files](const std::string& name, std::string* text) {
    auto found = files.find(name);
    // Returning false is how a file counts as missing; the caller's text is left untouched.
    if (found == files.end()) return false;
    *text = found->second;
    return true;
  };
}

// `count` files chained by includes, f0.xml to f<count-1>.xml, the last one
// holding a control.
Files IncludeChain(int count) {
  Files files;
  // With a count of 2, f0.xml includes f1.xml and f1.xml holds the label. The names matter,
  // because builds from files start at f0.xml.
  for (int i = 0; i < count; ++i) {
    files["f" + std::to_string(i) + ".xml"] =
        i + 1 < count ? "<Windows><Include source=\"f" + std::to_string(i + 1) + ".xml\"/></Windows>"
                      : "<Windows><Label name=\"deep\"/></Windows>";
  }
  return files;
}

// One layout and everything its build should give. The two empty-string conventions below choose
// the entry point and stand for a null root.
struct Case {
  const char* what;
  Files files;
  std::string text;  // the layout text; empty: build f0.xml from the files
  std::string tree;  // empty: no control tree
  // Empty for a build that succeeds, but also when the top-level text itself is at fault, since
  // text has no file name to report.
  std::string failedFile;
  // In the order the walk meets them; the comparison is exact, so a missing, extra or reordered
  // report fails.
  std::vector<std::string> reports;
};

TEST(LayoutWalk, BuildsReportsAndFails) {
  // A std::string, so that it can be joined to the literals with +. On its own it also serves as a
  // text that is not empty yet holds no element.
  const std::string bom = "\xEF\xBB\xBF";
  // Reports gathered before a failure are kept: the case with notation elements expects five of
  // them although its include is missing. The f16.xml of the last case is the final file of a
  // chain one longer than the limit, so that literal has to change together with
  // kMaxLayoutIncludeDepth.
  const Case cases[] = {
      {"plain tree", {},
       "<Window><VerticalLayout name=\"v\"><Label text=\"a\"/><Control/></VerticalLayout></Window>",
       "VerticalLayout[name=v](Label[text=a] Control)", "", {}},
      {"byte-order mark and declaration", {},
       bom + "<?xml version=\"1.0\" encoding=\"utf-8\"?><Window><Control/></Window>", "Control", "", {}},
      {"byte-order mark in an included file", {{"p.xml", bom + "<Windows><Label/></Windows>"}},
       "<Window><TabLayout><Include source=\"p.xml\"/></TabLayout></Window>", "TabLayout(Label)", "", {}},
      {"includes in document order",
       {{"a.xml", "<Windows><Label name=\"a\"/></Windows>"},
        {"b.xml", "<Windows><Button name=\"b\"/><Control/></Windows>"}},
       "<Window><TabLayout><Include source=\"a.xml\"/><Text/><Include source=\"b.xml\"/></TabLayout></Window>",
       "TabLayout(Label[name=a] Text Button[name=b] Control)", "", {}},
      {"an include at the top gives the root", {{"a.xml", "<Windows><Label name=\"a\"/></Windows>"}},
       "<Window><Include source=\"a.xml\"/></Window>", "Label[name=a]", "", {}},
      {"only the first top-level control is kept", {},
       "<Window><Label name=\"1\"/><Label name=\"2\"/></Window>", "Label[name=1]", "", {}},
      {"unknown element dropped with its inside", {},
       "<Window><VerticalLayout><Mystery name=\"m\"><Button/></Mystery><Control/></VerticalLayout></Window>",
       "VerticalLayout(Control)", "",
       {"(text): <Mystery name=\"m\">: not a control class: dropped with everything inside it"}},
      {"children of a control that holds none are skipped", {},
       "<Window><Label><Button/></Label></Window>", "Label", "", {}},
      {"unknown and malformed attributes", {{"p.xml", "<Windows><Label colour=\"1\"/></Windows>"}},
       "<Window><VerticalLayout width=\"12px\"><Include source=\"p.xml\"/></VerticalLayout></Window>",
       "VerticalLayout(Label)", "",
       {"(text): <VerticalLayout>: malformed value width=\"12px\" ignored",
        "p.xml: <Label>: unknown attribute colour=\"1\" dropped"}},
      {"class defaults first, the element's own after", {},
       "<Window><Default name=\"Label\" value=\"width=&quot;5&quot; height=&quot;x&quot;\"/>"
       "<VerticalLayout><Label width=\"7\"/><Button/></VerticalLayout></Window>",
       "VerticalLayout(Label[width=5,width=7] Button)", "",
       {"(text): <Label (Default)>: malformed value height=\"x\" ignored"}},
      {"notation elements with unknown attributes", {},
       "<Window flavour=\"x\"><Font id=\"1\" colour=\"2\"/><Default name=\"\" value=\"a=\"/>"
       "<Include source=\"p.xml\" when=\"now\"/></Window>",
       "", "p.xml",
       {"(text): <Window>: unknown attribute flavour=\"x\" dropped",
        "(text): <Font>: unknown attribute colour=\"2\" dropped",
        "(text): <Default>: malformed attribute list value=\"a=\": its tail is dropped",
        "(text): <Default>: no class name: dropped",
        "(text): <Include>: unknown attribute when=\"now\" dropped"}},
      {"malformed text", {}, "<Window><VerticalLayout></Window>", "", "", {}},
      {"no element at all", {}, bom, "", "", {}},
      {"no control", {}, "<Window size=\"1,1\"><Font id=\"0\"/></Window>", "", "", {}},
      {"a missing include ends the build", {},
       "<Window><VerticalLayout><Label/><Include source=\"gone.xml\"/></VerticalLayout></Window>", "",
       "gone.xml", {}},
      {"a malformed include is named", {{"bad.xml", "<Windows><Label></Windows>"}},
       "<Window><VerticalLayout><Include source=\"bad.xml\"/></VerticalLayout></Window>", "", "bad.xml",
       {}},
      {"a file including itself", {{"f0.xml", "<Windows><Include source=\"f0.xml\"/></Windows>"}}, "",
       "", "f0.xml", {}},
      {"two files including each other",
       {{"f0.xml", "<Windows><Include source=\"f1.xml\"/></Windows>"},
        {"f1.xml", "<Windows><Label/><Include source=\"f0.xml\"/></Windows>"}},
       "", "", "f0.xml", {}},
      {"includes as deep as allowed", IncludeChain(kit::kMaxLayoutIncludeDepth), "", "Label[name=deep]", "",
       {}},
      {"one include deeper than allowed", IncludeChain(kit::kMaxLayoutIncludeDepth + 1), "", "",
       "f16.xml", {}},
  };
  for (const Case& c : cases) {
    // The factory collects defaults and counts as it goes, so every case needs a new one; a
    // Default from one case would otherwise reach the labels of the next.
    PlainLayoutFactory factory;
    const kit::LayoutFileReader read = ReaderOf(c.files);
    // Cases without text go through the reader even for their first file, which lets that file
    // take part in include cycles and in the depth count.
    kit::LayoutBuild build = c.text.empty() ? kit::BuildLayoutFromFile("f0.xml", factory, read)
                                            : kit::BuildLayoutFromText(c.text, factory, read);
    // The cast holds because this factory creates nothing but PlainControl nodes. A null root
    // becomes the empty string that the table uses for no tree.
    const std::string tree = build.root ? DescribeTree(static_cast<PlainControl&>(*build.root)) : "";
    EXPECT_EQ(tree, c.tree) << c.what;
    EXPECT_EQ(build.failedFile, c.failedFile) << c.what;
    EXPECT_EQ(build.reports, c.reports) << c.what;
  }
}

// Checks what the walk passes on besides controls, both from the main text and from an included
// file that has its own Window and Font.
TEST(LayoutWalk, WindowFontsAndDefaultsGoToTheFactory) {
  PlainLayoutFactory factory;
  Files files = {{"page.xml", "<Window size=\"9,9\"><Font id=\"3\" name=\"Page\" size=\"0\"/>"
                              "<Label/></Window>"}};
  kit::LayoutBuild build = kit::BuildLayoutFromText(
      "<Window size=\"330,180\" caption=\"0,0,0,30\">"
      "<Font id=\"1\" name=\"Microsoft YaHei\" size=\"13\" bold=\"true\" default=\"1\" shared=\"true\"/>"
      "<Font id=\"x\" name=\"skipped\"/>"
      "<Default name=\"VScrollBar\" shared=\"true\" value=\"width=&quot;8&quot;\"/>"
      "<TabLayout><Include source=\"page.xml\"/></TabLayout></Window>",
      factory, ReaderOf(files));
  ASSERT_TRUE(build.root);
  ASSERT_EQ(factory.windows.size(), 2u);  // an included file's Window counts as well
  // Both values are tested before they are dereferenced below; an attribute that is not given
  // leaves its value unset, as sizebox shows.
  ASSERT_TRUE(factory.windows[0].size && factory.windows[0].caption);
  EXPECT_EQ(factory.windows[0].size->cx, 330);
  EXPECT_EQ(factory.windows[0].caption->bottom, 30);
  EXPECT_FALSE(factory.windows[0].sizebox);
  // Three Font elements are read but two arrive: the one with the malformed id is not declared, so
  // index 1 is the font of the included page.
  ASSERT_EQ(factory.fonts.size(), 2u);
  EXPECT_EQ(factory.fonts[0].id, 1);
  EXPECT_EQ(factory.fonts[0].face, "Microsoft YaHei");
  EXPECT_EQ(factory.fonts[0].size, 13);
  // The flag default="1" is accepted just like "true".
  EXPECT_TRUE(factory.fonts[0].bold && factory.fonts[0].isDefault && factory.fonts[0].shared);
  EXPECT_FALSE(factory.fonts[0].italic || factory.fonts[0].underline);
  EXPECT_EQ(factory.fonts[1].id, 3);
  EXPECT_EQ(factory.fonts[1].size, 0);  // none given above 0
  // The quotes written as entities in the XML reach the factory decoded, ready to be read as an
  // attribute list.
  EXPECT_EQ(factory.defaults["VScrollBar"], "width=\"8\"");
  // The TabLayout and the included Label; Window, Font, Default and Include elements create no
  // control.
  EXPECT_EQ(factory.made, 2);
  // Only the Label is added to a parent. The root is handed back in the build result instead.
  EXPECT_EQ(factory.added, 1);
}

}  // namespace
