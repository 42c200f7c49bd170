/*
 * Turns the interlocking's text table of route variants into element indices once, then answers
 * questions about points and circuits from that list. Czytaj splits each row into words and
 * resolves them through IndeksElementu, and WariantyTrasy keeps the result for the whole run. Lezy
 * and Polozone compare a variant with the live state of the TSRK passed in.
 */
#include "Trasy.h"

#include <sstream>

#include "engine/TSRK.h"
#include "interlocking/Rejestr.h"
#include "interlocking/TablicePrzebiegow.h"

namespace lumo {

namespace {

std::vector<std::string> Slowa(std::string_view s) {
  std::istringstream we{std::string(s)};
  std::vector<std::string> w;
  for (std::string x; we >> x;) w.push_back(x);
  return w;
}

std::vector<TWariantTrasy> Czytaj() {
  std::vector<TWariantTrasy> wynik;
  for (const tablice::TWariant& w : tablice::Warianty) {
    TWariantTrasy v;
    v.Trasa = tablice::Trasa(w.Trasa);
    v.Polozenia = CzytajPolozenia(w.Polozenia);
    for (const std::string& o : Slowa(w.Obwody)) {
      // Obwody and NazwyObwodow grow together, so one index serves both; Zwrotnicowy and
      // NazwaObwodu rely on that.
      v.Obwody.push_back(IndeksElementu(ElObwod, o));
      v.NazwyObwodow.push_back(o);
    }
    wynik.push_back(v);
  }
  return wynik;
}

}  // namespace

std::vector<TPolozenieWariantu> CzytajPolozenia(std::string_view tekst) {
  std::vector<TPolozenieWariantu> wynik;
  for (const std::string& p : Slowa(tekst)) {
    TPolozenieWariantu q;
    // The last character is the position and the rest the name: "wk13-" gives "wk13", Plus false,
    // looked up among derailers. Any ending but '+' counts as minus.
    q.Nazwa = p.substr(0, p.size() - 1);
    q.Plus = p.back() == '+';
    q.Wykolejnica = q.Nazwa.rfind("wk", 0) == 0;
    q.Element = IndeksElementu(q.Wykolejnica ? ElWykolejnica : ElZwrotnica, q.Nazwa);
    wynik.push_back(q);
  }
  return wynik;
}

bool TPolozenieWariantu::Lezy(const TSRK& e) const {
  if (Wykolejnica) return Plus ? e.WkWPlusie(Element) : e.WkWMinusie(Element);
  return Plus ? e.ZwWPlusie(Element) : e.ZwWMinusie(Element);
}

bool TWariantTrasy::Polozone(const TSRK& e) const {
  for (const TPolozenieWariantu& p : Polozenia)
    if (!p.Lezy(e)) return false;
  // A variant with no positions counts as lying right.
  return true;
}

bool TWariantTrasy::Zwrotnicowy(int obwod) const {
  for (size_t i = 0; i < Obwody.size(); ++i)
    if (Obwody[i] == obwod) return NazwyObwodow[i].rfind("Iz", 0) == 0;
  return false;
}

bool TWariantTrasy::Obejmuje(const std::string& obwod) const {
  for (const std::string& n : NazwyObwodow)
    if (n == obwod) return true;
  return false;
}

const std::vector<TWariantTrasy>& WariantyTrasy() {
  static const std::vector<TWariantTrasy> w = Czytaj();
  return w;
}

std::string NazwaObwodu(int obwod) {
  for (const TWariantTrasy& w : WariantyTrasy())
    for (size_t i = 0; i < w.Obwody.size(); ++i)
      if (w.Obwody[i] == obwod) return w.NazwyObwodow[i];
  // A circuit that no variant covers is named by its index.
  return std::to_string(obwod);
}

double MinutyGodziny(const std::string& t) {
  if (t.size() != 5 || t[2] != ':') return -1;
  for (int i : {0, 1, 3, 4})
    if (t[i] < '0' || t[i] > '9') return -1;
  const int h = (t[0] - '0') * 10 + (t[1] - '0'), m = (t[3] - '0') * 10 + (t[4] - '0');
  if (h > 23 || m > 59) return -1;
  // "05:30" gives 330; "24:00" has already been refused.
  return h * 60 + m;
}

}  // namespace lumo
