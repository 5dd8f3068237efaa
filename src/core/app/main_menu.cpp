/*
 * Holds the main menu and the tool bar as constant tables and answers lookups on them. The menu
 * table is flat. depth gives the nesting, and a row with action None opens a submenu whose items
 * follow at the next depth. MenuEntryOf finds an action's row by a linear scan. MenuPathOf
 * rebuilds the caption path by remembering the latest caption seen at each depth during its scan.
 * Actions found only on the tool bar fall back to the button's hint.
 */
#include "core/app/main_menu.h"

namespace orvo {

namespace {

using A = MenuAction;
using G = MenuGuard;

// Row order matters: MenuPathOf needs every item to come after its parents, and MenuEntryOf
// returns the first row with an action. Each handler name is the action's own name. A guard's
// names fill the slots from the front, and unused slots stay empty.
constexpr MenuEntry kMenu[] = {
    {0, "Dos", A::None, "", G::None, {}},
    {1, "Prevod ciselniku", A::DosPrevCis, "DosPrevCis", G::Role, {"Admin"}},
    {1, "Prevod pocatecnich stavu uctu", A::DosPrevStavy, "DosPrevStavy", G::Role, {"Admin"}},
    {1, "Prevod obratu uctu", A::DosPrevObraty, "DosPrevObraty", G::Role, {"Admin"}},
    {0, "Data", A::None, "", G::None, {}},
    {1, "Pocatecni stavy", A::DataStavy, "DataStavy", G::Right, {"Sprav"}},
    {1, "Obraty", A::DataObraty, "DataObraty", G::Right, {"Sprav"}},
    {0, "Prehledy", A::None, "", G::None, {}},
    {1, "Ucetni denik", A::PrehUctDenik, "PrehUctDenik", G::None, {}},
    {1, "Hlavni kniha", A::PrehHlKniha, "PrehHlKniha", G::None, {}},
    {1, "Vyvoj stavu uctu", A::VyvojStUc, "VyvojStUc", G::None, {}},
    {1, "Vyvoj stavu cinnosti", A::VyvojStCn, "VyvojStCn", G::None, {}},
    {1, "Saldo - Konto", A::SaldoKonto, "SaldoKonto", G::None, {}},
    {0, "Vykazy", A::None, "", G::None, {}},
    {1, "Vysledovka", A::VykVysl, "VykVysl", G::None, {}},
    {1, "Rozvaha", A::VykRozv, "VykRozv", G::None, {}},
    {1, "Volitelny vykaz", A::VykVol, "VykVol", G::None, {}},
    {0, "Kalkulace", A::None, "", G::None, {}},
    {1, "Vkladani dat", A::DataKalk, "DataKalk", G::None, {}},
    {1, "Vypocet", A::Kalkulace, "Kalkulace", G::None, {}},
    {0, "Tabulky", A::None, "", G::None, {}},
    {1, "Pocatecni mesicni stavy", A::TabStavy, "TabStavy", G::None, {}},
    {1, "Mesicni obraty", A::TabObraty, "TabObraty", G::None, {}},
    {1, "Obraty za zvolene obdobi", A::TabObratyOdDo, "TabObratyOdDo", G::None, {}},
    {1, "Mesicni Stavy+Obraty", A::TabStavyObraty, "TabStavyObraty", G::None, {}},
    {1, "Aktualni stavy", A::TabAktStavy, "TabAktStavy", G::None, {}},
    {0, "Prevody", A::None, "", G::None, {}},
    // Every transfer rewrites the period's posting file: the books need the
    // right "Sprav", as the documents of "Data" > "Obraty" do.
    {1, "Kumulace", A::None, "", G::None, {}},
    {2, "Pexo", A::KumPexo, "KumPexo", G::Right, {"Sprav"}},
    {2, "Ramu", A::KumRamu, "KumRamu", G::Right, {"Sprav"}},
    {2, "Sramu", A::KumSramu, "KumSramu", G::Right, {"Sprav"}},
    {2, "KOLO", A::KumKolo, "KumKolo", G::Right, {"Sprav"}},
    {2, "Mzdy", A::KumMzd, "KumMzd", G::Right, {"Sprav"}},
    {2, "Vint", A::None, "", G::None, {}},
    {3, "Za zavod", A::KumVintZav, "KumVintZav", G::Right, {"Sprav"}},
    {3, "Za stredisko", A::KumVintStr, "KumVintStr", G::Right, {"Sprav"}},
    {1, "Automaticke prevody", A::AutPrev, "AutPrev", G::Right, {"Sprav"}},
    {0, "Uzaverka", A::None, "", G::None, {}},
    {1, "Mesicni", A::UzavMes, "UzavMes", G::Role, {"Admin", "Sprav"}},
    {1, "Uprava stavu XX00", A::RocUzav, "RocUzav", G::Role, {"Admin", "Sprav"}},
    {0, "Ciselniky", A::None, "", G::None, {}},
    {1, "Ucty", A::AUcty, "AUcty", G::None, {}},
    {1, "Cinnosti", A::ACinn, "ACinn", G::None, {}},
    {1, "Konta", A::AKonta, "AKonta", G::None, {}},
    {1, "Merne jednotky", A::AMjCinn, "AMjCinn", G::None, {}},
    {1, "Cizi meny", A::ACM, "ACM", G::None, {}},
    {1, "Prevod odberatelu a dodavatelu na konta", A::AOdDoKonto, "AOdDoKonto", G::None, {}},
    {0, "Servis", A::None, "", G::None, {}},
    {1, "Archivace", A::None, "", G::None, {}},
    {2, "Ulozeni dat", A::ArchFile, "ArchFile", G::None, {}},
    {2, "Obnova dat po havarii", A::ObnovaDat, "ObnovaDat", G::Right, {"Sprav"}},
    {1, "Ucetni obdobi", A::NObdobi, "NObdobi", G::Role, {"Admin", "Sprav", "AdmDef"}},
    {1, "Definicni soubory", A::None, "", G::None, {}},
    {2, "Inicializacni soubor", A::DefInic, "DefInic", G::Right, {"Sprav", "AdmDef"}},
    {2, "Vysledovka", A::DefVysl, "DefVysl", G::Right, {"Sprav", "AdmDef"}},
    {2, "Rozvaha", A::DefRozv, "DefRozv", G::Right, {"Sprav", "AdmDef"}},
    {1, "Editory", A::None, "", G::None, {}},
    {2, "ASCII - Editor", A::EditAt, "EditAt", G::None, {}},
    {2, "RTF - Editor", A::EditRt, "EditRt", G::None, {}},
    {2, "RVF - Editor", A::EditRv, "EditRv", G::None, {}},
    {2, "Image - Editor", A::EditIm, "EditIm", G::None, {}},
    {1, "Prohlizece", A::None, "", G::None, {}},
    {2, "Prohlizec obrazku", A::ProhlObr, "ProhlObr", G::None, {}},
    {2, "Prehravac medii", A::PrehrMedii, "PrehrMedii", G::None, {}},
    {1, "Protokol zmen", A::ProtZmen, "ProtZmen", G::Right, {"Sprav"}},
    {0, "Konec", A::ProgClose, "ProgClose", G::None, {}},
};

// DataObraty, NObdobi and ProgClose also appear in the menu, so their menu row and guard are found
// for them. Datum, Cas and Napoveda have no row.
constexpr ToolButton kToolBar[] = {
    {"Zpracovani ucetnich dokladu", A::DataObraty},
    {"Zmena ucetniho obdobi", A::NObdobi},
    {"Kalendar", A::Datum},
    {"Hodiny", A::Cas},
    {"Napoveda", A::Napoveda},
    {"Ukonceni programu", A::ProgClose},
};

}  // namespace

std::span<const MenuEntry> MainMenu() { return kMenu; }

std::span<const ToolButton> MainToolBar() { return kToolBar; }

const MenuEntry* MenuEntryOf(MenuAction action) {
  // None marks every submenu row, so no single row belongs to it.
  if (action == MenuAction::None) return nullptr;
  for (const MenuEntry& e : kMenu) {
    if (e.action == action) return &e;
  }
  return nullptr;
}

std::string MenuPathOf(MenuAction action) {
  // Only depths 0 to 3 are tracked; a caption at any other depth is not recorded.
  std::string_view parents[4];
  for (const MenuEntry& e : kMenu) {
    // The caption is recorded before the match test, so a matching item's own caption ends the
    // path. For example, reaching "Za zavod" at depth 3 leaves Prevody, Kumulace, Vint and Za
    // zavod, which joins to "Prevody > Kumulace > Vint > Za zavod".
    if (e.depth >= 0 && e.depth < 4) parents[e.depth] = e.caption;
    if (e.action != action || action == MenuAction::None) continue;
    std::string path;
    for (int d = 0; d <= e.depth; ++d) path += (d == 0 ? "" : " > ") + std::string(parents[d]);
    return path;
  }
  // Reached for tool-bar-only actions, so Datum gives "Kalendar". DataObraty is found in the menu
  // first and gives "Data > Obraty". None gives an empty string.
  for (const ToolButton& b : kToolBar) {
    if (b.action == action) return std::string(b.hint);
  }
  return {};
}

}  // namespace orvo
