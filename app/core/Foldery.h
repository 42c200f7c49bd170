#pragma once
// Where the program's own files go. Run from its build folder, or as a portable copy with a
// "lumo.ini" already beside it, lumo keeps everything beside the program: "lumo.ini", the folder
// "autozapis", the start files and "error.sav". Installed, it follows the desktop's base
// folders: the settings in $XDG_CONFIG_HOME/lumo (by default ~/.config/lumo), the saves in
// $XDG_DATA_HOME/lumo (by default ~/.local/share/lumo). With LUMO_FOLDERY=xdg in its
// environment it takes those folders wherever it runs from: scripts/run.sh starts the build's
// program so, since a clean rebuild deletes the build folder and whatever lies in it. This is
// the one place that decides.
#include <functional>
#include <string>

namespace lumo {

struct TFoldery {
  std::string Ustawienia;  // the folder of "lumo.ini"
  std::string Zapisy;      // the folder of "autozapis", the start files and "error.sav"
  bool Przenosne = false;  // both beside the program

  std::string PlikUstawien() const;      // .../lumo.ini
  std::string FolderAutozapisu() const;  // .../autozapis
  std::string Plik(const std::string& nazwa) const;  // a save of this name in the saves folder
};

// An environment variable's value, or null when it is not set; the process's own by default.
using TZmiennaSrodowiska = std::function<const char*(const char* nazwa)>;

// `katalogProgramu`: the folder of the running program; `katalogBudowy`: the folder the build put
// it in (empty when not known). LUMO_FOLDERY=xdg (that value only) asks for the user's folders
// even there or beside a "lumo.ini". An XDG variable counts only when it holds an absolute path, as
// the desktop's rules ask; without one (or without $HOME) the default under the home folder is
// taken.
TFoldery UstalFoldery(const std::string& katalogProgramu, const std::string& katalogBudowy,
                      const TZmiennaSrodowiska& zmienna = {});

// Creates the folder with every missing level above it (new levels private to the user, as the
// desktop's rules ask). True when it stands afterwards. Called when a file is about to be written
// there, so an installed lumo leaves nothing behind until it saves.
bool UtworzFolder(const std::string& folder);

// The folder a save or open dialog starts in: the saves folder, made first for a save (the first
// save dialog opens there even before any autosave has made it); when it cannot stand, the nearest
// level above it that does, else `zapasowy` (the home folder).
std::string FolderDialogu(const std::string& folder, bool zapis, const std::string& zapasowy);

}  // namespace lumo
