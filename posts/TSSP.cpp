// The level crossing's step, its drives and its supervision of barriers, road signals and discs.
#include "posts/TSSP.h"

#include <algorithm>
#include <charconv>

#include "platform/Liczby.h"

namespace lumo {

namespace {

// Turns the warning requests of two tracks into timed commands for barriers, road signals, bell
// and discs, and checks the equipment against them. Krok first gathers faults and reports the
// state, then updates the sensors, runs the barrier timers and lets Decyzja start a closing or an
// opening, and sets the discs last. The stages share member fields: Zamykany holds the present
// decision, and each countdown is in milliseconds, with 0 meaning idle and the step that reaches 0
// firing once. Faults found by the periodic scan stand until the next scan rebuilds them.
constexpr int32_t OkresPrzegladu = 1000;
// The scan and confirmation timers count at most this much per step, so one long tick cannot
// confirm a discrepancy: 3000 ms takes at least eight steps.
constexpr int32_t MaksKrokPrzegladu = 400;
constexpr int32_t CzasPotwierdzenia = 3000;
constexpr size_t DlugoscListyUsterek = 32;

bool NaLiscie(const std::string& lista, const std::string& pozycja) {
  size_t p = 0;
  while (p <= lista.size()) {
    // On the last item k is the list's size, so p becomes size + 1 and ends the loop. Whole items
    // are compared: 1 is not found in "12,3".
    const size_t k = std::min(lista.find(',', p), lista.size());
    if (lista.compare(p, k - p, pozycja) == 0 && k - p == pozycja.size()) return true;
    p = k + 1;
  }
  return false;
}

// A fault list keeps whole numbers only: one that would not fit is left out.
void Dopisz(std::string& lista, int32_t n, bool bezPowtorzen = false) {
  const std::string s = std::to_string(n);
  if (bezPowtorzen && NaLiscie(lista, s)) return;
  const std::string nowa = lista.empty() ? s : lista + "," + s;
  // Eight three-digit numbers take 31 characters; a ninth would make 35 and is dropped.
  if (nowa.size() <= DlugoscListyUsterek) lista = nowa;
}

}  // namespace

TSSP::TSSP() = default;

bool TSSP::Uplynal(int32_t& t, int32_t dt) {
  if (t <= 0) return false;
  t = std::max(t - dt, 0);
  return t == 0;
}

std::vector<int32_t> TSSP::Liczby(const std::string& lista) {
  std::vector<int32_t> wynik;
  size_t p = 0;
  while (p < lista.size()) {
    const size_t k = std::min(lista.find(',', p), lista.size());
    int32_t n = 0;
    const char* a = lista.data() + p;
    const char* b = lista.data() + k;
    // from_chars refuses a leading plus, so it is skipped here. Spaces are not skipped: "3, 4,+5"
    // gives 3 and 5.
    if (a != b && *a == '+') ++a;
    auto [koniec, blad] = std::from_chars(a, b, n);
    if (blad == std::errc() && koniec == b && a != b) wynik.push_back(n);
    p = k + 1;
  }
  return wynik;
}

int32_t TSSP::Ms(float s) const { return Round32(1000.0 * s); }

// ---- Drives ---------------------------------------------------------------------------------

void TSSP::SterujRogatkami(const std::string& lista, bool zmk) {
  for (int32_t n : Liczby(lista))
    if (OnSterRg) OnSterRg(this, n, zmk);
}

void TSSP::SterujSygnalizacja(bool sd, bool dzw) {
  for (int32_t n : Liczby(SygnD))
    if (OnSterSD) OnSterSD(this, n, sd);
  if (OnSterDzw) OnSterDzw(this, dzw);
}

void TSSP::RozpocznijZamykanie() {
  Zamykany = 1;
  if (!RogatkiP.empty()) {
    // The extra 1 ms keeps a zero delay from reading as an idle timer. With both groups and the
    // default times, ZmkP is 8001, ZmkL 16001 and KoniecRuchu 24101.
    ZmkP = Ms(OpoznZmk) + 1;
    if (!RogatkiL.empty()) {
      ZmkL = ZmkP + Ms(CzasPracyRg);
      KoniecRuchu = ZmkL + Ms(CzasPracyRg) + 100;
    } else {
      KoniecRuchu = ZmkP + Ms(CzasPracyRg) + 100;
    }
    OtwP = OtwL = 0;
  }
  // Cancels the countdown of an opening still under way, which would otherwise leave Otwieranie()
  // true during the closing.
  ZgasSygn = 0;
  Dzwonek = 1;
  SterujSygnalizacja(true, true);
}

void TSSP::RozpocznijOtwieranie() {
  // Must come before Zamykany is cleared: WylaczDzwonek relights the road signals from that flag,
  // and they would go dark before the barriers rise.
  WylaczDzwonek();
  if (!Zamykany) return;
  Zamykany = 0;
  ZmkP = ZmkL = 0;
  KoniecRuchu = 0;
  if (SaRogatki()) {
    OtwL = Ms(OpoznOtw) + 1;
    // The groups open in the reverse order of closing. By default OtwL is 1, OtwP 8001 and
    // ZgasSygn 16101.
    OtwP = RogatkiL.empty() ? OtwL : OtwL + Ms(CzasPracyRg);
    ZgasSygn = OtwP + Ms(CzasPracyRg) + 100;
  } else {
    ZgasSygn = Ms(OpoznOtw) + 1;
  }
}

void TSSP::WylaczDzwonek() {
  if (Tory[0].Zblizanie || Tory[1].Zblizanie) return;
  Dzwonek = 0;
  SterujSygnalizacja(Zamykany || ZgasSygn > 0, false);
}

// ---- The step -------------------------------------------------------------------------------

void TSSP::Krok(int32_t dt) {
  ZbierzUsterkiCzujnikow();
  OdliczPrzeglad(dt);
  Ust1 = UsterkaCz1 || UsterkaRg1 || UsterkaSD || UsterkaSystemu;
  Ust2 = UsterkaCz2 || UsterkaRg2 || UsterkaToP;
  // A discrepancy is confirmed once the scans have kept finding it for the confirmation time.
  if (Rozbieznosc)
    Potwierdzenie = std::max(Potwierdzenie - std::min(dt, MaksKrokPrzegladu), 0);
  else
    Potwierdzenie = CzasPotwierdzenia;
  // Reported before the sensors and the decision run, so a warning that starts in this step
  // reaches the panel in the next one.
  Raportuj();
  for (TTorSSP& t : Tory) {
    if (Typ == TypLiczenieOsi || Typ == 4)
      LiczOsie(t);
    else
      OdliczCzujniki(t, dt);
  }
  OdliczRogatki(dt);
  Decyzja();
  SterujTarczami(dt);
  WybierzWskazaniaTarcz();
}

void TSSP::ZbierzUsterkiCzujnikow() {
  // Faults of the outer sensors go to category 1 and those of the middle ones to category 2. Axle
  // counting has four sensors per track, the other types three.
  const bool liczenie = Typ == TypLiczenieOsi;
  UsterkaCz1 = UsterkaCz2 = 0;
  for (const TTorSSP& t : Tory) {
    if (liczenie) {
      UsterkaCz1 |= t.UstCz[0] || t.UstCz[3];
      UsterkaCz2 |= t.UstCz[1] || t.UstCz[2];
    } else {
      UsterkaCz1 |= t.UstCz[0] || t.UstCz[2];
      UsterkaCz2 |= t.UstCz[1];
    }
  }
  UstCt.clear();
  if (!UsterkaCz1 && !UsterkaCz2) return;
  for (int i = 0; i < 2; ++i) {
    // A fault of a sensor the track's list does not name has no number to show.
    const std::vector<int32_t> czujniki = Liczby(i == 0 ? Czujniki1 : Czujniki2);
    for (size_t k = 0; k < 4; ++k)
      if (Tory[i].UstCz[k] && k < czujniki.size()) UstCt += std::to_string(czujniki[k]) + ",";
  }
  if (!UstCt.empty()) UstCt.pop_back();
  if (UstCt.size() > DlugoscListyUsterek) {
    // Cuts at a comma so that no number is split: eight four-digit numbers take 39 characters and
    // are cut to six, 29 characters.
    const size_t p = UstCt.rfind(',', DlugoscListyUsterek);
    UstCt.resize(p == std::string::npos ? 0 : p);
  }
}

void TSSP::OdliczPrzeglad(int32_t dt) {
  const int32_t krok = std::min(dt, MaksKrokPrzegladu);
  // The first step only starts the cycle, so no scan runs before the host has stepped the device
  // further.
  if (Przeglad < 0)
    Przeglad = std::max(OkresPrzegladu - krok, 1);
  else
    Przeglad = std::max(Przeglad - krok, 0);
  if (Przeglad != 0) return;
  Przegladaj();
  Przeglad = OkresPrzegladu;
}

void TSSP::OdliczRogatki(int32_t dt) {
  // Uplynal stands first so that the timer counts down even when Zamykany rules the command out.
  if (Uplynal(ZmkP, dt) && Zamykany) SterujRogatkami(RogatkiP, true);
  if (Uplynal(ZmkL, dt) && Zamykany) SterujRogatkami(RogatkiL, true);
  Uplynal(KoniecRuchu, dt);
  if (Uplynal(OtwP, dt) && !Zamykany) SterujRogatkami(RogatkiP, false);
  if (Uplynal(OtwL, dt) && !Zamykany) SterujRogatkami(RogatkiL, false);
  if (Uplynal(ZgasSygn, dt) && !Zamykany) SterujSygnalizacja(false, false);
}

void TSSP::Decyzja() {
  const bool w = Tory[0].w || Tory[1].w;
  const bool zblizanie = Tory[0].Zblizanie || Tory[1].Zblizanie;
  // Acts only when the request and Zamykany differ, so each closing or opening starts once. The
  // last branch stops the bell while the warning goes on.
  if (w && !Zamykany)
    RozpocznijZamykanie();
  else if (!w && Zamykany)
    RozpocznijOtwieranie();
  else if (!zblizanie && Dzwonek)
    WylaczDzwonek();
}

void TSSP::SterujTarczami(int32_t dt) {
  for (int i = 0; i < 2; ++i) {
    TTorSSP& t = Tory[i];
    // Sends the aspect held when the timer runs out, so a change made during the delay replaces
    // the earlier one.
    if (Uplynal(t.TarczaP, dt) && OnSterToPP) OnSterToPP(this, i + 1, t.WskP);
    if (Uplynal(t.TarczaN, dt) && OnSterToPN) OnSterToPN(this, i + 1, t.WskN);
  }
}

bool TSSP::WarunekTarczy(const TTorSSP& t, bool p) const {
  // From type 4 up, a disc's condition ends once the train is no longer approaching; lower types
  // hold it as long as the request lasts.
  auto warunek = [this](const TTorSSP& r, bool kier) { return kier && r.w && (r.Zblizanie || Typ < 4); };
  if (ZsynchrToP)
    return warunek(Tory[0], Tory[0].KierP || Tory[0].KierN) || warunek(Tory[1], Tory[1].KierP || Tory[1].KierN);
  return warunek(t, p ? t.KierP : t.KierN);
}

void TSSP::WybierzWskazaniaTarcz() {
  for (TTorSSP& t : Tory) {
    for (bool p : {true, false}) {
      const bool b = WarunekTarczy(t, p);
      const bool a = b && Ust1;
      const int32_t nowe = a ? 1 : (b ? 2 : 0);
      int32_t& wsk = p ? t.WskP : t.WskN;
      int32_t& czas = p ? t.TarczaP : t.TarczaN;
      if (nowe == wsk) continue;
      // A lit disc changing between 1 and 2 keeps a longer delay still running: with 1200 ms left
      // it stays 1200, with 0 it becomes 500.
      if (nowe != 0)
        czas = wsk == 0 ? Ms(OpoznToP) + 1 : std::max(czas, 500);
      else
        czas = 500;
      wsk = nowe;
    }
  }
}

// ---- Supervision ----------------------------------------------------------------------------

void TSSP::Przegladaj() {
  UstRg.clear();
  UstSDA.clear();
  UstSDB.clear();
  UstToPb.clear();
  UstToPp.clear();
  UsterkaRg1 = UsterkaRg2 = UsterkaSD = UsterkaToP = 0;
  // Set again below if a mismatch is still there; otherwise Krok restarts the confirmation time in
  // full.
  Rozbieznosc = false;
  PrzegladSygnalizacji();
  PrzegladTarcz();
  PrzegladRogatek();
}

void TSSP::PrzegladSygnalizacji() {
  const bool potwierdzona = Potwierdzenie == 0;
  for (int32_t n : Liczby(SygnD)) {
    // Signals are checked only while they should be lit. A mismatch sets Rozbieznosc at once but
    // counts as a fault only after confirmation.
    if ((Zamykany || ZgasSygn > 0) && OnSprSygnDrog && !OnSprSygnDrog(this, n)) {
      Rozbieznosc = true;
      if (potwierdzona) {
        UsterkaSD = 1;
        Dopisz(UstSDA, n);
        Dopisz(UstSDB, n);
      }
    }
    if (OnSprUsterkaSDA && OnSprUsterkaSDA(this, n)) {
      UsterkaSD = 1;
      // A fault the query reports needs no confirmation. The number may already be listed from the
      // check above, hence no repeats.
      Dopisz(UstSDA, n, true);
    }
    if (OnSprUsterkaSDB && OnSprUsterkaSDB(this, n)) {
      UsterkaSD = 1;
      Dopisz(UstSDB, n, true);
    }
  }
}

void TSSP::PrzegladTarcz() {
  if (!OnSprUsterkaToPb || !OnSprUsterkaToPp) return;
  // Two discs per track, numbered 1 to 4; an empty Czujniki2 means a single track.
  const int32_t tarcze = Czujniki2.empty() ? 2 : 4;
  for (int32_t n = 1; n <= tarcze; ++n) {
    if (OnSprUsterkaToPb(this, n)) Dopisz(UstToPb, n);
    if (OnSprUsterkaToPp(this, n)) Dopisz(UstToPp, n);
  }
  UsterkaToP = !UstToPb.empty() || !UstToPp.empty();
}

void TSSP::PrzegladRogatek() {
  if (!SaRogatki()) return;
  const bool potwierdzona = Potwierdzenie == 0;
  std::vector<int32_t> rogatki = Liczby(RogatkiP);
  for (int32_t n : Liczby(RogatkiL)) rogatki.push_back(n);
  for (int32_t n : rogatki) {
    // Position is checked only after the movement time has run out, since a moving barrier is at
    // neither end. Failing to rise is category 2, failing to close category 1.
    if (OnSprRgOtw && !Zamykany && ZgasSygn == 0 && !OnSprRgOtw(this, n)) {
      Rozbieznosc = true;
      if (potwierdzona) {
        UsterkaRg2 = 1;
        Dopisz(UstRg, n);
      }
    }
    if (OnSprRgZmk && Zamykany && KoniecRuchu == 0 && !OnSprRgZmk(this, n)) {
      Rozbieznosc = true;
      if (potwierdzona) {
        UsterkaRg1 = 1;
        Dopisz(UstRg, n);
      }
    }
    if (OnSprUsterkaRg && OnSprUsterkaRg(this, n)) {
      // A faulty barrier is category 2 only if it is known to be closed; without that query it
      // counts as category 1.
      if (!OnSprRgZmk || !OnSprRgZmk(this, n))
        UsterkaRg1 = 1;
      else
        UsterkaRg2 = 1;
      Dopisz(UstRg, n, true);
    }
  }
}

}  // namespace lumo
