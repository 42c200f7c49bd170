#include "ParyPrzebiegow.h"

#include <fmt/format.h>

#include <algorithm>

#include "NastawniaProby.h"
#include "Trasy.h"
#include "engine/TSRK.h"
#include "interlocking/NazwyPulpitu.h"
#include "interlocking/TZaleznosci.h"
#include "interlocking/TablicePrzebiegow.h"

namespace lumo {

namespace {

class TPara {
 public:
  TPara(const std::string& dane, int a, int b) : n_(dane, 20240611), a_(a), b_(b) {
    const TWariantTrasy& wa = WariantyTrasy()[a];
    const TWariantTrasy& wb = WariantyTrasy()[b];
    w_.Pierwszy = a;
    w_.Drugi = b;
    ra_ = wa.Trasa;
    rb_ = wb.Trasa;
    // The first's points, and the second's where they do not contradict the first's.
    std::string polozenia(tablice::Warianty[a].Polozenia);
    for (const TPolozenieWariantu& q : wb.Polozenia) {
      bool sprzeczne = false, jest = false;
      for (const TPolozenieWariantu& p : wa.Polozenia)
        if (p.Wykolejnica == q.Wykolejnica && p.Element == q.Element) (p.Plus == q.Plus ? jest : sprzeczne) = true;
      w_.ZgodnePolozenia = w_.ZgodnePolozenia && !sprzeczne;
      if (!sprzeczne && !jest) polozenia += " " + q.Nazwa + (q.Plus ? "+" : "-");
    }
    n_.OtworzLinie();
    n_.Przestaw(polozenia);
    n_.Czekaj(7000);  // the barriers come down
    // The points laid for both may give a route more variants than the one named (K lies in two
    // into track 2b over 22ab- 26ab+ 28ab+ 30+ with wk13 in plus): the interlocking goes by all
    // it lies in, and so is the pair judged.
    lezaceA_ = Lezace(ra_, a);
    lezaceB_ = Lezace(rb_, b);
    for (int va : lezaceA_)
      for (int vb : lezaceB_) w_.Koliduja = w_.Koliduja || TKonfliktyWariantow::Koliduja(va, vb);
  }

  TWynikPary Sprawdz(const std::vector<int>& opoznienia) {
    // With a point or derailer that the two want differently, the second's variant cannot lie
    // while the first's does, whenever it is pressed: it is pressed once, at once.
    const std::vector<int> tylkoZaraz = {0};
    if (w_.ZgodnePolozenia) {
      w_.PierwszySam = Sam(ra_);
      w_.DrugiSam = Sam(rb_);
    }
    for (bool lokomotywa : {false, true})
      for (int d : w_.ZgodnePolozenia ? opoznienia : tylkoZaraz) Proba(d, lokomotywa);
    w_.Tiki = n_.Monitor().Tiki;
    for (const std::string& u : n_.Monitor().Ustalenia()) w_.Bledy.push_back("monitor: " + u);
    return w_;
  }

 private:
  const tablice::TTrasa& T(int r) const { return tablice::Trasy[r]; }
  bool Stoi(int r) {
    const auto& f = n_.Z().FlagiPrzebiegow[r];
    return f[TZaleznosci::Ustawiony] && f[TZaleznosci::Zamkniety] && lumo::Zezwala(n_.E(), T(r).Sygnal);
  }
  bool Zezwala(int r) { return lumo::Zezwala(n_.E(), T(r).Sygnal); }

  // The variants of route r its points lie in; the named one when they lie in none.
  std::vector<int> Lezace(int r, int nazwany) {
    std::vector<int> w;
    const std::vector<TWariantTrasy>& v = WariantyTrasy();
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i].Trasa == r && v[i].Polozone(n_.E())) w.push_back(static_cast<int>(i));
    if (w.empty()) w.push_back(nazwany);
    return w;
  }
  bool Przepalona() {
    return n_.E().JestPrzepalonaZarowka(T(ra_).Sygnal) || n_.E().JestPrzepalonaZarowka(T(rb_).Sygnal);
  }
  // Some variant the second lies in has its circuits free.
  bool WolnyDrugi() {
    for (int v : lezaceB_) {
      bool wolne = true;
      for (int o : WariantyTrasy()[v].Obwody) wolne = wolne && n_.E().ItWolna(o);
      if (wolne) return true;
    }
    return false;
  }

  // The block buttons the routes use up, armed anew, and the bulbs that burnt (the program burns
  // one now and then) renewed: a signal with a burnt bulb may not show the proceed it is given.
  void Uzbroj() {
    for (int s = 0; s < static_cast<int>(n_.E().FSygnalySw.size()); ++s)
      if (n_.E().JestPrzepalonaZarowka(s)) n_.E().NaprawZarowki(s);
    n_.Nacisnij(pulpit::Przycisk("BLC1Z_no"), 400);
    n_.Pociagnij(pulpit::Przycisk("BLC2Z_np"), 400);
    n_.Pociagnij(pulpit::Przycisk("BLCO1L_np"), 400);
    n_.Nacisnij(pulpit::Przycisk("EAPO2L_no"), 400);
  }
  void Odwolaj(int r) {
    n_.Pociagnij(T(r).Start, 300);
    if (T(r).Zwolnienie >= 0) n_.Pociagnij(T(r).Zwolnienie, 1500);
  }
  bool Sam(int r) {
    bool stoi = false;
    // Once more when a bulb burnt on the way.
    for (int raz = 0; raz < 2 && !stoi; ++raz) {
      Uzbroj();
      n_.Nacisnij(T(r).Start, 400);
      n_.Czekaj(2500);
      stoi = Stoi(r);
      const bool przepalona = n_.E().JestPrzepalonaZarowka(T(r).Sygnal);
      Odwolaj(r);
      n_.Czekaj(500);
      if (!przepalona) break;
    }
    return stoi;
  }
  // A light engine 100 m in front of the first's signal, heading for it.
  std::string Lokomotywa() {
    TSRK& e = n_.E();
    const TSygnalSw& g = e.FSygnalySw[T(ra_).Sygnal];
    const float dl = e.FTory[g.Tor].Dlugosc;
    float poz = g.Odwrotnie ? g.T * dl + 100 : g.T * dl - 100;
    poz = std::clamp(poz, 5.0f, dl - 5.0f);
    const std::string nazwa = fmt::format("P{}", ++lokomotywy_);
    if (e.DodajSklad(nazwa, "SM42-111,4,1", "", "", g.Tor, poz, g.Odwrotnie, false, false, 40, 40, -1) < 0) return "";
    return nazwa;
  }

  void Proba(int d, bool lokomotywa) {
    ++w_.Proby;
    Uzbroj();
    std::string nazwa;
    if (lokomotywa && (nazwa = Lokomotywa()).empty()) return;
    n_.Nacisnij(T(ra_).Start, 400);
    bool obaZezwalaja = false;
    auto czekaj = [&](int ms) {
      for (int t = 0; t < ms; t += 10) {
        n_.Tik();
        obaZezwalaja = obaZezwalaja || (Zezwala(ra_) && Zezwala(rb_));
      }
    };
    bool wjechal = true;
    if (lokomotywa) {
      // The engine runs in under the cleared signal; the second is pressed once it is past it
      // (not at all when the first did not lock).
      wjechal = false;
      for (int t = 0; t < 40000 && !wjechal; t += 10) {
        czekaj(10);
        wjechal = n_.Z().FlagiPrzebiegow[ra_][TZaleznosci::Wjechal] != 0;
        if (t > 2500 && !n_.Z().FlagiPrzebiegow[ra_][TZaleznosci::Zamkniety]) break;
      }
    }
    czekaj(d);
    // Taken at the press: a route pressed while the engine still stands on its circuits is
    // rightly not kept, even though the engine has left them by the time the pair is judged.
    const bool wolnyDrugi = !lokomotywa || WolnyDrugi();
    n_.Nacisnij(T(rb_).Start, 400);
    czekaj(2500);
    const std::string proba = fmt::format("{} po {} ms{}", Opis(), d, lokomotywa ? " za lokomotywą" : "");
    if (w_.Koliduja && obaZezwalaja) w_.Bledy.push_back(proba + ": oba semafory zezwalają");
    // Not judged: a bulb of either signal burnt in the trial; the engine sent in on the first
    // stood on a circuit every variant of the second needs when the second was pressed (the
    // second runs on from the track the first leads onto, and the engine had not left it).
    const bool przepalona = Przepalona();
    w_.Przepalone += przepalona;
    if (!w_.Koliduja && w_.ZgodnePolozenia && w_.PierwszySam && w_.DrugiSam && wjechal && !przepalona &&
        wolnyDrugi) {
      const bool pierwszy = lokomotywa ? n_.Z().FlagiPrzebiegow[ra_][TZaleznosci::Zamkniety] != 0 : Stoi(ra_);
      if (!pierwszy || !Stoi(rb_)) w_.Bledy.push_back(proba + ": nie stoją razem (" + Stan(ra_) + "; " + Stan(rb_) + ")");
    }
    if (!nazwa.empty())
      if (const int32_t s = n_.E().ZnajdzSklad(nazwa); s >= 0) n_.E().UsunSklad(s);
    Odwolaj(rb_);
    Odwolaj(ra_);
    n_.Czekaj(500);
  }

  // The route's flags, its signal and the variants its points lie in, for a finding.
  std::string Stan(int r) {
    const auto& f = n_.Z().FlagiPrzebiegow[r];
    std::string w;
    const std::vector<TWariantTrasy>& v = WariantyTrasy();
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i].Trasa == r && v[i].Polozone(n_.E())) w += fmt::format(" {}", tablice::Warianty[i].Obwody);
    return fmt::format("{}: ustawiony {} zamknięty {} wjechał {} zezwala {}{}, leży w:{}", T(r).Nazwa,
                       f[TZaleznosci::Ustawiony], f[TZaleznosci::Zamkniety], f[TZaleznosci::Wjechal], Zezwala(r),
                       n_.E().JestPrzepalonaZarowka(T(r).Sygnal) ? " (przepalona żarówka)" : "",
                       w.empty() ? " żadnym" : w);
  }

  std::string Opis() const {
    return fmt::format("{} ({}) i {} ({})", T(ra_).Nazwa, tablice::Warianty[a_].Obwody, T(rb_).Nazwa,
                       tablice::Warianty[b_].Obwody);
  }

  TNastawniaProby n_;
  int a_, b_, ra_ = -1, rb_ = -1;
  int lokomotywy_ = 0;
  std::vector<int> lezaceA_, lezaceB_;
  TWynikPary w_;
};

}  // namespace

int LiczbaWariantow() { return static_cast<int>(WariantyTrasy().size()); }

TWynikPary SprawdzPare(const std::string& dane, int pierwszy, int drugi, const std::vector<int>& opoznienia) {
  TPara p(dane, pierwszy, drugi);
  return p.Sprawdz(opoznienia);
}

}  // namespace lumo
