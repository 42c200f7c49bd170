// One step of the post's automaton, and the trains of its timetable: started on their days and
// times, drawn late or early, kept waiting until due, given the consist of an arrived train, and
// handed to a line track.
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/Czas.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"
#include "platform/Tekst.h"
#include "posts/TPostR.h"

namespace lumo {

namespace {

// Trains wait at most 12 hours for their track or their consist.
constexpr int32_t NajdluzszeCzekanie = 43200000;

double Ulamek(double t) { return t - std::floor(t); }

// A countdown in ms, held within its 32 bits whatever minutes a timetable line gives.
int32_t Ms(int64_t ms) {
  return static_cast<int32_t>(std::clamp<int64_t>(ms, INT32_MIN, INT32_MAX));
}

template <typename Lista>
void UsunOznaczone(Lista& lista) {
  for (size_t i = lista.size(); i-- > 0;)
    if (lista[i].PoPolnocy) lista.erase(lista.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

std::string TPostR::CzasTekstu(double czas) { return CzasKrotki(czas); }

void TPostR::KrokAutomatu(double prev, double now) {
  const int32_t dt = static_cast<int32_t>(Round((now - prev) * MsNaDobe));
  ZmianaDyzuru(prev, now);
  if (FPrzerwaCoWyj > 0) FPrzerwaCoWyj = static_cast<int16_t>(std::max(0, FPrzerwaCoWyj - dt));
  KrokLinii(dt);
  PrzebiegRozkladu(dt, prev, now);
  UsunOznaczone(FOczekujace);
  PrzebiegOczekujacych(dt);
  PrzebiegPrzyjetych(dt);
  UsunOznaczone(FPrzyjete);
  PrzebiegKolejki(dt, now);
  for (int32_t i = 0; i < static_cast<int32_t>(FTorySzlaku.size()); ++i)
    if (FTorySzlaku[i].Uzyty) PrzebiegToru(i, dt, now);
}

// A new operator takes over at 06:00 and at 18:00.
void TPostR::ZmianaDyzuru(double prev, double now) {
  const double a = Ulamek(prev), b = Ulamek(now);
  if ((a < 0.25 && 0.25 <= b) || (a < 0.75 && 0.75 <= b)) FDyzurny = Random(LiczbaDyzurnych);
}

// ---- Timetable pass ---------------------------------------------------------------------------

// Late (positive) or early (negative) minutes; small deviations far more likely than large ones.
int32_t TPostR::LosujOpoznienie(const TPoc& p) const {
  const int32_t r = Random(100);
  const float u = static_cast<float>(Random(10000)) / 10000.0f;
  const float f = u * u;
  if (static_cast<float>(r) < static_cast<float>(p.ProcPozniej) * static_cast<float>(PrOp) / 100.0f)
    return Round32(static_cast<float>(p.Pole9) * f);
  if (static_cast<float>(r) >=
      100.0f - static_cast<float>(p.ProcWczesniej) * static_cast<float>(PrOp) / 100.0f)
    return -Round32(static_cast<float>(std::abs(p.Odchylka)) * f);
  return 0;
}

// The reports of a train that runs: its running, a large delay by telephone, any delay.
void TPostR::Zglos(TPoc& p, int32_t d, int32_t opoznienie) {
  if (OnKursowanie) OnKursowanie(this, p.Numer, d, true);
  // A large delay takes the line even where nobody listens to the report: the post then has a
  // call begun, and hangs up with its own "koniec" once the dispatcher has ended it.
  if (p.Kategoria > 2 && opoznienie > 10) {
    ZajmijLinie(true);
    if (OnTelOpoznienie) OnTelOpoznienie(this, p.Numer, Round32(opoznienie / 5.0) * 5);
  }
  if (opoznienie != 0 && OnOpoznienie) OnOpoznienie(this, p.Numer, d, opoznienie);
  p.Dzien = -1;
}

void TPostR::PrzebiegRozkladu(int32_t dt, double prev, double now) {
  for (TPoc& p : FPociagi) {
    if (p.Licznik != 0) {
      p.Licznik = std::max(0, p.Licznik - dt);
      continue;
    }
    // Only the days whose start can fall into the window are looked up in the list.
    const double od = prev - p.CzasStartu, doo = now - p.CzasStartu;
    if (doo < 0 || od > 6) continue;
    int32_t d = -1;
    for (int32_t k = std::max(1, static_cast<int32_t>(std::floor(od)) + 1);
         k <= std::min(7, static_cast<int32_t>(std::floor(doo)) + 1) && d < 0; ++k) {
      const double start = p.CzasStartu + (k - 1);
      if (!(k == 1 ? (prev <= start && start <= now) : (prev < start && start <= now))) continue;
      if (p.Dni.find(static_cast<char>('0' + k)) != std::string::npos) d = k - 1;
    }
    if (d < 0) continue;
    if (p.PoPolnocy) d = (d + 1) % 7;
    Randomize();
    const bool bezSkladu = p.ZSkladu == "0";
    const int32_t opoznienie = bezSkladu ? LosujOpoznienie(p) : 0;
    const bool jedzie =
        p.ProcKurs == 100 || Random(100) < static_cast<double>(p.ProcKurs) * PrDod / 100.0;
    if (jedzie) {
      if (bezSkladu)
        Zglos(p, d, opoznienie);
      else
        p.Dzien = d;  // the reports wait for the consist
      p.Licznik = Ms(-(int64_t(opoznienie) + std::abs(p.Odchylka) + CzasPrzej + 5) * 60000);
      TPoc kopia = p;
      kopia.PoPolnocy = false;
      FOczekujace.push_back(std::move(kopia));
      std::string log = "Dodano " + p.Numer + " do listy FOdjazd, timer=" +
                        std::to_string(Round(p.Licznik / 60000.0)) + " min";
      if (!bezSkladu) log += ", czeka na skład " + p.ZSkladu;
      Loguj(log);
    } else {
      Loguj("Odwołano uruchomienie " + p.Numer);
      if (OnKursowanie) OnKursowanie(this, p.Numer, d, false);
    }
    p.Licznik = 10000;
  }
}

// ---- Waiting list -----------------------------------------------------------------------------

void TPostR::PrzebiegOczekujacych(int32_t dt) {
  for (size_t w = 0; w < FOczekujace.size(); ++w) {
    TPoc& W = FOczekujace[w];
    W.Licznik = static_cast<int32_t>(std::min<int64_t>(INT32_MAX, int64_t(W.Licznik) + dt));
    if (W.Licznik > NajdluzszeCzekanie) {
      Loguj("Usuwanie " + W.Numer + " z kolejki - zbyt długi czas oczekiwania");
      W.PoPolnocy = true;
    }
    // The consist of a train that arrived at the post: the train is due once it has turned round.
    if (W.ZSkladu != "0" && !W.PoPolnocy) {
      for (TPoc& H : FPrzyjete) {
        if (!RowneBezWielkosci(H.Numer, W.ZSkladu)) continue;
        Loguj("Przejście składu " + H.Numer + " na " + W.Numer);
        const int32_t m = Round32(std::clamp(W.Pole13 - H.Licznik / 60000.0, -1e9, 1e9));
        int32_t opoznienie = LosujOpoznienie(W);
        if (opoznienie < W.Licznik / 60000.0 + std::max(0, m))
          opoznienie = static_cast<int32_t>(std::min<int64_t>(INT32_MAX, Round(W.Licznik / 60000.0) + std::max(0, m)));
        if (W.Dzien != -1) Zglos(W, W.Dzien, opoznienie);
        W.Licznik = Ms(int64_t(W.Licznik) - int64_t(opoznienie) * 60000);
        W.ZSkladu = "0";
        H.PoPolnocy = true;
      }
    }
    if (W.ZSkladu == "0" && W.Licznik >= -int64_t(WyprzZPoz) * 60000 && !W.PoPolnocy &&
        PociagiNaTorach() < std::max(1, Pojemnosc)) {
      for (int32_t k : W.ListaTorow) {
        if (!TorUzyty(k) || FTorySzlaku[k].ZMK != W.ZMK || FTorySzlaku[k].WWP) continue;
        TTor& t = FTorySzlaku[k];
        t.Pociagi.push_back(W);
        if (t.Tryb == 0) t.CzasTrybu = std::max(t.CzasTrybu, (Random(5) + 8) * 1000);
        Loguj("Dodano " + W.Numer + " do kolejki dostępu do toru " + t.Nazwa + " [" +
              std::to_string(k) + "]");
        W.PoPolnocy = true;
        // Lower categories go first; equal categories keep their order.
        std::stable_sort(t.Pociagi.begin(), t.Pociagi.end(),
                         [](const TPoc& a, const TPoc& b) { return a.Kategoria < b.Kategoria; });
        break;
      }
    }
  }
}

void TPostR::PrzebiegPrzyjetych(int32_t dt) {
  for (TPoc& h : FPrzyjete) {
    h.Licznik = static_cast<int32_t>(std::min<int64_t>(INT32_MAX, int64_t(h.Licznik) + dt));
    if (h.Licznik > NajdluzszeCzekanie) h.PoPolnocy = true;
  }
}

}  // namespace lumo
