// The tool bar's "Napoveda" (and F1 in the main window): the user guide,
// installed as HTML, opened in the desktop's browser through the desktop
// opener (ORVO_OPENER, else xdg-open).
#pragma once

#include <string>

#include "core/sys/env.h"

namespace orvo {

// The guide's first page for this program (GuidePageFor beside it); empty
// when it is not installed.
std::string InstalledGuidePage();

// Hands the page to the desktop opener. A missing page (or an empty name)
// and an opener that cannot be started are reported naming the file;
// false then.
bool OpenUserGuide(Env& env, const std::string& page);

}  // namespace orvo
