#pragma once
// Watches a run of the station from the engine's events and state: each train's way through the
// station for the report, and the safety and traffic checks over the whole run.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "MonitorZaleznosci.h"

namespace lumo {

class TStacja;
class TSRK;
struct TPociagRozkladu;

// Minutes of the week as "d.HH:MM" (d 1 Monday .. 7 Sunday).
std::string MinutyTekst(double m);

// One train's way through the station, as the observer saw it. Times are simulated minutes of
// the week (-1: not seen).
struct TPrzejazdPociagu {
  std::string Numer;       // the name it came in under
  std::string NowyNumer;   // the name it took on here ("" none)
  std::string Od;          // the post that sent it ("tz", "wi", ...; "" appeared otherwise)
  std::string Do;          // the post it was handed to ("" not handed on)
  std::string Tor;         // the station track it used ("" none)
  double Pojawil = -1;     // entered the layout
  double Wjechal = -1;     // first on a station track
  double Stanal = -1;      // came to a stand on a station track
  double Odjechal = -1;    // moved off after the stand, or left the track without one
  double Opuscil = -1;     // left the layout
  double Bezruch = -1;     // standing since (-1: moving)
  bool Wykolejony = false;
  bool Utknal = false;     // found standing for over an hour
  bool CzekalNaNaprawe = false;  // stood over an hour while a fault waited for the fitter, or
                                 // with no sound driving vehicle, or behind such a train
  std::string ZaNiesprawnym;  // the train with no sound driving vehicle it last stood behind in
  double ZaNiesprawnymO = -1;  // this stand, and when (minutes; -1 none)
  bool Aktywny = true;     // still in the engine
};

// What a finding is about.
enum class TNaruszenie : int8_t {
  SygnalStoj,      // a signal passed at stop (no substitute signal) by the train's leading end
  NagleHamowanie,  // the driver's emergency stop: a signal at stop or a limit far exceeded
  PrzebiegPodPociagiem,
  ZwrotnicaPodPociagiem,
  OtwartyPrzejazd,
  Wykolejenie,
  Duplikat,        // a train sent, handed on or seen twice
  Utkniecie,       // standing over an hour outside its timetabled stop
  BladWLogu,
  PetlaZablokowana,
  Zaleznosci,      // the interlocking's safety monitor's finding
  MilczacyPosterunek,  // a post holds a train due over 30 minutes with no cause to name
  ZajetaBlokada,       // a line block shows a train on the line long after it arrived
  StojePrzySygnale,    // a train at a signal at stop over 20 minutes while its route is free
};

class TObserwator {
 public:
  explicit TObserwator(TStacja& s);
  ~TObserwator();
  TObserwator(const TObserwator&) = delete;
  TObserwator& operator=(const TObserwator&) = delete;
  // After every tick of the host.
  void Krok();

  // What went wrong, one text a finding, in the order found, and the kind of each.
  const std::vector<std::string>& Naruszenia() const { return naruszenia_; }
  const std::vector<TNaruszenie>& RodzajeNaruszen() const { return rodzaje_; }
  // The findings of one kind.
  std::vector<std::string> Naruszenia(TNaruszenie rodzaj) const;
  const std::vector<TPrzejazdPociagu>& Przejazdy() const { return przejazdy_; }
  // Trains held over an hour while a fault at the station waited for the fitter, trains standing
  // with no sound driving vehicle or held behind one, and trains that passed a station signal which went to stop in
  // front of them, too near to stop, as a circuit beyond it showed a train that was not there: no
  // finding, but each told, in the order seen.
  const std::vector<std::string>& Oczekiwania() const { return oczekiwania_; }
  // Trains sent by each post to the station and trains the station received from it; trains the
  // station handed to each post and trains the post took up (in the order "tw", "tz", "wi", "tm").
  std::array<int, 4> WyslanePrzezPost{}, OdebraneOdPostu{}, WyslaneDoPostu{}, PrzyjetePrzezPost{};
  // Trains seen passing each level crossing, and of them those that found it open.
  std::array<int, 2> PrzejazdyPrzezPrzejazd{}, OtwartyPrzejazd{};
  // The number of ticks the observer saw.
  int64_t Tiki = 0;

  // The report: one line a train, in the order they appeared.
  std::string Raport() const;
  // The checks of the timetable over the minutes [od, do) since Monday 00:00: every train of
  // the timetable due at the station in that window, sent by the post `kodOd` ("" any), and with
  // `przelotowe` only those that go on from here. A train whose delay, announced or drawn by its
  // post, keeps it away past the window's end is not due in it. One text a failure.
  std::vector<std::string> SprawdzRozklad(double od, double doMinuty, const std::string& kodOd = "",
                                          bool przelotowe = false) const;
  // The arrival delay, in minutes, that the running records hold for the timetable's train on
  // that day of the week (0 Monday): announced by its post, applied or not yet.
  double OpoznienieZapowiedziane(const TPociagRozkladu& r, int dzien) const;
  // The simulated minutes since the Monday 00:00 before the start (past 10080 once the week
  // has come round).
  double Teraz() const;
  // The timetable's train of that number (nullptr none).
  const TPociagRozkladu* Rozkladowy(const std::string& numer) const;
  // A train's timetabled departure as minutes of the week, on the day nearest to `teraz`; -1 none.
  static double MinutyOdjazdu(const TPociagRozkladu& r, double teraz);

 private:
  void Podlacz();
  void SledzSklady();
  void SprawdzSygnaly();
  void SprawdzPrzebiegi();
  void SprawdzZwrotnice();
  void SprawdzPrzejazdy();
  void SprawdzLog();
  void SprawdzPosterunki();
  void SprawdzBlokady();
  void SprawdzPostojePrzySygnalach();
  // A train of that post on its line: sent by it and not yet on a station track, or out of the
  // station bound for it and not yet handed on, or handed to it in the last half hour.
  bool PociagNaSzlaku(const std::string& kod) const;
  // The train with no sound driving vehicle, standing or crawling on as told, that the standing
  // train `sklad` waits behind ("" none): one on the station track it is bound for or ahead of it on its way in, or
  // ahead of it on the line it leaves by, or a train held so itself.
  std::string ZaNiesprawnym(int32_t sklad) const;
  // The first train of ours announced to a post on that line track, still at the station or
  // on its way there: the post sends nothing onto the track until it has come.
  bool CzekaNaPociagZeStacji(const std::vector<std::string>& zgloszone) const;
  // A fault at the station not yet repaired (a cause the observer names for a train held).
  bool Usterka() const;
  // Notes each single line on which a train with no sound driving vehicle stands, and since
  // when: no relief engine comes, and nothing else can come or go over that line meanwhile.
  void SledzSzlaki();
  // The timetable's train runs over a single line (from or to its post) that such a train held
  // at the moment it was due here (minutes).
  bool SzlakZajetyNiesprawnym(const TPociagRozkladu& r, double przyjazd) const;
  // The post's lists held as many trains as it takes at that moment (minutes), some of them
  // kept for such a line: it took no further train up.
  bool PelnyPosterunek(const std::string& kod, double m) const;
  // The train due at that moment was never sent for one of those causes, or it takes on the
  // consist of an earlier train never sent so, which its post then waits for.
  bool NieWyslanyZaNiesprawnym(const TPociagRozkladu& r, double przyjazd, int glebokosc = 0) const;
  // Notes the faults there are now, by their names in the faults dialog.
  void SledzUsterki();
  // The faults seen since that minute, their names joined ("" none).
  std::string UsterkiOd(double od) const;
  void Narusz(TNaruszenie rodzaj, const std::string& tekst);
  TPrzejazdPociagu* Pociag(const std::string& numer);
  int Obwod(int32_t sklad, size_t os) const;
  // An axle of some train stands on the circuit. What is under a train is told by the trains
  // themselves: a circuit may show a train it does not have (a fault), and a point thrown or a
  // route released over it then endangers nobody.
  bool PociagNaObwodzie(int obwod) const;

  TStacja& s_;
  std::array<TPrzejazdPilnowany, 2> pilnowane_;  // the crossings watched
  std::vector<TPrzejazdPociagu> przejazdy_;
  std::map<std::string, size_t> wgNumeru_;
  std::vector<std::string> naruszenia_;
  std::vector<TNaruszenie> rodzaje_;
  std::vector<std::string> oczekiwania_;
  // Each single line's spells held by a standing train with no sound driving vehicle, by the
  // post at its far end (minutes; Do -1 while the train still stands there).
  struct TSzlakZajety {
    double Od = 0, Do = -1;
    std::string Pociag;
  };
  std::map<std::string, std::vector<TSzlakZajety>> szlakiZajete_;
  // Each post's spells with its lists full and some of their trains kept so (the train that
  // holds the line in Pociag).
  std::map<std::string, std::vector<TSzlakZajety>> pelnePosterunki_;
  std::map<std::string, double> usterki_;  // each fault's name, and when it was last there (minutes)
  double ostatniaUsterka_ = -1e9;          // the last moment any fault was there (minutes)
  std::vector<int32_t> kary_;                 // each train's penalty countdown seen last tick
  std::vector<std::string> nazwy_;            // each train's name seen last tick
  std::vector<uint8_t> zamkniete_;            // each route's locked flag seen last tick
  std::vector<float> zwrotnice_;              // each switch's blade position seen last tick
  std::vector<std::array<bool, 2>> naPrzejezdzie_;  // each train over each crossing
  std::vector<TKonceSkladu> konce_;  // each train's end axles seen last tick
  // The station's main signals: where each stands on its track, the heading of the trains it
  // governs, and whether it showed stop (without a substitute signal) at the end of last tick.
  struct TSygnalStacji {
    int32_t Sygnal = -1;
    float X = 0, Y = 0, KX = 0, KY = 0;
    bool Stoj = true;
    // The trains it went to stop in front of, too near to stop short of it, by their names,
    // and how far they were from it then (metres); each kept until it comes to a stand.
    std::map<std::string, float> Zaskoczeni;
  };
  bool FalszywieZajetaTrasa(int32_t sygnal) const;
  std::vector<TSygnalStacji> sygnaly_;
  // The circuits that showed a train not on them, by the last time they did (minutes): a flicker
  // may come and go within one tick, and the signal it dropped goes to stop after it.
  std::map<int32_t, double> falszywieZajete_;
  std::function<void(TSRK*, int32_t, bool)> zmianaIt_;  // the engine's circuit report before ours
  std::map<std::string, std::string> pochodzenie_;  // the post each train was sent by
  size_t logPrzejrzany_ = 0;
  // The timetable's trains seen so far, and those called in since the start by the minute they
  // were first seen: such a train is not due at an earlier time of its day (a run that goes past
  // Sunday meets its day before it was called in).
  size_t rozkladPrzejrzany_ = 0;
  std::map<std::string, double> wezwane_;
  double nastepnyPrzeglad_ = 0;               // the slow checks' next look (minutes)
  std::map<std::string, double> oddaneDo_;    // the last hand-over to each post (minutes)
  std::map<std::string, bool> milczace_;      // a post's train already found held
  std::map<std::string, double> wyprawa_;      // when a post's train is to leave it, by number (minutes)
  std::map<std::string, double> przyczynaDo_;  // a post's due train last seen held for a cause (minutes)
  std::array<double, 4> blokadaZajetaOd_{-1, -1, -1, -1};  // each line block, shown with a train since
  std::array<bool, 4> blokadaZgloszona_{};
  std::map<std::string, std::pair<int32_t, double>> przySygnale_;  // a train at a signal at stop: which, since
  std::map<std::string, bool> przySygnaleZgloszone_;
  std::map<std::string, double> przySygnaleWolna_;  // its route free since (minutes; -1 not)
  bool zablokowanaZgloszona_ = false;
  TMonitorZaleznosci monitor_;
  size_t monitorPrzejrzany_ = 0;
  double ostatniCzas_ = 0;  // the simulated time at the last tick, days of the week
  int tygodnie_ = 0;        // the weeks come round since the start
};

}  // namespace lumo
