// The neighbouring station's block of the state file: its run-time state only. A block fits only a
// post built with the same timetable and the same track table, which its first two fields check.
// The reader builds the state aside and checks every count against the bytes left and every slot
// against the track table; the live post changes only when the host commits.
#include <utility>

#include "platform/Liczby.h"
#include "platform/Strumien.h"
#include "platform/Tekst.h"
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
  std::vector<TPoc> FPrzyjete, FOczekujace;
  std::vector<TTor> FTorySzlaku;  // the run-time fields of every slot
  std::vector<TZdarzenie> FZdarzenia;
};

namespace {

using namespace stan_posterunku;

constexpr int Krotki16 = 17, Krotki32 = 33, Krotki64 = 65, Krotki128 = 129;

// The smallest train record: empty lists and texts.
constexpr size_t NajmniejszyPociag = 4 + 2 + Krotki16 + 8 + 4 + 6 * 4 + 2 * Krotki64 + 4 + 4 + 3 * Krotki16 + 4 + 6 + 4;
constexpr size_t WpisKolejki = 4 + 4 + 3 * Krotki128 + 1;

// ---- Train record ------------------------------------------------------------------------------

void ZapiszPociag(TZapisStrumienia& s, const TPoc& p) {
  s.Integer(static_cast<int32_t>(p.ListaTorow.size()));
  for (int32_t k : p.ListaTorow) s.Integer(k);
  s.Boolean(p.Szl);
  s.Boolean(p.ZMK);
  s.ShortString(p.Dni, Krotki16);
  s.Double(p.CzasStartu);
  s.Integer(p.VWyj);
  for (int32_t v : {p.ProcKurs, p.ProcWczesniej, p.ProcPozniej, p.Odchylka, p.Pole9, p.Kategoria}) s.Integer(v);
  s.ShortString(p.Numer, Krotki64);
  s.ShortString(p.ZSkladu, Krotki64);
  s.Integer(p.Pole13);
  s.String(p.Zestaw);
  s.ShortString(p.Stops, Krotki16);
  s.ShortString(p.Wait4, Krotki16);
  s.ShortString(p.Odj2, Krotki16);
  s.Integer(p.Licznik);
  s.Boolean(p.PoPolnocy);
  for (bool f : p.Flagi) s.Boolean(f);
  s.Integer(p.Dzien);
}

// A train's slots name tracks of the post: the timetable gives no other.
TPoc CzytajPociag(TOdczytStrumienia& s, const TPostR& post) {
  TPoc p;
  p.ListaTorow.resize(static_cast<size_t>(s.Licznik(4)));
  for (int32_t& k : p.ListaTorow) {
    k = s.Integer();
    if (!post.TorUzyty(k)) ZlaWartosc();
  }
  p.Szl = Flaga(s);
  p.ZMK = Flaga(s);
  p.Dni = s.ShortString(Krotki16);
  p.CzasStartu = Data(s);
  p.VWyj = s.Integer();
  for (int32_t* v : {&p.ProcKurs, &p.ProcWczesniej, &p.ProcPozniej, &p.Odchylka, &p.Pole9, &p.Kategoria})
    *v = s.Integer();
  p.Numer = s.ShortString(Krotki64);
  p.ZSkladu = s.ShortString(Krotki64);
  p.Pole13 = s.Integer();
  p.Zestaw = s.String();
  p.Stops = s.ShortString(Krotki16);
  p.Wait4 = s.ShortString(Krotki16);
  p.Odj2 = s.ShortString(Krotki16);
  p.Licznik = Odliczanie(s);
  p.PoPolnocy = Flaga(s);
  for (bool& f : p.Flagi) f = Flaga(s);
  p.Dzien = s.Integer();
  return p;
}

void ZapiszPociagi(TZapisStrumienia& s, const std::vector<TPoc>& lista) {
  s.Integer(static_cast<int32_t>(lista.size()));
  for (const TPoc& p : lista) ZapiszPociag(s, p);
}

std::vector<TPoc> CzytajPociagi(TOdczytStrumienia& s, const TPostR& post) {
  const int32_t n = s.Licznik(NajmniejszyPociag);
  std::vector<TPoc> lista;
  lista.reserve(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) lista.push_back(CzytajPociag(s, post));
  return lista;
}

void ZapiszNumery(TZapisStrumienia& s, const std::vector<std::string>& lista) {
  s.Integer(static_cast<int32_t>(lista.size()));
  for (const std::string& n : lista) s.ShortString(n, Krotki64);
}

std::vector<std::string> CzytajNumery(TOdczytStrumienia& s) {
  std::vector<std::string> lista(static_cast<size_t>(s.Licznik(Krotki64)));
  for (std::string& n : lista) n = s.ShortString(Krotki64);
  return lista;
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

void ZapiszTor(TZapisStrumienia& s, const TTor& t) {
  for (bool f : {t.R2K, t.TZP, t.ZMK, t.WWP}) s.Boolean(f);
  ZapiszPociagi(s, t.Pociagi);
  s.ShortString(t.NrUser, Krotki64);
  s.Integer(t.CzasCoZ);
  s.ShortString(t.NrAI, Krotki64);
  s.ShortString(t.NrNaSzlaku, Krotki64);
  ZapiszNumery(s, t.Zgloszone);
  for (int32_t TTor::*v : LicznikiToru) s.Integer(t.*v);
  for (bool TTor::*f : FlagiToru) s.Boolean(t.*f);
  s.ShortString(t.Wyp, Krotki64);
  s.Boolean(t.Szl);
  s.ShortString(t.Poz, Krotki64);
  s.Boolean(t.Wbl);
  for (const std::string& tekst : t.Txt) s.ShortString(tekst, Krotki64);
  ZapiszNumery(s, t.Historia);
}

TTor CzytajTor(TOdczytStrumienia& s, const TPostR& post) {
  TTor t;
  for (bool* f : {&t.R2K, &t.TZP, &t.ZMK, &t.WWP}) *f = Flaga(s);
  t.Pociagi = CzytajPociagi(s, post);
  t.NrUser = s.ShortString(Krotki64);
  t.CzasCoZ = Odliczanie(s);
  t.NrAI = s.ShortString(Krotki64);
  t.NrNaSzlaku = s.ShortString(Krotki64);
  t.Zgloszone = CzytajNumery(s);
  for (int32_t TTor::*v : LicznikiToru) t.*v = Odliczanie(s);
  for (bool TTor::*f : FlagiToru) t.*f = Flaga(s);
  t.Wyp = s.ShortString(Krotki64);
  t.Szl = Flaga(s);
  t.Poz = s.ShortString(Krotki64);
  t.Wbl = Flaga(s);
  for (std::string& tekst : t.Txt) tekst = s.ShortString(Krotki64);
  t.Historia = CzytajNumery(s);
  return t;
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
  s.Integer(static_cast<int32_t>(FPociagi.size()));
  s.Integer(static_cast<int32_t>(FTorySzlaku.size()));
  s.Integer(PrOp);
  s.Integer(PrDod);
  s.Double(FOstatniCzas);
  s.Integer(FDyzurny);
  s.SmallInt(FPrzerwaCoWyj);
  s.Integer(FKoniec);
  ZapiszTelegramy(s, FPowtTel);
  s.Integer(static_cast<int32_t>(FOgrSSP.size()));
  for (const TOgrSSP& o : FOgrSSP) {
    s.ShortString(o.Przejazd, Krotki32);
    s.ShortString(o.TorySSP, Krotki32);
  }
  for (const TPoc& p : FPociagi) s.Integer(p.Licznik);
  ZapiszPociagi(s, FPrzyjete);
  ZapiszPociagi(s, FOczekujace);
  for (const TTor& t : FTorySzlaku) ZapiszTor(s, t);
  s.Integer(static_cast<int32_t>(FZdarzenia.size()));
  for (const TZdarzenie& z : FZdarzenia) {
    s.Integer(z.Rodzaj);
    s.Integer(z.Opoznienie);
    s.ShortString(z.S1, Krotki128);
    s.ShortString(z.S2, Krotki128);
    s.ShortString(z.S3, Krotki128);
    s.Zera(1);
  }
}

bool TPostR::WczytajStan(TOdczytStrumienia& s) {
  wczytany_.reset();
  std::unique_ptr<TStanPostR, TUsunStan> w(new TStanPostR);
  try {
    if (s.Integer() != static_cast<int32_t>(FPociagi.size())) return false;
    if (s.Integer() != static_cast<int32_t>(FTorySzlaku.size())) return false;
    w->PrOp = s.Integer();
    w->PrDod = s.Integer();
    w->FOstatniCzas = ZegarTygodnia(s);
    w->FDyzurny = s.Integer();
    if (w->FDyzurny < 0 || w->FDyzurny >= LiczbaDyzurnych) return false;
    w->FPrzerwaCoWyj = s.SmallInt();
    w->FKoniec = Odliczanie(s);
    w->FPowtTel = CzytajTelegramy(s);
    w->FOgrSSP.resize(static_cast<size_t>(s.Licznik(2 * Krotki32)));
    for (TOgrSSP& o : w->FOgrSSP) {
      o.Przejazd = s.ShortString(Krotki32);
      o.TorySSP = s.ShortString(Krotki32);
    }
    w->Liczniki.resize(FPociagi.size());
    for (int32_t& l : w->Liczniki) l = Odliczanie(s);
    w->FPrzyjete = CzytajPociagi(s, *this);
    w->FOczekujace = CzytajPociagi(s, *this);
    w->FTorySzlaku.reserve(FTorySzlaku.size());
    for (size_t i = 0; i < FTorySzlaku.size(); ++i) w->FTorySzlaku.push_back(CzytajTor(s, *this));
    w->FZdarzenia.resize(static_cast<size_t>(s.Licznik(WpisKolejki)));
    for (TZdarzenie& z : w->FZdarzenia) {
      z.Rodzaj = s.Integer();
      z.Opoznienie = Odliczanie(s);
      z.S1 = s.ShortString(Krotki128);
      z.S2 = s.ShortString(Krotki128);
      z.S3 = s.ShortString(Krotki128);
      s.Pomin(1);
      // The line block's actions hand their slot to the host as it stands.
      if (ZdarzenieBlokady(z.Rodzaj) && TekstJestCalkowita(z.S1) && !TorUzyty(TekstNaCalkowitaDef(z.S1, -1)))
        return false;
    }
  } catch (const TBladStrumienia&) {
    return false;
  }
  wczytany_ = std::move(w);
  return true;
}

void TPostR::ZatwierdzStan() {
  if (!wczytany_) return;
  const std::unique_ptr<TStanPostR, TUsunStan> w = std::move(wczytany_);
  // The copy fits only the tables it was checked against.
  if (w->Liczniki.size() != FPociagi.size() || w->FTorySzlaku.size() != FTorySzlaku.size()) return;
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
