/*
 * Drives the simulated station for tests and reads it back. Point lists are split into words whose
 * last character is the sign; one helper turns them into button work on the desk, another checks
 * them against the engine's reported positions. The rest prepares route conditions, places an
 * engine before a signal and computes offsets into a saved state.
 */
#include "Nastawnia.h"

#include <set>
#include <sstream>
#include <vector>

#include "app/core/StanSymulacji.h"
#include "interlocking/TabliceZwrotnic.h"
#include "platform/Strumien.h"

namespace lumo {

namespace {

std::vector<std::string> Slowa(const std::string& s) {
  std::istringstream we(s);
  std::vector<std::string> w;
  for (std::string x; we >> x;) w.push_back(x);
  return w;
}

}  // namespace

void Nastawnia::Przestaw(const std::string& polozenia) {
  std::vector<std::pair<int, bool>> ruchy;
  for (const std::string& p : Slowa(polozenia)) {
    const std::string nazwa = p.substr(0, p.size() - 1);
    const bool plus = p.back() == '+';
    for (const tablice::TPrzyciskZwrotnicy& z : tablice::PrzyciskiZwrotnic)
      if (z.A == nazwa || z.B == nazwa) {
        // A button can serve two names, A and B, so a pair listed as "6- 7-" is pulled once if
        // both share it.
        const std::pair<int, bool> r{z.Przycisk, plus};
        bool jest = false;
        for (auto& q : ruchy) jest = jest || q == r;
        if (!jest) ruchy.push_back(r);
      }
  }
  for (const auto& [n, plus] : ruchy) {
    if (plus)
      Nacisnij(n, 1000);
    else
      Pociagnij(n, 1000);
  }
  // The last drives started may still be running when their button is let go.
  Czekaj(5000);
}

void Nastawnia::Przygotuj(const std::string& co) {
  // Codes are found as substrings, so their order and separators don't matter.
  const auto jest = [&](const char* kod) { return co.find(kod) != std::string::npos; };
  if (jest("rg") && !Z().RogatkiZamkniete) {
    for (int r = 2; r <= 5; ++r) E().SterujRgWl(r);
    Czekaj(12000);
    ASSERT_EQ(Z().RogatkiZamkniete, 1);
  }
  if (jest("mo")) Z().OnSprMO1 = [](TUrzadzenieBlokowe) { return true; };
  if (jest("no")) Nacisnij(pulpit::Przycisk("BLC1Z_no"), 400);
  if (jest("np")) Pociagnij(pulpit::Przycisk("BLC2Z_np"), 400);
  if (jest("op")) Pociagnij(pulpit::Przycisk("BLCO1L_np"), 400);
  if (jest("eo")) Nacisnij(pulpit::Przycisk("EAPO2L_no"), 400);
}

bool Nastawnia::WPolozeniu(const std::string& polozenia) const {
  for (const std::string& p : Slowa(polozenia)) {
    const std::string nazwa = p.substr(0, p.size() - 1);
    const bool plus = p.back() == '+';
    const TSRK& e = *stacja->SRK1;
    bool ok;
    // Only a name beginning with "wk" is looked up among the derailers: "wk1+" there, "1+" among
    // the points.
    if (nazwa.rfind("wk", 0) == 0) {
      const int i = IndeksElementu(ElWykolejnica, nazwa);
      ok = plus ? e.WkWPlusie(i) : e.WkWMinusie(i);
    } else {
      const int i = IndeksElementu(ElZwrotnica, nazwa);
      ok = plus ? e.ZwWPlusie(i) : e.ZwWMinusie(i);
    }
    if (!ok) return false;
  }
  return true;
}

int32_t Nastawnia::Lokomotywa(const char* nazwa, int sygnal, float odl, float v) {
  const TSygnalSw& g = E().FSygnalySw[static_cast<size_t>(sygnal)];
  const float dlugosc = E().DlugoscToru(g.Tor);
  // T is a fraction of the track's length: on 1000 m with T 0.25 and odl 100, the engine stands at
  // 350 m if Odwrotnie, otherwise at 150 m.
  const float poz = g.Odwrotnie ? g.T * dlugosc + odl : g.T * dlugosc - odl;
  if (poz <= 20.0f || poz >= dlugosc - 20.0f) {
    ADD_FAILURE() << "no room for an engine " << odl << " m short of " << g.Nazwa << " on its track";
    return -1;
  }
  return E().DodajSklad(nazwa, "SM42-111,4,1", "", "", g.Tor, poz, g.Odwrotnie, false, false, v, v, -1);
}

size_t Nastawnia::Sekcja(std::string_view nazwa) {
  size_t poz = 4 + ZnacznikStanu.size();
  for (const TOdcinekStanu& o : OdcinkiStanu()) {
    if (o.Nazwa == nazwa) return poz;
    // Earlier sections are serialized from the current state just to measure them.
    TZapisStrumienia z;
    o.Zapisz(S(), z);
    poz += z.Rozmiar();
  }
  ADD_FAILURE() << "no section " << nazwa;
  return 0;
}

}  // namespace lumo
