// The interlocking's fields in the state file, written and read by one description each.
#include <string>
#include <string_view>

#include "engine/TSRK.h"
#include "interlocking/SlowaTablic.h"
#include "interlocking/TablicePrzebiegow.h"
#include "interlocking/TabliceSemaforow.h"
#include "interlocking/TZaleznosci.h"
#include "platform/PolaBloku.h"

namespace lumo {

namespace {

// A relay's flag, a byte 0 or 1; any other byte is not this program's file.
template <class K>
void Znacznik(K& k, auto& b) {
  k.W(b, 0, 1);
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

// The relays' part of the block: the route flags, the shunting flags, the Sz countdowns and the
// block flags. Z is the interlocking when writing, the staged copy when reading.
template <class K, class Z>
void PolaUSRK(K& k, Z& z) {
  for (auto& f : z.FlagiPrzebiegow)
    for (auto& b : f) Znacznik(k, b);
  for (auto& f : z.FlagiManewrowe)
    for (auto& b : f) Znacznik(k, b);
  for (auto& c : z.CzasySz) k(c);
  for (auto& b : z.ZnacznikiBlokad) Znacznik(k, b);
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
  // is a damaged file, and so is a flag the desk never changes with a delay.
  for (const auto* lista : {&w->ListaOdpadan, &w->ListaPrzyciagan})
    for (const TOpoznienieFlagi& o : *lista) {
      if (!PoprawnaFlaga(o.Flaga))
        throw TBladStrumienia("Uszkodzony stan zależności: opóźniona zmiana nieistniejącej flagi przebiegu (" +
                              std::to_string(o.Flaga) + ").");
      if (!FlagaOpozniana(o.Flaga))
        throw TBladStrumienia("Uszkodzony stan zależności: opóźniona zmiana flagi, której pulpit nie zmienia z "
                              "opóźnieniem (" + std::to_string(o.Flaga) + ").");
    }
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
  TZapisBloku k(s);
  PolaUSRK(k, *this);
}

void TZaleznosci::WczytajUSRK(TOdczytStrumienia& s) {
  wczytaneUSRK_.reset();
  auto w = std::make_unique<TWczytaneUSRK>();
  TOdczytBloku k(s, "zależności");
  PolaUSRK(k, *w);
  // A flag the desk never sets would stand for good: a shunting signal's white light over a
  // cleared route, a route O the route logic never looks at.
  auto nieUstawiana = [](std::string_view przebieg) {
    throw TBladStrumienia("Flaga przebiegu " + std::string(przebieg) +
                          ", której pulpit nie ustawia, w bloku zależności.");
  };
  for (int r = 0; r < LiczbaPrzebiegow; ++r)
    for (int f = 0; f < 4; ++f)
      if (w->FlagiPrzebiegow[r][f] && !FlagaUstawiana(OffsetFlagi(r, f))) nieUstawiana(tablice::Trasy[r].Nazwa);
  for (int m = 0; m < LiczbaManewrowych; ++m)
    for (int f = 0; f < 3; ++f)
      if (w->FlagiManewrowe[m][f] && !FlagaUstawiana(LiczbaPrzebiegow * 4 + m * 3 + f))
        nieUstawiana("manewrowego " + std::string(tablice::Slowa(tablice::SemaforyManewrowe)[m]));
  // A Sz countdown starts at 90 s and only runs down: one below 0 is never counted and leaves its
  // Sz lit until the button is pressed, one above 90 s keeps it lit for as long as it says.
  for (int r = 0; r < LiczbaPrzebiegow; ++r)
    if (w->CzasySz[r] < 0 || w->CzasySz[r] > CzasSz)
      throw TBladStrumienia("Czas sygnału zastępczego " + std::string(tablice::Trasy[r].Nazwa) + " (" +
                            std::to_string(w->CzasySz[r]) + " ms), którego pulpit nie odmierza, w bloku zależności.");
  wczytaneUSRK_ = std::move(w);
}

void TZaleznosci::SprawdzCzasySz() const {
  if (!wczytaneUSRK_) return;
  for (int r = 0; r < LiczbaPrzebiegow; ++r) {
    const int32_t czas = wczytaneUSRK_->CzasySz[r];
    const bool zapalony = SRK1.SygnalSzWczytany(tablice::Trasy[r].Sygnal);
    const std::string nazwa(tablice::Trasy[r].Nazwa);
    if (zapalony && czas == 0)
      throw TBladStrumienia("Sygnał zastępczy " + nazwa +
                            " zapalony bez odmierzanego czasu, czego pulpit nie pozostawia, w bloku zależności.");
    if (!zapalony && czas != 0)
      throw TBladStrumienia("Czas sygnału zastępczego " + nazwa + " (" + std::to_string(czas) +
                            " ms) odmierzany przy zgaszonym sygnale, czego pulpit nie pozostawia, w bloku zależności.");
  }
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
