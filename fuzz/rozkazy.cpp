// The written orders' blanks as a dispatcher types them: the first byte picks the blank ("O",
// "S", "N") and its boxes, the rest are its text fields in their order, separated by tabs (a
// field may hold line breaks: the memo). Whatever they hold: every restriction line the blank
// hands over reads in the engine, so a driver never refuses an order the blank let through; the
// dictated text is one line and grows with the fields, not beyond; a train takes the order, and
// the archive shows back exactly the fields that were issued.
#include <cstdint>
#include <string>
#include <vector>

#include "comms/Radio.h"
#include "comms/RozkazyPisemne.h"
#include "engine/TSRK.h"
#include "fuzz/Sprawdz.h"
#include "panel/Pulpit.h"
#include "platform/Losowanie.h"
#include "tests/comms/CichaStacjaRadia.h"

using namespace lumo;

namespace {

// The next field, or an empty one when the input has run out.
struct TPola {
  std::vector<std::string> pola;
  size_t i = 0;
  std::string nastepne() { return i < pola.size() ? pola[i++] : std::string(); }
};

template <size_t N>
void Wiersze(std::array<TWierszOgraniczenia, N>& w, TPola& p, uint32_t flagi) {
  for (size_t k = 0; k < N; ++k) {
    w[k].KmOd = p.nastepne();
    w[k].KmDo = p.nastepne();
    w[k].Vmax = p.nastepne();
    w[k].Powod = p.nastepne();
    w[k].JO = (flagi >> (k % 8)) & 1;
    w[k].DotCzola = (flagi >> ((k + 3) % 8)) & 1;
  }
}

template <size_t N>
bool Rowne(const std::array<TWierszOgraniczenia, N>& a, const std::array<TWierszOgraniczenia, N>& b) {
  for (size_t k = 0; k < N; ++k)
    if (a[k].KmOd != b[k].KmOd || a[k].KmDo != b[k].KmDo || a[k].Vmax != b[k].Vmax || a[k].Powod != b[k].Powod ||
        a[k].JO != b[k].JO || a[k].DotCzola != b[k].DotCzola)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  if (rozmiar == 0) return 0;
  UstalLosowanie(1);
  const uint8_t wybor = dane[0];
  const uint32_t flagi = wybor >> 2;
  TPola p;
  p.pola.emplace_back();
  size_t suma = 0;
  for (size_t i = 1; i < rozmiar; ++i) {
    const char c = static_cast<char>(dane[i]);
    if (c == '\t') p.pola.emplace_back();
    else p.pola.back() += c;
    ++suma;
  }

  TSRK srk;
  srk.WczytajUklad({"track 0 0 666.666667 0 1333.333333 0 2000 0 0 -1 0 0"});
  LUMO_SPRAWDZ(srk.DodajSklad("12345", "SM42,4,1", "", "", 0, 1000, false, false, false, 0, 0, -1) == 0);
  TPulpit pulpit;
  testy::TCichaStacjaRadia stacja;
  TRadio radio(srk, pulpit, stacja);
  std::array<int32_t, 6> numery = {1, 1, 1, 1, 1, 1};
  TRozkazyPisemne rozkazy(srk, radio, numery, [] { return std::string("Kowalski"); });

  const TRodzajRozkazu k = static_cast<TRodzajRozkazu>(wybor % 3);
  std::string tekst;
  std::vector<std::string> linie;
  bool wyslac = false;
  TFormularzO o;
  TFormularzS s;
  TFormularzN n;
  if (k == TRodzajRozkazu::O) {
    Wiersze(o.Wiersze, p, flagi);
    o.Inne = NormujInne(p.nastepne());
    o.TorZajety = flagi & 1;
    wyslac = RubrykiO(o, tekst, linie);
  } else if (k == TRodzajRozkazu::S) {
    Wiersze(s.Wiersze, p, flagi);
    for (std::string* pole : {&s.Sygnal, &s.TorBezSem, &s.KmW5, &s.Km, &s.Powrot, &s.Inne, &s.SblOd, &s.SblDo,
                              &s.SblTor, &s.OstPociag, &s.OstPrzybylDo, &s.OstGodz})
      *pole = p.nastepne();
    s.Inne = NormujInne(s.Inne);
    s.Wjazd = flagi & 1;
    s.Sbl = flagi & 2;
    s.W5 = flagi & 4;
    s.Zamkniety = flagi & 8;
    s.Zajety = flagi & 16;
    s.KmIPowrot = flagi & 32;
    s.Postoj = flagi & 2 && flagi & 4;
    s.PoOtrzymaniu = flagi & 8 ? 1 : 0;
    wyslac = RubrykiS(s, tekst, linie);
  } else {
    Wiersze(n.Wiersze, p, flagi);
    for (std::string* pole : {&n.Od, &n.Do, &n.TorZamkniety, &n.TorDwukierunkowy, &n.Sygnal, &n.TorBezSem,
                              &n.ZKierunku, &n.WKierunku, &n.TorSzlakowy, &n.WjZToru, &n.Posterunek, &n.Inne,
                              &n.SblOd, &n.SblDo, &n.SblTor, &n.OstPociag, &n.OstPrzybylDo, &n.OstGodz})
      *pole = p.nastepne();
    n.Inne = NormujInne(n.Inne);
    n.Wjazd = flagi & 1;
    n.Sbl = flagi & 2;
    n.PoOtrzymaniu = flagi & 4 ? 1 : 0;
    n.RodzajPosterunku = flagi & 8 ? 1 : 0;
    n.Warunek = static_cast<uint8_t>((flagi >> 4) % 3);
    wyslac = RubrykiN(n, tekst, linie);
  }

  // Every line the blank hands over is one the engine reads.
  std::vector<TOgraniczenie> ograniczenia;
  std::string zly;
  LUMO_SPRAWDZ(TSRK::CzytajOgraniczenia(linie, ograniczenia, zly));
  LUMO_SPRAWDZ(ograniczenia.size() == linie.size());
  for (const TOgraniczenie& g : ograniczenia) LUMO_SPRAWDZ(g.Predkosc >= 1.0f);
  // The spoken order is one line; its wording adds a bounded amount to what was typed.
  LUMO_SPRAWDZ(tekst.find('\n') == std::string::npos && tekst.find('\r') == std::string::npos);
  LUMO_SPRAWDZ(tekst.size() <= 3 * suma + 2000);
  LUMO_SPRAWDZ(!linie.empty() <= wyslac);

  // Issued from the train menu (the blank as typed), the driver takes it when there is something
  // to send, and the archive gives back the very fields.
  rozkazy.OnPokazFormularz = [&](TRodzajRozkazu, const TNaglowekRozkazu& h) {
    if (h.TylkoOdczyt) {
      LUMO_SPRAWDZ(Rowne(rozkazy.FormO.Wiersze, o.Wiersze) && rozkazy.FormO.Inne == o.Inne);
      LUMO_SPRAWDZ(Rowne(rozkazy.FormS.Wiersze, s.Wiersze) && rozkazy.FormS.Sygnal == s.Sygnal &&
                   rozkazy.FormS.OstGodz == s.OstGodz && rozkazy.FormS.PoOtrzymaniu == s.PoOtrzymaniu);
      LUMO_SPRAWDZ(Rowne(rozkazy.FormN.Wiersze, n.Wiersze) && rozkazy.FormN.Posterunek == n.Posterunek &&
                   rozkazy.FormN.Warunek == n.Warunek);
      return true;
    }
    rozkazy.FormO = o;
    rozkazy.FormS = s;
    rozkazy.FormN = n;
    return true;
  };
  int wybrany = 0;
  rozkazy.RozkazZWidoku(k, wybrany);
  LUMO_SPRAWDZ(rozkazy.LicznikArchiwum <= 1);
  if (rozkazy.LicznikArchiwum == 1) {
    LUMO_SPRAWDZ(rozkazy.ListaArchiwum().size() == 1);
    rozkazy.PokazArchiwalny(0);
  } else if (k == TRodzajRozkazu::O) {
    // Nothing to send on blank "O" is the only way an order to this driver goes unissued.
    LUMO_SPRAWDZ(!wyslac);
  }
  ZwolnijLosowanie();
  return 0;
}
