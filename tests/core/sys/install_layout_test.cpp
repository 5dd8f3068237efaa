// Where a program finds the installation data and the user guide: beside
// itself when installed (PREFIX/bin -> PREFIX/share/...), in the source tree
// its build tree's marker names, and nowhere else.
#include "core/sys/install_layout.h"

#include <gtest/gtest.h>

#include <cctype>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/scratch.h"

namespace orvo::test {
namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& file, const std::string& text = "x\n") {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

struct LayoutCase {
  const char* what;
  // Files of the scratch tree ("bin/" is the program's directory).
  std::vector<std::string> files;
  // Text of bin/orvo-build-tree.txt ("" for none; "$" is the scratch root).
  std::string marker;
  // Expected, relative to the scratch root; "" for none.
  std::string data;
  std::string guide;
};

class InstallLayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(InstallLayoutCases, FindsWhatIsThereAndNothingElse) {
  const LayoutCase& c = GetParam();
  TempDir root;
  for (const std::string& f : c.files) Touch(fs::path(root.path()) / f);
  if (!c.marker.empty()) {
    std::string marker = c.marker;
    if (auto at = marker.find('$'); at != std::string::npos) marker.replace(at, 1, root.path());
    Touch(fs::path(root.path()) / "bin" / std::string(kBuildTreeMarker), marker);
  }
  const std::string bin = root.path() + "/bin";
  auto expect = [&](const std::string& rel) { return rel.empty() ? rel : (fs::path(root.path()) / rel).string(); };
  EXPECT_EQ(InstallDataDirFor(bin), expect(c.data)) << c.what;
  EXPECT_EQ(InstallDataDirFor(bin + "/"), expect(c.data)) << c.what << " (trailing slash)";
  EXPECT_EQ(GuidePageFor(bin), expect(c.guide)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, InstallLayoutCases,
    ::testing::Values(
        LayoutCase{"installed", {"share/orvo/manifest.txt", "share/doc/orvo/prirucka/index.html"}, "",
                   "share/orvo", "share/doc/orvo/prirucka/index.html"},
        LayoutCase{"installed without the guide", {"share/orvo/manifest.txt"}, "", "share/orvo", ""},
        LayoutCase{"share/orvo without a manifest", {"share/orvo/cisel/Ucty.txt"}, "", "", ""},
        LayoutCase{"build tree", {"src/install/manifest.txt", "bin/prirucka/index.html"}, "$/src\n",
                   "src/install", "bin/prirucka/index.html"},
        LayoutCase{"build tree whose source has no data", {"bin/prirucka/index.html"}, "$/src\n", "",
                   "bin/prirucka/index.html"},
        // A guide beside a program is the build tree's only when the marker says so.
        LayoutCase{"no marker, no installation", {"bin/prirucka/index.html", "install/manifest.txt"}, "", "",
                   ""},
        // An installation beside the program wins over the build tree.
        LayoutCase{"installed copy of a build tree",
                   {"share/orvo/manifest.txt", "src/install/manifest.txt"}, "$/src\n", "share/orvo", ""}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
      std::string name = info.param.what;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(InstallLayout, OwnProgramDirIsThisTestsDirectory) {
  const fs::path self = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(OwnProgramDir(), self.parent_path().string());
}

TEST(InstallLayout, BuildTreeMarkerIsItsFirstLine) {
  TempDir root;
  Touch(fs::path(root.path()) / std::string(kBuildTreeMarker), "/some/source\r\nsecond line\n");
  EXPECT_EQ(BuildTreeSource(root.path()), "/some/source");
  EXPECT_EQ(BuildTreeSource(root.path() + "/elsewhere"), "");
}

}  // namespace
}  // namespace orvo::test
