/*
 * Finds the installed first page of the HTML user guide and hands it to the desktop opener,
 * reporting a missing page or a failed opener in a box captioned Napoveda.
 */
#include "core/app/user_guide.h"

#include <filesystem>
#include <system_error>

#include "core/sys/install_layout.h"
#include "core/sys/messages.h"
#include "core/sys/program.h"

namespace orvo {

namespace {

constexpr std::string_view kCaption = "Napoveda";

}  // namespace

std::string InstalledGuidePage() { return GuidePageFor(OwnProgramDir()); }

bool OpenUserGuide(Env& env, const std::string& page) {
  std::error_code ec;
  // An empty name means no guide was found beside this program, so the message names the
  // share/doc/orvo path where an installation would put it.
  if (page.empty() || !std::filesystem::is_regular_file(page, ec)) {
    // Where an installation keeps it, beside this program.
    const std::string expected =
        page.empty() ? (std::filesystem::path(OwnProgramDir()).parent_path() / "share" / "doc" /
                        "orvo" / std::string(kGuidePage)).string()
                     : page;
    ErrorBox(env, "Prirucka programu nebyla nalezena:\r\r" + expected +
                      "\r\rNainstalujte Orvo z balicku.", kCaption);
    return false;
  }
  int code = 0;
  if (!OpenHostDocument(env, page, &code)) {
    ErrorBox(env, "Prirucku programu se nepodarilo otevrit:\r\r" + page +
                      "\r\rNastavte prohlizec pracovni plochy (xdg-open, ORVO_OPENER).", kCaption);
    return false;
  }
  return true;
}

}  // namespace orvo
