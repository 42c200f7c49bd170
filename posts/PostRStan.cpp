// The neighbouring station's block of the state file: its run-time state only. A block fits only a
// post built with the same timetable and the same track table, which its first two fields check.
// The reader builds the state aside and checks every count against the bytes left and every slot
// against the track table; the live post changes only when the host commits.
#include <optional>
#include <utility>

#include "platform/Liczby.h"
#include "platform/PolaBloku.h"
#include "platform/Strumien.h"
#include "posts/PostRDStan.h"
#include "posts/TPostR.h"

namespace lumo {

// The run-time state of a post as read from a block, waiting to be committed.
struct TStanPostR {
  int32_t PrOp = 0, PrDod = 0;
  double FOstatniCzas = 0;
  int32_t FDyzurny = 0;
  int16_t FPrzerwaCoWyj = 0;
  int32_t FKoniec = 0;
  std::vector<TPowtTel> FPowtTel;
  std::vector<TOgrSSP> FOgrSSP;
  std::vector<int32_t> Liczniki;  // of the timetable's trains, in order
  // The block's count of trains is taken as it stands, to be matched with a timetable named later.
  bool DowolnyRozklad = false;
  // A timetable that takes the place of the post's own at commit.
  std::optional<std::vector<TPoc>> Rozklad;
  std::vector<TPoc> FPrzyjete, FOczekujace;
  std::vector<TTor> FTorySzlaku;  // the run-time fields of every slot
  std::vector<TZdarzenie> FZdarzenia;
};

namespace {

using namespace stan_posterunku;

constexpr int Krotki16 = 17, Krotki32 = 33, Krotki64 = 65, Krotki128 = 129;
const char* const kInnyRozklad = "Blok posterunku należy do innego rozkładu lub innych torów.";

// ---- Train record ------------------------------------------------------------------------------

// A train's slots name tracks of the post: the timetable gives no other.
template <class K, class P>
void PolaPociagu(K& k, P& p, const TPostR& post) {
  Lista(k, p.ListaTorow, [&post](auto& k, auto& t) {
    k(t);
    k.Sprawdz(post.TorUzyty(t));
  });
  k(p.Szl);
  k(p.ZMK);
  k.Krotki(Krotki16, p.Dni);
  Data(k, p.CzasStartu);
  k(p.VWyj);
  for (auto* v : {&p.ProcKurs, &p.ProcWczesniej, &p.ProcPozniej, &p.Odchylka, &p.Pole9, &p.Kategoria}) k(*v);
  k.Krotki(Krotki64, p.Numer);
  k.Krotki(Krotki64, p.ZSkladu);
  k(p.Pole13);
  k.Tekst(p.Zestaw);
  k.Krotki(Krotki16, p.Stops);
  k.Krotki(Krotki16, p.Wait4);
  k.Krotki(Krotki16, p.Odj2);
  Odliczanie(k, p.Licznik);
  k(p.PoPolnocy);
  for (auto& f : p.Flagi) k(f);
  k(p.Dzien);
}

template <class K, class L>
void Pociagi(K& k, L& lista, const TPostR& post) {
  Lista(k, lista, [&post](auto& k, auto& p) { PolaPociagu(k, p, post); });
}

template <class K, class L>
void Numery(K& k, L& lista) {
  Lista(k, lista, [](auto& k, auto& n) { k.Krotki(Krotki64, n); });
}

// ---- Track record: the run-time fields of one slot ---------------------------------------------

// The flags of a track in the block's order.
constexpr bool TTor::*FlagiToru[] = {
    &TTor::SemWj,     &TTor::SemWyj,    &TTor::UtwWj,     &TTor::UtwWyj, &TTor::SemWjZgl, &TTor::SemWyjZgl,
    &TTor::UtwWjZgl,  &TTor::UtwWyjZgl, &TTor::EON,       &TTor::ZadSemWyj, &TTor::ZadUtwWyj, &TTor::MW,
    &TTor::MO,        &TTor::SZ,        &TTor::MK,        &TTor::Rez1,
};
constexpr int32_t TTor::*LicznikiToru[] = {&TTor::CzasTrybu, &TTor::Tryb,      &TTor::CzasPoz,
                                           &TTor::CzasMO,    &TTor::LicznikSZ, &TTor::TrybPoz};

template <class K, class T>
void PolaToru(K& k, T& t, const TPostR& post) {
  for (auto* f : {&t.R2K, &t.TZP, &t.ZMK, &t.WWP}) k(*f);
  Pociagi(k, t.Pociagi, post);
  k.Krotki(Krotki64, t.NrUser);
  Odliczanie(k, t.CzasCoZ);
  k.Krotki(Krotki64, t.NrAI);
  k.Krotki(Krotki64, t.NrNaSzlaku);
  Numery(k, t.Zgloszone);
  for (int32_t TTor::*v : LicznikiToru) Odliczanie(k, t.*v);
  for (bool TTor::*f : FlagiToru) k(t.*f);
  k.Krotki(Krotki64, t.Wyp);
  k(t.Szl);
  k.Krotki(Krotki64, t.Poz);
  k(t.Wbl);
  for (auto& tekst : t.Txt) k.Krotki(Krotki64, tekst);
  Numery(k, t.Historia);
}

// The whole block. S is the post when writing, the staged state when reading; the first two
// fields are the lengths of the timetable and of the track table it was written with.
template <class K, class S>
void PolaBloku(K& k, S& s, const TPostR& post) {
  if constexpr (K::Odczyt) {
    if (s.DowolnyRozklad)
      s.Liczniki.resize(k.Licznik(0, sizeof(int32_t), 0));
    else
      k.Stala(static_cast<int32_t>(post.FPociagi.size()), kInnyRozklad);
  } else {
    k.Stala(static_cast<int32_t>(post.FPociagi.size()), kInnyRozklad);
  }
  k.Stala(static_cast<int32_t>(post.FTorySzlaku.size()), kInnyRozklad);
  k(s.PrOp);
  k(s.PrDod);
  ZegarTygodnia(k, s.FOstatniCzas);
  k.W(s.FDyzurny, 0, TPostR::LiczbaDyzurnych - 1);
  k(s.FPrzerwaCoWyj);
  Odliczanie(k, s.FKoniec);
  Telegramy(k, s.FPowtTel);
  Lista(k, s.FOgrSSP, [](auto& k, auto& o) {
    k.Krotki(Krotki32, o.Przejazd);
    k.Krotki(Krotki32, o.TorySSP);
  });
  // The countdowns of the timetable's trains, in order; read aside, as the trains stay the post's.
  if constexpr (K::Odczyt) {
    for (auto& l : s.Liczniki) Odliczanie(k, l);
  } else {
    for (auto& p : s.FPociagi) Odliczanie(k, p.Licznik);
  }
  Pociagi(k, s.FPrzyjete, post);
  Pociagi(k, s.FOczekujace, post);
  for (auto& t : s.FTorySzlaku) PolaToru(k, t, post);
  Lista(k, s.FZdarzenia, [](auto& k, auto& z) {
    k(z.Rodzaj);
    Odliczanie(k, z.Opoznienie);
    k.Krotki(Krotki128, z.S1);
    k.Krotki(Krotki128, z.S2);
    k.Krotki(Krotki128, z.S3);
    k.Zera(1);
  });
}

// The slot keeps what the post's description made of it; the rest comes from the block.
void PrzeniesOpis(TTor& z, TTor& doToru) noexcept {
  std::swap(doToru.Uzyty, z.Uzyty);
  doToru.Nazwa.swap(z.Nazwa);
  std::swap(doToru.Lods, z.Lods);
  std::swap(doToru.Kw, z.Kw);
  std::swap(doToru.Kn, z.Kn);
  std::swap(doToru.Bl, z.Bl);
  std::swap(doToru.Rodzaj36, z.Rodzaj36);
  std::swap(doToru.Rodzaj456, z.Rodzaj456);
  std::swap(doToru.LodsZero, z.LodsZero);
  std::swap(doToru.Rodzaj14, z.Rodzaj14);
}

}  // namespace

void TPostR::TUsunStan::operator()(TStanPostR* w) const noexcept { delete w; }

void TPostR::ZapiszStan(TZapisStrumienia& s) const {
  TZapisBloku k(s);
  PolaBloku(k, *this, *this);
}

bool TPostR::WczytajStan(TOdczytStrumienia& s) { return WczytajStan(s, false); }

bool TPostR::WczytajStanDowolnegoRozkladu(TOdczytStrumienia& s) { return WczytajStan(s, true); }

bool TPostR::WczytajStan(TOdczytStrumienia& s, bool dowolnyRozklad) {
  wczytany_.reset();
  std::unique_ptr<TStanPostR, TUsunStan> w(new TStanPostR);
  w->DowolnyRozklad = dowolnyRozklad;
  w->Liczniki.resize(FPociagi.size());
  w->FTorySzlaku.resize(FTorySzlaku.size());
  try {
    TOdczytBloku k(s, "posterunku");
    PolaBloku(k, *w, *this);
  } catch (const TBladStrumienia&) {
    // A block that ends early or holds what no post writes is not a block read whole.
    return false;
  }
  // The line block's actions hand their slot to the host as it stands.
  for (const TZdarzenie& z : w->FZdarzenia)
    if (ZdarzenieBlokady(z.Rodzaj) && TekstJestCalkowita(z.S1) && !TorUzyty(TekstNaCalkowitaDef(z.S1, -1)))
      return false;
  wczytany_ = std::move(w);
  return true;
}

bool TPostR::RozkladStanu(const std::vector<std::string>* linie) {
  if (!wczytany_) return false;
  std::optional<std::vector<TPoc>> rozklad;
  if (linie) {
    try {
      rozklad = RozkladZLinii(*linie);
    } catch (const TBladRozkladuPosterunku&) {
      wczytany_.reset();
      return false;
    }
  }
  const size_t pociagow = rozklad ? rozklad->size() : FPociagi.size();
  if (wczytany_->Liczniki.size() != pociagow) {
    wczytany_.reset();
    return false;
  }
  wczytany_->Rozklad = std::move(rozklad);
  return true;
}

void TPostR::ZatwierdzStan() {
  if (!wczytany_) return;
  const std::unique_ptr<TStanPostR, TUsunStan> w = std::move(wczytany_);
  // The copy fits only the tables it was checked against.
  const size_t pociagow = w->Rozklad ? w->Rozklad->size() : FPociagi.size();
  if (w->Liczniki.size() != pociagow || w->FTorySzlaku.size() != FTorySzlaku.size()) return;
  if (w->Rozklad) FPociagi.swap(*w->Rozklad);
  PrOp = w->PrOp;
  PrDod = w->PrDod;
  FOstatniCzas = w->FOstatniCzas;
  FDyzurny = w->FDyzurny;
  FPrzerwaCoWyj = w->FPrzerwaCoWyj;
  FKoniec = w->FKoniec;
  FPowtTel.swap(w->FPowtTel);
  FOgrSSP.swap(w->FOgrSSP);
  for (size_t i = 0; i < FPociagi.size(); ++i) FPociagi[i].Licznik = w->Liczniki[i];
  FPrzyjete.swap(w->FPrzyjete);
  FOczekujace.swap(w->FOczekujace);
  for (size_t i = 0; i < FTorySzlaku.size(); ++i) {
    PrzeniesOpis(FTorySzlaku[i], w->FTorySzlaku[i]);
    std::swap(FTorySzlaku[i], w->FTorySzlaku[i]);
  }
  FZdarzenia.swap(w->FZdarzenia);
}

}  // namespace lumo
