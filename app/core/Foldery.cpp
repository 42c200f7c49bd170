/*
 * Chooses where settings and saves live, joins file names onto those folders, and creates a folder
 * when something is to be written. UstalFoldery only reads the environment and the disk and
 * creates nothing. UtworzFolder does the creating, and FolderDialogu calls it for a save but not
 * for an open.
 */
#include "app/core/Foldery.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace lumo {

namespace fs = std::filesystem;

namespace {

bool TenSamFolder(const std::string& a, const std::string& b) {
  // An unknown build folder arrives empty and must match nothing. The comparison below is of the
  // folders on disk, so a symbolic link or another spelling still matches; an error gives false.
  if (a.empty() || b.empty()) return false;
  std::error_code blad;
  return fs::equivalent(a, b, blad);
}

// $<zmienna>/lumo when it holds an absolute path, else ~/<domyslny>/lumo.
std::string FolderBazowy(const TZmiennaSrodowiska& zmienna, const char* nazwa,
                         const char* domyslny) {
  const char* w = zmienna(nazwa);
  if (w && *w && fs::path(w).is_absolute()) return (fs::path(w) / "lumo").string();
  const char* dom = zmienna("HOME");
  // Without HOME the working folder stands in for the home folder.
  const fs::path baza = (dom && *dom) ? fs::path(dom) : fs::current_path();
  return (baza / domyslny / "lumo").string();
}

}  // namespace

std::string TFoldery::PlikUstawien() const { return (fs::path(Ustawienia) / "lumo.ini").string(); }
std::string TFoldery::FolderAutozapisu() const { return (fs::path(Zapisy) / "autozapis").string(); }
std::string TFoldery::Plik(const std::string& nazwa) const { return (fs::path(Zapisy) / nazwa).string(); }

TFoldery UstalFoldery(const std::string& katalogProgramu, const std::string& katalogBudowy,
                      const TZmiennaSrodowiska& zmienna) {
  const TZmiennaSrodowiska z = zmienna ? zmienna : [](const char* n) -> const char* { return std::getenv(n); };
  TFoldery f;
  std::error_code blad;
  const char* wybor = z("LUMO_FOLDERY");
  const bool uzytkownika = wybor && std::string_view(wybor) == "xdg";
  const bool przenosny = !katalogProgramu.empty() &&
                         fs::is_regular_file(fs::path(katalogProgramu) / "lumo.ini", blad);
  if (!uzytkownika && (TenSamFolder(katalogProgramu, katalogBudowy) || przenosny)) {
    f.Ustawienia = f.Zapisy = katalogProgramu;
    f.Przenosne = true;
    return f;
  }
  f.Ustawienia = FolderBazowy(z, "XDG_CONFIG_HOME", ".config");
  f.Zapisy = FolderBazowy(z, "XDG_DATA_HOME", ".local/share");
  return f;
}

bool UtworzFolder(const std::string& folder) {
  if (folder.empty()) return false;
  std::error_code blad;
  if (fs::is_directory(folder, blad)) return true;
  // Normalising first folds "a/../b" into "b", so no stray "a" is made on the way.
  const fs::path p = fs::path(folder).lexically_normal();
  fs::path biezacy;
  for (const fs::path& czesc : p) {
    biezacy /= czesc;
    if (czesc.empty() || fs::is_directory(biezacy, blad)) continue;
    // Another process may make the level between the check and mkdir, so EEXIST is accepted when a
    // folder stands there.
    if (::mkdir(biezacy.c_str(), 0700) != 0 && !(errno == EEXIST && fs::is_directory(biezacy, blad)))
      return false;
  }
  return fs::is_directory(folder, blad);
}

std::string FolderDialogu(const std::string& folder, bool zapis, const std::string& zapasowy) {
  if (folder.empty()) return zapasowy;
  if (zapis) UtworzFolder(folder);
  std::error_code blad;
  // With only "/a" standing, "/a/b/c" gives "/a". The root is its own parent, hence the break; a
  // relative path ends by becoming empty.
  for (fs::path p = fs::path(folder).lexically_normal(); !p.empty(); p = p.parent_path()) {
    if (fs::is_directory(p, blad)) return p.string();
    if (p == p.parent_path()) break;
  }
  return zapasowy;
}

}  // namespace lumo
