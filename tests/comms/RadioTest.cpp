// The train radio over a real engine on a small layout, with a fake clock and a fixed seed: the
// radio set's tones, lamps and ALARM, the log and its speaking times, the call points, the drivers'
// reports and the dispatcher's twelve buttons with what the drivers then do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "comms/Radio.h"
#include "engine/JazdaUklady.h"
#include "engine/TSRK.h"
#include "panel/Pulpit.h"
#include "platform/Czas.h"
#include "platform/Losowanie.h"

namespace lumo {
namespace {

class TStacjaTestowa : public IStacjaRadia {
 public:
  explicit TStacjaTestowa(TSRK& srk) : srk_(srk) {}
  std::string CzasTekst() override { return CzasDlugi(srk_.Czas()).substr(0, 5); }
  void ObnizTempoDoX1() override { ++obnizenia; }
  bool StronaLacznosciWidoczna() override { return lacznosc; }
  void DodajKomunikat(const std::string& t, const std::string& x) override { komunikaty.push_back(t + "|" + x); }
  void GrajDzwiek(int n) override { dzwieki.push_back("+" + std::to_string(n)); }
  void ZatrzymajDzwiek(int n) override { dzwieki.push_back("-" + std::to_string(n)); }
  bool FokusNumeruRadia() override { return fokus; }
  bool PytajONazweSygnalu(std::string& nazwa) override {
    ++pytania;
    if (wPytaniu) wPytaniu();
    nazwa = sygnal;
    return ok;
  }
  std::function<void()> wPytaniu;  // what the simulation does while the dialog is open
  int obnizenia = 0, pytania = 0;
  bool lacznosc = true, fokus = false, ok = true;
  std::string sygnal = "P";
  std::vector<std::string> komunikaty, dzwieki;

 private:
  TSRK& srk_;
};

// A straight track from x = 0 to 2000 with the light signal P at x = 1200 facing a train that
// stands with its head at x = 1000.
class Radio : public testy::SilnikTest {
 protected:
  void SetUp() override {
    testy::SilnikTest::SetUp();
    Wczytaj(testy::UkladProstyDlugi({"signall P 0 0.6 0 3 0 2 zpcpb 100"}));
    srk.UstawSygnalSw(0, true, false, false, false, false, false, false, false, false, false, false);
    radio.Podlacz();
  }
  // Ticks of 10 ms, the radio's section run after each like the host's main procedure.
  void Uplyw(int32_t ms) {
    for (int32_t i = 0; i < ms; i += 10) {
      teraz += 10;
      srk.Krok();
      radio.Krok(10);
    }
  }
  int32_t Pociag(float v = 0, float pozycja = 1000) {
    return srk.DodajSklad("12345", "Lok,4,1", "", "", 0, pozycja, false, false, false, v, v, -1);
  }
  // The text of the log's lines, speaker and all, without their time stamps.
  std::vector<std::string> Wypowiedzi() const {
    std::vector<std::string> w;
    for (const TLiniaRadia& l : radio.Log)
      if (!l.Tekst.empty()) w.push_back(l.Tekst.substr(l.Tekst.find("] ") + 2));
    return w;
  }
  std::string Ostatnia() const {
    const auto w = Wypowiedzi();
    return w.empty() ? std::string() : w.back();
  }

  TPulpit pulpit;
  TStacjaTestowa stacja{srk};
  TRadio radio{srk, pulpit, stacja};
};

TEST_F(Radio, ALineIsTimeStampedWithItsSpeakerInBoldAndSpeaksSixtyMsACharacter) {
  radio.PiszRadio("TF", "12345 słychać dobrze.", false);  // 21 characters, "ł" and "ć" counted once
  ASSERT_EQ(radio.Log.size(), 1u);
  EXPECT_EQ(radio.Log[0].Tekst, "[00:00] TF: 12345 słychać dobrze.");
  EXPECT_EQ(radio.Log[0].Pogrubione, 11);  // "[00:00] TF:"
  EXPECT_EQ(radio.CzasMowyDyzurnego, 21 * 60);
  EXPECT_EQ(radio.CiszaRadia, 300000);
  EXPECT_EQ(stacja.obnizenia, 0);

  // A driver's line with notice: the speed comes down; off the page a box is queued.
  stacja.lacznosc = false;
  radio.PiszRadio("12345", "Przyjąłem.", true);
  EXPECT_EQ(radio.CzasMowyMaszynisty, 10 * 60);
  EXPECT_EQ(stacja.obnizenia, 1);
  EXPECT_EQ(stacja.komunikaty, std::vector<std::string>{"Radiotelefon|12345: Przyjąłem."});

  // An empty phrase speaks for no time; no speaker and no ALARM writes no line.
  radio.PiszRadio("", "coś", false);
  EXPECT_EQ(radio.Log.size(), 2u);

  // Five minutes of silence close the conversation with an empty line.
  Uplyw(300000);
  EXPECT_EQ(radio.Log.size(), 3u);
  EXPECT_TRUE(radio.Log.back().Tekst.empty());
  EXPECT_EQ(radio.CzasMowyDyzurnego, 0);
}

TEST_F(Radio, TheAlarmRenewsTheDriversTimersOnce1100MsAfterItIsSwitchedOn) {
  Pociag(30);
  radio.PulpitRadioWcisn(prAlarm);
  EXPECT_EQ(radio.StanAlarmu, 1100);
  EXPECT_EQ(stacja.dzwieki, std::vector<std::string>{"+3"});
  ASSERT_EQ(radio.Log.size(), 1u);
  EXPECT_TRUE(radio.Log[0].Czerwona);
  EXPECT_EQ(radio.Log[0].Tekst, "[00:00] ALARM");
  S().OdlHamowania = 0;
  Uplyw(1090);
  EXPECT_EQ(S().OdlHamowania, 0) << "renewed too early";
  Uplyw(10);
  EXPECT_EQ(radio.StanAlarmu, 1);
  EXPECT_GT(S().OdlHamowania, 44000) << "renewed 1100 ms after the switch-on";
  EXPECT_GT(S().OdlZglosStop, 0);  // a moving train's driver will report his stop
  S().OdlHamowania = 0;
  Uplyw(5000);
  EXPECT_EQ(S().OdlHamowania, 0) << "renewed only once";
  EXPECT_EQ(radio.StanAlarmu, 1);

  // While ALARM is on the call tones do nothing; pressed again it goes off.
  radio.PulpitRadioWcisn(prZew1);
  EXPECT_EQ(radio.StanZew, 0);
  radio.PulpitRadioWcisn(prAlarm);
  EXPECT_EQ(radio.StanAlarmu, 0);
  EXPECT_EQ(stacja.dzwieki.back(), "-3");
}

TEST_F(Radio, ACallToneLastsItsTimeAndAnAlarmCutsItShort) {
  radio.PulpitRadioWcisn(prZew1);
  EXPECT_EQ(radio.StanZew, 2000);
  radio.PulpitRadioWcisn(prZew3);  // ZEW1 sounds: ZEW3 does nothing
  EXPECT_EQ(radio.StanZew, 2000);
  Uplyw(1990);
  EXPECT_EQ(stacja.dzwieki, std::vector<std::string>{"+0"});
  Uplyw(10);
  EXPECT_EQ(radio.StanZew, 0);
  EXPECT_EQ(stacja.dzwieki.back(), "-0");

  radio.PulpitRadioWcisn(prZew3);
  EXPECT_EQ(radio.StanZew, -2000);
  radio.PulpitRadioWcisn(prAlarm);
  EXPECT_EQ(radio.StanZew, -1);
  Uplyw(10);
  EXPECT_EQ(radio.StanZew, 0);
  EXPECT_EQ(stacja.dzwieki.back(), "-2");
}

// The derailment report of a driver reaches the log through the engine's event.
TEST_F(Radio, ADriversDerailmentReportReachesTheLog) {
  Pociag();
  S().OdlZglosWykol = 500;
  Uplyw(1000);
  const std::string w = Ostatnia();
  EXPECT_TRUE(w == "12345: Davorov Evuzadove do 12345, doszło do wykolejenia." ||
              w == "12345: Davorov Evuzadove do 12345, mamy wykolejenie." ||
              w == "12345: 12345 wykolejony.")
      << w;
  EXPECT_GE(stacja.obnizenia, 1);
}

TEST_F(Radio, TheDriversPhrasesFollowTheirEvents) {
  Pociag();
  radio.SRK1Ciemny(&srk, 0, "ToA");
  EXPECT_EQ(Ostatnia(), "12345: Davorov Evuzadove do 12345, tarcza ciemna.");
  radio.SRK1Ciemny(&srk, 0, "SPy");
  EXPECT_EQ(Ostatnia(), "12345: Davorov Evuzadove do 12345, powtarzacz ciemny.");
  radio.SRK1Ciemny(&srk, 0, "Ato");
  EXPECT_EQ(Ostatnia(), "12345: Davorov Evuzadove do 12345, semafor Ato ciemny.");
  radio.SRK1Gotow(&srk, 0);
  EXPECT_EQ(Ostatnia(), "12345: 12345 gotów do odjazdu.");
  radio.SRK1PowtorzRadio(&srk, 0, "rozkaz");
  EXPECT_EQ(Ostatnia(), "12345: Przyjąłem, rozkaz");
  radio.SRK1MoznaDyktowac(&srk, 0);
  EXPECT_EQ(radio.NumerRadia, "12345");
  radio.SRK1Defekt(&srk, 0, true);
  const std::string w = Ostatnia();
  EXPECT_TRUE(w.size() > 1 && w.back() == '.' && w.find(", nie") == std::string::npos) << w;
}

// ---- The dispatcher's twelve buttons and what the drivers then do.

struct TPrzypadekPolecenia {
  TPolecenieRadia k;
  float v;  // the train's speed when the command is given
  const char* fraza;
  bool odpowiedz;  // the driver confirms ("Przyjąłem." / "Zrozumiałem.") or answers the call
  // What the train does within 60 s: where its head ends, the greatest |speed| it reaches, and
  // whether it stands at the end.
  float koniecOd, koniecDo, vOd, vDo;
  bool stoi;
};

class PoleceniaRadia : public Radio, public ::testing::WithParamInterface<TPrzypadekPolecenia> {};

TEST_P(PoleceniaRadia, TheDriverAnswersAndCarriesOutTheCommand) {
  const TPrzypadekPolecenia& p = GetParam();
  ASSERT_EQ(Pociag(p.v, p.v == 0 ? 1000 : 500), 0);
  radio.NumerRadia = " 12345\t";
  radio.Polecenie(p.k);
  ASSERT_FALSE(radio.Log.empty());
  EXPECT_EQ(Wypowiedzi().front(), std::string("TF: 12345") + p.fraza);
  ASSERT_EQ(radio.KontaktyRadiowe.size(), 1u);
  EXPECT_EQ(radio.KontaktyRadiowe[0].Nazwa, "12345");

  float maxV = 0;
  for (int i = 0; i < 600; ++i) {
    Uplyw(100);
    maxV = std::max(maxV, std::fabs(S().Predkosc));
  }
  const auto w = Wypowiedzi();
  bool odpowiedzial = false;
  for (size_t i = 1; i < w.size(); ++i)
    odpowiedzial = odpowiedzial || w[i] == "12345: Przyjąłem." || w[i] == "12345: Zrozumiałem." ||
                   w[i] == "12345: Zgłasza się 12345." || w[i] == "12345: 12345 słucham.";
  EXPECT_EQ(odpowiedzial, p.odpowiedz);
  const float x = S().Osie.front().X;
  EXPECT_GE(x, p.koniecOd);
  EXPECT_LE(x, p.koniecDo);
  EXPECT_GE(maxV, p.vOd);
  EXPECT_LE(maxV, p.vDo);
  EXPECT_EQ(S().Predkosc == 0.0f, p.stoi) << S().Predkosc;
}

INSTANTIATE_TEST_SUITE_P(
    DwanascieKlawiszy, PoleceniaRadia,
    ::testing::Values(
        // Standing 200 m before the signal P at stop: the calls and confirmations move nothing.
        TPrzypadekPolecenia{prWywolaj, 0, " do Davorov Evuzadove.", true, 999, 1001, 0, 0, true},
        TPrzypadekPolecenia{prSlychacDobrze, 0, " słychać dobrze.", false, 999, 1001, 0, 0, true},
        TPrzypadekPolecenia{prWjazdPodany, 0, " wjazd podany.", true, 999, 1001, 0, 0, true},
        TPrzypadekPolecenia{prCzekaj, 0, " narazie stoimy.", true, 999, 1001, 0, 0, true},
        TPrzypadekPolecenia{prJazdaNaSz, 0, " jazda odbędzie się na sygnał zastępczy.", true, 999, 1001, 0, 0, true},
        // Told to go with the signal ahead at stop, he sets off at 40 km/h the way that is free.
        TPrzypadekPolecenia{prNakazJazdy, 0, " można jechać.", true, 0, 990, 39.5f, 40.5f, false},
        // Shunting past the signal at stop: at 20 km/h, beyond it.
        TPrzypadekPolecenia{prManewrZaS1, 0, " zezwalam na manewr za sygnał zabraniający na sygnalizatorze P.",
                            true, 1200.5f, 2000, 19.5f, 20.5f, false},
        TPrzypadekPolecenia{prManewrZaW5, 0, " zezwalam na manewr za wskaźnik W5.", true, 999, 1001, 0, 0, true},
        // The dispatcher's box lies behind the train: "Do mnie" runs back at 20 km/h; "Ode mnie"
        // ahead at 20 km/h, and stops short of the signal at stop.
        TPrzypadekPolecenia{prDoMnie, 0, " jazda do mnie.", true, 0, 990, 19.5f, 20.5f, false},
        TPrzypadekPolecenia{prOdeMnie, 0, " jazda ode mnie.", true, 1100, 1200, 19.5f, 20.5f, true},
        // A train running at 30 km/h stops.
        TPrzypadekPolecenia{prStoj, 30, " stój.", true, 500, 600, 29.5f, 30.5f, true},
        TPrzypadekPolecenia{prOdwolaj, 0, " odwołuję polecenia.", true, 999, 1001, 0, 0, true}));

TEST_F(Radio, DoMnieAndOdeMnieTakeTheirDirectionFromThePoint) {
  Pociag();
  radio.NumerRadia = "12345";
  radio.Polecenie(prDoMnie);
  EXPECT_EQ(S().PredkoscOdroczona, -20.0f);
  radio.Polecenie(prOdeMnie);
  EXPECT_EQ(S().PredkoscOdroczona, 20.0f);
  EXPECT_TRUE(S().Manewr);
}

TEST_F(Radio, CancelledCommandsLeaveTheSignalAtStopInForce) {
  Pociag();
  radio.NumerRadia = "12345";
  radio.Polecenie(prManewrZaS1);
  EXPECT_EQ(S().SygnalManewru, "P");
  radio.Polecenie(prOdwolaj);
  EXPECT_TRUE(S().SygnalManewru.empty());
  Uplyw(60000);
  EXPECT_LT(S().Osie.front().X, 1200.0f);
}

TEST_F(Radio, ManewrZaS1AsksForTheSignalAndDoesNothingUnconfirmed) {
  Pociag();
  radio.NumerRadia = "12345";
  stacja.ok = false;
  radio.Polecenie(prManewrZaS1);
  stacja.ok = true;
  stacja.sygnal.clear();
  radio.Polecenie(prManewrZaS1);
  EXPECT_EQ(stacja.pytania, 2);
  EXPECT_TRUE(radio.Log.empty());
  EXPECT_TRUE(radio.KontaktyRadiowe.empty());
  EXPECT_TRUE(S().SygnalManewru.empty());
}

// The signal is asked while the simulation runs on: the train is looked up by its number after
// the dialog, wherever the engine has moved it, and no other train takes an order meant for one
// that has gone.
TEST_F(Radio, ManewrZaS1FindsItsTrainAfterTheQuestion) {
  const struct {
    std::vector<const char*> numery;
    const char* usuniety;
  } przypadki[] = {{{"11111", "12345"}, "11111"}, {{"12345", "11111"}, "12345"}};
  for (const auto& p : przypadki) {
    while (srk.LiczbaSkladow() > 0) srk.UsunSklad(0);
    radio.KontaktyRadiowe.clear();
    float pozycja = 1000;
    for (const char* numer : p.numery) {
      srk.DodajSklad(numer, "Lok,4,1", "", "", 0, pozycja, false, false, false, 0, 0, -1);
      pozycja -= 300;
    }
    const int32_t przed = srk.ZnajdzSklad("12345");
    stacja.wPytaniu = [&] { srk.UsunSklad(srk.ZnajdzSklad(p.usuniety)); };
    radio.NumerRadia = "12345";
    radio.Polecenie(prManewrZaS1);
    ASSERT_NE(srk.ZnajdzSklad("12345"), przed) << "12345 was to move or go";
    for (const char* numer : p.numery) {
      const int32_t n = srk.ZnajdzSklad(numer);
      if (n < 0) continue;
      EXPECT_EQ(srk.FSklady[n].SygnalManewru, std::string(numer) == "12345" ? "P" : "") << p.usuniety << ": " << numer;
    }
    const bool jest = srk.ZnajdzSklad("12345") >= 0;
    EXPECT_EQ(radio.KontaktyRadiowe.size(), jest ? 1u : 0u) << p.usuniety;
    EXPECT_EQ(Ostatnia(), "TF: 12345 zezwalam na manewr za sygnał zabraniający na sygnalizatorze P.") << p.usuniety;
  }
}

TEST_F(Radio, ABlankNumberDoesNothingAndAnUnknownOneOnlySpeaks) {
  Pociag();
  radio.NumerRadia = " \t ";
  radio.Polecenie(prWywolaj);
  EXPECT_TRUE(radio.Log.empty());
  radio.NumerRadia = "99999";
  radio.Polecenie(prStoj);
  EXPECT_EQ(Ostatnia(), "TF: 99999 stój.");
  EXPECT_TRUE(radio.KontaktyRadiowe.empty());
  EXPECT_EQ(S().CzasKary, 0);
}

// ---- Call points.

TEST_F(Radio, ADriverStandingAtHisSignalCallsAfterHisWaitingTimeWithItsRequest) {
  Pociag();
  TPunktZgloszenia p;
  p.Punkt = 3;
  p.SygnalPunktu = 0;
  p.NazwaSygnalu = "P";
  radio.PunktyZgloszen.push_back(p);
  // Armed as the train passed the point; the record counts down to the call.
  radio.PunktyZgloszen[0].NumerPociagu = "12345";
  radio.PunktyZgloszen[0].Odliczanie = 2500;
  Uplyw(2490);
  EXPECT_TRUE(radio.Log.empty());
  Uplyw(10);
  const std::string w = Ostatnia();
  bool znana = false;
  for (std::string_view wzor : ProsbyOWjazd) znana = znana || w == "12345: " + WypelnijFraze(wzor, "12345", "P");
  EXPECT_TRUE(znana) << w;
  EXPECT_EQ(radio.NumerRadia, "12345");
  EXPECT_TRUE(radio.PunktyZgloszen[0].NumerPociagu.empty());

  // A train in radio contact does not call.
  radio.RozmowaRadio("12345");
  radio.PunktyZgloszen[0].NumerPociagu = "12345";
  radio.PunktyZgloszen[0].Odliczanie = 100;
  const size_t linie = radio.Log.size();
  Uplyw(200);
  EXPECT_EQ(radio.Log.size(), linie);
}

TEST_F(Radio, ADriverWhoseSignalClearedOnlyAsksForARadioCheck) {
  Pociag();
  TPunktZgloszenia p;
  p.Punkt = 3;
  p.SygnalPunktu = 0;
  p.NazwaSygnalu = "P";
  p.Zawsze = true;
  p.NumerPociagu = "12345";
  p.Odliczanie = 100;
  radio.PunktyZgloszen.push_back(p);
  srk.UstawSygnalSw(0, true, true, false, false, false, true, false, false, false, false, false);
  Uplyw(2000);  // the signal's lamps follow after their delay
  ASSERT_TRUE(radio.SygnalZezwala(0, false));
  radio.PunktyZgloszen[0].NumerPociagu = "12345";
  radio.PunktyZgloszen[0].Odliczanie = 100;
  Uplyw(100);
  const std::string w = Ostatnia();
  bool proba = false;
  for (std::string_view wzor : ProbyLacznosci) proba = proba || w == "12345: " + WypelnijFraze(wzor, "12345");
  EXPECT_TRUE(proba) << w;
}

TEST_F(Radio, ADoubleCallSendsTwoTonesWithACrackleAfterEach) {
  Pociag();
  TPunktZgloszenia p;
  p.SygnalPunktu = 0;
  p.PodwojnyZew = true;
  p.NumerPociagu = "12345";
  p.Odliczanie = -10;
  radio.PunktyZgloszen.push_back(p);
  Uplyw(10);
  ASSERT_LE(radio.ZewMaszynisty, -800);
  ASSERT_GE(radio.ZewMaszynisty, -1099);
  EXPECT_EQ(stacja.dzwieki, std::vector<std::string>{"+2"});
  Uplyw(1100);
  EXPECT_EQ(stacja.dzwieki, (std::vector<std::string>{"+2", "-2", "+4"}));
  EXPECT_GT(radio.ZewMaszynisty, 10000);
  Uplyw(1000);  // 600 ms pause, then the second tone of 1000 .. 1299 ms
  EXPECT_EQ(stacja.dzwieki.size(), 4u);
  EXPECT_LE(radio.ZewMaszynisty, 1299);
  Uplyw(1300);
  EXPECT_EQ(stacja.dzwieki, (std::vector<std::string>{"+2", "-2", "+4", "+2", "-2", "+4"}));
  Uplyw(3000);
  EXPECT_EQ(radio.ZewMaszynisty, 0);
}

// Twenty call records of reporting point 3 before the signal P and one of point 4.
class RadioPunkty : public Radio {
 protected:
  void SetUp() override {
    Radio::SetUp();
    Punkty();
  }
  void Punkty() {
    radio.PunktyZgloszen.clear();
    TPunktZgloszenia p;
    p.Punkt = 3;
    p.SygnalPunktu = 0;
    for (int i = 0; i < 20; ++i) radio.PunktyZgloszen.push_back(p);
    p.Punkt = 4;
    radio.PunktyZgloszen.push_back(p);
  }
  void Zezwol(bool z) {
    srk.UstawSygnalSw(0, true, z, false, false, false, z, false, false, false, false, false);
    Uplyw(2000);  // the lamps follow after their delay
    ASSERT_EQ(radio.SygnalZezwala(0, false), z);
  }
  int Uzbrojone() const {
    int ile = 0;
    for (const TPunktZgloszenia& p : radio.PunktyZgloszen) ile += p.Odliczanie != 0;
    return ile;
  }
};

TEST_F(RadioPunkty, ATimetabledTrainBeforeASignalAtStopArmsSevenCallsInTen) {
  ASSERT_FALSE(radio.SygnalZezwala(0, false));
  radio.UzbrojPunkty(3, 60, "12345", true);
  const int ile = Uzbrojone();
  EXPECT_GT(ile, 8);
  EXPECT_LT(ile, 20);
  bool wstecz = false, naprzod = false;
  for (const TPunktZgloszenia& p : radio.PunktyZgloszen) {
    if (p.Odliczanie == 0) continue;
    EXPECT_EQ(p.Punkt, 3);
    EXPECT_EQ(p.NumerPociagu, "12345");
    EXPECT_GE(std::abs(p.Odliczanie), 1);
    EXPECT_LE(std::abs(p.Odliczanie), 3000);
    (p.Odliczanie < 0 ? wstecz : naprzod) = true;
  }
  EXPECT_TRUE(wstecz && naprzod);  // a call tone first, or straight to speech
  EXPECT_EQ(radio.PunktyZgloszen.back().Odliczanie, 0);  // another point's record

  // An armed record is not armed again.
  std::vector<int32_t> przed;
  for (const TPunktZgloszenia& p : radio.PunktyZgloszen) przed.push_back(p.Odliczanie);
  for (TPunktZgloszenia& p : radio.PunktyZgloszen) p.NumerPociagu.clear();
  radio.UzbrojPunkty(3, 60, "12345", true);
  for (size_t i = 0; i < przed.size(); ++i)
    if (przed[i] != 0) {
      EXPECT_EQ(radio.PunktyZgloszen[i].Odliczanie, przed[i]);
      EXPECT_EQ(radio.PunktyZgloszen[i].NumerPociagu, "");
    }
}

TEST_F(RadioPunkty, NoCallIsArmedWhenTheSignalLetsThroughOrTheTrainIsNotOneToCall) {
  struct Przypadek {
    const char* opis;
    float v;
    bool rozkladowy;
    std::function<void()> przygotuj;
  };
  const Przypadek przypadki[] = {
      {"standing", 0, true, nullptr},
      {"running away", -40, true, nullptr},
      {"not a timetable train", 60, false, nullptr},
      {"in radio contact", 60, true,
       [this] {
         Pociag();
         radio.RozmowaRadio("12345");
         ASSERT_TRUE(radio.WKontakcie("12345"));
       }},
      {"a shunting movement", 60, true,
       [this] { srk.DodajSklad("12345", "Lok,4,1", "", "", 0, 500, false, false, true, 0, 0, -1); }},
      {"the signal lets it through", 60, true, [this] { Zezwol(true); }},
  };
  for (const Przypadek& p : przypadki) {
    Punkty();
    if (p.przygotuj) p.przygotuj();
    radio.UzbrojPunkty(3, p.v, "12345", p.rozkladowy);
    EXPECT_EQ(Uzbrojone(), 0) << p.opis;
    // Each case alone: no contact, no train, the signal at stop.
    radio.KontaktyRadiowe.clear();
    while (srk.LiczbaSkladow() > 0) srk.UsunSklad(0);
    Zezwol(false);
    ASSERT_EQ(Uzbrojone(), 0);
    radio.UzbrojPunkty(3, 60, "12345", true);
    ASSERT_GT(Uzbrojone(), 0) << "after " << p.opis;
  }
  // A record armed whatever the signal shows takes even a train at a clear signal, and keeps the
  // number in its 16 characters.
  Punkty();
  Zezwol(true);
  radio.PunktyZgloszen[0].Zawsze = true;
  radio.UzbrojPunkty(3, 60, "12345678901234567", true);
  EXPECT_GE(radio.PunktyZgloszen[0].Odliczanie, 1);
  EXPECT_LE(radio.PunktyZgloszen[0].Odliczanie, 3000);
  EXPECT_EQ(radio.PunktyZgloszen[0].NumerPociagu, "1234567890123456");
  EXPECT_EQ(Uzbrojone(), 1);
}

}  // namespace
}  // namespace lumo
