#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/core/Foldery.h"
#include "platform/Pliki.h"
#include "platform/TymczasowyKatalog.h"

namespace lumo {
namespace {

namespace fs = std::filesystem;

// A made-up environment: only the variables a case gives are set.
TZmiennaSrodowiska Srodowisko(std::map<std::string, std::string> zmienne) {
  return [z = std::move(zmienne)](const char* n) -> const char* {
    auto i = z.find(n);
    return i == z.end() ? nullptr : i->second.c_str();
  };
}

TEST(Foldery, ZainstalowanyWedlugZmiennychXdg) {
  TTymczasowyKatalog k;
  const std::string program = k / "bin", budowa = k / "build";
  fs::create_directories(program);
  fs::create_directories(budowa);
  struct TPrzypadek {
    std::map<std::string, std::string> zmienne;
    std::string ustawienia, zapisy;
  };
  const TPrzypadek przypadki[] = {
      {{{"HOME", "/home/dyzurny"}}, "/home/dyzurny/.config/lumo", "/home/dyzurny/.local/share/lumo"},
      {{{"HOME", "/home/dyzurny"}, {"XDG_CONFIG_HOME", "/srv/konf"}, {"XDG_DATA_HOME", "/srv/dane"}},
       "/srv/konf/lumo", "/srv/dane/lumo"},
      // Empty or relative values do not count.
      {{{"HOME", "/home/dyzurny"}, {"XDG_CONFIG_HOME", ""}, {"XDG_DATA_HOME", "dane"}},
       "/home/dyzurny/.config/lumo", "/home/dyzurny/.local/share/lumo"},
      {{{"XDG_CONFIG_HOME", "/k"}, {"XDG_DATA_HOME", "/d/"}}, "/k/lumo", "/d/lumo"},
  };
  for (const auto& p : przypadki) {
    const TFoldery f = UstalFoldery(program, budowa, Srodowisko(p.zmienne));
    EXPECT_FALSE(f.Przenosne);
    EXPECT_EQ(fs::path(f.Ustawienia).lexically_normal(), fs::path(p.ustawienia));
    EXPECT_EQ(fs::path(f.Zapisy).lexically_normal(), fs::path(p.zapisy));
    EXPECT_EQ(fs::path(f.PlikUstawien()).lexically_normal(), fs::path(p.ustawienia) / "lumo.ini");
    EXPECT_EQ(fs::path(f.FolderAutozapisu()).lexically_normal(), fs::path(p.zapisy) / "autozapis");
    EXPECT_EQ(fs::path(f.Plik("error.sav")).lexically_normal(), fs::path(p.zapisy) / "error.sav");
  }
  // Nothing is created by deciding.
  EXPECT_FALSE(fs::exists("/srv/konf/lumo"));
}

TEST(Foldery, FolderBudowyIKopiaPrzenosnaTrzymajaWszystkoPrzyProgramie) {
  TTymczasowyKatalog k;
  const std::string program = k / "build/app/ui";
  fs::create_directories(program);
  const auto env = Srodowisko({{"HOME", "/home/dyzurny"}, {"XDG_CONFIG_HOME", "/srv/konf"}});

  // Run from the folder the build put it in (named any way that leads there).
  TFoldery f = UstalFoldery(program, k / "build/app/../app/ui", env);
  EXPECT_TRUE(f.Przenosne);
  EXPECT_EQ(f.Ustawienia, program);
  EXPECT_EQ(f.Zapisy, program);
  EXPECT_EQ(f.PlikUstawien(), program + "/lumo.ini");

  // The same program copied elsewhere: installed until a "lumo.ini" stands beside it.
  const std::string kopia = k / "kopia";
  fs::create_directories(kopia);
  EXPECT_FALSE(UstalFoldery(kopia, program, env).Przenosne);
  ASSERT_TRUE(ZapiszPlik(kopia + "/lumo.ini", "", 0));
  f = UstalFoldery(kopia, program, env);
  EXPECT_TRUE(f.Przenosne);
  EXPECT_EQ(f.Zapisy, kopia);
  // A folder of that name is no settings file.
  fs::remove(kopia + "/lumo.ini");
  fs::create_directory(kopia + "/lumo.ini");
  EXPECT_FALSE(UstalFoldery(kopia, program, env).Przenosne);
}

// Where each start keeps its files: the build's program, a copy with or without a "lumo.ini" beside
// it, with LUMO_FOLDERY unset, set to "xdg" (as scripts/run.sh starts lumo) or to anything else.
TEST(Foldery, LumoFolderyXdgBierzeFolderyUzytkownikaSkadkolwiek) {
  TTymczasowyKatalog k;
  const std::string budowa = k / "build/app/ui", kopia = k / "kopia", zwykly = k / "bin";
  for (const std::string& f : {budowa, kopia, zwykly}) fs::create_directories(f);
  // A build folder where an earlier run saved its settings, and a copy the user made portable.
  ASSERT_TRUE(ZapiszPlik(budowa + "/lumo.ini", "", 0));
  ASSERT_TRUE(ZapiszPlik(kopia + "/lumo.ini", "", 0));
  struct TPrzypadek {
    std::string program;
    const char* wybor;  // LUMO_FOLDERY, null when unset
    bool przenosne;
  };
  const TPrzypadek przypadki[] = {
      {budowa, nullptr, true}, {kopia, nullptr, true}, {zwykly, nullptr, false},
      {budowa, "xdg", false},  {kopia, "xdg", false},  {zwykly, "xdg", false},
      // Any other value is no choice.
      {budowa, "", true},      {kopia, "XDG", true},   {budowa, "tak", true},
  };
  for (const TPrzypadek& p : przypadki) {
    SCOPED_TRACE(p.program + " LUMO_FOLDERY=" + (p.wybor ? p.wybor : "(brak)"));
    std::map<std::string, std::string> zmienne{{"HOME", "/home/dyzurny"}};
    if (p.wybor) zmienne["LUMO_FOLDERY"] = p.wybor;
    const TFoldery f = UstalFoldery(p.program, budowa, Srodowisko(zmienne));
    EXPECT_EQ(f.Przenosne, p.przenosne);
    EXPECT_EQ(f.Ustawienia, p.przenosne ? p.program : "/home/dyzurny/.config/lumo");
    EXPECT_EQ(f.Zapisy, p.przenosne ? p.program : "/home/dyzurny/.local/share/lumo");
  }
}

TEST(Foldery, TworzonyGdyPotrzebnyZPoziomamiPrywatnymi) {
  TTymczasowyKatalog k;
  const std::string baza = k / "dom";
  const TFoldery f = UstalFoldery(k / "bin", "", Srodowisko({{"HOME", baza}}));
  EXPECT_FALSE(fs::exists(baza));
  ASSERT_TRUE(UtworzFolder(f.Zapisy));
  EXPECT_TRUE(fs::is_directory(baza + "/.local/share/lumo"));
  struct stat st;
  ASSERT_EQ(::stat(f.Zapisy.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(UtworzFolder(f.Zapisy));  // already there
  ASSERT_TRUE(UtworzFolder(f.FolderAutozapisu()));
  // A file in the way, or nothing to name, is no folder.
  ASSERT_TRUE(ZapiszPlik(k / "plik", "x", 1));
  EXPECT_FALSE(UtworzFolder(k / "plik/lumo"));
  EXPECT_FALSE(UtworzFolder(""));
}

// The save and open dialogs start in the saves folder: a save makes it first; what cannot stand
// gives the nearest level above that does, and with nothing at all the home folder.
TEST(Foldery, FolderDialoguZapisowNawetPrzedPierwszymZapisem) {
  TTymczasowyKatalog k;
  const std::string zapisy = k / "dom/.local/share/lumo";
  EXPECT_EQ(FolderDialogu(zapisy, false, "/dom"), k.Sciezka());  // opening makes nothing
  EXPECT_FALSE(fs::exists(k / "dom"));
  EXPECT_EQ(FolderDialogu(zapisy, true, "/dom"), zapisy);
  EXPECT_TRUE(fs::is_directory(zapisy));
  EXPECT_EQ(FolderDialogu(zapisy, false, "/dom"), zapisy);
  ASSERT_TRUE(ZapiszPlik(k / "plik", "x", 1));
  EXPECT_EQ(FolderDialogu(k / "plik/lumo", true, "/dom"), k.Sciezka());
  EXPECT_EQ(FolderDialogu("", true, "/dom"), "/dom");
  EXPECT_EQ(FolderDialogu("wzgledny/lumo", false, "/dom"), "/dom");
}

}  // namespace
}  // namespace lumo
