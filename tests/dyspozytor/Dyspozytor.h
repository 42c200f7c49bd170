#pragma once
// The scripted dispatcher: works the station through what the user has (the desk's buttons
// pressed and pulled by index and held, the telephone set and its phone box) and reads what the
// user sees (the route and point indications, the timetable, the conversation log). Simple rules,
// no cleverness: where it cannot act yet, it waits and tries again.
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace lumo {

class TStacja;
struct TPociagRozkladu;
struct TIndeksRozkladu;
struct TPolozenieWariantu;
struct TWariantTrasy;
struct TOs;

class TDyspozytor {
 public:
  explicit TDyspozytor(TStacja& s);
  // After every tick of the host.
  void Krok();
  // What the dispatcher did, one line an action ("d.HH:MM text").
  std::vector<std::string> Dziennik;

 private:
  // ---- The desk: one hand, one button at a time.
  struct TRuchMyszy {
    int Przycisk = -1;
    bool Wyciagnij = false;
    int Ms = 400;
    bool Ctrl = false;  // held as the button is taken: a sealed button gives up its seal
  };
  void Nacisnij(int n, int ms = 400) { mysz_.push_back({n, false, ms}); }
  void Pociagnij(int n, int ms = 400) { mysz_.push_back({n, true, ms}); }
  bool MyszWolna() const { return mysz_.empty() && trzymany_ < 0; }
  void Mysz();

  // ---- Faults: each one the faults dialog shows is reported to the fitter.
  void Usterki();
  double nastepneUsterki_ = 0;  // the dialog's next look (minutes)

  // ---- Trailed points: each pair whose trailing lamp lights is reset with its button once no
  // train stands on it.
  void Rozprucia();

  // ---- Trains.
  struct TPlan {
    std::string Numer;
    std::vector<std::pair<std::string, std::string>> Wjazd;   // routes in: (route, target circuit)
    std::vector<std::pair<std::string, std::string>> Wyjazd;  // routes out
    double Odjazd = -1;    // timetabled departure, minutes of the week; -1 through or none
    bool Postoj = false;   // stops at the platform
    bool Konczy = false;
    bool NaStacji = false; // has reached its station track
    std::string Tor;       // the circuit of its station track
    bool Zapowiedziany = false;  // announced to the crossing keeper
    bool Zgloszony = false;      // its departure told to the next station
    double Zastepczy = -1;       // called in on the substitute signal at (minutes; -1 not)
    bool Pomocniczy = false;     // its line's auxiliary end block given
    bool ZBocznicy = false;      // comes from the siding VEZUZU
    bool Zadano = false;         // the line's permission asked for
    double ZapytajO = -1;        // refused, asked again at (minutes; -1 not refused)
    bool Zezwolono = false;      // the line's permission granted on the telephone
    bool Doszedl = false;        // its arrival reported to the post that sent it
    double Manewr = -1;          // told by radio to pass the siding's signal at (minutes)
    bool Zaciety = false;        // its entry went back to stop in front of it
    double Droznik = -1;         // the keeper told of it again at (minutes)
    double Bocznica = -1;        // sent into the siding at (minutes; -1 not yet)
    size_t EtapWjazdu = 0, EtapWyjazdu = 0;
    double Zgasl = -1;     // standing at an exit of its own gone to stop in front of it since (minutes)
    double Obejscie = -1;  // last sent on past it (minutes; -1 not)
    double ZgaslWjazd = -1, ObejscieWjazdu = -1;  // the same at an entry of its own
  };
  void Pociagi();
  TPlan Zaplanuj(const std::string& numer) const;
  // Tries to set the route towards the circuit: throws what must be thrown, then presses the
  // start button. True once the route is set.
  // Throws the first point that does not lie as the route's variant towards the circuit wants
  // it (trying again under `klucz` a little later); true once they all lie.
  bool Poloz(const std::string& klucz, int r, const std::string& cel);
  bool Poloz(const std::string& klucz, const std::vector<TPolozenieWariantu>& polozenia);
  // The desk kept for one action at a time (`klucz`) for at most `minut`; false while another
  // holds it.
  bool Zarezerwuj(const std::string& klucz, double minut);
  void Zwolnij(const std::string& klucz);
  bool Ustaw(const std::string& numer, const std::string& trasa, const std::string& cel);
  bool Dziala(int r) const;
  // The route is set or locked, and it was set for this train.
  bool Ustawiony(const std::string& numer, const std::string& trasa) const;
  bool TorWolny(const std::string& obwod) const;
  // A route other than `pomin`, set or locked, leads a train into the circuit.
  bool TrasaDoToru(const std::string& obwod, const std::string& pomin) const;
  // The number the train leaves under (its new one when it changes it here).
  std::string NumerWyjazdu(const std::string& numer) const;
  // Some (every) axle of the train is on the circuit.
  bool NaObwodzie(int32_t sklad, const std::string& obwod, bool wszystkie) const;
  // The train is next to use a route from the circuit: nobody else stands on it.
  bool Kolejny(int32_t sklad, const std::string& obwod) const;
  // A route of the train's way out towards the circuit may come: the circuit is free or the
  // train's own, and, where it begins a line, the line's first sections show free. One that
  // cannot come would take the desk's turn from the others again and again.
  bool CelWolny(int32_t sklad, const std::string& cel) const;
  // The train stands on the approach circuit of the entry route.
  bool NaPodejsciu(int32_t sklad, const std::string& trasa) const;
  void PrzedPodejsciem(TPlan& p, int32_t sklad, const std::string& trasa);
  // The train stands at the signal of a route of its way out, locked for it, that shows stop
  // without the substitute signal: its head short of the signal (-1), just past it (1), or
  // further on along the route's way, onto the line for the line's exit (2); else 0.
  int PrzyZgaslymWyjezdzie(const TPlan& p, int32_t sklad, int& trasa) const;
  // Where the train stands against the signal: its head (the end further along the signal's
  // way), so many metres past the signal (less than 0 short of it) and so many off the line of
  // the signal's track. False when the signal's track has no length.
  struct TWzgledem {
    const TOs* Glowa = nullptr;
    float Dalej = 0, Obok = 0;
  };
  bool Wzgledem(int32_t sklad, int32_t sygnal, TWzgledem& w) const;
  // The train stands on the way of route r (a circuit of it, its points lying as it was set),
  // its head short of `cel`, the circuit the route leads to, where the next signal of its way
  // stands; on a way out onto the line (`naSzlak`) anywhere on the route's way or on the line's
  // first sections beyond it.
  bool NaDrodzeZa(int32_t sklad, int r, const std::string& cel, bool naSzlak) const;
  // Sends a train on past an exit that went to stop in front of it and stays so.
  void ObejdzWyjazd(TPlan& p, int32_t sklad);
  // The train stands with its head past the signal of a route of its way in, set for it, that
  // shows stop without the substitute signal, on the route's way short of the track it leads
  // to: within sight of the signal (1), or further on (2); else 0.
  int PrzyZgaslymWjezdzie(const TPlan& p, int32_t sklad, int& trasa) const;
  void ObejdzWjazd(TPlan& p, int32_t sklad);
  // The train has stood so (`gdzie`, as the two above tell it, at route r) since `zgasl`: two
  // minutes on, and not within two minutes of the last time (`obejscie`), it is sent on past the
  // signal; true then. `co` names the route in the diary.
  bool Przepusc(double& zgasl, double& obejscie, int32_t sklad, int r, int gdzie, const char* co);
  // The route, set for this train, went back to stop and stays locked in front of it: the train
  // stands on none of its circuits.
  bool ZacietaPrzed(int32_t sklad, const std::string& trasa) const;
  // The route, set for this train and locked, has the train on one of its circuits.
  bool NaZamknietej(int32_t sklad, const std::string& trasa) const;
  // Such a route, which pressing its button again did not bring back within a minute, is run
  // over on the substitute signal; true from then on (its button is not pressed meanwhile).
  bool ZastepczyPrzedZacieta(int32_t sklad, const std::string& trasa);
  std::map<std::string, double> zaciete_;  // each such route first found (minutes)
  std::set<std::string> naZastepczym_;     // such routes given the substitute signal, still locked
  // Calls the train in on the substitute signal; true once it is in.
  bool Zastepczy(TPlan& p, int32_t sklad, const std::string& trasa, const std::string& cel);

  // A train ending here whose consist goes on as another train takes that train's number.
  void Przemianuj(int32_t sklad);

  // ---- The siding VEZUZU: no route leads there, the points are laid by hand.
  static const std::vector<TPolozenieWariantu>& DrogaBocznicy();
  // Another train's route, set or locked, runs over the slips of the siding's way or holds one
  // of its points.
  bool DrogaBocznicyPodTrasa() const;
  void NaBocznice(TPlan& p, int32_t sklad);
  bool BocznicaGotowaNaWjazd();
  void ZBocznicy(TPlan& p, int32_t sklad);
  // A train out of the siding has been told to pass its signal and is not yet on track 4.
  bool BocznicaWjezdza() const;
  // The station track is kept for another train the train `p` must not stand in the way of.
  bool TorZatrzymany(const TPlan& p, const std::string& obwod) const;

  // ---- Radio: an order of the radio set's buttons to the train's driver (a signal's name for
  // the orders that ask for one).
  void Radio(const std::string& numer, int polecenie, const std::string& sygnal = "");
  // ---- Trains whose driver reported on the radio that he cannot go on: every driving vehicle
  // defective. Such a train still moves, weakly, and its vehicles are put right where it leaves
  // the layout; standing where nothing ahead of it shows stop, it is told by radio to go on.
  void SluchajRadia();  // the drivers' reports heard, by the name each reported under
  void Niesprawne();
  // Nothing ahead of the train, the way it was running, shows stop or ends the track within the
  // distance it must be given to stop at what comes after.
  bool DrogaWolnaPrzed(int32_t sklad) const;
  struct TNiesprawny {
    double Zgloszony = 0;  // the driver's last report (minutes)
    double Nakaz = -1;     // last told to go on since (minutes; -1 not yet)
  };
  std::map<std::string, TNiesprawny> niesprawne_;
  size_t radioPrzejrzane_ = 0;  // lines of the radio log already heard
  // Such a train on the single line to Testowo Wschodnie: nothing comes or goes over it until it
  // is off. Wilamowice's trains bound over it are kept there meanwhile (let in, each would stand
  // on a station track, and the trains due onto that track behind it), and given their
  // permission once the line is clear.
  bool JednotorowyZajetyNiesprawnym() const;
  std::set<std::string> wstrzymaneTw_;

  // ---- Line blocks, after the trains.
  void Blokady();
  // The line-block buttons the route calls for once its train has run out or in over it.
  std::vector<const char*> BlokiTrasy(int r) const;
  // The entries from Wilamowice stay locked behind their train: released by hand.
  void ZwolnijWjazdyZWilamowic();
  std::map<std::string, bool> wjechalyWjazdy_;  // a train has run in under the locked entry
  // Any other route its train has run over and left locked behind it.
  void ZwolnijPozostawione();
  struct TPozostawiona {
    bool Przejechal = false;  // its train was seen on its way while it was locked
    double WolnaOd = -1;      // off its way since (minutes; -1 not)
    const TWariantTrasy* Wariant = nullptr;  // its way, as its points last showed it
    bool Blok = false;  // the line's start block given while a false occupancy holds it
  };
  std::map<std::string, TPozostawiona> pozostawione_;
  // A train out of the siding whose arrival VEZUZU has not yet been told of, or one VEZUZU was
  // given the permission for and has not yet sent.
  bool ZBocznicyWDrodze() const;
  // A train of ours bound for the siding and not yet gone into it, or its departure not yet told
  // to VEZUZU.
  bool NaBocznicyWDrodze() const;
  std::map<std::string, double> zezwoloneTm_;  // the siding's trains given the permission, at (minutes)
  // The train (by its timetable number) is early, and its station track is the timetable's for
  // another train due before it that has not yet been in: it gives way, until its own time.
  bool Ustepuje(const std::string& numer) const;
  std::map<std::string, double> ustepujeOd_;  // each train first found giving way (minutes)
  std::map<std::string, double> byly_;  // each train last seen in, on a station track or past it (minutes)
  std::deque<std::string> odlozoneTm_;  // the siding's trains whose permission waits for its line
  // A permission to that line's post is waiting in the telephone's queue or being given now.
  bool Pozwolenie(int linia) const;
  // A train towards Testowo Wschodnie has been granted the single line or set its way out.
  bool OdjazdNaJednotorowy() const;
  // A train here (other than `pomin`) stands on or is bound for the station track and has yet to
  // leave onto the single line.
  bool CzekaNaJednotorowy(const std::string& obwod, const std::string& pomin = "") const;
  // Testowo Wschodnie's trains let onto the single line, not yet in: the station track each is
  // bound for, when the line was given, and whether the train has been seen on it.
  struct TZJednotorowego {
    std::string Tor;
    double Od = 0;
    bool Widziany = false;
  };
  std::map<std::string, TZJednotorowego> zJednotorowego_;
  void ZezwolonoNaJednotorowy(const std::string& numer);

  // ---- Telephone.
  struct TRozmowa {
    int Linia = -1;
    bool Wychodzaca = false;
    int Kod = 0;  // the telephonogram of an outgoing call
    std::string Numer, Godz, Tor;
  };
  void Telefon();
  void Zadzwon(const TRozmowa& r) { rozmowy_.push_back(r); }
  void Odpowiedz();
  // The post's first question since `logOd_` (its line in the conversation log; npos none), and
  // what is answered: that question, or else the last words of the call.
  size_t Pytanie() const;
  std::string Wypowiedz() const;

  void Zapisz(const std::string& tekst);
  double Teraz() const;  // minutes since the Monday 00:00 before the start, on past the week
  double ostatniCzas_ = 0;  // the simulated time at the last tick, days of the week
  int tygodnie_ = 0;        // the weeks come round since the start

  TStacja& s_;
  std::string ostatniWpis_;
  std::deque<TRuchMyszy> mysz_;
  int trzymany_ = -1;
  bool wyciagniety_ = false;
  double puscO_ = 0;  // minutes of the week
  std::map<std::string, TPlan> plany_;
  std::map<std::string, double> proby_;  // a route's next try, minutes
  std::map<std::string, std::string> wlasciciel_;
  std::set<std::string> zapowiedzianeDroznikowi_;  // arrivals from Wilamowice the keeper knows of
  std::set<std::string> odjazdyDroznikowi_;  // departures towards Wilamowice the keeper was told of
  std::string biezacaTrasa_;  // the route being set now ("" none), and until when it may take
  double biezacaDo_ = 0;
  bool biezacaWcisnieta_ = false;  // its start button pressed in its turn (its points all lay)
  double biezacaOd_ = 0;           // its turn began at (minutes)
  std::string biezacaZwrotnica_;   // the point it threw last in its turn
  std::vector<uint8_t> zamkniete_;
  // Block buttons due at a time (minutes), pressed or pulled.
  struct TOpoznionyPrzycisk {
    double Czas;
    const char* Przycisk;
    bool Wyciagnij;
  };
  void Pozniej(double sekund, const char* przycisk, bool wyciagnij = false);
  std::vector<TOpoznionyPrzycisk> opoznione_;
  // The relay block towards Wilamowice at rest, as its lamps on the desk show it.
  bool EapWolna() const;
  std::deque<std::string> odlozoneWi_;  // Wilamowice's trains whose permission waits for the block
  // Testowo Wschodnie's trains whose permission waits for the single line, and the line's own
  // train taken in there since (minutes; the neighbour needs a moment to clear its list).
  std::deque<std::string> odlozoneTw_;
  double jednotorowyWolnyOd_ = 0;
  int pozwolenieEap_ = 0;  // permissions promised on the telephone to Wilamowice, not yet given
  // Telephone announcement of trains on a line track whose block is left holding a train that
  // has come in (the lines in the table of Dyspozytor.cpp): announced after the block has shown
  // so for some minutes, called off once the block is at rest again.
  void Zapowiadanie();
  // The line's block shows a train on its way to us (or the permission for one given), and at
  // rest.
  bool BlokadaCzeka(int linia) const;
  bool BlokadaWSpoczynku(int linia) const;
  // A train of the line's neighbour given the permission and not yet in: seen on its way in over
  // the entry, or given it in the last quarter of an hour and not yet seen.
  bool WDrodze(int linia) const;
  bool ZWilamowicWDrodze() const { return WDrodze(9); }
  // The permission given to Wilamowice on the telephone for the train: the block's goes with it
  // once the block asks, unless trains are announced by telephone.
  void PozwolenieWi(const std::string& numer);
  struct TZapowiadanie {
    bool Wlaczone = false;      // asked of the neighbour and not called off
    double BezPociaguOd = -1;   // the block holding a train with none to come, since (minutes)
    bool KoniecDany = false;    // and its end block pressed again meanwhile
    std::set<std::string> Przyjazdy;  // on their way under the announcement: their arrival is told
  };
  std::map<int, TZapowiadanie> zapowiadanie_;
  bool Zapowiadane(int linia) const {
    const auto z = zapowiadanie_.find(linia);
    return z != zapowiadanie_.end() && z->second.Wlaczone;
  }
  std::map<std::string, double> zezwoloneWi_;  // Wilamowice's trains given the permission, at (minutes)
  double eapPonownieOd_ = 0;  // the block's permission not given again before (minutes)
  double koEapOd_ = -1;  // the relay block's end block lamp flashing since (minutes; -1 dark)
  int koEapRazy_ = 0;    // and how many times the end block was given again meanwhile
  double nastepnyPrzeglad_ = -1;

  std::deque<TRozmowa> rozmowy_;
  std::map<int, TRozmowa> wyprawione_;  // the last departure told on each line
  TRozmowa biezaca_;
  int etap_ = 0;  // 0 idle, 1 ringing out, 2 listening, 3 waiting for the repeat-back
  double etapOd_ = 0;
  size_t logOd_ = 0;
  size_t odpowiedzOd_ = 0;  // the conversation log's length when the dispatcher last answered
};

}  // namespace lumo
