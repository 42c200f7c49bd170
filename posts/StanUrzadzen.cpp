// The state-file blocks of the line-side devices: the line blocks `TBLC` and `TEap` and the level
// crossing `TSSP`. Each block has a fixed size and no marker of its own, so every field is written
// with exactly its width. One field list per device serves writing, reading and putting a staged
// copy in place; a block is taken only when the whole of it was read and holds what the device
// itself could have written: the list names the bounds of the fields that have them, and a line
// block's two ends are held against each other.
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/PolaBloku.h"
#include "platform/Strumien.h"
#include "posts/TBLC.h"
#include "posts/TEap.h"
#include "posts/TSSP.h"

namespace lumo {

namespace {

constexpr int PoleKontroli = 33;  // an indication text: length byte and 32 characters
constexpr int PoleUsterek = 33;   // a fault list of the crossing
constexpr int PoleUZK = 129;      // the crossing's monitoring text

// A block position travels between -1 and 1; a time of travel is a number.
constexpr float Polozenie = 1.0f;
constexpr float Skonczona = std::numeric_limits<float>::max();

// Puts each field of a staged device (second) into the live one (first).
struct TPrzepisPol {
  template <class T>
  void operator()(T& cel, const T& zrodlo) {
    cel = zrodlo;
  }
  template <class T>
  void W(T& cel, const T& zrodlo, std::type_identity_t<T>, std::type_identity_t<T>) {
    cel = zrodlo;
  }
  void Krotki(int, std::string& cel, const std::string& zrodlo) { cel = zrodlo; }
  void Zera(size_t) {}
};

// ---- The fields of each block in file order. `d` is one device (writing, reading) or the live
// device and its staged copy (putting in place).

struct TPolaBLC {
  template <class F, class... D>
  void operator()(F& f, D&... d) const {
    f.W(d.TBlok..., -Skonczona, Skonczona);
    f(d.Odwr...);
    f(d.Dziala...);
    for (int e = 1; e <= 2; ++e) {
      f.W(d.Po[e]..., -Polozenie, Polozenie);
      f.W(d.Poz[e]..., -Polozenie, Polozenie);
      f(d.OpoznieniePoz[e]...);
      f.W(d.Ko[e]..., -Polozenie, Polozenie);
    }
    for (int e = 1; e <= 2; ++e) {
      f(d.Przesuw[e]...);
      f(d.Pwl[e]...);
      f(d.TrzymaniePwl[e]...);
      f(d.PotwierdzenieKo[e]...);
      f(d.WcisnietyKo[e]...);
      f(d.W[e]...);
      f(d.Z[e]...);
      f(d.SKP[e]...);
      f(d.dKo[e]...);
      f(d.Pml[e]...);
    }
    for (int i = 0; i < 4; ++i) f(d.StanObwS[i]...);
    f.Krotki(PoleKontroli, d.TekstKontroli1...);
    f.Krotki(PoleKontroli, d.TekstKontroli2...);
  }
};

struct TPolaEap {
  template <class F, class... D>
  void operator()(F& f, D&... d) const {
    f(d.Dziala...);
    f(d.Zp[1]...);
    f(d.Zp[2]...);
    f(d.Dzwonek...);
    f(d.Poz[1]...);
    f(d.Poz[2]...);
    for (int e = 1; e <= 2; ++e) {
      f(d.Wbl[e]...);
      f(d.oWbl[e]...);
      f(d.Dp[e]...);
      f(d.Op[e]...);
      f(d.Pml[e]...);
      f(d.pWy[e]...);
      f(d.Pwl[e]...);
      f(d.Lzs[e]...);
      f(d.Zwbl[e]...);
    }
    for (int e = 1; e <= 2; ++e) {
      f(d.W[e]...);
      f(d.Z[e]...);
      f(d.SKP[e]...);
      f(d.dKo[e]...);
    }
    for (int i = 0; i < 4; ++i) f(d.StanObwS[i]...);
    f.Krotki(PoleKontroli, d.TekstKontroli1...);
    f.Krotki(PoleKontroli, d.TekstKontroli2...);
  }
};

// One track of the crossing, 56 bytes.
template <class F, class... T>
void PolaToruSSP(F& f, T&... t) {
  f(t.w...);
  f(t.Zblizanie...);
  f(t.KierP...);
  f(t.KierN...);
  f(t.Uzywany...);
  for (int k = 0; k < 4; ++k) f(t.UstCz[k]...);
  f.Zera(3);
  f(t.TarczaP...);
  f(t.TarczaN...);
  // A warning disc shows one of three aspects.
  f.W(t.WskP..., 0, 2);
  f.W(t.WskN..., 0, 2);
  for (int k = 0; k < 3; ++k) f(t.Czujnik[k]...);
  for (int k = 0; k < 3; ++k) f(t.Osie[k]...);
  for (int k = 0; k < 3; ++k) f(t.FlagaOsi[k]...);
  f.Zera(1);
}

struct TPolaSSP {
  template <class F, class... D>
  void operator()(F& f, D&... d) const {
    f(d.Zamykany...);
    f.Zera(1);
    f(d.PoprzednieOs...);
    f.Zera(1);
    f(d.Dzwonek...);
    f(d.Ust1...);
    f(d.Ust2...);
    f(d.UsterkaSystemu...);
    f(d.UsterkaRg1...);
    f(d.UsterkaRg2...);
    f(d.UsterkaSD...);
    f(d.UsterkaToP...);
    f(d.UsterkaCz1...);
    f(d.UsterkaCz2...);
    f.Krotki(PoleUsterek, d.UstCt...);
    f.Krotki(PoleUsterek, d.UstRg...);
    f.Krotki(PoleUsterek, d.UstSDA...);
    f.Krotki(PoleUsterek, d.UstSDB...);
    f.Krotki(PoleUsterek, d.UstToPb...);
    f.Krotki(PoleUsterek, d.UstToPp...);
    f.Krotki(PoleUZK, d.TekstUZK...);
    f(d.ZmkP...);
    f(d.ZmkL...);
    f(d.OtwP...);
    f(d.OtwL...);
    f(d.ZgasSygn...);
    f(d.KoniecRuchu...);
    f(d.Przeglad...);
    for (int i = 0; i < 2; ++i) PolaToruSSP(f, d.Tory[i]...);
  }
};

// ---- The three steps of every device, on its field list `Pola`.

template <class Pola, class D>
void Zapisz(TZapisStrumienia& s, const D& d) {
  TZapisBloku k(s);
  Pola{}(k, d);
}

// Reads a block into a fresh device; null when the block is short or malformed, or holds a value
// out of its bounds.
template <class Pola, class D>
std::unique_ptr<D> Wczytaj(TOdczytStrumienia& s) {
  auto d = std::make_unique<D>();
  try {
    TOdczytBloku k(s, "urządzenia");
    Pola{}(k, *d);
  } catch (const TBladStrumienia&) {
    return nullptr;
  }
  return d;
}

// ---- What a line block's two ends never hold together. Each device passes its permission from
// one end to the other and its trains from the start block of one end to the end block of the
// other; a block read with its ends otherwise would let both ends send a train onto the track, or
// neither ever again. Empty when the ends agree, else what is wrong, in the block's words.

const char* KoniecBloku(int e) { return e == 1 ? "stacji" : "sąsiada"; }

std::string NiezgodneKonce(const TBLC& d) {
  // The permission is at one end, or on its way from one to the other: exactly one end's Poz is
  // away from 0.0.
  const int zPozwoleniem = (d.Poz[1] != 0.0f) + (d.Poz[2] != 0.0f);
  if (zPozwoleniem == 2) return "pozwolenie na obu końcach toru naraz";
  if (zPozwoleniem == 0) return "pozwolenie na żadnym końcu toru";
  for (int e = 1; e <= 2; ++e) {
    const int o = 3 - e;
    // The 200-ms delay runs only at the end that holds the permission, which it then gives away.
    if (d.OpoznieniePoz[e] != 0 && d.Poz[e] != 1.0f)
      return std::string("opóźnienie pozwolenia na końcu ") + KoniecBloku(e) + ", który pozwolenia nie ma";
    // A train sent from end e: its start block on its way back to 0.0 or there, and the other
    // end's end block on its way up or up; the end block given sends both back. Exactly one of
    // the two is above 0.0.
    const bool poczatkowa = d.Po[e] > 0.0f, koncowa = d.Ko[o] > 0.0f;
    if (poczatkowa && koncowa)
      return std::string("blokada końcowa na końcu ") + KoniecBloku(o) +
             " czeka na pociąg, którego blokada początkowa na końcu " + KoniecBloku(e) + " nie wysłała";
    if (!poczatkowa && !koncowa)
      return std::string("blokada początkowa na końcu ") + KoniecBloku(e) +
             " wysłała pociąg, na który blokada końcowa na końcu " + KoniecBloku(o) + " nie czeka";
  }
  return {};
}

std::string NiezgodneKonce(const TEap& d) {
  // One permission cycle at a time: only one end has given its permission away, and an end holds
  // a permission only while the other end's is given.
  if (d.Dp[1] && d.Dp[2]) return "pozwolenie dane z obu końców toru naraz";
  for (int e = 1; e <= 2; ++e)
    if (d.Op[e] && !d.Dp[3 - e])
      return std::string("pozwolenie na końcu ") + KoniecBloku(e) + ", którego nie dał koniec " + KoniecBloku(3 - e);
  return {};
}

// A block read whole whose two ends disagree is refused, naming what is wrong.
template <class D>
std::unique_ptr<D> ZgodneKonce(std::unique_ptr<D> d) {
  if (d)
    if (const std::string blad = NiezgodneKonce(*d); !blad.empty())
      throw TBladStrumienia("Uszkodzony stan blokady liniowej: " + blad + ".");
  return d;
}

// Puts the staged copy's fields in place and lets the copy go.
template <class Pola, class D>
void Zatwierdz(D& d, std::unique_ptr<D>& wczytany) {
  if (!wczytany) return;
  TPrzepisPol f;
  Pola{}(f, d, std::as_const(*wczytany));
  wczytany.reset();
}

}  // namespace

// ---- TBLC ------------------------------------------------------------------------------------

void TBLC::ZapiszStan(TZapisStrumienia& s) const { Zapisz<TPolaBLC>(s, *this); }

bool TBLC::WczytajStan(TOdczytStrumienia& s) {
  FWczytany.reset();
  FWczytany = ZgodneKonce(Wczytaj<TPolaBLC, TBLC>(s));
  return FWczytany != nullptr;
}

void TBLC::ZatwierdzStan() { Zatwierdz<TPolaBLC>(*this, FWczytany); }

// ---- TEap ------------------------------------------------------------------------------------

void TEap::ZapiszStan(TZapisStrumienia& s) const { Zapisz<TPolaEap>(s, *this); }

bool TEap::WczytajStan(TOdczytStrumienia& s) {
  FWczytany.reset();
  FWczytany = ZgodneKonce(Wczytaj<TPolaEap, TEap>(s));
  return FWczytany != nullptr;
}

void TEap::ZatwierdzStan() { Zatwierdz<TPolaEap>(*this, FWczytany); }

// ---- TSSP ------------------------------------------------------------------------------------

void TSSP::ZapiszStan(TZapisStrumienia& s) const { Zapisz<TPolaSSP>(s, *this); }

bool TSSP::WczytajStan(TOdczytStrumienia& s) {
  FWczytany = Wczytaj<TPolaSSP, TSSP>(s);
  return FWczytany != nullptr;
}

void TSSP::ZatwierdzStan() {
  if (!FWczytany) return;
  // A discrepancy has to be found again by the scans and confirmed for the whole time, as on a
  // fresh device.
  const int32_t potwierdzenie = FWczytany->Potwierdzenie;
  const bool rozbieznosc = FWczytany->Rozbieznosc;
  Zatwierdz<TPolaSSP>(*this, FWczytany);
  Potwierdzenie = potwierdzenie;
  Rozbieznosc = rozbieznosc;
}

}  // namespace lumo
