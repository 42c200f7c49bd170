#pragma once
// Whole-file reading and writing. Writing goes to a temporary file renamed into place, so a failed
// write never leaves a half-written file where the old one stood. The temporary file is named
// after its target ("stan.sav.lumo-Ab12Cd") and locked while it is written; one left behind by a
// save that was killed is removed by the next save of the same file (see UsunPorzuconeTymczasowe).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumo {

// The largest file each reader takes, far above any real file of its kind. A file past its bound
// is refused by its size before a byte of it is read, so a file larger than memory (or a sparse
// one that only claims to be) cannot end the program.
inline constexpr uint64_t NajwiekszyPlik = uint64_t{256} << 20;           // anything else read whole
inline constexpr uint64_t NajwiekszyPlikUstawien = uint64_t{16} << 20;    // lumo.ini: a few KB
inline constexpr uint64_t NajwiekszyZasob = uint64_t{64} << 20;           // layouts, texts, pictures, sounds
inline constexpr uint64_t NajwiekszyPlikStanu = uint64_t{64} << 20;       // state files: 100-200 KB

// The whole file, or nothing when it is missing, not a regular file, unreadable, or larger than
// `najwiecej` bytes; `zaDuzy`, when given, tells the last apart from the others.
std::optional<std::vector<uint8_t>> CzytajPlik(const std::string& sciezka, uint64_t najwiecej = NajwiekszyPlik,
                                               bool* zaDuzy = nullptr);
std::optional<std::string> CzytajPlikTekstowy(const std::string& sciezka, uint64_t najwiecej = NajwiekszyPlik,
                                              bool* zaDuzy = nullptr);
// Why a whole file was not written.
enum class TBladZapisu : uint8_t {
  Brak,                  // it was written
  PlikTylkoDoOdczytu,    // the file stands read-only (see TylkoDoOdczytu)
  KatalogBezPrawZapisu,  // no file may be made or replaced in its folder (rights, read-only mount)
  BrakMiejsca,           // the disk, the user's quota or the file-size limit has no room for it
  DowiazanieObce,        // a link on the way is another user's, in a folder anyone may write to
  Inny,                  // anything else: no such folder, a folder in the file's place, ...
};
// The outcome of a write: true when written, else the reason.
struct TWynikZapisu {
  TWynikZapisu() = default;
  TWynikZapisu(TBladZapisu blad, std::string dowiazanie = {}) : Blad(blad), Dowiazanie(std::move(dowiazanie)) {}
  TBladZapisu Blad = TBladZapisu::Brak;
  std::string Dowiazanie;  // DowiazanieObce: the link that was not followed
  explicit operator bool() const { return Blad == TBladZapisu::Brak; }
};
// A symbolic link in the file's place is followed: the file it leads to is replaced (atomically,
// as any other), and the link stays a link. Not a link planted by another user in a shared folder
// (sticky and writable by anyone, as /tmp): one of them is followed only where the kernel itself
// would follow it, the link being this user's or the folder owner's; else nothing is written.
// A new file gets the rights the umask leaves; a file replaced keeps its own mode.
TWynikZapisu ZapiszPlik(const std::string& sciezka, const void* dane, size_t n);
inline TWynikZapisu ZapiszPlik(const std::string& sciezka, const std::vector<uint8_t>& dane) {
  return ZapiszPlik(sciezka, dane.data(), dane.size());
}
// Removes the temporary files that saves killed mid-way left in `katalog`: of the file `nazwa`
// only, or of every file when it is empty. Only files of this program's naming, owned by this
// user and not locked by a save still writing them (another thread or another running copy of
// the program) go; anything else stays. Answers how many went.
int UsunPorzuconeTymczasowe(const std::string& katalog, const std::string& nazwa = "");
// The file exists and may not be written: no write permission for this user, or, for a file of
// this user's own, its owner's write bit cleared (which counts even for the superuser).
bool TylkoDoOdczytu(const std::string& sciezka);
bool JestKatalog(const std::string& sciezka);
// Creates one folder level; true when the folder exists afterwards (made now or already there).
bool UtworzKatalog(const std::string& sciezka);

// Splits a text into lines on LF, dropping CR before it; a final empty line is not kept.
std::vector<std::string> PodzielNaLinie(const std::string& tekst);

}  // namespace lumo
