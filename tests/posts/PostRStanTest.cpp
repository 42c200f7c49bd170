// The neighbouring station's state block: each of the four posts run over the built-in timetable
// with the station's double, saved in the middle of its Monday and read back into a post built the
// same way; damaged blocks refused with the live post as it was.
#include <cmath>

#include "posts/RozkladWbudowany.h"
#include "posts/StanBloku.h"

namespace lumo {
namespace {

using namespace testy;

constexpr double Od = -0.5;          // Sunday noon, so that the Monday trains are taken up
constexpr double Rano = 0.25;        // Monday 06:00
constexpr int Sekundy = 18 * 3600;   // to midnight

// How much of the block is in use, counted only while an action is pending: a track in a mode
// of its dialogue, trains at the tracks, a track's history, trains announced on the line, trains
// waiting, trains arrived.
int Wypelnienie(const TPostR& p) {
  if (p.FZdarzenia.empty()) return 0;
  bool tryb = false, pociagi = false, historia = false, zgloszone = false;
  for (const TTor& t : p.FTorySzlaku) {
    tryb = tryb || t.Tryb != 0;
    pociagi = pociagi || !t.Pociagi.empty();
    historia = historia || !t.Historia.empty();
    zgloszone = zgloszone || !t.Zgloszone.empty() || !t.NrNaSzlaku.empty();
  }
  return tryb + pociagi + historia + zgloszone + !p.FOczekujace.empty() + !p.FPrzyjete.empty();
}

// A post of the built-in scenario over the built-in timetable with the station's double, run
// from Sunday noon to the second of Monday when most of its block is in use.
class PostRStan : public PostRTest, public ::testing::WithParamInterface<TDzien> {
 protected:
  const TOpisPosterunku& opis() const { return Opis(GetParam().Post); }

  void SetUp() override {
    PostRTest::SetUp();
    for (const TPola& p : PociagiPosterunku(opis())) linie_.push_back(Linia(p));
    // The busiest second of Monday, then the same run again to that second.
    int najlepsza = 0, wynik = -1;
    Uruchom(Sekundy, [&](int k) {
      if (Wypelnienie(post()) > wynik) {
        wynik = Wypelnienie(post());
        najlepsza = k;
      }
    });
    UstalLosowanie(2020);
    Uruchom(najlepsza, [](int) {});
    teraz_ = Rano + najlepsza * Sekunda;
    ASSERT_GE(Wypelnienie(post()), 3);
  }

  // From Sunday noon to 06:00 Monday, then a telegram to repeat back and a restriction, then
  // seconds more, each followed by co.
  void Uruchom(int sekundy, const std::function<void(int)>& co) {
    s_ = std::make_unique<TStronaStacji>(opis(), GetParam().Bloki);
    PlanujPrzekazane(*s_, opis(), Od, 2.0);
    post().WczytajRozklad(linie_, "");
    s_->Przebieg(Od, Rano);
    post().DodajPowtTel("12345", "rozkaz S 7");
    post().DodajPowtTel("wyłączony tor", "ogr");
    post().TelWOgrSSP("69.708", "1 2");
    for (int k = 1; k <= sekundy; ++k) {
      s_->Przebieg(Rano + (k - 1) * Sekunda, Rano + k * Sekunda);
      co(k);
    }
  }

  TPostR& post() { return s_->t_.Post; }
  // A post built as the running one was: description and timetable, nothing run.
  std::unique_ptr<TPosterunekTestowy> Blizniak() const {
    auto b = std::make_unique<TPosterunekTestowy>(opis());
    b->Post.WczytajRozklad(linie_, "");
    return b;
  }

  std::vector<std::string> linie_;
  std::unique_ptr<TStronaStacji> s_;
  double teraz_ = 0;
};

TEST_P(PostRStan, BlockReadBackByAPostBuiltTheSameWayGivesTheSameBytes) {
  const std::vector<uint8_t> blok = Blok(post());
  auto b = Blizniak();
  ASSERT_TRUE(Wczytaj(b->Post, blok));
  // Nothing changes until the host commits.
  EXPECT_NE(Blok(b->Post), blok);
  b->Post.ZatwierdzStan();
  EXPECT_EQ(Blok(b->Post), blok);
  // The tracks keep their description; the timetable's trains take only their counters.
  for (size_t k = 0; k < post().FTorySzlaku.size(); ++k) {
    EXPECT_EQ(b->Post.NazwaToru(static_cast<int32_t>(k)), post().NazwaToru(static_cast<int32_t>(k)));
    EXPECT_EQ(b->Post.FTorySzlaku[k].Kn, post().FTorySzlaku[k].Kn);
  }
  for (size_t i = 0; i < post().FPociagi.size(); ++i) {
    EXPECT_EQ(b->Post.FPociagi[i].Licznik, post().FPociagi[i].Licznik);
    EXPECT_EQ(b->Post.FPociagi[i].Numer, post().FPociagi[i].Numer);
  }
  // A committed copy is gone: a second commit changes nothing.
  b->Post.FKoniec = 12345;
  b->Post.ZatwierdzStan();
  EXPECT_EQ(b->Post.FKoniec, 12345);
}

// The station's side for both posts alike: queries answered from what the post has sent, every
// event written down, a permission asked for given 20 s later, a train of the station phoned
// 10 minutes in and reported at the post 5 minutes after.
class TRejestr {
 public:
  explicit TRejestr(TPostR& p) : p_(p) {
    p.OnLog = [this](TPostR*, const std::string& m) { Zapis.push_back(m); };
    p.OnSprMO = [this](TPostR*, int32_t n) { return Wolny(n); };
    p.OnSprOP = [this](TPostR*, int32_t n) { return Wolny(n); };
    p.OnSprSZ = [this](TPostR*, int32_t n) { return !Wolny(n); };
    p.OnSprMW = [](TPostR*, int32_t) { return false; };
    p.OnSprMK = [](TPostR*, int32_t) { return true; };
    p.OnSprMP = [](TPostR*, int32_t) { return -1; };
    p.OnKursowanie = [this](TPostR*, const std::string& n, int32_t d, bool k) {
      Zapis.push_back("kursowanie " + n + " " + std::to_string(d) + (k ? " tak" : " nie"));
    };
    p.OnOpoznienie = [this](TPostR*, const std::string& n, int32_t d, int32_t t) {
      Zapis.push_back("opóźnienie " + n + " " + std::to_string(d) + " " + std::to_string(t));
    };
    p.OnTelZPoz = [this](TPostR*, const std::string& n, const std::string& tor, bool) {
      Zapis.push_back("pozwolenie? " + n + " " + tor);
      pozwolenia_.push_back({teraz_ + 20 * Sekunda, n});
    };
    p.OnWyjazd = [this](TPostR*, int32_t nt, int32_t, const std::string& n, const std::string&, const std::string&,
                        const std::string&, const std::string&, bool, bool, float) {
      Zapis.push_back("wyjazd " + n + " " + std::to_string(nt));
      zajety_[nt] = teraz_ + 5 * Minuta;
    };
    p.OnSemWj = [this](TPostR*, int32_t nt, const std::string& n, bool s) {
      Zapis.push_back("semwj " + std::to_string(nt) + " " + n + (s ? " 1" : " 0"));
    };
    p.OnBLPo = [this](TPostR*, int32_t n) { Zapis.push_back("blpo " + std::to_string(n)); };
  }
  std::vector<std::string> Zapis;

  void Przebieg(double od, double koniec, int32_t slot) {
    const int64_t kroki = std::llround((koniec - od) * 86400);
    for (int64_t k = 1; k <= kroki; ++k) {
      teraz_ = od + static_cast<double>(k) * Sekunda;
      for (size_t i = pozwolenia_.size(); i-- > 0;)
        if (pozwolenia_[i].first <= teraz_) {
          p_.TelDPoz(pozwolenia_[i].second, true);
          pozwolenia_.erase(pozwolenia_.begin() + static_cast<std::ptrdiff_t>(i));
        }
      if (k == 600) p_.TelOdjazd("77001", p_.NazwaToru(slot), false);
      if (k == 900) {
        p_.ZmianaEON(slot, false);
        p_.PrzyjazdPociagu("77001", slot);
      }
      if (k == 920) p_.ZmianaEON(slot, true);
      p_.Krok(TStronaStacji::CzasTygodnia(teraz_));
    }
  }

 private:
  bool Wolny(int32_t n) const {
    auto z = zajety_.find(n);
    return z == zajety_.end() || z->second <= teraz_;
  }
  TPostR& p_;
  double teraz_ = 0;
  std::map<int32_t, double> zajety_;
  std::vector<std::pair<double, std::string>> pozwolenia_;
};

TEST_P(PostRStan, LoadedPostRunsOnAsTheOneThatWasSaved) {
  const std::vector<uint8_t> blok = Blok(post());
  auto b = Blizniak();
  ASSERT_TRUE(Wczytaj(b->Post, blok));
  b->Post.ZatwierdzStan();
  int32_t slot = 0;
  while (!post().TorUzyty(slot)) ++slot;

  const double koniec = teraz_ + 1.5 / 24;
  const uint32_t ziarno = ZiarnoLosowania();
  TRejestr ra(post());
  ra.Przebieg(teraz_, koniec, slot);
  UstawZiarnoLosowania(ziarno);
  TRejestr rb(b->Post);
  rb.Przebieg(teraz_, koniec, slot);

  EXPECT_EQ(rb.Zapis, ra.Zapis);
  EXPECT_EQ(Blok(b->Post), Blok(post()));
  // The run did something: the station's train was announced, the timetable went on and the
  // state moved on.
  EXPECT_TRUE(std::any_of(ra.Zapis.begin(), ra.Zapis.end(),
                          [](const std::string& z) { return z.rfind("Zgłoszono 77001 po torze ", 0) == 0; }));
  EXPECT_GT(ra.Zapis.size(), 3u);
  EXPECT_NE(Blok(post()), blok);
}

TEST_P(PostRStan, BlockCutAnywhereIsRefusedAndLeavesThePostAsItWas) {
  SprawdzObciecia(Blizniak()->Post, Blok(post()));
}

INSTANTIATE_TEST_SUITE_P(Posterunki, PostRStan, ::testing::ValuesIn(DniPosterunkow()),
                         [](const auto& info) { return std::string(info.param.Post); });

// ---- The layout on a small post whose offsets are easy to count: TestowoZ (slots 0 to 2, slot 0
// unused) with no timetable, one waiting train and one pending line-block action.

constexpr size_t Krotki16 = 17, Krotki64 = 65, Krotki128 = 129;
constexpr size_t TorPusty = 4 + 4 + Krotki64 + 4 + 2 * Krotki64 + 4 + 6 * 4 + 16 + Krotki64 + 1 + Krotki64 + 1 +
                            7 * Krotki64 + 4;
constexpr size_t Naglowek = 4 + 4 + 4 + 4 + 8 + 4 + 2 + 4;
constexpr size_t Oczekujace = Naglowek + 4 + 4 + 4;       // telegrams, restrictions, arrived: none
constexpr size_t Pociag = Oczekujace + 4;                  // the waiting train
constexpr size_t Zestaw = Pociag + 4 + 2 * 4 + 2 + Krotki16 + 8 + 4 + 24 + 2 * Krotki64 + 4;
constexpr size_t Tor0 = Zestaw + 4 + 4 + 3 * Krotki16 + 4 + 6 + 4;
constexpr size_t Kolejka = Tor0 + 3 * TorPusty;

class PostRStanUklad : public PostRTest {
 protected:
  void SetUp() override {
    PostRTest::SetUp();
    UstawPosterunek(p, Opis("TestowoZ"));
    p.UstawCzas(0.3);
    TPoc w;
    w.ListaTorow = {2, 1};
    w.Numer = "12345";
    w.Zestaw = "EP07";
    w.Licznik = -60000;
    p.FOczekujace.push_back(w);
    p.DodajZdarzenie(3, 5000, "1");
  }
  TPostR p;
};

TEST_F(PostRStanUklad, FieldsSitWhereTheLayoutPutsThemWithZerosAfterTexts) {
  const std::vector<uint8_t> b = Blok(p);
  ASSERT_EQ(b.size(), Kolejka + 4 + 396);
  EXPECT_EQ(Int32(b, 0), 0);
  EXPECT_EQ(Int32(b, 4), 3);
  EXPECT_EQ(Int32(b, 8), 100);
  EXPECT_EQ(Int32(b, Oczekujace), 1);
  EXPECT_EQ(Int32(b, Pociag), 2);
  EXPECT_EQ(Int32(b, Pociag + 4), 2);
  EXPECT_EQ(Int32(b, Pociag + 8), 1);
  const size_t numer = Pociag + 12 + 2 + Krotki16 + 8 + 4 + 24;
  EXPECT_EQ(std::vector<uint8_t>(b.begin() + numer, b.begin() + numer + 6),
            (std::vector<uint8_t>{5, '1', '2', '3', '4', '5'}));
  EXPECT_TRUE(std::all_of(b.begin() + numer + 6, b.begin() + numer + Krotki64, [](uint8_t c) { return c == 0; }));
  EXPECT_EQ(Int32(b, Zestaw), 4);
  EXPECT_EQ(std::string(b.begin() + Zestaw + 4, b.begin() + Zestaw + 8), "EP07");
  EXPECT_EQ(Int32(b, Tor0 - 4 - 6 - 4), -60000);  // the waiting train's counter
  EXPECT_EQ(Int32(b, Kolejka), 1);
  EXPECT_EQ(Int32(b, Kolejka + 4), 3);
  EXPECT_EQ(Int32(b, Kolejka + 8), 5000);
  EXPECT_EQ(b[Kolejka + 12], 1);
  EXPECT_EQ(b[Kolejka + 13], '1');
  EXPECT_TRUE(std::all_of(b.begin() + Kolejka + 14, b.end(), [](uint8_t c) { return c == 0; }));
}

// A post writes zeros after every short text and in every padding byte, and texts code page 1250
// gives back as they stand; a block with anything else there would not save again as it was read.
TEST_F(PostRStanUklad, BytesNoPostWritesAreRefused) {
  TPostR b;
  UstawPosterunek(b, Opis("TestowoZ"));
  const size_t numer = Pociag + 12 + 2 + Krotki16 + 8 + 4 + 24;
  using U = TUszkodzenie;
  SprawdzUszkodzenia(b, Blok(p),
                     {
                         {"a byte after a train's number", numer + 6, U::Bajt, 'x'},
                         {"a number longer than its field", numer, U::Bajt, Krotki64},
                         {"a set of cars with a byte code page 1250 lacks", Zestaw + 4, U::Bajt, 0x98},
                         {"a byte after a queued text", Kolejka + 14, U::Bajt, 'x'},
                         {"the queue record's padding", Kolejka + 12 + 3 * Krotki128, U::Bajt, 1},
                     });
}

TEST_F(PostRStanUklad, EmptyPostWritesZeroCountsAndNothingAfterThem) {
  TPostR pusty;
  UstawPosterunek(pusty, Opis("TestowoW"));  // one slot
  const std::vector<uint8_t> b = Blok(pusty);
  ASSERT_EQ(b.size(), Naglowek + 4 * 4 + TorPusty + 4);
  for (size_t o : {Naglowek, Naglowek + 4, Naglowek + 8, Naglowek + 12, b.size() - 4}) EXPECT_EQ(Int32(b, o), 0) << o;
}

TEST_F(PostRStanUklad, DamagedCountsAndIndicesAreRefusedWithThePostAsItWas) {
  TPostR b;
  UstawPosterunek(b, Opis("TestowoZ"));
  using U = TUszkodzenie;
  SprawdzUszkodzenia(b, Blok(p),
                     {
                         {"one timetable train more", 0, U::Liczba, 1},
                         {"one track slot less", 4, U::Liczba, 2},
                         {"clock not a number", 16, U::Data},
                         {"clock past the week", 16, U::Data, 0, 7.0},
                         {"clock far before the week", 16, U::Data, 0, -5e133},
                         {"operator beyond the table", 24, U::Liczba, TPostR::LiczbaDyzurnych},
                         {"operator -1", 24, U::Liczba, -1},
                         {"telegrams past the end", Naglowek, U::Liczba, Duzo},
                         {"restrictions negative", Naglowek + 4, U::Liczba, -1},
                         {"arrived past the end", Naglowek + 8, U::Liczba, 20},
                         {"waiting past the end", Oczekujace, U::Liczba, Duzo},
                         {"slots of a train past the end", Pociag, U::Liczba, Duzo},
                         {"slot beyond the table", Pociag + 4, U::Liczba, 3},
                         {"unused slot", Pociag + 4, U::Liczba, 0},
                         {"slot -1", Pociag + 8, U::Liczba, -1},
                         {"a train's flag of 255", Pociag + 12, U::Bajt, 255},
                         {"set of cars longer than the block", Zestaw, U::Liczba, Duzo},
                         {"set of cars negative", Zestaw, U::Liczba, -4},
                         {"a track's flag of 2", Tor0, U::Bajt, 2},
                         {"trains of a track past the end", Tor0 + 4, U::Liczba, 100},
                         {"announced numbers negative", Tor0 + 4 + 4 + Krotki64 + 4 + 2 * Krotki64, U::Liczba, -1},
                         {"history past the end", Tor0 + TorPusty - 4, U::Liczba, Duzo},
                         {"queue past the end", Kolejka, U::Liczba, 2},
                         {"line-block action on a slot beyond the table", Kolejka + 13, U::Bajt, '7'},
                         {"line-block action on the unused slot", Kolejka + 13, U::Bajt, '0'},
                     });
}

}  // namespace
}  // namespace lumo
