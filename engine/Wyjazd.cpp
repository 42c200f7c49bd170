// Trains leaving the layout at the line boundaries: the exit pass of the sub-step, the consist
// text a plain boundary reports and the transfer text of a linked boundary.
#include <algorithm>

#include "engine/TSRK.h"
#include "platform/Liczby.h"
#include "platform/Tekst.h"

namespace lumo {

namespace {

// Fields of the transfer text, each with its leading blank.
class TPola {
 public:
  explicit TPola(std::string& t) : t_(t) {}
  void Calkowita(int64_t x) { t_ += ' ' + std::to_string(x); }
  void Ulamek(float x) { t_ += ' ' + LiczbaNaTekstZSeparatorem(x, 4, '.'); }
  void Bit(bool b) { t_ += b ? " 1" : " 0"; }
  void Tekst(const std::string& s) { t_ += ' ' + TSRK::PoleTekstowe(s); }

 private:
  std::string& t_;
};

}  // namespace

std::string TSRK::TekstSkladu(const TTrain& s) {
  const size_t ile = std::min({s.Pojazdy.size(), s.OsiePojazdow.size(), s.RodzajePojazdow.size()});
  std::string w;
  for (size_t i = 0; i < ile; ++i) {
    // Running backwards, the last vehicle runs first and is listed first.
    const size_t k = s.Predkosc > 0.0f ? i : ile - 1 - i;
    if (!w.empty()) w += ',';
    w += s.Pojazdy[k] + ',' + std::to_string(s.OsiePojazdow[k]) + ',' +
         std::to_string(s.RodzajePojazdow[k]);
  }
  return w;
}

std::string TSRK::PoleTekstowe(const std::string& s) {
  if (s.empty()) return "none";
  std::string w;
  for (char c : s) {
    if (c == '_') w += "\\_";
    else if (c == ' ') w += '_';
    else w += c;
  }
  return w;
}

std::string TSRK::LiczbaKontrolna(uint64_t suma) {
  while (suma > 1000) suma -= 1000;
  if (suma == 1000) return "1000";
  std::string w = std::to_string(suma);
  return std::string(3 - w.size(), '0') + w;
}

std::string TSRK::TekstPrzekazania(const TTrain& s, int16_t polaczenie) {
  std::string t = "pc1";
  TPola p(t);
  p.Tekst(s.Nazwa);
  p.Calkowita(polaczenie);
  p.Ulamek(s.OdlegloscWGranicy);
  p.Calkowita(s.Stan);
  p.Ulamek(s.Predkosc);
  p.Ulamek(s.PredkoscZadana);
  p.Ulamek(s.PredkoscOdroczona);
  p.Calkowita(s.CzasOdroczenia);
  p.Ulamek(s.LimitPredkosci);
  p.Calkowita(static_cast<uint32_t>(s.MaskaSygnalow));
  p.Calkowita(s.OdlZglosStop);
  for (bool b : {s.MinalSBL != 0, s.Wykolejony, s.Manewr, s.FlagaOdrzuc != 0, s.Ogr20 != 0,
                 s.Ogr30 != 0, s.ZwolnienieOgr30 != 0, s.BezUwagiW5 != 0})
    p.Bit(b);
  p.Calkowita(s.OdlHamowania);
  p.Calkowita(s.OdlZglosRadio);
  p.Calkowita(s.OdlPotwRadio);
  p.Calkowita(s.OdlPowtorzRadio);
  p.Tekst(s.TrescPowtorzenia);
  p.Tekst(s.Dozwolone);
  p.Tekst(s.DozwoloneNowe);
  p.Calkowita(s.OdlRozkazu);
  p.Calkowita(s.OdlDyktowania);
  p.Calkowita(s.OdlJazdyNaSz);
  p.Calkowita(s.CzasPredkosci);
  p.Ulamek(s.PredkoscPoCzasie);
  p.Ulamek(s.PredkoscWarunkowa);
  p.Calkowita(static_cast<int64_t>(s.Ograniczenia.size()));
  for (const TOgraniczenie& o : s.Ograniczenia) {
    p.Ulamek(o.Od);
    p.Ulamek(o.Do);
    p.Ulamek(o.Predkosc);
    p.Bit(o.CzoloTylko != 0);
    p.Bit(o.Napotkane != 0);
  }
  p.Calkowita(static_cast<int64_t>(s.Polecenia.size()));
  for (const TPolecenie& o : s.Polecenia) {
    p.Ulamek(o.Znacznik);
    p.Ulamek(o.Minuty);
    p.Ulamek(o.Wartosc);
  }
  const size_t ile = std::min({s.Pojazdy.size(), s.OsiePojazdow.size(), s.RodzajePojazdow.size()});
  p.Calkowita(static_cast<int64_t>(ile));
  for (size_t k = 0; k < ile; ++k) {
    p.Calkowita(s.OsiePojazdow[k]);
    p.Calkowita(s.RodzajePojazdow[k]);
  }
  for (size_t k = 0; k < ile; ++k) p.Tekst(s.Pojazdy[k]);
  // The receiver checks the text by the sum of its single-byte codes.
  uint64_t suma = 0;
  for (unsigned char c : Utf8NaCp1250(t)) suma += c;
  t += ' ' + LiczbaKontrolna(suma) + " pc5";
  return t;
}

void TSRK::FazaWyjazdow(int32_t) {
  for (int32_t i = 0; i < LiczbaSkladow(); ++i) {
    TTrain& s = FSklady[i];
    if (s.Granica == 65535) continue;
    std::string przekazanie, numer, sklad;
    int32_t b = -1;
    const int16_t g = static_cast<int16_t>(s.Granica);
    // A mark that names no boundary still takes the train off the layout, reported to nobody.
    if (g >= 0 && g < static_cast<int32_t>(FGranice.size())) {
      const TGranica& gr = FGranice[g];
      if (gr.Polaczenie != -1) {
        if (s.Odstep > 0) s.BezUwagiW5 = 1;
        else if (s.Odstep < 0) s.BezUwagiW5 = 0;
        przekazanie = TekstPrzekazania(s, gr.Polaczenie);
      }
      numer = s.Nazwa;
      sklad = TekstSkladu(s);
      b = g;
    }
    for (const TOs& os : s.Osie) {
      const int32_t iz = IzolacjaOsi(os);
      if (iz < 0 || FIzolacje[iz].Osie == 0) continue;
      --FIzolacje[iz].Osie;
      if (FIzolacje[iz].Osie == 0) OdswiezIzolacje(iz);
    }
    const int32_t ostatni = LiczbaSkladow() - 1;
    if (OnZmianaNrSk) {
      OnZmianaNrSk(this, i, -1);
      if (ostatni > i) OnZmianaNrSk(this, ostatni, i);
    }
    // Handlers must leave the table alone; should one have shortened it, the slot is found again.
    if (i >= LiczbaSkladow()) break;
    if (i < LiczbaSkladow() - 1) FSklady[i] = std::move(FSklady.back());
    FSklady.pop_back();
    if (b != -1) {
      if (!przekazanie.empty() && OnPrzyjazdMulti) {
        OnPrzyjazdMulti(this, b, przekazanie);
      } else {
        // With nobody to take the transfer text, a train leaving over a linked boundary is
        // handed over as at a plain one rather than vanish without a word.
        if (!przekazanie.empty())
          Loguj("Granica " + std::to_string(b) + " bez odbiorcy przekazania; skład " + numer +
                " przekazany zwykłym przyjazdem");
        if (OnPrzyjazd) OnPrzyjazd(this, b, numer, sklad);
      }
    }
  }
}

}  // namespace lumo
