// The crossing keeper: creation, the property texts, the small operations, the queue's additions,
// the telephone line and the repeat-back telegrams.
#include <algorithm>

#include "platform/Liczby.h"
#include "platform/Losowanie.h"
#include "platform/Tekst.h"
#include "posts/TPostD.h"

namespace lumo {

namespace {

constexpr int DlugoscKrotka = 64;
constexpr int DlugoscZnacznika = 16;

// Keeps empty pieces and gives back at least one: "a,,b" yields "a", "" and "b", and an empty text
// yields one empty piece. The callers decide what an empty piece means.
std::vector<std::string> Podziel(const std::string& tekst, char sep) {
  std::vector<std::string> wynik;
  size_t p = 0;
  for (;;) {
    const size_t q = tekst.find(sep, p);
    wynik.push_back(tekst.substr(p, q == std::string::npos ? std::string::npos : q - p));
    if (q == std::string::npos) break;
    p = q + 1;
  }
  return wynik;
}

}  // namespace

TPostD::TPostD() {
  FNieznany = 0;
  FNieznanyDodany = false;
  FNrRozkazu = 10 + Random(80);
  FOstatniCzas = 0;
  CzasPracyRg = 8.0f;
  Randomize();
  FDyzurny = Random(LiczbaDroznikow);
  // FKoniec holds the whole state of the telephone line: -2 idle, -1 a conversation with no end in
  // sight, 0 taken by the keeper with no countdown yet, above 0 the milliseconds left until he
  // hangs up.
  FKoniec = -2;
}

// ---------------------------------------------------------------- properties

void TPostD::SetTory(const std::string& tekst) {
  FTory = tekst;
  // The list is rebuilt from nothing, so the state kept in the tracks (signals given, TZP,
  // confirmations) is lost and pointers from TorPoNazwie become invalid.
  ListaTorow.clear();
  FJestSemOds = false;
  for (std::string el : Podziel(tekst, ',')) {
    // Skipped pieces take no index: in ",1" the track "1" has index 0.
    if (el.empty()) continue;
    TTorD t;
    // One trailing star marks a track with a block signal, two also set TZP: "1,2*,3**" gives a
    // plain track 1, a signal on 2, and a signal with TZP on 3.
    if (el.back() == '*') {
      t.SemOds = true;
      FJestSemOds = true;
      el.pop_back();
      if (!el.empty() && el.back() == '*') {
        t.TZP = true;
        el.pop_back();
      }
    }
    t.Nazwa = el;
    ListaTorow.push_back(std::move(t));
  }
}

void TPostD::SetRogatki(const std::string& tekst, std::string& zapisany,
                        std::vector<std::vector<int32_t>>& grupy) {
  // An empty group between two ";" keeps its place: ";;" becomes "; ;" in one pass.
  std::string t;
  for (size_t i = 0; i < tekst.size(); ++i) {
    // "1;;2" becomes "1; ;2", whose middle piece is a space and not empty, so it survives the
    // skipping of empty pieces below and group 2 exists with no members.
    if (tekst[i] == ';' && i + 1 < tekst.size() && tekst[i + 1] == ';') {
      t += "; ;";
      ++i;
    } else {
      t += tekst[i];
    }
  }
  // An empty text still makes one group without members, so the crossing has at least one group
  // once any list has been set.
  if (t.empty()) t = " ";
  zapisany = t;
  grupy.clear();
  for (const std::string& g : Podziel(t, ';')) {
    if (g.empty()) continue;
    std::vector<int32_t> grupa;
    for (const std::string& el : Podziel(g, ',')) {
      if (!TekstJestCalkowita(el)) continue;
      // -1 is the fallback for unreadable text, so an element written as -1 is dropped too.
      const int32_t v = TekstNaCalkowitaDef(el, -1);
      if (v != -1) grupa.push_back(v);
    }
    grupy.push_back(std::move(grupa));
  }
  PrzeliczRogatki();
}

void TPostD::SetRogatkiL(const std::string& tekst) { SetRogatki(tekst, FRogatkiLTekst, FRogatkiL); }
void TPostD::SetRogatkiP(const std::string& tekst) { SetRogatki(tekst, FRogatkiPTekst, FRogatkiP); }
void TPostD::SetSygnD(const std::string& tekst) { SetRogatki(tekst, FSygnDTekst, FSygnD); }

// Sizes the counts and states to the longest of the three lists, keeping both vectors equally
// long, which the loops over groups rely on. All values return to zero, so setting any list
// forgets the trains already counted at the crossing.
void TPostD::PrzeliczRogatki() {
  const size_t n = std::max({FRogatkiL.size(), FRogatkiP.size(), FSygnD.size()});
  FLPoc.assign(n, 0);
  FStanRg.assign(n, 0);
}

// CzasPracyRg is in seconds and the step works in milliseconds: with the initial 8.0, T1 is 8000
// and T2 is 16000.
int32_t TPostD::T1() const { return Round32(static_cast<double>(CzasPracyRg) * 1000.0); }
int32_t TPostD::T2() const { return Round32(static_cast<double>(CzasPracyRg) * 2000.0); }

// ---------------------------------------------------------------- small operations

void TPostD::Loguj(const std::string& tekst) {
  if (OnLog) OnLog(this, tekst);
}

std::string TPostD::NormalizujTekst(const std::string& tekst) {
  std::string wynik;
  for (char c : tekst)
    if (c != ' ' && c != '\t') wynik += c;
  return wynik;
}

// Takes one train off every group. Zero stays zero, and 10000 stays as well, so the marker is not
// lost: 10002 goes to 10001, then 10000, and remains there.
void TPostD::ObnizLPoc() {
  for (int32_t& l : FLPoc)
    if (l != 10000) l = std::max(0, l - 1);
}

// Both bounds are inclusive and are clipped to the existing groups; a range ending before it
// starts, such as 0 to -1, adds nothing.
void TPostD::DodajLPoc(int32_t od, int32_t doWl) {
  for (int32_t g = std::max(0, od); g <= doWl && g < static_cast<int32_t>(FLPoc.size()); ++g) ++FLPoc[g];
}

void TPostD::UsunNieznane() {
  if (!FNieznanyDodany) return;
  for (std::vector<TPocD>* lista : {&FListaP, &FListaN})
    for (size_t i = lista->size(); i-- > 0;) {
      // The gap is filled with the last entry, which changes the order of the list. Walking from
      // the end makes this correct, as the entry moved in has already been examined.
      TPocD& r = (*lista)[i];
      if (r.Numer != "nieznany" || !r.Nieznany) continue;
      // Time 0 means the train has been added to the groups' counts, so it must be taken off
      // before its entry goes.
      if (r.CzasDojazdu == 0) ObnizLPoc();
      r = lista->back();
      lista->pop_back();
    }
  FNieznanyDodany = false;
}

void TPostD::ZapamietajPociag(const std::string& numer) {
  // Runs from the oldest place down, so each number is moved before it is overwritten; the oldest
  // falls out.
  for (size_t i = FHistoria.size() - 1; i > 0; --i) FHistoria[i] = FHistoria[i - 1];
  FHistoria[0] = ObetnijZnaki(numer, DlugoscZnacznika);
}

std::string TPostD::NazwiskoDyzurnego() const {
  return FDyzurny >= 0 && FDyzurny < LiczbaDroznikow ? NazwiskaDroznikow[FDyzurny] : "";
}

void TPostD::NowyDyzurny() { FDyzurny = Random(LiczbaDroznikow); }

const TTorD* TPostD::TorPoNazwie(const std::string& tor) const {
  const int32_t i = IndeksToru(NormalizujTekst(tor), true);
  return i < 0 ? nullptr : &ListaTorow[i];
}

// Gives -1 when nothing matches, and the last match when names repeat. With jedynyGdyPusty an
// empty name stands for the only track, but not when there are several.
int32_t TPostD::IndeksToru(const std::string& tor, bool jedynyGdyPusty) const {
  if (jedynyGdyPusty && tor.empty() && ListaTorow.size() == 1) return 0;
  int32_t wynik = -1;
  for (size_t i = 0; i < ListaTorow.size(); ++i)
    if (RowneBezWielkosci(ListaTorow[i].Nazwa, tor)) wynik = static_cast<int32_t>(i);
  return wynik;
}

// False means either that the flag is down or that there is no such track; the two checks below
// answer alike.
bool TPostD::ZnajdzTor(const std::string& tor) const {
  const TTorD* t = TorPoNazwie(tor);
  return t && t->ZMK;
}

bool TPostD::ZnajdzTorTZP(const std::string& tor) const {
  const TTorD* t = TorPoNazwie(tor);
  return t && t->TZP;
}

bool TPostD::ZnajdzTorR2K(const std::string& tor) const {
  const TTorD* t = TorPoNazwie(tor);
  return t && t->R2K;
}

bool TPostD::JestZatrzymany(const std::string& numer) const {
  // The commas around both texts make whole numbers match: "12" is not found in "123,45".
  return ("," + FZatrzymane + ",").find("," + numer + ",") != std::string::npos;
}

int32_t TPostD::LosoweOpoznienie() { return 3000 + Random(2000); }

// ---------------------------------------------------------------- queue

void TPostD::DodajZdarzenie(int32_t rodzaj, int32_t opoznienie, const std::string& s1,
                            const std::string& s2) {
  // Kind and both texts identify an entry. Adding it again only sets its delay anew, longer or
  // shorter, so the action is carried out once.
  for (TZdarzenieD& z : FZdarzenia)
    if (z.Rodzaj == rodzaj && z.S1 == s1 && z.S2 == s2) {
      z.Opoznienie = opoznienie;
      return;
    }
  FZdarzenia.push_back({rodzaj, opoznienie, ObetnijZnaki(s1, DlugoscKrotka), ObetnijZnaki(s2, DlugoscKrotka)});
}

// ---------------------------------------------------------------- telephone line

void TPostD::RozpocznijRozmowe() { FKoniec = -1; }

// Starts the countdown only from an open conversation; an idle line or a running countdown is left
// alone.
void TPostD::PodtrzymajLinie() {
  if (FKoniec == -1) FKoniec = 4000 + Random(1000);
}

// An idle line becomes taken. When the keeper's words open a new exchange, a running countdown is
// stopped, so that he does not hang up before the answer.
void TPostD::ZajmijLinie(bool otwiera) {
  if (FKoniec == -2) FKoniec = 0;
  else if (otwiera && FKoniec > 0) FKoniec = -1;
}

void TPostD::TelPrzyjalem() { PodtrzymajLinie(); }

void TPostD::TelKoniec() {
  if (FKoniec != -2) FKoniec = 3000 + Random(1000);
}

void TPostD::KrokLinii(int32_t dt) {
  if (FKoniec <= 0) return;
  bool trzymana = false;
  for (const TZdarzenieD& z : FZdarzenia) {
    // Only a call due within 15 seconds keeps the line; for a later one he hangs up and rings
    // again.
    if (z.Opoznienie >= 15000) continue;
    switch (z.Rodzaj) {
      case ZdTelZglos: case ZdTelZrozum: case ZdTelJakiNr: case ZdTelJakiTor: case ZdTelZBlok:
      case ZdTelNiePrzejechal:
        trzymana = true;
        break;
      case ZdAwariaRgSD:
        trzymana = trzymana || static_cast<bool>(OnTelZamkniety);
        break;
      default:
        break;
    }
  }
  for (const std::vector<TPocD>* lista : {&FListaP, &FListaN})
    for (const TPocD& r : *lista)
      if (r.CzasCoZ >= 1 && r.CzasCoZ <= 14999) trzymana = true;
  if (trzymana) {
    // The countdown starts afresh at each step while something is pending, so the line closes at
    // least 4 seconds after the last reason to hold it.
    FKoniec = 4000 + Random(1000);
    return;
  }
  FKoniec = std::max(0, FKoniec - dt);
  if (FKoniec == 0) {
    // Set to idle before the handler runs, so a call the handler starts is not overwritten.
    FKoniec = -2;
    if (OnTelKoniec) OnTelKoniec(this);
  }
}

// ---------------------------------------------------------------- repeat-back telegrams

void TPostD::DodajPowtTel(const std::string& klucz, const std::string& znacznik) {
  // Cut before comparing, because the stored marks are cut to the same length.
  const std::string z = ObetnijZnaki(znacznik, DlugoscZnacznika);
  for (const TPowtTel& p : FPowtTel)
    if (RowneBezWielkosci(p.Klucz, klucz) && RowneBezWielkosci(p.Znacznik, z)) return;
  FPowtTel.push_back({klucz, z});
}

void TPostD::UsunPowtTel(const std::string& znacznik) {
  if (znacznik.empty()) return;
  for (size_t i = FPowtTel.size(); i-- > 0;)
    if (RowneBezWielkosci(FPowtTel[i].Znacznik, znacznik)) {
      FPowtTel[i] = FPowtTel.back();
      FPowtTel.pop_back();
    }
}

// Gives the numeric keys, a "|", then the other keys: "12", "abc" and "7" become "12, 7|abc", and
// no telegrams give just "|". A key held under several marks is written once, compared without
// regard to case.
std::string TPostD::TekstPowtTel() const {
  std::vector<std::string> wziete, liczby, teksty;
  for (const TPowtTel& p : FPowtTel) {
    if (std::any_of(wziete.begin(), wziete.end(),
                    [&](const std::string& w) { return RowneBezWielkosci(w, p.Klucz); }))
      continue;
    wziete.push_back(p.Klucz);
    const bool liczba = (TekstJestCalkowita(p.Klucz) && TekstNaCalkowitaDef(p.Klucz, -1) != -1) ||
                        (TekstJestLiczba(p.Klucz) && TekstNaLiczbeDef(p.Klucz, -1.0) != -1.0);
    (liczba ? liczby : teksty).push_back(p.Klucz);
  }
  auto zlacz = [](const std::vector<std::string>& czesci, const char* sep) {
    std::string w;
    for (size_t i = 0; i < czesci.size(); ++i) {
      if (i > 0) w += sep;
      // A bar inside a key is written as "&$", so that the only "|" in the result is the one
      // between the two parts.
      for (char c : czesci[i]) w += c == '|' ? std::string("&$") : std::string(1, c);
    }
    return w;
  };
  return zlacz(liczby, ", ") + "|" + zlacz(teksty, " ");
}

}  // namespace lumo
