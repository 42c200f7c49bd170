// The interlocking's fields in the state file, written and read by one description each.
#include <string>

#include "interlocking/TZaleznosci.h"

namespace lumo {

namespace {

// A relay's flag as the writer gives it, 0 or 1; any other byte is not this program's file.
bool FlagaPliku(TOdczytStrumienia& s) {
  const uint8_t b = s.Byte();
  if (b > 1) throw TBladStrumienia("Uszkodzony stan zależności: znacznik o wartości " + std::to_string(b) + ".");
  return b == 1;
}

void ZapiszPrzyciski(TZapisStrumienia& s, const std::vector<TTrzymanyPrzycisk>& lista) {
  s.Integer(static_cast<int32_t>(lista.size()));
  for (const TTrzymanyPrzycisk& p : lista) {
    s.Integer(p.Id);
    s.Integer(p.Odliczanie);
    s.Boolean(p.Wyciagniety);
    s.Boolean(p.Ponownie);
    s.Zera(2);
  }
}

std::vector<TTrzymanyPrzycisk> CzytajPrzyciski(TOdczytStrumienia& s) {
  std::vector<TTrzymanyPrzycisk> lista(s.Licznik(12));
  for (TTrzymanyPrzycisk& p : lista) {
    p.Id = s.Integer();
    p.Odliczanie = s.Integer();
    p.Wyciagniety = FlagaPliku(s);
    p.Ponownie = FlagaPliku(s);
    if (s.Byte() != 0 || s.Byte() != 0) throw TBladStrumienia("Uszkodzony stan zależności: niezerowe wypełnienie.");
  }
  return lista;
}

void ZapiszOpoznienia(TZapisStrumienia& s, const std::vector<TOpoznienieFlagi>& lista) {
  s.Integer(static_cast<int32_t>(lista.size()));
  for (const TOpoznienieFlagi& o : lista) {
    s.Integer(o.Flaga);
    s.Integer(o.Odliczanie);
  }
}

// The flag of a delayed change is its offset among the route and shunting flags; anything else is
// a damaged file.
std::vector<TOpoznienieFlagi> CzytajOpoznienia(TOdczytStrumienia& s) {
  std::vector<TOpoznienieFlagi> lista(s.Licznik(8));
  for (TOpoznienieFlagi& o : lista) {
    o.Flaga = s.Integer();
    o.Odliczanie = s.Integer();
    if (!TZaleznosci::PoprawnaFlaga(o.Flaga))
      throw TBladStrumienia("Uszkodzony stan zależności: opóźniona zmiana nieistniejącej flagi przebiegu (" +
                            std::to_string(o.Flaga) + ").");
  }
  return lista;
}

}  // namespace

void TZaleznosci::ZapiszPrzyciski(TZapisStrumienia& s) const {
  s.Surowe(ZadaniaDzwonka.data(), ZadaniaDzwonka.size());
  s.Surowe(ZadaniaLampki.data(), ZadaniaLampki.size());
  s.Byte(StanDzwonka);
  s.Byte(StanLampki);
  lumo::ZapiszPrzyciski(s, ListaTrzymanych);
  lumo::ZapiszPrzyciski(s, ListaZwolnionych);
  ZapiszOpoznienia(s, ListaOdpadan);
  ZapiszOpoznienia(s, ListaPrzyciagan);
}

void TZaleznosci::WczytajPrzyciski(TOdczytStrumienia& s) {
  wczytanePrzyciski_.reset();
  auto w = std::make_unique<TWczytanePrzyciski>();
  s.Surowe(w->ZadaniaDzwonka.data(), w->ZadaniaDzwonka.size());
  s.Surowe(w->ZadaniaLampki.data(), w->ZadaniaLampki.size());
  w->StanDzwonka = s.Byte();
  w->StanLampki = s.Byte();
  w->ListaTrzymanych = CzytajPrzyciski(s);
  w->ListaZwolnionych = CzytajPrzyciski(s);
  w->ListaOdpadan = CzytajOpoznienia(s);
  w->ListaPrzyciagan = CzytajOpoznienia(s);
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
