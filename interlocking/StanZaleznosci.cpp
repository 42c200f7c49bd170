// The interlocking's fields in the state file, written and read by one description each.
#include <string>

#include "interlocking/TZaleznosci.h"
#include "platform/PolaBloku.h"

namespace lumo {

namespace {

// A relay's flag as the writer gives it, 0 or 1; any other byte is not this program's file.
bool FlagaPliku(TOdczytStrumienia& s) {
  const uint8_t b = s.Byte();
  if (b > 1) throw TBladStrumienia("Uszkodzony stan zależności: znacznik o wartości " + std::to_string(b) + ".");
  return b == 1;
}

// A held or released button: its id, its countdown, two flags and two bytes of padding.
template <class K, class L>
void Przyciski(K& k, L& lista) {
  Lista(k, lista, [](auto& k, auto& p) {
    k(p.Id);
    k(p.Odliczanie);
    k(p.Wyciagniety);
    k(p.Ponownie);
    k.Zera(2);
  });
}

// A delayed change of a route or shunting flag: the flag's offset and its countdown.
template <class K, class L>
void Opoznienia(K& k, L& lista) {
  Lista(k, lista, [](auto& k, auto& o) {
    k(o.Flaga);
    k(o.Odliczanie);
  });
}

// The buttons' part of the block. Z is the interlocking when writing, the staged copy when reading.
template <class K, class Z>
void PolaPrzyciskow(K& k, Z& z) {
  for (auto& b : z.ZadaniaDzwonka) k(b);
  for (auto& b : z.ZadaniaLampki) k(b);
  k(z.StanDzwonka);
  k(z.StanLampki);
  Przyciski(k, z.ListaTrzymanych);
  Przyciski(k, z.ListaZwolnionych);
  Opoznienia(k, z.ListaOdpadan);
  Opoznienia(k, z.ListaPrzyciagan);
}

}  // namespace

void TZaleznosci::ZapiszPrzyciski(TZapisStrumienia& s) const {
  TZapisBloku k(s);
  PolaPrzyciskow(k, *this);
}

void TZaleznosci::WczytajPrzyciski(TOdczytStrumienia& s) {
  wczytanePrzyciski_.reset();
  auto w = std::make_unique<TWczytanePrzyciski>();
  TOdczytBloku k(s, "zależności");
  PolaPrzyciskow(k, *w);
  // The flag of a delayed change is its offset among the route and shunting flags; anything else
  // is a damaged file.
  for (const auto* lista : {&w->ListaOdpadan, &w->ListaPrzyciagan})
    for (const TOpoznienieFlagi& o : *lista)
      if (!PoprawnaFlaga(o.Flaga))
        throw TBladStrumienia("Uszkodzony stan zależności: opóźniona zmiana nieistniejącej flagi przebiegu (" +
                              std::to_string(o.Flaga) + ").");
  wczytanePrzyciski_ = std::move(w);
}

void TZaleznosci::ZatwierdzPrzyciski() {
  if (!wczytanePrzyciski_) return;
  TWczytanePrzyciski& w = *wczytanePrzyciski_;
  ZadaniaDzwonka = w.ZadaniaDzwonka;
  ZadaniaLampki = w.ZadaniaLampki;
  StanDzwonka = w.StanDzwonka;
  StanLampki = w.StanLampki;
  ListaTrzymanych = std::move(w.ListaTrzymanych);
  ListaZwolnionych = std::move(w.ListaZwolnionych);
  ListaOdpadan = std::move(w.ListaOdpadan);
  ListaPrzyciagan = std::move(w.ListaPrzyciagan);
  wczytanePrzyciski_.reset();
}

void TZaleznosci::ZapiszUSRK(TZapisStrumienia& s) const {
  for (const auto& f : FlagiPrzebiegow) s.Surowe(f.data(), f.size());
  for (const auto& f : FlagiManewrowe) s.Surowe(f.data(), f.size());
  for (int32_t c : CzasySz) s.Integer(c);
  s.Surowe(ZnacznikiBlokad.data(), ZnacznikiBlokad.size());
}

void TZaleznosci::WczytajUSRK(TOdczytStrumienia& s) {
  wczytaneUSRK_.reset();
  auto w = std::make_unique<TWczytaneUSRK>();
  for (auto& f : w->FlagiPrzebiegow)
    for (uint8_t& b : f) b = FlagaPliku(s);
  for (auto& f : w->FlagiManewrowe)
    for (uint8_t& b : f) b = FlagaPliku(s);
  for (int32_t& c : w->CzasySz) c = s.Integer();
  for (uint8_t& b : w->ZnacznikiBlokad) b = FlagaPliku(s);
  wczytaneUSRK_ = std::move(w);
}

void TZaleznosci::ZatwierdzUSRK() {
  if (!wczytaneUSRK_) return;
  FlagiPrzebiegow = wczytaneUSRK_->FlagiPrzebiegow;
  FlagiManewrowe = wczytaneUSRK_->FlagiManewrowe;
  CzasySz = wczytaneUSRK_->CzasySz;
  ZnacznikiBlokad = wczytaneUSRK_->ZnacznikiBlokad;
  wczytaneUSRK_.reset();
}

}  // namespace lumo
