#include "MonitorZaleznosci.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "Trasy.h"
#include "app/core/TStacja.h"
#include "engine/TSRK.h"
#include "interlocking/Rejestr.h"
#include "interlocking/TablicaKolizji.h"
#include "interlocking/TZaleznosci.h"
#include "interlocking/TablicePrzebiegow.h"

namespace lumo {

namespace {

// The lines at the station's ends by the circuit a train runs over on either way: towards
// Testowo Wschodnie (A), Testowo Zachodnie's two tracks (B, C) and Wilamowice's two (T, W).
constexpr std::array<const char*, 5> Szlaki = {"ItA", "ItB", "ItC", "ItT", "ItW"};
// Their circuits by engine index, looked up in the register once: they are checked every tick.
constexpr std::array<int, Szlaki.size()> ObwodySzlakow = [] {
  std::array<int, Szlaki.size()> o{};
  for (size_t i = 0; i < Szlaki.size(); ++i) o[i] = IndeksElementu(ElObwod, Szlaki[i]);
  return o;
}();

// The approach circuit of a variant's further conditions: "ItC wolny lub ustawiony".
int ObwodPodejscia(std::string_view warunki) {
  std::istringstream we{std::string(warunki)};
  std::string poprzednie;
  for (std::string s; we >> s; poprzednie = s)
    if (s == "wolny") return IndeksElementu(ElObwod, poprzednie);
  return -1;
}

struct TKierunek {
  float X = 0, Y = 0;
};

// The heading of the trains a signal governs.
TKierunek Kierunek(const TSRK& e, int sygnal) {
  const TSygnalSw& g = e.FSygnalySw[sygnal];
  const TOdcinek& t = e.FTory[g.Tor];
  const float z = g.Odwrotnie ? -1.0f : 1.0f;
  return {z * (t.X3 - t.X0), z * (t.Y3 - t.Y0)};
}

bool Zawiera(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

bool SprzecznePolozenia(const TWariantTrasy& a, const TWariantTrasy& b) {
  for (const TPolozenieWariantu& p : a.Polozenia)
    for (const TPolozenieWariantu& q : b.Polozenia)
      if (p.Wykolejnica == q.Wykolejnica && p.Element == q.Element && p.Plus != q.Plus) return true;
  return false;
}

std::string Nazwa(int trasa) { return std::string(tablice::Trasy[trasa].Nazwa); }

// Of the circuits, those with a track passing the keeper's barriers: the road crosses the
// track somewhere between the barriers on either side.
std::vector<int> ObwodyPodRogatkami(const TSRK& e, const std::vector<int>& obwody) {
  float od = 1e30f, do_ = -1e30f;
  for (int r : RogatkiDroznika) {
    od = std::min(od, e.FRogatki[r].X);
    do_ = std::max(do_, e.FRogatki[r].X);
  }
  std::vector<int> w;
  for (const TOdcinek& t : e.FTory)
    if (Zawiera(obwody, t.Izolacja) && t.MinX <= do_ && t.MaxX >= od && !Zawiera(w, t.Izolacja))
      w.push_back(t.Izolacja);
  return w;
}

float OdlegloscOdOdcinka(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float d2 = dx * dx + dy * dy;
  float t = d2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / d2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const float x = ax + t * dx - px, y = ay + t * dy - py;
  return std::sqrt(x * x + y * y);
}

}  // namespace

float DrogaHamowania(float v) { return (v / 3.6f) * (v / 3.6f) / (2 * 0.7f); }

std::array<TPrzejazdPilnowany, 2> PrzejazdyPilnowane(const TSRK& e) {
  std::array<TPrzejazdPilnowany, 2> p{{{"przejeździe dróżnika"}, {"przejeździe km 69,708"}}};
  for (int r : RogatkiDroznika) {
    p[0].X += e.FRogatki[r].X / RogatkiDroznika.size();
    p[0].Y += e.FRogatki[r].Y / RogatkiDroznika.size();
  }
  for (int k : SygnalizatorySSP) {
    p[1].X += e.FSygnalizacjeDrogowe[k].X / SygnalizatorySSP.size();
    p[1].Y += e.FSygnalizacjeDrogowe[k].Y / SygnalizatorySSP.size();
  }
  return p;
}

bool PrzejazdOtwarty(const TSRK& e, int przejazd) {
  if (przejazd == 0) {
    // Written so that a boom at no number at all counts as open.
    for (int r : RogatkiDroznika)
      if (!(e.FRogatki[r].Polozenie >= 0.99f)) return true;
    return false;
  }
  for (int k : SygnalizatorySSP)
    if (!e.FSygnalizacjeDrogowe[k].ZalA && !e.FSygnalizacjeDrogowe[k].ZalB) return true;
  return false;
}

bool NaDrodzePrzejazdu(const TPrzejazdPilnowany& p, const TTrain& t) {
  for (const TOs& o : t.Osie)
    if (std::hypot(o.X - p.X, o.Y - p.Y) < PromienPrzejazdu) return true;
  return false;
}

std::string TekstOtwartegoPrzejazdu(const std::string& pociag, const TPrzejazdPilnowany& p) {
  return fmt::format("pociąg {} na {} przy otwartym przejeździe", pociag, p.Nazwa);
}

std::array<bool, 2> NowoNaPrzejazdach(const std::array<TPrzejazdPilnowany, 2>& przejazdy, const TTrain& t,
                                      TKonceSkladu& konce, std::array<bool, 2>& nad) {
  const TOs& a = t.Osie.front();
  const TOs& b = t.Osie.back();
  std::array<bool, 2> nowo{};
  for (size_t c = 0; c < przejazdy.size(); ++c) {
    const TPrzejazdPilnowany& p = przejazdy[c];
    bool teraz = NaDrodzePrzejazdu(p, t);
    if (konce.Znane)
      teraz = teraz || OdlegloscOdOdcinka(p.X, p.Y, konce.AX, konce.AY, a.X, a.Y) < PromienPrzejazdu ||
              OdlegloscOdOdcinka(p.X, p.Y, konce.BX, konce.BY, b.X, b.Y) < PromienPrzejazdu;
    nowo[c] = teraz && !nad[c];
    nad[c] = teraz;
  }
  konce = {true, a.X, a.Y, b.X, b.Y};
  return nowo;
}

bool Zezwala(const TSRK& e, int sygnal) {
  // By the lamps lit now: the desk's proceed check is held a second after they go out, and a
  // signal whose red bulb has burnt shows no red to tell it from proceed in that second.
  bool zezwala = false;
  for (uint8_t k : e.FSygnalySw[sygnal].KodyLamp) {
    if (k == 1 || k == 2) return false;
    zezwala = zezwala || (k >= 3 && k <= 6);
  }
  return zezwala;
}

TKonfliktyWariantow::TKonfliktyWariantow(const TStacja& s) {
  const TSRK& e = *s.SRK1;
  const std::vector<TWariantTrasy>& w = WariantyTrasy();
  const int n = static_cast<int>(w.size());
  const int trasy = static_cast<int>(tablice::Trasy.size());
  for (int i = 0; i < n; ++i) {
    obwody_.push_back(w[i].Obwody);
    podejscia_.push_back(ObwodPodejscia(tablice::Warianty[i].Warunki));
  }
  nastepuje_.assign(n, std::vector<bool>(trasy, false));
  for (int i = 0; i < n; ++i) {
    const TKierunek k = Kierunek(e, tablice::Trasy[w[i].Trasa].Sygnal);
    for (int r = 0; r < trasy; ++r) {
      if (r == w[i].Trasa) continue;
      const int sygnal = tablice::Trasy[r].Sygnal;
      const TKierunek q = Kierunek(e, sygnal);
      const int obwod = e.FTory[e.FSygnalySw[sygnal].Tor].Izolacja;
      nastepuje_[i][r] = k.X * q.X + k.Y * q.Y > 0 && Zawiera(obwody_[i], obwod);
    }
  }
  kolizje_.assign(n, std::vector<bool>(n, false));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      if (w[i].Trasa == w[j].Trasa) continue;
      bool k = SprzecznePolozenia(w[i], w[j]);
      if (!k && !nastepuje_[i][w[j].Trasa] && !nastepuje_[j][w[i].Trasa]) {
        std::vector<int> a = obwody_[i], b = obwody_[j];
        if (podejscia_[i] >= 0) a.push_back(podejscia_[i]);
        if (podejscia_[j] >= 0) b.push_back(podejscia_[j]);
        for (int o : a) k = k || Zawiera(b, o);
      }
      kolizje_[i][j] = k;
    }
}

bool TKonfliktyWariantow::Koliduja(int a, int b) { return kolizje::WariantyKolidujace(a, b); }

TMonitorZaleznosci::TMonitorZaleznosci(const TStacja& s)
    : s_(s), konflikty_(s), trasy_(tablice::Trasy.size()), czas_(s.SRK1->Czas()) {
  przezPrzejazd_.assign(trasy_.size(), false);
  obwodyPrzejazdu_.assign(trasy_.size(), {});
  for (size_t i = 0; i < std::size(tablice::Warianty); ++i)
    if (tablice::Warianty[i].Warunki.find("rogatki") != std::string_view::npos) {
      const int r = tablice::Trasa(tablice::Warianty[i].Trasa);
      przezPrzejazd_[r] = true;
      for (int o : ObwodyPodRogatkami(*s_.SRK1, WariantyTrasy()[i].Obwody))
        if (!Zawiera(obwodyPrzejazdu_[r], o)) obwodyPrzejazdu_[r].push_back(o);
    }
  const TZaleznosci& z = *s_.Zaleznosci;
  // Routes locked before the monitor began are taken as they stand.
  for (size_t r = 0; r < trasy_.size(); ++r)
    if (z.FlagiPrzebiegow[r][TZaleznosci::Ustawiony] || z.FlagiPrzebiegow[r][TZaleznosci::Zamkniety]) {
      trasy_[r].Trzyma = true;
      trasy_[r].Warianty = Lezace(static_cast<int>(r));
    }
}

void TMonitorZaleznosci::Zglos(TUstalenieZaleznosci rodzaj, const std::string& tekst) {
  ustalenia_.push_back(fmt::format("{:.1f} s: {}", ms_ / 1000.0, tekst));
  rodzaje_.push_back(rodzaj);
  ++liczby_[static_cast<int>(rodzaj)];
}

std::vector<int> TMonitorZaleznosci::Lezace(int trasa) const {
  std::vector<int> w;
  const std::vector<TWariantTrasy>& v = WariantyTrasy();
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].Trasa == trasa && v[i].Polozone(*s_.SRK1)) w.push_back(static_cast<int>(i));
  return w;
}

bool TMonitorZaleznosci::Wolne(int wariant) const {
  for (int o : konflikty_.Obwody(wariant))
    if (!s_.SRK1->ItWolna(o)) return false;
  return true;
}

void TMonitorZaleznosci::Krok() {
  ++Tiki;
  const double czas = s_.SRK1->Czas();
  double dt = czas - czas_;
  if (dt < 0) dt += 7;  // the week came round
  czas_ = czas;
  dt *= 86400000.0;
  ms_ += dt;
  for (int r = 0; r < static_cast<int>(trasy_.size()); ++r) {
    SprawdzZamkniecie(r);
    SprawdzSygnal(r, dt);
    SprawdzRogatki(r);
  }
  SprawdzKolizje();
}

void TMonitorZaleznosci::SprawdzZamkniecie(int r) {
  const TSRK& e = *s_.SRK1;
  TStanTrasy& t = trasy_[r];
  const auto& f = s_.Zaleznosci->FlagiPrzebiegow[r];
  // A route holds its points from the moment it is set; it locks half a second later.
  const bool trzyma = f[TZaleznosci::Ustawiony] || f[TZaleznosci::Zamkniety];
  // A point thrown under a route that is only set drops the route with it, within the tick:
  // what the route held at the last tick is looked at first.
  if (t.Trzyma) SprawdzElementy(r);
  if (trzyma && !t.Trzyma) {
    // The points and derailers every variant lying at the setting asks for are held by it.
    t.Warianty = Lezace(r);
    t.Elementy.clear();
    if (!t.Warianty.empty())
      for (const TPolozenieWariantu& p : WariantyTrasy()[t.Warianty.front()].Polozenia) {
        bool wszystkie = true;
        for (int v : t.Warianty) {
          bool jest = false;
          for (const TPolozenieWariantu& q : WariantyTrasy()[v].Polozenia)
            jest = jest || (q.Wykolejnica == p.Wykolejnica && q.Element == p.Element && q.Plus == p.Plus);
          wszystkie = wszystkie && jest;
        }
        if (wszystkie) t.Elementy.push_back({p.Wykolejnica, p.Element, p.Plus});
      }
  }
  if (!trzyma) {
    t.Warianty.clear();
    t.Elementy.clear();
    t.Wyprawiony = false;
  }
  t.Trzyma = trzyma;
  if (!trzyma) return;
  std::vector<int> lezace;
  for (int v : t.Warianty)
    if (WariantyTrasy()[v].Polozone(e)) lezace.push_back(v);
  if (!lezace.empty()) t.Warianty = lezace;
  SprawdzElementy(r);
}

void TMonitorZaleznosci::SprawdzElementy(int r) {
  const TSRK& e = *s_.SRK1;
  for (TElementZamkniety& el : trasy_[r].Elementy) {
    if (el.Zgloszony) continue;
    const bool przeciwnie = el.Wk ? (el.Plus ? e.WkZadanyMinus(el.N) : e.WkZadanyPlus(el.N))
                                  : (el.Plus ? e.ZwZadanyMinus(el.N) : e.ZwZadanyPlus(el.N));
    if (!przeciwnie) continue;
    el.Zgloszony = true;
    const std::string nazwa = el.Wk ? e.FWykolejnice[el.N].Nazwa : e.FZwrotnice[el.N].Nazwa;
    Zglos(TUstalenieZaleznosci::ZwrotnicaPodZamknieciem,
          fmt::format("{} przestawiana do {} pod zamkniętym przebiegiem {}", nazwa, el.Plus ? "minusa" : "plusa", Nazwa(r)));
  }
}

void TMonitorZaleznosci::SprawdzSygnal(int r, double dt) {
  const TSRK& e = *s_.SRK1;
  const auto& f = s_.Zaleznosci->FlagiPrzebiegow[r];
  TStanTrasy& t = trasy_[r];
  const int sygnal = tablice::Trasy[r].Sygnal;
  const bool zezwala = Zezwala(e, sygnal);
  const bool przebieg = f[TZaleznosci::Ustawiony] && f[TZaleznosci::Zamkniety];
  if (zezwala && !przebieg) {
    t.ZezwalaBezPrzebiegu += dt;
    ++t.TikiBezPrzebiegu;
    // A stop command reaches the signal 100 ms after the flags drop; a slow tick counts once more.
    if (!t.Zgloszony && t.ZezwalaBezPrzebiegu > 300 && t.TikiBezPrzebiegu > 2) {
      t.Zgloszony = true;
      Zglos(TUstalenieZaleznosci::SygnalBezPrzebiegu,
            fmt::format("semafor {} zezwala bez ustawionego i zamkniętego przebiegu", Nazwa(r)));
    }
  } else {
    t.ZezwalaBezPrzebiegu = 0;
    t.TikiBezPrzebiegu = 0;
    t.Zgloszony = false;
  }
  if (zezwala && przebieg) {
    const std::vector<int> lezace = Lezace(r);
    if (lezace.empty()) {
      if (!t.ZgloszonePolozenia)
        Zglos(TUstalenieZaleznosci::PolozeniaPozaWariantem,
              fmt::format("semafor {} zezwala, a zwrotnice nie leżą jak w żadnym wariancie przebiegu", Nazwa(r)));
      t.ZgloszonePolozenia = true;
    } else if (!t.Zezwala) {
      bool wolne = false;
      for (int v : lezace) wolne = wolne || Wolne(v);
      if (!wolne)
        Zglos(TUstalenieZaleznosci::ObwodZajety, fmt::format("semafor {} zezwolił przy zajętym obwodzie przebiegu", Nazwa(r)));
    }
    t.Wyprawiony = t.Wyprawiony || t.Trzyma;
  } else {
    t.ZgloszonePolozenia = false;
  }
  t.Zezwala = zezwala;
}

void TMonitorZaleznosci::SprawdzRogatki(int r) {
  if (!przezPrzejazd_[r]) return;
  const TSRK& e = *s_.SRK1;
  TStanTrasy& t = trasy_[r];
  const auto& f = s_.Zaleznosci->FlagiPrzebiegow[r];
  const int sygnal = tablice::Trasy[r].Sygnal;
  // Until the train has entered the route it has not passed the crossing; past that only the
  // engine's own check of a train over an open crossing tells. The entries from Wilamowice are
  // never marked entered (they stay locked until released by hand): their train is in once it
  // has taken the crossing's circuit after the signal cleared.
  if (Zezwala(e, sygnal)) {
    t.NaPrzejezdzie = false;
    t.CzekaNaPociag = t.CzekaNaPociag || f[TZaleznosci::Ustawiony];
  }
  if (t.Wyprawiony || t.CzekaNaPociag)
    for (int o : obwodyPrzejazdu_[r]) t.NaPrzejezdzie = t.NaPrzejezdzie || !e.ItWolna(o);
  if (f[TZaleznosci::Wjechal] || t.NaPrzejezdzie) t.CzekaNaPociag = false;
  // Cancelled or released after it cleared: a driver who saw it clear may be past stopping.
  // Once no train runs towards the signal within the distance it needs to stop, none is.
  if (t.CzekaNaPociag && !f[TZaleznosci::Ustawiony] && !Nadjezdza(sygnal)) t.CzekaNaPociag = false;
  // Barriers rising under a set route drop it within the tick they rise in.
  const bool wymaga = f[TZaleznosci::Ustawiony] || t.BylUstawiony || t.CzekaNaPociag;
  t.BylUstawiony = f[TZaleznosci::Ustawiony];
  bool opuszczone = true;
  for (int rg : RogatkiDroznika) opuszczone = opuszczone && e.StanRg(rg);
  if (wymaga && !opuszczone) {
    if (!t.ZgloszoneRogatki)
      Zglos(TUstalenieZaleznosci::RogatkiPodniesione,
            fmt::format("rogatki dróżnika nie są opuszczone pod przebiegiem {}", Nazwa(r)));
    t.ZgloszoneRogatki = true;
  } else {
    t.ZgloszoneRogatki = false;
  }
}

bool KonceWJezdzie(const TSRK& e, int32_t n, float& px, float& py, float& tx, float& ty) {
  const float v = e.PredkoscSkladu(n);
  if (v == 0.0f) return false;
  e.PozycjaSkladu(px, py, n, 0);
  e.PozycjaSkladu(tx, ty, n, 1);
  if (v < 0) {
    std::swap(px, tx);
    std::swap(py, ty);
  }
  return true;
}

bool TMonitorZaleznosci::Nadjezdza(int sygnal) const {
  // By the plan: the signal's place on its track (the tracks at the crossing's signals are
  // straight), the trains' ends and their speed, and the distance the engine's braking needs.
  const TSRK& e = *s_.SRK1;
  const TSygnalSw& g = e.FSygnalySw[sygnal];
  const TOdcinek& tor = e.FTory[g.Tor];
  const float sx = tor.X0 + g.T * (tor.X3 - tor.X0), sy = tor.Y0 + g.T * (tor.Y3 - tor.Y0);
  const TKierunek k = Kierunek(e, sygnal);
  const float dk = std::hypot(k.X, k.Y);
  for (int32_t n = 0; n < e.LiczbaSkladow(); ++n) {
    float px, py, tx, ty;
    if (!KonceWJezdzie(e, n, px, py, tx, ty)) continue;
    const float v = e.PredkoscSkladu(n);
    // Heading the signal's way, on its track, in front of it and within its braking distance.
    if ((px - tx) * k.X + (py - ty) * k.Y <= 0) continue;
    const float wzdluz = ((sx - px) * k.X + (sy - py) * k.Y) / dk;
    const float wpoprzek = ((sx - px) * k.Y - (sy - py) * k.X) / dk;
    if (std::fabs(wpoprzek) < 2.0f && wzdluz >= 0 && wzdluz <= DrogaHamowania(v)) return true;
  }
  return false;
}

void TMonitorZaleznosci::SprawdzKolizje() {
  const TSRK& e = *s_.SRK1;
  std::vector<int> wyprawione;
  for (int r = 0; r < static_cast<int>(trasy_.size()); ++r)
    if (trasy_[r].Wyprawiony && !trasy_[r].Warianty.empty()) wyprawione.push_back(r);
  std::set<std::pair<int, int>> teraz;
  for (size_t i = 0; i < wyprawione.size(); ++i)
    for (size_t j = i + 1; j < wyprawione.size(); ++j) {
      const int a = wyprawione[i], b = wyprawione[j];
      bool wszystkie = true;
      for (int va : trasy_[a].Warianty)
        for (int vb : trasy_[b].Warianty) wszystkie = wszystkie && konflikty_.Koliduja(va, vb);
      if (!wszystkie) continue;
      teraz.insert({a, b});
      if (!kolizje_.count({a, b}))
        Zglos(TUstalenieZaleznosci::KolizjaPrzebiegow,
              fmt::format("przebiegi {} i {} kolidują, a oba zamknięte i wyprawione", Nazwa(a), Nazwa(b)));
    }
  kolizje_ = teraz;
  // Two cleared routes over one line's circuit: trains towards one another, or two trains onto
  // one single track.
  for (size_t s = 0; s < Szlaki.size(); ++s) {
    const int obwod = ObwodySzlakow[s];
    std::vector<int> na;
    for (int r : wyprawione) {
      const int v = trasy_[r].Warianty.front();
      if (konflikty_.Podejscie(v) == obwod || Zawiera(konflikty_.Obwody(v), obwod)) na.push_back(r);
    }
    std::set<std::pair<int, int>> pary;
    for (size_t i = 0; i < na.size(); ++i)
      for (size_t j = i + 1; j < na.size(); ++j) {
        pary.insert({na[i], na[j]});
        if (!naprzeciw_[s].count({na[i], na[j]}))
          Zglos(TUstalenieZaleznosci::NaprzeciwNaSzlaku,
                fmt::format("przebiegi {} i {} wyprawione jednocześnie na szlak przez {}", Nazwa(na[i]), Nazwa(na[j]), Szlaki[s]));
      }
    naprzeciw_[s] = pary;
  }
  (void)e;
}

}  // namespace lumo
