#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>

#include "TymczasowyKatalog.h"
#include "WDziecku.h"
#include "platform/Pliki.h"
#include "platform/Zasoby.h"

namespace lumo {
namespace {

TEST(Pliki, ZapisIOdczytCalegoPliku) {
  TTymczasowyKatalog k;
  ASSERT_FALSE(k.Sciezka().empty());
  const std::string p = k / "stan.sav";
  EXPECT_FALSE(CzytajPlik(p).has_value());

  std::vector<uint8_t> dane(200000);
  for (size_t i = 0; i < dane.size(); ++i) dane[i] = uint8_t(i * 7);
  ASSERT_TRUE(ZapiszPlik(p, dane));
  EXPECT_EQ(CzytajPlik(p), dane);

  // Overwriting replaces the whole file and leaves no temporary file behind.
  ASSERT_TRUE(ZapiszPlik(p, "abc\0d", 5));
  EXPECT_EQ(CzytajPlikTekstowy(p), std::string("abc\0d", 5));
  EXPECT_EQ(PlikiW(k.Sciezka()), std::vector<std::string>{"stan.sav"});

  ASSERT_TRUE(ZapiszPlik(p, nullptr, 0));
  EXPECT_EQ(CzytajPlik(p), std::vector<uint8_t>{});
}

// A file of `rozmiar` bytes that takes no room on the disk: its size alone is what a reader sees
// before it reads.
void RzadkiPlik(const std::string& p, uint64_t rozmiar) {
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, off_t(rozmiar)), 0);
  ::close(fd);
}

// Past the bound a file is refused as too large before it is read; up to it it reads whole. A
// sparse file of a terabyte would take the memory if it were read.
TEST(Pliki, PlikPonadGraniceOdrzuconyPrzedOdczytem) {
  TTymczasowyKatalog k;
  const std::string p = k / "duzy";
  RzadkiPlik(p, uint64_t{1} << 40);
  for (uint64_t granica : {NajwiekszyPlik, NajwiekszyPlikUstawien, NajwiekszyZasob, NajwiekszyPlikStanu}) {
    bool zaDuzy = false;
    EXPECT_FALSE(CzytajPlik(p, granica, &zaDuzy).has_value());
    EXPECT_TRUE(zaDuzy) << granica;
  }
  EXPECT_FALSE(CzytajPlik(p).has_value());  // the general bound when the reader names none
  bool zaDuzy = false;
  EXPECT_FALSE(CzytajPlikTekstowy(p, NajwiekszyPlikUstawien, &zaDuzy).has_value());
  EXPECT_TRUE(zaDuzy);

  const std::string q = k / "maly";
  ASSERT_TRUE(ZapiszPlik(q, "12345678", 8));
  zaDuzy = true;
  EXPECT_EQ(CzytajPlikTekstowy(q, 8, &zaDuzy), "12345678");
  EXPECT_FALSE(zaDuzy);
  EXPECT_FALSE(CzytajPlik(q, 7, &zaDuzy).has_value());
  EXPECT_TRUE(zaDuzy);
  // A missing file is not a large one.
  EXPECT_FALSE(CzytajPlik(k / "brak", 7, &zaDuzy).has_value());
  EXPECT_FALSE(zaDuzy);
}

// Saving through a symbolic link replaces the file the link leads to, and the link stays: a
// relative link, an absolute one, a chain of two, and one to a file not yet there. A loop of
// links saves nothing.
TEST(Pliki, ZapisPrzezDowiazanieZapisujePlikDoKtoregoProwadzi) {
  TTymczasowyKatalog k;
  std::filesystem::create_directory(k / "zapisy");
  const std::string cel = k / "zapisy/stan.sav";
  struct TPrzypadek {
    const char* Nazwa;
    std::function<void(const std::string& dowiazanie)> Utworz;
  };
  const TPrzypadek przypadki[] = {
      {"relative", [&](const std::string& d) { ASSERT_EQ(::symlink("zapisy/stan.sav", d.c_str()), 0); }},
      {"absolute", [&](const std::string& d) { ASSERT_EQ(::symlink(cel.c_str(), d.c_str()), 0); }},
      {"chain",
       [&](const std::string& d) {
         ASSERT_EQ(::symlink("stan.sav", (k / "zapisy/posredni").c_str()), 0);
         ASSERT_EQ(::symlink("zapisy/posredni", d.c_str()), 0);
       }},
  };
  for (const TPrzypadek& p : przypadki) {
    SCOPED_TRACE(p.Nazwa);
    ASSERT_TRUE(ZapiszPlik(cel, "stary", 5));
    const std::string d = k / "dowiazanie.sav";
    p.Utworz(d);
    const struct stat przed = [&] { struct stat st{}; ::stat(cel.c_str(), &st); return st; }();
    ASSERT_TRUE(ZapiszPlik(d, "nowy", 4));
    EXPECT_TRUE(std::filesystem::is_symlink(d));
    EXPECT_EQ(CzytajPlikTekstowy(cel), "nowy");
    EXPECT_EQ(CzytajPlikTekstowy(d), "nowy");
    // Atomically, as any save: a new file renamed into the target's place, nothing left beside it.
    struct stat po{};
    ASSERT_EQ(::stat(cel.c_str(), &po), 0);
    EXPECT_NE(po.st_ino, przed.st_ino);
    EXPECT_EQ(PlikiW(k / "zapisy"), std::string(p.Nazwa) == "chain"
                                        ? (std::vector<std::string>{"posredni", "stan.sav"})
                                        : std::vector<std::string>{"stan.sav"});
    std::filesystem::remove(d);
    std::filesystem::remove(k / "zapisy/posredni");
  }
  // A link to a file not yet there makes that file.
  std::filesystem::remove(cel);
  ASSERT_EQ(::symlink("zapisy/stan.sav", (k / "nowy.sav").c_str()), 0);
  ASSERT_TRUE(ZapiszPlik(k / "nowy.sav", "abc", 3));
  EXPECT_TRUE(std::filesystem::is_symlink(k / "nowy.sav"));
  EXPECT_EQ(CzytajPlikTekstowy(cel), "abc");
  // A loop.
  ASSERT_EQ(::symlink("petla_b", (k / "petla_a").c_str()), 0);
  ASSERT_EQ(::symlink("petla_a", (k / "petla_b").c_str()), 0);
  EXPECT_EQ(ZapiszPlik(k / "petla_a", "x", 1).Blad, TBladZapisu::Inny);
  EXPECT_TRUE(std::filesystem::is_symlink(k / "petla_a"));
  EXPECT_TRUE(std::filesystem::is_symlink(k / "petla_b"));
}

// A link in a shared folder (sticky, anyone may write: /tmp) is followed only where the kernel
// would follow it: the link is this user's or the folder owner's. A link another user planted
// there is refused, whether its file stands or not yet, at the end of the user's own link too:
// the file it leads to keeps its bytes or stays missing, and nothing is left beside either.
TEST(Pliki, CudzeDowiazanieWeWspolnymKataloguNiePrzechodzone) {
  if (::geteuid() != 0) GTEST_SKIP() << "links and folders of another user are made with chown, as the superuser";
  constexpr uid_t Inny = 65534;
  const uid_t ja = ::geteuid();
  struct {
    const char* nazwa;
    mode_t trybFolderu;
    uid_t wlascicielFolderu, wlascicielDowiazania;
    bool przezWlasneDowiazanie;  // the user saves to a link of his own that leads to the planted one
    bool celIstnieje;
    bool przechodzi;
  } przypadki[] = {
      {"another's link in a shared folder", 01777, ja, Inny, false, true, false},
      {"another's link to a file not yet there", 01777, ja, Inny, false, false, false},
      {"another's link reached through the user's own", 01777, ja, Inny, true, true, false},
      {"the user's own link in a shared folder", 01777, ja, ja, false, true, true},
      {"the folder owner's link", 01777, Inny, Inny, false, true, true},
      {"a folder anyone may write, not sticky", 0777, ja, Inny, false, true, true},
      {"a sticky folder only its owner writes", 01755, ja, Inny, false, true, true},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.nazwa);
    TTymczasowyKatalog k;
    const std::string wspolny = k / "wspolny", wlasny = k / "wlasny", cel = k / "wlasny/cel.txt";
    ASSERT_TRUE(UtworzKatalog(wspolny));
    ASSERT_TRUE(UtworzKatalog(wlasny));
    ASSERT_EQ(::chmod(wspolny.c_str(), c.trybFolderu), 0);
    ASSERT_EQ(::chown(wspolny.c_str(), c.wlascicielFolderu, c.wlascicielFolderu), 0);
    if (c.celIstnieje) {
      ASSERT_TRUE(ZapiszPlik(cel, "stare", 5));
    }
    const std::string podlozone = wspolny + "/stan.sav";
    ASSERT_EQ(::symlink(cel.c_str(), podlozone.c_str()), 0);
    ASSERT_EQ(::lchown(podlozone.c_str(), c.wlascicielDowiazania, c.wlascicielDowiazania), 0);
    std::string zapisywany = podlozone;
    if (c.przezWlasneDowiazanie) {
      zapisywany = wlasny + "/moj.sav";
      ASSERT_EQ(::symlink(podlozone.c_str(), zapisywany.c_str()), 0);
    }
    const TWynikZapisu w = ZapiszPlik(zapisywany, "nowe", 4);
    if (c.przechodzi) {
      EXPECT_TRUE(w);
      EXPECT_EQ(CzytajPlikTekstowy(cel), std::optional<std::string>("nowe"));
    } else {
      EXPECT_EQ(w.Blad, TBladZapisu::DowiazanieObce);
      EXPECT_EQ(w.Dowiazanie, podlozone);
      EXPECT_EQ(CzytajPlikTekstowy(cel), c.celIstnieje ? std::optional<std::string>("stare") : std::nullopt);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(podlozone));
    EXPECT_EQ(PlikiW(wspolny), std::vector<std::string>{"stan.sav"});
    std::vector<std::string> wWlasnym;
    if (c.celIstnieje || c.przechodzi) wWlasnym.push_back("cel.txt");
    if (c.przezWlasneDowiazanie) wWlasnym.push_back("moj.sav");
    EXPECT_EQ(PlikiW(wlasny), wWlasnym);
  }
}

std::string Osemkowo(mode_t tryb) {
  char t[8];
  std::snprintf(t, sizeof t, "%04o", unsigned(tryb));
  return t;
}

// A new file is made with the rights the user's umask leaves (as any program's new file is); a
// file that stood keeps its own mode whatever the umask.
TEST(Pliki, NowyPlikWedlugUmaski) {
  struct {
    mode_t umaska;
    bool istnial;
    mode_t tryb;
  } przypadki[] = {
      {077, false, 0600}, {022, false, 0644}, {002, false, 0664}, {077, true, 0640}, {002, true, 0640},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE("umask " + Osemkowo(c.umaska) + (c.istnial ? " over a file" : " new"));
    TTymczasowyKatalog k;
    const std::string p = k / "stan.sav";
    if (c.istnial) {
      ASSERT_TRUE(ZapiszPlik(p, "stare", 5));
      ASSERT_EQ(::chmod(p.c_str(), 0640), 0);
    }
    // In a child: the umask is the whole process's.
    EXPECT_EQ(WDziecku([&] {
                ::umask(c.umaska);
                if (!ZapiszPlik(p, "nowe", 4)) return std::string("not saved");
                struct stat st;
                return ::stat(p.c_str(), &st) == 0 ? Osemkowo(st.st_mode & 07777) : std::string("no file");
              }),
              Osemkowo(c.tryb));
    EXPECT_EQ(PlikiW(k.Sciezka()), std::vector<std::string>{"stan.sav"});
  }
}

TEST(Pliki, PotokNieWstrzymujeOdczytu) {
  TTymczasowyKatalog k;
  // A named pipe with no writer is refused at once instead of waiting for one.
  ASSERT_EQ(::mkfifo((k / "potok").c_str(), 0600), 0);
  EXPECT_FALSE(CzytajPlik(k / "potok").has_value());
}

TEST(Pliki, NieudanyZapisZostawiaStaryPlik) {
  TTymczasowyKatalog k;
  EXPECT_FALSE(ZapiszPlik(k / "brak/plik.sav", "x", 1));
  // A folder in the target's place: the rename fails and the folder stays as it was.
  ASSERT_TRUE(UtworzKatalog(k / "zajete"));
  EXPECT_FALSE(ZapiszPlik(k / "zajete", "x", 1));
  EXPECT_TRUE(JestKatalog(k / "zajete"));
  EXPECT_EQ(PlikiW(k.Sciezka()), std::vector<std::string>{"zajete"});
  EXPECT_FALSE(CzytajPlik(k / "zajete").has_value());
}

TEST(Pliki, PlikTylkoDoOdczytuNieZastapiony) {
  TTymczasowyKatalog k;
  const std::string p = k / "lumo.ini";
  ASSERT_TRUE(ZapiszPlik(p, "stare", 5));
  EXPECT_FALSE(TylkoDoOdczytu(p));
  EXPECT_FALSE(TylkoDoOdczytu(k / "nie_ma"));
  ASSERT_EQ(::chmod(p.c_str(), 0444), 0);
  EXPECT_TRUE(TylkoDoOdczytu(p));
  // Refused, even for the superuser, whom the permissions would not stop: the file keeps its
  // bytes and its mode, and no temporary file is left beside it.
  EXPECT_FALSE(ZapiszPlik(p, "nowe", 4));
  EXPECT_EQ(CzytajPlikTekstowy(p), std::optional<std::string>("stare"));
  struct stat st;
  ASSERT_EQ(::stat(p.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_EQ(PlikiW(k.Sciezka()), std::vector<std::string>{"lumo.ini"});
  ASSERT_EQ(::chmod(p.c_str(), 0644), 0);
  EXPECT_TRUE(ZapiszPlik(p, "nowe", 4));
  EXPECT_EQ(CzytajPlikTekstowy(p), std::optional<std::string>("nowe"));
}

const char* Nazwa(TBladZapisu b) {
  switch (b) {
    case TBladZapisu::Brak: return "Brak";
    case TBladZapisu::PlikTylkoDoOdczytu: return "PlikTylkoDoOdczytu";
    case TBladZapisu::KatalogBezPrawZapisu: return "KatalogBezPrawZapisu";
    case TBladZapisu::BrakMiejsca: return "BrakMiejsca";
    case TBladZapisu::DowiazanieObce: return "DowiazanieObce";
    case TBladZapisu::Inny: return "Inny";
  }
  return "?";
}

// The superuser gives up his rights, which the permissions would not stop.
bool OddajPrawaRoota() { return ::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0); }

// Each fault gives its own reason, and the file that stood there keeps its bytes.
TEST(Pliki, PowodNieudanegoZapisu) {
  const std::vector<uint8_t> duzy(64 * 1024, 'n');
  struct {
    const char* nazwa;
    // Prepares the folder (as the test's user) and answers the file to save.
    std::function<std::string(const TTymczasowyKatalog&)> przygotuj;
    // In the child, before the save: what takes the rights or the room away ("" done).
    std::function<std::string(const std::string& katalog)> wDziecku;
    TBladZapisu oczekiwany;
  } przypadki[] = {
      {"plik tylko do odczytu",
       [](const TTymczasowyKatalog& k) {
         ::chmod((k / "stan.sav").c_str(), 0444);
         return k / "stan.sav";
       },
       [](const std::string&) { return std::string(); }, TBladZapisu::PlikTylkoDoOdczytu},
      // The user's own file, writable, in his own folder whose write bit he took off.
      {"katalog bez prawa zapisu",
       [](const TTymczasowyKatalog& k) {
         if (::geteuid() == 0) {
           (void)!::chown(k.Sciezka().c_str(), 65534, 65534);
           (void)!::chown((k / "stan.sav").c_str(), 65534, 65534);
         }
         ::chmod(k.Sciezka().c_str(), 0555);
         return k / "stan.sav";
       },
       [](const std::string&) { return OddajPrawaRoota() ? std::string() : std::string("setuid"); },
       TBladZapisu::KatalogBezPrawZapisu},
      // Neither the file nor the folder may be written: the folder is what stops any save there.
      {"plik tylko do odczytu w katalogu bez prawa zapisu",
       [](const TTymczasowyKatalog& k) {
         if (::geteuid() == 0) (void)!::chown(k.Sciezka().c_str(), 65534, 65534);
         ::chmod((k / "stan.sav").c_str(), 0444);
         ::chmod(k.Sciezka().c_str(), 0555);
         return k / "stan.sav";
       },
       [](const std::string&) { return OddajPrawaRoota() ? std::string() : std::string("setuid"); },
       TBladZapisu::KatalogBezPrawZapisu},
      {"nowy plik w katalogu bez prawa zapisu",
       [](const TTymczasowyKatalog& k) {
         if (::geteuid() == 0) (void)!::chown(k.Sciezka().c_str(), 65534, 65534);
         ::chmod(k.Sciezka().c_str(), 0555);
         return k / "nowy.sav";
       },
       [](const std::string&) { return OddajPrawaRoota() ? std::string() : std::string("setuid"); },
       TBladZapisu::KatalogBezPrawZapisu},
      {"limit wielkości pliku",
       [](const TTymczasowyKatalog& k) { return k / "stan.sav"; },
       [](const std::string&) {
         ::signal(SIGXFSZ, SIG_IGN);
         const rlimit r{4096, 4096};
         return ::setrlimit(RLIMIT_FSIZE, &r) == 0 ? std::string() : std::string("setrlimit");
       },
       TBladZapisu::BrakMiejsca},
      {"brak katalogu", [](const TTymczasowyKatalog& k) { return k / "brak/stan.sav"; },
       [](const std::string&) { return std::string(); }, TBladZapisu::Inny},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.nazwa);
    TTymczasowyKatalog k;
    ASSERT_TRUE(ZapiszPlik(k / "stan.sav", "stare", 5));
    const std::string plik = c.przygotuj(k);
    EXPECT_EQ(WDziecku([&] {
                if (std::string w = c.wDziecku(k.Sciezka()); !w.empty()) return w;
                return std::string(Nazwa(ZapiszPlik(plik, duzy).Blad));
              }),
              Nazwa(c.oczekiwany));
    ::chmod(k.Sciezka().c_str(), 0755);
    EXPECT_EQ(CzytajPlikTekstowy(k / "stan.sav"), std::optional<std::string>("stare"));
    for (const std::string& p : PlikiW(k.Sciezka())) EXPECT_TRUE(p == "stan.sav" || p == "brak") << p;
  }
}

// A disk that is really full: a small file system of the child's own, which holds the old file
// but not a second copy beside it.
TEST(Pliki, PelnyDyskToBrakMiejsca) {
  TTymczasowyKatalog k;
  const std::string wynik = WDziecku([&] {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWNS) != 0) {
      // Without the superuser's rights, a user namespace gives them over the child's own mounts.
      if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return std::string("no mount namespace");
      auto pisz = [](const char* plik, const std::string& tekst) {
        const int fd = ::open(plik, O_WRONLY);
        const bool ok = fd >= 0 && ::write(fd, tekst.data(), tekst.size()) == ssize_t(tekst.size());
        if (fd >= 0) ::close(fd);
        return ok;
      };
      pisz("/proc/self/setgroups", "deny");
      if (!pisz("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
          !pisz("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
        return std::string("no mount namespace");
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", k.Sciezka().c_str(), "tmpfs", 0, "size=96k") != 0)
      return std::string("no mount namespace");
    const std::vector<uint8_t> stare(60 * 1024, 's'), nowe(60 * 1024, 'n');
    if (!ZapiszPlik(k / "stan.sav", stare)) return std::string("the old file does not fit");
    const TBladZapisu b = ZapiszPlik(k / "stan.sav", nowe).Blad;
    std::string w = Nazwa(b);
    if (CzytajPlik(k / "stan.sav") != stare) w += ", the old file changed";
    if (PlikiW(k.Sciezka()) != std::vector<std::string>{"stan.sav"}) w += ", a temporary file left";
    return w;
  });
  if (wynik == "no mount namespace") GTEST_SKIP() << "no tmpfs can be mounted here";
  EXPECT_EQ(wynik, "BrakMiejsca");
}

// What a killed save left goes with the next save of that file; what is not such a leftover
// stays: another program's file, one locked by a save still writing it, one of another file.
TEST(Pliki, PorzuconeTymczasoweUsuwaNastepnyZapis) {
  TTymczasowyKatalog k;
  const std::string p = k / "stan.sav";
  ASSERT_TRUE(ZapiszPlik(p, "stare", 5));
  const std::vector<std::string> porzucone = {"stan.sav.lumo-Ab12Cd", "stan.sav.lumo-000000"};
  // Not of this program's naming, or of another file: the save of "stan.sav" leaves them.
  const std::vector<std::string> obce = {"stan.sav.lumo-Ab12C", "stan.sav.lumo-Ab12Cd.bak", "stan.sav.backup",
                                         "stan.sav.lumo-Ab_2Cd", "stan.sav.XyZ123", "stan.sav.lumo-"};
  const std::vector<std::string> innych = {"inny.sav.lumo-Ab12Cd", "stan.sa.lumo-Ab12Cd", "xstan.sav.lumo-Ab12Cd"};
  for (const std::string& n : porzucone) ASSERT_TRUE(ZapiszPlik(k / n, "pol", 3));
  for (const std::string& n : obce) ASSERT_TRUE(ZapiszPlik(k / n, "obcy", 4));
  for (const std::string& n : innych) ASSERT_TRUE(ZapiszPlik(k / n, "pol", 3));
  // A save still writing: its file is locked.
  ASSERT_TRUE(ZapiszPlik(k / "stan.sav.lumo-Zapis1", "w toku", 6));
  const int trzymany = ::open((k / "stan.sav.lumo-Zapis1").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(trzymany, LOCK_EX), 0);
  // Neither a folder nor a link of that name is a file left behind.
  ASSERT_TRUE(UtworzKatalog(k / "stan.sav.lumo-Folder"));
  ASSERT_EQ(::symlink(p.c_str(), (k / "stan.sav.lumo-Lacze1").c_str()), 0);
  // Another user's file.
  if (::geteuid() == 0) {
    ASSERT_TRUE(ZapiszPlik(k / "stan.sav.lumo-Cudzy1", "cudzy", 5));
    ASSERT_EQ(::chown((k / "stan.sav.lumo-Cudzy1").c_str(), 65534, 65534), 0);
  }

  ASSERT_TRUE(ZapiszPlik(p, "nowe", 4));
  EXPECT_EQ(CzytajPlikTekstowy(p), std::optional<std::string>("nowe"));
  std::vector<std::string> zostaly = obce;
  zostaly.insert(zostaly.end(), innych.begin(), innych.end());
  zostaly.insert(zostaly.end(), {"stan.sav", "stan.sav.lumo-Zapis1", "stan.sav.lumo-Folder", "stan.sav.lumo-Lacze1"});
  if (::geteuid() == 0) zostaly.push_back("stan.sav.lumo-Cudzy1");
  std::sort(zostaly.begin(), zostaly.end());
  EXPECT_EQ(PlikiW(k.Sciezka()), zostaly);
  EXPECT_EQ(CzytajPlikTekstowy(k / "stan.sav.lumo-Zapis1"), std::optional<std::string>("w toku"));

  // The save ended (killed: its lock went with it): now it is a leftover. The whole folder's
  // look takes the other files' too, and nothing else.
  ::close(trzymany);
  EXPECT_EQ(UsunPorzuconeTymczasowe(k.Sciezka()), 4);
  zostaly.erase(std::remove_if(zostaly.begin(), zostaly.end(),
                               [&](const std::string& n) {
                                 return n == "stan.sav.lumo-Zapis1" ||
                                        std::find(innych.begin(), innych.end(), n) != innych.end();
                               }),
                zostaly.end());
  EXPECT_EQ(PlikiW(k.Sciezka()), zostaly);
  EXPECT_EQ(UsunPorzuconeTymczasowe(k.Sciezka()), 0);
}

// Two programs saving the same file at once, each looking for leftovers before it writes: no
// save takes away the other's temporary file, every save succeeds and the file is always whole.
TEST(Pliki, RownoczesneZapisyNieUsuwajaSobiePlikow) {
  TTymczasowyKatalog k;
  const std::string p = k / "stan.sav";
  const std::vector<uint8_t> a(256 * 1024, 'a'), b(256 * 1024, 'b');
  ASSERT_TRUE(ZapiszPlik(p, a));
  constexpr int Zapisow = 150;
  auto Zapisuj = [&](const std::vector<uint8_t>& dane) {
    int nieudanych = 0;
    for (int i = 0; i < Zapisow; ++i) {
      nieudanych += !ZapiszPlik(p, dane);
      const auto jest = CzytajPlik(p);
      nieudanych += !jest || (*jest != a && *jest != b);
    }
    return nieudanych;
  };
  const TDziecko drugiProgram = UruchomDziecko([&] { return std::to_string(Zapisuj(b)); });
  // This program's look for leftovers also runs all the time, from a thread beside.
  std::atomic<bool> dosc = false;
  std::thread sprzatacz([&] {
    while (!dosc) UsunPorzuconeTymczasowe(k.Sciezka());
  });
  EXPECT_EQ(Zapisuj(a), 0);
  EXPECT_EQ(ZakonczDziecko(drugiProgram), "0");
  dosc = true;
  sprzatacz.join();
  EXPECT_EQ(PlikiW(k.Sciezka()), std::vector<std::string>{"stan.sav"});
}

TEST(Pliki, Katalogi) {
  TTymczasowyKatalog k;
  const std::string d = k / "autozapis";
  EXPECT_FALSE(JestKatalog(d));
  EXPECT_TRUE(UtworzKatalog(d));
  EXPECT_TRUE(JestKatalog(d));
  EXPECT_TRUE(UtworzKatalog(d));                    // already there
  EXPECT_FALSE(UtworzKatalog(k / "a/b"));           // one level only
  ASSERT_TRUE(ZapiszPlik(k / "plik", "x", 1));
  EXPECT_FALSE(JestKatalog(k / "plik"));
  EXPECT_FALSE(UtworzKatalog(k / "plik"));          // a file stands there
}

TEST(Pliki, PodzialNaLinie) {
  struct {
    const char* tekst;
    std::vector<std::string> linie;
  } przypadki[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\n\n", {"a", ""}},
      {"\n", {""}},
      {"a\rb\n", {"a\rb"}},
      {"x\r", {"x\r"}},
  };
  for (const auto& p : przypadki) EXPECT_EQ(PodzielNaLinie(p.tekst), p.linie) << p.tekst;
}

TEST(Zasoby, KatalogZRozszerzeniami) {
  TTymczasowyKatalog k;
  ASSERT_TRUE(ZapiszPlik(k / "UTR.txt", "track", 5));
  ASSERT_TRUE(ZapiszPlik(k / "SZD.bmp", "BM", 2));
  ASSERT_TRUE(ZapiszPlik(k / "SZD.png", "PNG", 3));
  ASSERT_TRUE(ZapiszPlik(k / "START1", "lumo", 4));
  ASSERT_TRUE(ZapiszPlik(k / "START1.sav", "inne", 4));
  ASSERT_TRUE(ZapiszPlik(k / "zew1.wav", "RIFF", 4));
  TZasobyKatalogu z(k.Sciezka());
  EXPECT_EQ(z.CzytajTekst("UTR"), "track");
  EXPECT_EQ(z.CzytajTekst("SZD"), "PNG");     // .png comes before .bmp
  EXPECT_EQ(z.CzytajTekst("START1"), "lumo"); // the bare name first
  EXPECT_EQ(z.CzytajTekst("zew1"), "RIFF");
  EXPECT_FALSE(z.Czytaj("ROZKLAD").has_value());
  EXPECT_FALSE(z.Czytaj("").has_value());
  EXPECT_FALSE(z.Czytaj("../UTR").has_value());
  EXPECT_FALSE(z.ZaDuzy("UTR"));
  // A resource past its bound is not read, and no file of another extension stands in for it.
  RzadkiPlik(k / "PULPIT", NajwiekszyZasob + 1);
  ASSERT_TRUE(ZapiszPlik(k / "PULPIT.txt", "panel", 5));
  EXPECT_FALSE(z.Czytaj("PULPIT").has_value());
  EXPECT_TRUE(z.ZaDuzy("PULPIT"));
  EXPECT_FALSE(z.ZaDuzy("ROZKLAD"));
}

}  // namespace
}  // namespace lumo
