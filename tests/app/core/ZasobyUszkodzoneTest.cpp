// Start-up over damaged input: one built-in resource, the external timetable or the settings file
// at a time missing, empty, cut short or garbled. The program says what is wrong in its own
// words and starts as far as the damage allows; nothing crashes.
#include <gtest/gtest.h>

#include <cstring>

#include "Stanowisko.h"
#include "engine/TSRK.h"
#include "panel/Pulpit.h"

namespace lumo {
namespace {

enum class TUszkodzenie { Brak, Pusty, Obciety, Zepsuty };

const char* Nazwa(TUszkodzenie u) {
  switch (u) {
    case TUszkodzenie::Brak: return "brak";
    case TUszkodzenie::Pusty: return "pusty";
    case TUszkodzenie::Obciety: return "obcięty";
    case TUszkodzenie::Zepsuty: return "zepsuty";
  }
  return "?";
}

// The bytes as the damage leaves them; nothing: the file or resource is missing.
std::optional<std::vector<uint8_t>> Uszkodz(std::vector<uint8_t> b, TUszkodzenie u) {
  switch (u) {
    case TUszkodzenie::Brak: return std::nullopt;
    case TUszkodzenie::Pusty: return std::vector<uint8_t>{};
    case TUszkodzenie::Obciety: b.resize(b.size() / 2 + 7 < b.size() ? b.size() / 2 + 7 : b.size() / 2); return b;
    case TUszkodzenie::Zepsuty: {
      // Every third byte from the eighth on replaced by noise (control bytes, digits, high bytes).
      uint32_t x = 12345;
      for (size_t i = 7; i < b.size(); i += 3) {
        x = x * 1103515245u + 12345u;
        b[i] = static_cast<uint8_t>(x >> 16);
      }
      return b;
    }
  }
  return b;
}

// The built-in data with one resource damaged.
class TZasobyZUszkodzeniem : public IZasoby {
 public:
  TZasobyZUszkodzeniem(std::string nazwa, TUszkodzenie u) : nazwa_(std::move(nazwa)), u_(u) {}
  std::optional<std::vector<uint8_t>> Czytaj(const std::string& nazwa) const override {
    ostatni = nazwa;
    auto d = dane_.Czytaj(nazwa);
    if (nazwa != nazwa_ || !d) return d;
    return Uszkodz(std::move(*d), u_);
  }
  mutable std::string ostatni;

 private:
  TZasobyKatalogu dane_{LUMO_DATA_DIR};
  std::string nazwa_;
  TUszkodzenie u_;
};

// A stand-in for the picture decoder: a blank picture of the size a PNG file states. The test's
// decoder refuses the damaged picture when cut short and gives it at a wrong size when garbled
// (a readable picture, but another one): it is drawn as it is.
std::optional<Bitmap24> RozmiarPng(std::span<const uint8_t> b) {
  if (b.size() < 24 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return std::nullopt;
  auto liczba = [&](int i) { return int(b[i]) << 24 | int(b[i + 1]) << 16 | int(b[i + 2]) << 8 | int(b[i + 3]); };
  return Bitmap24(liczba(16), liczba(20));
}

enum class TGdzie { Zasob, ZewnetrznyRozklad, PlikUstawien };

// What the user is told: a fragment of a line of the event log or of a queued message ("" when
// the damage leaves nothing to say, as a settings file without keys).
struct TPrzypadek {
  TGdzie Gdzie;
  const char* NazwaZasobu;  // for TGdzie::Zasob
  TUszkodzenie Jak;
  const char* Komunikat;
  bool BladRozkladu = false;  // creation stops at the timetable, the engine's loop blocked
};

class ZasobyUszkodzone : public Stanowisko, public ::testing::WithParamInterface<TPrzypadek> {
 protected:
  bool Powiedziano(const std::string& fragment) const {
    if (WLogu(fragment)) return true;
    for (const TKomunikat& k : stacja->KolejkaKomunikatow)
      if (k.Tekst.find(fragment) != std::string::npos) return true;
    return false;
  }
};

std::vector<uint8_t> PlikDanych(const char* nazwa) {
  return *TZasobyKatalogu(LUMO_DATA_DIR).Czytaj(nazwa);
}

TEST_P(ZasobyUszkodzone, StartsAndSaysWhatIsWrong) {
  const TPrzypadek& p = GetParam();
  TZasobyZUszkodzeniem wlasne(p.Gdzie == TGdzie::Zasob ? p.NazwaZasobu : "", p.Jak);
  zasoby = &wlasne;
  dekoduj = [&](std::span<const uint8_t> b) -> std::optional<Bitmap24> {
    if (p.Gdzie == TGdzie::Zasob && wlasne.ostatni == p.NazwaZasobu) {
      if (p.Jak == TUszkodzenie::Obciety) return std::nullopt;
      if (p.Jak == TUszkodzenie::Zepsuty) return Bitmap24(3, 2);
    }
    return RozmiarPng(b);
  };
  const std::string rozklad = (Katalog() / "rozklad.txt").string();
  const std::string ini = "[Ustawienia]\r\nNazwisko=Nowak\r\nGlosnosc=7\r\nZapisujCo=15\r\n"
                          "Usterki=3\r\n[Debugowanie]\r\nLogowanie=1\r\n";
  auto zapisz = [](const std::string& sciezka, const std::optional<std::vector<uint8_t>>& b) {
    if (b) std::ofstream(sciezka, std::ios::binary).write(reinterpret_cast<const char*>(b->data()), b->size());
  };
  if (p.Gdzie == TGdzie::ZewnetrznyRozklad) {
    Ustawienia(ini + "Rozklad=" + rozklad + "\r\n");
    zapisz(rozklad, Uszkodz(PlikDanych("ROZKLAD"), p.Jak));
  } else if (p.Gdzie == TGdzie::PlikUstawien) {
    zapisz(PlikIni(), Uszkodz(std::vector<uint8_t>(ini.begin(), ini.end()), p.Jak));
  }

  TStacja& s = Utworz(false);
  bool bladRozkladu = false;
  try {
    s.FormCreate();
  } catch (const TBladRozkladuJazdy& e) {
    bladRozkladu = true;
    EXPECT_NE(std::strstr(e.what(), "Błąd przy wczytywaniu rozkładu jazdy na linii"), nullptr) << e.what();
  }
  EXPECT_EQ(bladRozkladu, p.BladRozkladu);
  EXPECT_EQ(s.SRK1->PetlaZablokowana(), p.BladRozkladu);
  if (*p.Komunikat) {
    EXPECT_TRUE(Powiedziano(p.Komunikat)) << p.Komunikat;
  }
  if (p.Gdzie == TGdzie::PlikUstawien) {
    // What the file still holds is taken; the rest keeps the defaults, levels stay in range.
    const bool bezPliku = p.Jak == TUszkodzenie::Brak || p.Jak == TUszkodzenie::Pusty;
    if (bezPliku) {
      EXPECT_EQ(s.Ustawienia.Nazwisko, NazwiskoDomyslne);
    }
    if (p.Jak == TUszkodzenie::Obciety) {
      EXPECT_EQ(s.Ustawienia.Nazwisko, "Nowak");
      EXPECT_EQ(s.Ustawienia.Glosnosc, 7);
    }
    EXPECT_LE(s.Ustawienia.Glosnosc, 10);
    EXPECT_LE(s.Ustawienia.Usterki, 10);
    bool pytaONazwisko = false;
    for (const TKomunikat& k : s.KolejkaKomunikatow) pytaONazwisko |= k.Tytul == TytulUstawNazwisko;
    EXPECT_EQ(pytaONazwisko, s.Ustawienia.Nazwisko == NazwiskoDomyslne);
  }
  // No message is about a resource other than the damaged one.
  if (p.Gdzie != TGdzie::Zasob) {
    EXPECT_FALSE(WLogu("Brak wbudowanego") || WLogu("Nie można odczytać obrazu"));
  }

  // Whatever was read, the station runs: a simulated quarter of an hour at x100, every panel
  // painted and asked for its pictures.
  if (!p.BladRozkladu) {
    s.TrackBar1.UstawPozycje(9);
    for (int i = 0; i < 900; ++i) Tick();
    EXPECT_GT(s.SRK1->Czas(), 0.0);
  }
  for (TPulpit* panel : {s.Pulpit.get(), s.PulpitTel.get(), s.PulpitRadio.get(), s.erp5p.get()}) {
    for (int y = 0; y < 600; y += 37)
      for (int x = 0; x < 1600; x += 41) {
        panel->WMMouseMove(FlagaLewy, x, y);
        panel->MouseDown(TPrzyciskMyszy::Lewy, x, y);
        panel->MouseUp(TPrzyciskMyszy::Lewy, x, y);
      }
    panel->Paint();
  }
  s.Timer1Timer();
  zasoby = nullptr;
}

std::string NazwaPrzypadku(const ::testing::TestParamInfo<TPrzypadek>& i) {
  std::string n = i.param.Gdzie == TGdzie::Zasob ? i.param.NazwaZasobu
                  : i.param.Gdzie == TGdzie::ZewnetrznyRozklad ? "Rozklad" : "lumo_ini";
  n += "_";
  n += Nazwa(i.param.Jak);
  std::string w;
  for (char c : n) w += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return w;
}

using U = TUszkodzenie;
constexpr TGdzie Z = TGdzie::Zasob;

const TPrzypadek TekstyWbudowane[] = {
    {Z, "UTR", U::Brak, "Brak wbudowanego układu torów „UTR”"},
    {Z, "UTR", U::Pusty, "Wbudowany układ torów „UTR” jest pusty"},
    {Z, "UTR", U::Obciety, ""},
    {Z, "UTR", U::Zepsuty, ""},
    {Z, "ROZKLAD", U::Brak, "Brak wbudowanego rozkładu jazdy „ROZKLAD”"},
    {Z, "ROZKLAD", U::Pusty, "Wbudowany rozkład jazdy „ROZKLAD” jest pusty"},
    {Z, "ROZKLAD", U::Obciety, "Błąd przy wczytywaniu rozkładu jazdy", true},
    {Z, "ROZKLAD", U::Zepsuty, "Błąd przy wczytywaniu rozkładu jazdy", true},
    {Z, "PULPIT", U::Brak, "Brak wbudowanego układu pulpitu „PULPIT”"},
    {Z, "PULPIT", U::Pusty, "Wbudowany układ pulpitu „PULPIT” jest pusty"},
    {Z, "PULPIT", U::Obciety, ""},
    {Z, "PULPIT", U::Zepsuty, ""},
    {Z, "KTE", U::Brak, "Brak wbudowanego układu pulpitu „KTE”"},
    {Z, "KTE", U::Pusty, "Wbudowany układ pulpitu „KTE” jest pusty"},
    {Z, "KTE", U::Obciety, ""},
    {Z, "KTE", U::Zepsuty, ""},
    {Z, "RADIO", U::Brak, "Brak wbudowanego układu pulpitu „RADIO”"},
    {Z, "RADIO", U::Pusty, "Wbudowany układ pulpitu „RADIO” jest pusty"},
    {Z, "RADIO", U::Obciety, ""},
    {Z, "RADIO", U::Zepsuty, ""},
    {Z, "ERP5", U::Brak, "Brak wbudowanego układu pulpitu „ERP5”"},
    {Z, "ERP5", U::Pusty, "Wbudowany układ pulpitu „ERP5” jest pusty"},
    {Z, "ERP5", U::Obciety, ""},
    {Z, "ERP5", U::Zepsuty, ""},
};
INSTANTIATE_TEST_SUITE_P(Teksty, ZasobyUszkodzone, ::testing::ValuesIn(TekstyWbudowane), NazwaPrzypadku);

// Every picture and every sound, each way of damage.
std::vector<TPrzypadek> ObrazyIDzwieki() {
  static const char* const obrazy[] = {"SZD", "PLOMBY", "BHANDPUSH", "BHANDPULL", "PODSWKN",
                                       "PULPIT_TLO", "PULPIT_DODATKI", "KTE_TLO", "KTE_DODATKI",
                                       "RADIO_TLO", "RADIO_DODATKI", "ERP5_TLO", "ERP5_DODATKI"};
  static const char* const dzwieki[] = {"zew1", "alarm", "trzask", "kte1", "dzw", "erpdzw", "rasp3"};
  static std::vector<std::string> teksty;
  std::vector<TPrzypadek> w;
  teksty.reserve(std::size(obrazy) * 4 + std::size(dzwieki) * 4);
  for (const char* o : obrazy) {
    teksty.push_back(std::string("Brak wbudowanego obrazu „") + o + "”");
    w.push_back({Z, o, U::Brak, teksty.back().c_str()});
    teksty.push_back(std::string("Nie można odczytać obrazu „") + o + "”");
    w.push_back({Z, o, U::Pusty, teksty.back().c_str()});
    w.push_back({Z, o, U::Obciety, teksty.back().c_str()});
    w.push_back({Z, o, U::Zepsuty, ""});
  }
  for (const char* d : dzwieki) {
    teksty.push_back(std::string("Brak wbudowanego dźwięku „") + d + "”");
    w.push_back({Z, d, U::Brak, teksty.back().c_str()});
    teksty.push_back(std::string("Nie można odczytać dźwięku „") + d + "”");
    w.push_back({Z, d, U::Pusty, teksty.back().c_str()});
    w.push_back({Z, d, U::Obciety, ""});  // a cut clip may still be a shorter whole one
    w.push_back({Z, d, U::Zepsuty, ""});  // noise in the samples is still a clip
  }
  return w;
}
INSTANTIATE_TEST_SUITE_P(ObrazyIDzwieki, ZasobyUszkodzone, ::testing::ValuesIn(ObrazyIDzwieki()),
                         NazwaPrzypadku);

constexpr TGdzie R = TGdzie::ZewnetrznyRozklad;
constexpr TGdzie I = TGdzie::PlikUstawien;
const TPrzypadek PlikiUzytkownika[] = {
    {R, "", U::Brak, "Nie znaleziono wybranego pliku"},
    {R, "", U::Pusty, "nie zawiera żadnego pociągu"},
    {R, "", U::Obciety, "Błąd przy wczytywaniu rozkładu jazdy", true},
    {R, "", U::Zepsuty, "Błąd przy wczytywaniu rozkładu jazdy", true},
    // Without settings (or with keys unreadable) the program starts on its defaults and asks
    // for the surname.
    {I, "", U::Brak, ""},
    {I, "", U::Pusty, ""},
    {I, "", U::Obciety, ""},
    {I, "", U::Zepsuty, ""},
};
INSTANTIATE_TEST_SUITE_P(PlikiUzytkownika, ZasobyUszkodzone, ::testing::ValuesIn(PlikiUzytkownika),
                         NazwaPrzypadku);

}  // namespace
}  // namespace lumo
