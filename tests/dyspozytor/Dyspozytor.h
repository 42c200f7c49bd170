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
  };
  void Nacisnij(int n, int ms = 400) { mysz_.push_back({n, false, ms}); }
  void Pociagnij(int n, int ms = 400) { mysz_.push_back({n, true, ms}); }
  bool MyszWolna() const { return mysz_.empty() && trzymany_ < 0; }
  void Mysz();

  // ---- Trains.
  struct TPlan {
    std::string Numer;
    std::vector<std::pair<std::string, std::string>> Wjazd;   // routes in: (route, target circuit)
    std::vector<std::pair<std::string, std::string>> Wyjazd;  // routes out
    double Odjazd = -1;    // timetabled departure, minutes of the week; -1 through or none
    bool Postoj = false;   // stops at the platform
    bool Konczy = false;
    bool NaStacji = false; // has reached its station track
    bool Zapowiedziany = false;  // announced to the crossing keeper
    bool Zgloszony = false;      // its departure told to the next station
    size_t EtapWjazdu = 0, EtapWyjazdu = 0;
  };
  void Pociagi();
  TPlan Zaplanuj(const std::string& numer) const;
  // Tries to set the route towards the circuit: throws what must be thrown, then presses the
  // start button. True once the route is set.
  bool Ustaw(const std::string& trasa, const std::string& cel);
  bool TorWolny(const std::string& obwod) const;

  // ---- Line blocks, after the trains.
  void Blokady();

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

  void Zapisz(const std::string& tekst);
  double Teraz() const;  // minutes of the week

  TStacja& s_;
  std::string ostatniWpis_;
  std::deque<TRuchMyszy> mysz_;
  int trzymany_ = -1;
  bool wyciagniety_ = false;
  double puscO_ = 0;  // minutes of the week
  std::map<std::string, TPlan> plany_;
  std::map<std::string, double> proby_;  // a route's next try, minutes
  std::vector<uint8_t> zamkniete_;
  std::vector<std::pair<double, int>> opoznione_;  // block buttons due at a time
  double nastepnyPrzeglad_ = -1;

  std::deque<TRozmowa> rozmowy_;
  std::map<int, TRozmowa> wyprawione_;  // the last departure told on each line
  TRozmowa biezaca_;
  int etap_ = 0;  // 0 idle, 1 ringing out, 2 listening, 3 waiting for the repeat-back
  double etapOd_ = 0;
  size_t logOd_ = 0;
};

}  // namespace lumo
