// The post's queue of pending actions, its telephone line, the telegrams it repeats back and its
// operator on duty.
#include <algorithm>

#include "platform/Liczby.h"
#include "platform/Losowanie.h"
#include "platform/Tekst.h"
#include "posts/NazwiskaDyzurnych.h"
#include "posts/TPostR.h"

namespace lumo {

namespace {

// Arguments are cut to this before they are compared as well as before they are stored.
constexpr int DlugoscArgumentu = 128;
// The same 16 characters the state block keeps for a telegram's tag.
constexpr int DlugoscZnacznika = 16;

}  // namespace

void TPostR::DodajZdarzenie(int32_t rodzaj, int32_t opoznienie, const std::string& s1,
                            const std::string& s2, const std::string& s3) {
  // Pending entries hold cut arguments, so comparing the uncut ones would miss a long duplicate
  // and queue it twice.
  const std::string a1 = ObetnijZnaki(s1, DlugoscArgumentu);
  const std::string a2 = ObetnijZnaki(s2, DlugoscArgumentu);
  const std::string a3 = ObetnijZnaki(s3, DlugoscArgumentu);
  // The same action already pending only moves its time (one question for the number at most
  // whatever it names).
  for (TZdarzenie& z : FZdarzenia)
    if (z.Rodzaj == rodzaj && z.S2 == a2 && z.S3 == a3 && (z.S1 == a1 || rodzaj == 4)) {
      // Matters for kind 4, which matches whatever S1 it holds: the newest number replaces the
      // older one.
      z.S1 = a1;
      z.Opoznienie = opoznienie;
      return;
    }
  FZdarzenia.push_back({rodzaj, std::max(1, opoznienie), a1, a2, a3});
}

// FKoniec is -2 on an idle line, -1 or 0 on a taken line with no countdown, and above zero the
// milliseconds left before the post hangs up.
void TPostR::RozpocznijRozmowe() { FKoniec = -1; }

// Starts the countdown only from -1; an idle line or a countdown already running stays as it is.
void TPostR::PodtrzymajLinie() {
  if (FKoniec == -1) FKoniec = 4000 + Random(1000);
}

void TPostR::ZajmijLinie(bool otwiera) {
  if (FKoniec == -2)
    FKoniec = 0;
  else if (otwiera && FKoniec > 0)
    FKoniec = -1;
}

// Any state but idle gets a fresh countdown of 3 to 4 s; the hanging up itself happens in
// KrokLinii.
void TPostR::TelKoniec() {
  if (FKoniec != -2) FKoniec = 3000 + Random(1000);
}

void TPostR::Dzwon() {
  // Stops a running countdown, so that KrokLinii does not hang up before the queued call.
  if (FKoniec == -1 || FKoniec > 0) FKoniec = 0;
  DodajZdarzenie(1, 4000 + Random(2000));
}

void TPostR::ZglosZatrzymanie(const std::string& numer) {
  int32_t opoznienie = -1;
  for (const TZdarzenie& z : FZdarzenia)
    if ((z.Rodzaj == 25 || z.Rodzaj == 26) && z.S1 == numer) opoznienie = z.Opoznienie;
  if (opoznienie != -1) {
    // The post is about to call about that train anyway: the report joins that call.
    DodajZdarzenie(38, opoznienie + 1000 + Random(1000), numer);
    return;
  }
  // Delays all count from now, so each adds to the one before: with every draw 0 they are 4000,
  // 12000, 15000 and 23000 ms.
  const int32_t d1 = 4000 + Random(1000);
  DodajZdarzenie(27, d1);
  const int32_t d2 = d1 + 8000 + Random(1000);
  DodajZdarzenie(35, d2);
  const int32_t d3 = d2 + 3000 + Random(1000);
  DodajZdarzenie(38, d3, numer);
  DodajZdarzenie(36, d3 + 8000 + Random(1000));
}

// The line over one step: kept while the post has something to say within 15 s.
void TPostR::KrokLinii(int32_t dt) {
  if (FKoniec <= 0) return;
  constexpr int32_t Mowiace[] = {1, 2, 4, 5, 6, 7, 12, 16, 23, 28, 29, 31, 32, 33, 34, 37};
  bool trzymaj = false;
  for (const TZdarzenie& z : FZdarzenia)
    if (z.Opoznienie < 15000 && std::find(std::begin(Mowiace), std::end(Mowiace), z.Rodzaj) != std::end(Mowiace))
      trzymaj = true;
  for (const TTor& t : FTorySzlaku) {
    if (!t.Uzyty) continue;
    if ((t.CzasCoZ > 0 && t.CzasCoZ < 15000 && !t.ZMK) || !t.Txt[6].empty() ||
        (t.Tryb == 3 && t.CzasTrybu < 15000) || (t.TrybPoz == 1 && t.CzasPoz < 15000))
      trzymaj = true;
  }
  if (trzymaj) {
    // The countdown starts anew instead of pausing, so the line closes 4 to 5 s after the last
    // reason to keep it has gone.
    FKoniec = Random(1000) + 4000;
    return;
  }
  FKoniec = std::max(0, FKoniec - dt);
  if (FKoniec == 0) {
    // The line is idle before the callback runs, so a handler that takes it again is not
    // overwritten.
    FKoniec = -2;
    if (OnTelKoniec) OnTelKoniec(this);
  }
}

// ---- Telegrams repeated back ------------------------------------------------------------------

void TPostR::DodajPowtTel(const std::string& klucz, const std::string& znacznik) {
  const std::string z = ObetnijZnaki(znacznik, DlugoscZnacznika);
  for (const TPowtTel& p : FPowtTel)
    if (RowneBezWielkosci(p.Klucz, klucz) && RowneBezWielkosci(p.Znacznik, z)) return;
  FPowtTel.push_back({klucz, z});
}

void TPostR::UsunPowtTel(const std::string& znacznik) {
  if (znacznik.empty()) return;
  for (size_t i = FPowtTel.size(); i-- > 0;)
    if (RowneBezWielkosci(FPowtTel[i].Znacznik, znacznik)) {
      // The last entry fills the gap, and walking backwards means it has already been checked.
      // Order is not kept: removing B from A, B, C, D leaves A, D, C.
      FPowtTel[i] = FPowtTel.back();
      FPowtTel.pop_back();
    }
}

// Keys differing only in case count once, in their first spelling: 12, abc, 7, ABC give "12,
// 7|abc".
std::string TPostR::TekstPowtTel() const {
  std::vector<std::string> klucze;
  for (const TPowtTel& p : FPowtTel)
    if (std::none_of(klucze.begin(), klucze.end(),
                     [&](const std::string& k) { return RowneBezWielkosci(k, p.Klucz); }))
      klucze.push_back(p.Klucz);
  std::string liczby, teksty;
  for (const std::string& k : klucze) {
    if (TekstJestCalkowita(k) || TekstJestLiczba(k))
      liczby += (liczby.empty() ? "" : ", ") + k;
    else
      teksty += (teksty.empty() ? "" : " ") + k;
  }
  // A bar inside a key becomes "&$", so the only bar in the result is the one parting numbers from
  // texts.
  auto kreski = [](std::string s) {
    for (size_t p = s.find('|'); p != std::string::npos; p = s.find('|', p + 2)) s.replace(p, 1, "&$");
    return s;
  };
  return kreski(liczby) + "|" + kreski(teksty);
}

// ---- Operator on duty -------------------------------------------------------------------------

std::string TPostR::NazwiskoDyzurnego() const {
  // An index outside the table gives an empty name instead of a read past its ends.
  if (FDyzurny < 0 || FDyzurny >= LiczbaDyzurnych) return "";
  return std::string(NazwiskaDyzurnych[FDyzurny]);
}

void TPostR::NowyDyzurny() { FDyzurny = Random(LiczbaDyzurnych); }

}  // namespace lumo
