// The crossing keeper's block of the state file. It opens with the configuration it was written
// with, so that a state saved with other delays, barrier groups or tracks is refused before
// anything else is read. The reader builds the state aside and checks every count against the
// bytes left; the live post changes only when the host commits. Record padding and the unused
// bytes of short strings are written as zeros, so that the same state always gives the same bytes.
#include <utility>

#include "platform/Strumien.h"
#include "posts/PostRDStan.h"
#include "posts/TPostD.h"

namespace lumo {

// The run-time state of the keeper as read from a block, waiting to be committed.
struct TStanPostD {
  int32_t FNieznany = 0;
  bool FNieznanyDodany = false;
  int32_t FNrRozkazu = 0;
  double FOstatniCzas = 0;
  int32_t FDyzurny = 0;
  std::string FZatrzymane;
  bool FSKP = false, FAwariaZgloszona = false;
  int32_t FKoniec = 0;
  std::vector<TPowtTel> FPowtTel;
  std::vector<TTorD> Tory;  // the run-time fields of every track
  std::vector<TPocD> FListaP, FListaN;
  std::array<std::string, 20> FHistoria;
  std::vector<int32_t> FLPoc, FStanRg;
  std::vector<TZdarzenieD> FZdarzenia;
};

namespace {

using namespace stan_posterunku;

constexpr int Krotki16 = 17, Krotki64 = 65;
constexpr size_t RekordPociagu = 88;
constexpr size_t RekordZdarzenia = 140;

int32_t Elementy(const std::vector<std::vector<int32_t>>& grupy) {
  size_t n = 0;
  for (const std::vector<int32_t>& g : grupy) n += g.size();
  return static_cast<int32_t>(n);
}

// The flags of a track after its block-signal state, in the block's order.
constexpr bool TTorD::*FlagiToru[] = {&TTorD::BlokP, &TTorD::BlokN, &TTorD::TZP,       &TTorD::R2K, &TTorD::ZMK,
                                      &TTorD::SKP,   &TTorD::ZadanieBL, &TTorD::SZP, &TTorD::SZN};

void ZapiszPociagi(TZapisStrumienia& s, const std::vector<TPocD>& lista) {
  s.Integer(static_cast<int32_t>(lista.size()));
  for (const TPocD& r : lista) {
    s.ShortString(r.Numer, Krotki64);
    s.Zera(3);
    s.Integer(r.Tor);
    s.Integer(r.CzasDojazdu);
    s.Integer(r.CzasOkna);
    s.Integer(r.CzasCoZ);
    s.Boolean(r.Nieznany);
    s.Zera(3);
  }
}

// A record's track is one of the post's, or -1 for none.
std::vector<TPocD> CzytajPociagi(TOdczytStrumienia& s, size_t tory) {
  std::vector<TPocD> lista(static_cast<size_t>(s.Licznik(RekordPociagu)));
  for (TPocD& r : lista) {
    r.Numer = s.ShortString(Krotki64);
    s.Pomin(3);
    r.Tor = s.Integer();
    if (r.Tor < -1 || r.Tor >= static_cast<int32_t>(tory)) ZlaWartosc();
    r.CzasDojazdu = Odliczanie(s);
    r.CzasOkna = Odliczanie(s);
    r.CzasCoZ = Odliczanie(s);
    r.Nieznany = Flaga(s);
    s.Pomin(3);
  }
  return lista;
}

// The track keeps its name and block-signal marks from the configuration.
void PrzeniesStan(TTorD& z, TTorD& doToru) noexcept {
  doToru.StanSemOds = z.StanSemOds;
  for (bool TTorD::*f : FlagiToru) doToru.*f = z.*f;
  doToru.Potwierdzony.swap(z.Potwierdzony);
}

}  // namespace

void TPostD::TUsunStan::operator()(TStanPostD* w) const noexcept { delete w; }

void TPostD::ZapiszStan(TZapisStrumienia& s) const {
  s.Single(OpoznienieP);
  s.Single(OpoznienieN);
  s.Integer(Elementy(FRogatkiL));
  s.Integer(Elementy(FRogatkiP));
  s.Integer(Elementy(FSygnD));
  s.Integer(static_cast<int32_t>(ListaTorow.size()));
  s.Integer(FNieznany);
  s.Boolean(FNieznanyDodany);
  s.Integer(FNrRozkazu);
  s.Double(FOstatniCzas);
  s.Integer(FDyzurny);
  s.ShortString(FZatrzymane, Krotki64);
  s.Boolean(FSKP);
  s.Boolean(FAwariaZgloszona);
  s.Integer(FKoniec);
  ZapiszTelegramy(s, FPowtTel);
  for (const TTorD& t : ListaTorow) {
    s.Byte(t.StanSemOds);
    for (bool TTorD::*f : FlagiToru) s.Boolean(t.*f);
    s.ShortString(t.Potwierdzony, Krotki64);
  }
  ZapiszPociagi(s, FListaP);
  ZapiszPociagi(s, FListaN);
  for (const std::string& h : FHistoria) s.ShortString(h, Krotki16);
  for (size_t g = 0; g < FLPoc.size(); ++g) {
    s.Integer(FLPoc[g]);
    s.Integer(FStanRg[g]);
  }
  s.Integer(static_cast<int32_t>(FZdarzenia.size()));
  for (const TZdarzenieD& z : FZdarzenia) {
    s.Integer(z.Rodzaj);
    s.Integer(z.Opoznienie);
    s.ShortString(z.S1, Krotki64);
    s.ShortString(z.S2, Krotki64);
    s.Zera(2);
  }
}

bool TPostD::WczytajStan(TOdczytStrumienia& s) {
  wczytany_.reset();
  std::unique_ptr<TStanPostD, TUsunStan> w(new TStanPostD);
  try {
    if (s.Single() != OpoznienieP || s.Single() != OpoznienieN) return false;
    if (s.Integer() != Elementy(FRogatkiL) || s.Integer() != Elementy(FRogatkiP) || s.Integer() != Elementy(FSygnD))
      return false;
    if (s.Integer() != static_cast<int32_t>(ListaTorow.size())) return false;
    w->FNieznany = Odliczanie(s);
    w->FNieznanyDodany = Flaga(s);
    w->FNrRozkazu = s.Integer();
    w->FOstatniCzas = ZegarTygodnia(s);
    w->FDyzurny = s.Integer();
    if (w->FDyzurny < 0 || w->FDyzurny >= LiczbaDroznikow) return false;
    w->FZatrzymane = s.ShortString(Krotki64);
    w->FSKP = Flaga(s);
    w->FAwariaZgloszona = Flaga(s);
    w->FKoniec = Odliczanie(s);
    w->FPowtTel = CzytajTelegramy(s);
    w->Tory.resize(ListaTorow.size());
    for (TTorD& t : w->Tory) {
      t.StanSemOds = s.Byte();
      // None, given for P, given for N.
      if (t.StanSemOds != 0 && t.StanSemOds != 1 && t.StanSemOds != 255) return false;
      for (bool TTorD::*f : FlagiToru) t.*f = Flaga(s);
      t.Potwierdzony = s.ShortString(Krotki64);
    }
    w->FListaP = CzytajPociagi(s, ListaTorow.size());
    w->FListaN = CzytajPociagi(s, ListaTorow.size());
    for (std::string& h : w->FHistoria) h = s.ShortString(Krotki16);
    w->FLPoc.resize(FLPoc.size());
    w->FStanRg.resize(FLPoc.size());
    for (size_t g = 0; g < FLPoc.size(); ++g) {
      w->FLPoc[g] = Odliczanie(s);  // a count the step lowers and raises by one
      w->FStanRg[g] = Odliczanie(s);
    }
    w->FZdarzenia.resize(static_cast<size_t>(s.Licznik(RekordZdarzenia)));
    for (TZdarzenieD& z : w->FZdarzenia) {
      z.Rodzaj = s.Integer();
      z.Opoznienie = Odliczanie(s);
      z.S1 = s.ShortString(Krotki64);
      z.S2 = s.ShortString(Krotki64);
      s.Pomin(2);
    }
  } catch (const TBladStrumienia&) {
    // A block that ends early is not a block read whole.
    return false;
  }
  wczytany_ = std::move(w);
  return true;
}

void TPostD::ZatwierdzStan() {
  if (!wczytany_) return;
  const std::unique_ptr<TStanPostD, TUsunStan> w = std::move(wczytany_);
  // The copy fits only the configuration it was checked against.
  if (w->Tory.size() != ListaTorow.size() || w->FLPoc.size() != FLPoc.size()) return;
  FNieznany = w->FNieznany;
  FNieznanyDodany = w->FNieznanyDodany;
  FNrRozkazu = w->FNrRozkazu;
  FOstatniCzas = w->FOstatniCzas;
  FDyzurny = w->FDyzurny;
  FZatrzymane.swap(w->FZatrzymane);
  FSKP = w->FSKP;
  FAwariaZgloszona = w->FAwariaZgloszona;
  FKoniec = w->FKoniec;
  FPowtTel.swap(w->FPowtTel);
  for (size_t i = 0; i < ListaTorow.size(); ++i) PrzeniesStan(w->Tory[i], ListaTorow[i]);
  FListaP.swap(w->FListaP);
  FListaN.swap(w->FListaN);
  FHistoria.swap(w->FHistoria);
  FLPoc.swap(w->FLPoc);
  FStanRg.swap(w->FStanRg);
  FZdarzenia.swap(w->FZdarzenia);
}

}  // namespace lumo
