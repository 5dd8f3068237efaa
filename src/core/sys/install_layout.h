// Where the parts of an Orvo installation lie, found from the running
// program's own place so that an installation can be moved whole: a program
// installed as PREFIX/bin/orvo-batch finds the installation data in
// PREFIX/share/orvo and the user guide in PREFIX/share/doc/orvo, its sibling
// programs beside itself. A program in its build tree knows it by the
// marker file the build writes beside it, which names the source tree: the
// installation data are then the source tree's install/ and the guide is the
// one built beside the program. No path of the build machine is compiled in.
#pragma once

#include <string>
#include <string_view>

namespace orvo {

// The marker beside the programs of a build tree; its first line is the
// source tree's directory.
inline constexpr std::string_view kBuildTreeMarker = "orvo-build-tree.txt";
// The installation data's list of files.
inline constexpr std::string_view kInstallDataManifest = "manifest.txt";
// The guide's first page, below PREFIX/share/doc/orvo (installed) or the
// build tree.
inline constexpr std::string_view kGuidePage = "prirucka/index.html";

// The host directory of the running program (/proc/self/exe); the current
// directory when that cannot be read.
std::string OwnProgramDir();

// The source tree a build tree's marker names; empty beside an installed
// program.
std::string BuildTreeSource(const std::string& programDir);

// The installation data for a program in programDir: PREFIX/share/orvo, or
// in a build tree the source tree's install/; each only when it holds the
// manifest. Empty when there is none.
std::string InstallDataDirFor(const std::string& programDir);

// The guide's first page for a program in programDir: installed in
// PREFIX/share/doc/orvo, or built beside the program of a build tree. Empty
// when it is not there.
std::string GuidePageFor(const std::string& programDir);

}  // namespace orvo
