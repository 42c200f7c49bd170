// The crossing keeper's block of the state file. It opens with the configuration it was written
// with, so that a state saved with other delays, barrier groups or tracks is refused before
// anything else is read. The reader builds the state aside and checks every count against the
// bytes left; the live post changes only when the host commits. Record padding and the unused
// bytes of short strings are written as zeros, so that the same state always gives the same bytes.
#include <utility>

#include "platform/PolaBloku.h"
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
const char* const kInnaKonfiguracja = "Blok dróżnika należy do innej konfiguracji posterunku.";

int32_t Elementy(const std::vector<std::vector<int32_t>>& grupy) {
  size_t n = 0;
  for (const std::vector<int32_t>& g : grupy) n += g.size();
  return static_cast<int32_t>(n);
}

// The flags of a track after its block-signal state, in the block's order.
constexpr bool TTorD::*FlagiToru[] = {&TTorD::BlokP, &TTorD::BlokN, &TTorD::TZP,       &TTorD::R2K, &TTorD::ZMK,
                                      &TTorD::SKP,   &TTorD::ZadanieBL, &TTorD::SZP, &TTorD::SZN};

// A train approaching the crossing; its track is one of the post's, or -1 for none.
template <class K, class R>
void PolaPociagu(K& k, R& r, size_t tory) {
  k.Krotki(Krotki64, r.Numer);
  k.Zera(3);
  k(r.Tor);
  k.Sprawdz(r.Tor >= -1 && r.Tor < static_cast<int32_t>(tory));
  Odliczanie(k, r.CzasDojazdu);
  Odliczanie(k, r.CzasOkna);
  Odliczanie(k, r.CzasCoZ);
  k(r.Nieznany);
  k.Zera(3);
}

// The block after the configuration it was written with. S is the post when writing, the staged
// state when reading, `tory` the run-time fields of the post's tracks in either.
template <class K, class S, class T>
void PolaBloku(K& k, S& s, T& tory, const TPostD& post) {
  k.Stala(post.OpoznienieP, kInnaKonfiguracja);
  k.Stala(post.OpoznienieN, kInnaKonfiguracja);
  k.Stala(Elementy(post.FRogatkiL), kInnaKonfiguracja);
  k.Stala(Elementy(post.FRogatkiP), kInnaKonfiguracja);
  k.Stala(Elementy(post.FSygnD), kInnaKonfiguracja);
  k.Stala(static_cast<int32_t>(post.ListaTorow.size()), kInnaKonfiguracja);
  Odliczanie(k, s.FNieznany);
  k(s.FNieznanyDodany);
  k(s.FNrRozkazu);
  ZegarTygodnia(k, s.FOstatniCzas);
  k.W(s.FDyzurny, 0, LiczbaDroznikow - 1);
  k.Krotki(Krotki64, s.FZatrzymane);
  k(s.FSKP);
  k(s.FAwariaZgloszona);
  Odliczanie(k, s.FKoniec);
  Telegramy(k, s.FPowtTel);
  for (auto& t : tory) {
    // None, given for P, given for N.
    k(t.StanSemOds);
    k.Sprawdz(t.StanSemOds == 0 || t.StanSemOds == 1 || t.StanSemOds == 255);
    for (bool TTorD::*f : FlagiToru) k(t.*f);
    k.Krotki(Krotki64, t.Potwierdzony);
  }
  const auto pociag = [n = tory.size()](auto& k, auto& r) { PolaPociagu(k, r, n); };
  Lista(k, s.FListaP, pociag);
  Lista(k, s.FListaN, pociag);
  for (auto& h : s.FHistoria) k.Krotki(Krotki16, h);
  // Counts the step lowers and raises by one, a pair per barrier group.
  for (size_t g = 0; g < s.FLPoc.size(); ++g) {
    Odliczanie(k, s.FLPoc[g]);
    Odliczanie(k, s.FStanRg[g]);
  }
  Lista(k, s.FZdarzenia, [](auto& k, auto& z) {
    k(z.Rodzaj);
    Odliczanie(k, z.Opoznienie);
    k.Krotki(Krotki64, z.S1);
    k.Krotki(Krotki64, z.S2);
    k.Zera(2);
  });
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
  TZapisBloku k(s);
  PolaBloku(k, *this, ListaTorow, *this);
}

bool TPostD::WczytajStan(TOdczytStrumienia& s) {
  wczytany_.reset();
  std::unique_ptr<TStanPostD, TUsunStan> w(new TStanPostD);
  w->Tory.resize(ListaTorow.size());
  w->FLPoc.resize(FLPoc.size());
  w->FStanRg.resize(FLPoc.size());
  try {
    TOdczytBloku k(s, "dróżnika");
    PolaBloku(k, *w, w->Tory, *this);
  } catch (const TBladStrumienia&) {
    // A block that ends early or holds what no keeper writes is not a block read whole.
    return false;
  }
  wczytany_ = std::move(w);
  return true;
}

std::vector<int32_t> TPostD::RogatkiOpuszczoneWczytane() const {
  const std::vector<int32_t>& stany = wczytany_ ? wczytany_->FStanRg : FStanRg;
  std::vector<int32_t> r;
  for (size_t g = 0; g < stany.size(); ++g) {
    if (stany[g] >= T1() && g < FRogatkiP.size()) r.insert(r.end(), FRogatkiP[g].begin(), FRogatkiP[g].end());
    if (stany[g] >= T2() && g < FRogatkiL.size()) r.insert(r.end(), FRogatkiL[g].begin(), FRogatkiL[g].end());
  }
  return r;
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
