// What the dispatcher says to the post on the telephone: each input checks the message against
// the post's trains and tracks, settles what it can at once and queues the post's answer.
#include <algorithm>
#include <cmath>

#include "platform/Czas.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"
#include "platform/Tekst.h"
#include "posts/TPostR.h"

namespace lumo {

namespace {

bool Rowne(const std::string& a, const std::string& b) { return RowneBezWielkosci(a, b); }
// The searched word must be given in lower case, since only the text searched through is lowered
// before the comparison.
bool Zawiera(const std::string& s, const char* co) { return PozycjaZnakow(co, NaMale(s)) > 0; }
bool NaLiscie(const std::vector<std::string>& l, const std::string& n) {
  return std::any_of(l.begin(), l.end(), [&](const std::string& x) { return Rowne(x, n); });
}
// The answers: understood, which number, which track, refused.
int32_t Zrozumial() { return 3000 + Random(1000); }
int32_t Pyta() { return 3000 + Random(2000); }
// Turns minutes into milliseconds for the event queue. 0.5 gives 30000, while nought or a negative
// time gives 1, so a change asked for at once still goes through the queue.
int32_t Opoznienie(float czas) { return std::max<int32_t>(static_cast<int32_t>(Round(czas * 60000.0)), 1); }
const char* Wpr(bool wpr) { return wpr ? "wpr" : "odw"; }

}  // namespace

// ---- Track searches ----------------------------------------------------------------------

const TTor* TPostR::TorOGlosie(const std::string& tor) const {
  // An empty name stands for the only used track: a second used slot makes the choice ambiguous
  // and gives nullptr. A given name is looked for from the last slot down, so of two equal names
  // the later slot wins.
  const std::string t = NormalizujTekst(tor);
  if (t.empty()) {
    const TTor* jedyny = nullptr;
    for (const TTor& x : FTorySzlaku) {
      if (!x.Uzyty) continue;
      if (jedyny) return nullptr;
      jedyny = &x;
    }
    return jedyny;
  }
  for (size_t i = FTorySzlaku.size(); i-- > 0;)
    if (Rowne(FTorySzlaku[i].Nazwa, t)) return &FTorySzlaku[i];
  return nullptr;
}

// This and the two lookups below answer false both when the flag is off and when no single track
// can be told from the name, so false alone does not prove that the track exists.
bool TPostR::ZnajdzTor(const std::string& tor) const {
  const TTor* t = TorOGlosie(tor);
  return t && t->ZMK;
}
bool TPostR::ZnajdzTorTZP(const std::string& tor) const {
  const TTor* t = TorOGlosie(tor);
  return t && t->TZP;
}
bool TPostR::ZnajdzTorR2K(const std::string& tor) const {
  const TTor* t = TorOGlosie(tor);
  return t && t->R2K;
}

// Returns a slot index or -1. Unlike TorOGlosie, the condition takes part in the choice: with no
// name given, two used tracks of which only one meets the condition still give that one, and only
// a second match gives -1. A named track must also meet the condition, so -1 may mean a known
// track in the wrong state.
int32_t TPostR::WybierzTor(const std::string& tor, const std::function<bool(const TTor&)>& warunek) const {
  const int32_t n = static_cast<int32_t>(FTorySzlaku.size());
  if (!tor.empty()) {
    for (int32_t i = n; i-- > 0;)
      if (Rowne(FTorySzlaku[i].Nazwa, tor) && warunek(FTorySzlaku[i])) return i;
    return -1;
  }
  int32_t wynik = -1;
  for (int32_t i = 0; i < n; ++i) {
    if (!FTorySzlaku[i].Uzyty || !warunek(FTorySzlaku[i])) continue;
    if (wynik >= 0) return -1;
    wynik = i;
  }
  return wynik;
}

// Tells whether the number belongs to a train the post itself holds, waiting or on a used track.
// TelZPoz and TelOdjazd refuse such a number, because they take only trains coming from the
// dispatcher's side.
bool TPostR::PociagPosterunku(const std::string& numer) const {
  for (const TPoc& p : FOczekujace)
    if (Rowne(p.Numer, numer)) return true;
  for (const TTor& t : FTorySzlaku)
    if (t.Uzyty)
      for (const TPoc& p : t.Pociagi)
        if (Rowne(p.Numer, numer)) return true;
  return false;
}

// The events left keep their order. Callers use this to withdraw queued questions or actions that
// the new message has made out of date.
void TPostR::UsunZdarzenia(const std::function<bool(const TZdarzenie&)>& ktore) {
  FZdarzenia.erase(std::remove_if(FZdarzenia.begin(), FZdarzenia.end(), ktore), FZdarzenia.end());
}

// ---- Inputs ------------------------------------------------------------------------------

void TPostR::TelPrzyjalem() {
  PodtrzymajLinie();
  // Only tracks in TrybPoz 2 have their CzasPoz set again, to 8000 ms plus a random number of
  // whole seconds; the other tracks keep theirs.
  for (TTor& t : FTorySzlaku)
    if (t.Uzyty && t.TrybPoz == 2) t.CzasPoz = (Random(3) + 8) * 1000;
}

// The dispatcher asks for permission to send a train. The checks go from number to track to
// occupancy, and the first that fails queues its own answer (4, 5 or 7) and returns before
// anything is entered on the track. With dokm the number goes to NrNaSzlaku, otherwise to the
// Zgloszone list.
void TPostR::TelZPoz(const std::string& numer0, const std::string& tor0, bool dokm) {
  std::string numer = NormalizujTekst(numer0);
  const std::string tor = NormalizujTekst(tor0);
  PodtrzymajLinie();
  UsunZdarzenia([](const TZdarzenie& z) { return z.Rodzaj == 4 || z.Rodzaj == 10 || z.Rodzaj == 24; });
  if (PociagPosterunku(numer)) {
    DodajZdarzenie(4, Pyta());
    return;
  }
  int32_t uzyte = 0;
  for (const TTor& t : FTorySzlaku) uzyte += t.Uzyty;
  // A track with Kw set never qualifies here. One with ZMK set qualifies only when it is the
  // post's single used track, since there is then no other the dispatcher could mean.
  const int32_t i = WybierzTor(tor, [uzyte](const TTor& t) { return !t.Kw && (!t.ZMK || uzyte == 1); });
  if (i < 0) {
    DodajZdarzenie(5, Pyta());
    return;
  }
  TTor& t = FTorySzlaku[i];
  // A bare shunting call gets the track's name added, so that shunting on two tracks can be told
  // apart later.
  if (Rowne(numer, "manewr")) numer = "manewr" + t.Nazwa;
  t.Txt[6].clear();
  const bool zgloszony = NaLiscie(t.Zgloszone, numer) || Rowne(numer, t.NrNaSzlaku);
  const bool wolny = std::none_of(t.Pociagi.begin(), t.Pociagi.end(), [](const TPoc& p) { return p.Flagi[F1]; });
  // Lods may be nought or negative, and such a track still takes one reported train.
  const int32_t limit = std::max(t.Lods, 1);
  const int32_t liczba = static_cast<int32_t>(t.Zgloszone.size());
  bool odmowa = !t.Uzyty || !wolny;
  if (!odmowa && !t.ZMK) {
    // The exception lets in one train above the limit while Tryb is 12. With Lods 2 the limit is
    // 2: two reported trains give 2 - 1 < 2 and a third may join, but with three, 3 - 1 < 2 fails
    // and the request is refused.
    const bool wyjatekLimitu = liczba - 1 < limit && t.Tryb == 12 && !zgloszony &&
                               (t.Lods >= 0 || t.TZP || (t.R2K && t.Rodzaj456));
    odmowa = (t.Tryb >= 1 && t.Tryb <= 6 && !zgloszony) || !t.NrUser.empty() || !t.NrAI.empty() ||
             (!t.NrNaSzlaku.empty() && !zgloszony &&
              !(dokm && Zawiera(t.NrNaSzlaku, "rob") && Zawiera(numer, "rob"))) ||
             (liczba >= limit && !wyjatekLimitu);
  }
  if (odmowa) {
    // The refusal names the number in the way, taken in this order: NrUser, NrNaSzlaku, NrAI, the
    // first reported train, and last a post's train that has F1 set.
    std::string powod = !t.NrUser.empty() ? t.NrUser : !t.NrNaSzlaku.empty() ? t.NrNaSzlaku : t.NrAI;
    if (powod.empty() && !t.Zgloszone.empty()) powod = t.Zgloszone.front();
    if (powod.empty())
      for (const TPoc& p : t.Pociagi)
        if (p.Flagi[F1]) powod = p.Numer;
    DodajZdarzenie(7, Pyta(), numer, powod);
    return;
  }
  if (dokm && t.NrNaSzlaku.empty()) {
    t.NrNaSzlaku = numer;
    Loguj("Zgłoszono " + numer + " po torze " + t.Nazwa + " do kilometra");
  } else if (!dokm && !zgloszony) {
    t.Zgloszone.push_back(numer);
    Loguj("Zgłoszono " + numer + " po torze " + t.Nazwa);
  }
  t.Poz = numer;
  t.TrybPoz = 1;
  t.CzasPoz = (Random(3) + 4) * 1000;
  // The event is queued 2000 ms short of CzasPoz, which was drawn just above; drawing the time
  // after this line would break that link.
  if (t.Bl && t.Lods < 0 && SprSZ(i, 0) && SprOP(i)) DodajZdarzenie(14, t.CzasPoz - 2000, std::to_string(i));
}

// The dispatcher grants permission for one of the post's trains. The train gets F1 only if nothing
// blocks its track; otherwise bl1 and bl2 keep the blocking numbers, from which the answer at the
// end is chosen.
void TPostR::TelDPoz(const std::string& numer0, bool odpowiedz) {
  const std::string numer = NormalizujTekst(numer0);
  PodtrzymajLinie();
  // Drawn once, because both the answer and the chain of announcement events below are timed from
  // it.
  const int32_t d0 = 3000 + Random(1000);
  std::string bl1, bl2;
  bool obsluzony = false;
  for (int32_t i = 0; i < static_cast<int32_t>(FTorySzlaku.size()) && !obsluzony; ++i) {
    TTor& t = FTorySzlaku[i];
    if (!t.Uzyty) continue;
    for (TPoc& p : t.Pociagi) {
      if (!Rowne(p.Numer, numer)) continue;
      t.Txt[6].clear();
      // With ZMK set the numbers on the track are not gathered, so they cannot block the
      // permission.
      if (!t.ZMK) {
        if (!t.NrAI.empty()) bl1 = t.NrAI;
        if (!t.NrNaSzlaku.empty()) bl2 = t.NrNaSzlaku;
        if (!t.NrUser.empty() && !(SprMO(i) && t.Lods < 0 && !t.TZP && (!t.R2K || !t.Rodzaj456))) bl1 = t.NrUser;
        if (!t.Zgloszone.empty()) bl2 = t.Zgloszone.front();
      }
      if (!bl1.empty() || !bl2.empty()) break;
      obsluzony = true;
      p.Flagi[F1] = true;
      t.CzasMO = (Random(6) + 25) * 1000;
      if (t.LodsZero) {
        // A negative Licznik is the time still left in milliseconds. With -120000 the sum is
        // 150000 ms, so the announced time lies two and a half minutes after FOstatniCzas.
        const std::string godz = CzasTekstu(FOstatniCzas + (std::max(0, -p.Licznik) + 30000) / MsNaDobe);
        // The delays add up so that the events come one after another. With d0 of 3000 and every
        // draw at nought they fall at 5000, 20000, 28000, 31000 and 39000 ms. Each step must build
        // on the last value of c, or the order could break.
        int32_t c = d0 + 2000 + Random(1000);
        DodajZdarzenie(p.Szl ? 29 : 28, c, p.Numer, t.Nazwa, godz);
        c += 15000 + Random(2000);
        DodajZdarzenie(27, c);
        c += 8000 + Random(1000);
        DodajZdarzenie(35, c);
        c += 3000 + Random(1000);
        DodajZdarzenie(p.Szl ? 26 : 25, c, p.Numer, t.Nazwa, godz);
        c += 8000 + Random(1000);
        DodajZdarzenie(36, c);
        p.Flagi[F3] = true;
      }
      if (t.Bl && !SprMO(i)) {
        if (t.Lods < 0) {
          DodajZdarzenie(8, (Random(2) + 2) * 1000, std::to_string(i));
          // The delay grows with the size of the negative Lods: -2 gives 2 * 5 + 13 = 23 seconds
          // plus the random part, well after event 8.
          if (!t.Rodzaj36) DodajZdarzenie(13, (Random(10) + std::abs(t.Lods) * 5 + 13) * 1000, std::to_string(i));
        } else if (!t.Rodzaj36) {
          DodajZdarzenie(13, (Random(10) + 20) * 1000, std::to_string(i));
        }
      }
      break;
    }
  }
  if (!odpowiedz) return;
  // A block by the very number asked about, with bl2 empty, counts as understood. Any other number
  // in bl2 is named back with event 33, and what remains is answered as an unknown number.
  if (obsluzony || (Rowne(numer, bl1) && bl2.empty()))
    DodajZdarzenie(2, d0);
  else if (!bl2.empty())
    DodajZdarzenie(33, d0, numer, bl2);
  else
    DodajZdarzenie(4, d0);
}

void TPostR::TelStoj(const std::string& numer0) {
  const std::string numer = NormalizujTekst(numer0);
  PodtrzymajLinie();
  for (TTor& t : FTorySzlaku) t.Txt[6].clear();
  for (int32_t i = 0; i < static_cast<int32_t>(FTorySzlaku.size()); ++i) {
    TTor& t = FTorySzlaku[i];
    if (!t.Uzyty) continue;
    for (TPoc& p : t.Pociagi) {
      // Only a train with F2 set is considered. If it has F1, the permission and the flags that
      // follow from it are taken back together; without F1 there is nothing to withdraw and the
      // post just confirms.
      if (!p.Flagi[F2] || !Rowne(p.Numer, numer)) continue;
      if (p.Flagi[F1]) {
        p.Flagi[F1] = p.Flagi[F3] = p.Flagi[F4] = p.Flagi[F5] = false;
        DodajZdarzenie(6, Pyta(), p.Numer);
        DodajZdarzenie(9, (Random(2) + 10) * 1000, std::to_string(i));
      } else {
        DodajZdarzenie(2, Zrozumial());
      }
      return;
    }
  }
  DodajZdarzenie(4, Pyta());
}

// Each slot is tried in turn: first the post's own trains, then the numbers in NrUser and NrAI,
// then the first reported train. The first slot that matches ends the search, and event 4 is
// queued only when none did.
void TPostR::TelZatrzymac(const std::string& numer0) {
  const std::string numer = NormalizujTekst(numer0);
  PodtrzymajLinie();
  for (int32_t i = 0; i < static_cast<int32_t>(FTorySzlaku.size()); ++i) {
    TTor& t = FTorySzlaku[i];
    if (!t.Uzyty) continue;
    bool zalatwione = false;
    for (TPoc& p : t.Pociagi) {
      if (!Rowne(p.Numer, numer)) continue;
      t.Txt[6].clear();
      zalatwione = true;
      // While the train is the track's Wyp, Tryb decides. From 1 the track moves on to 2 with a
      // new CzasTrybu, in 2 or 3 it is left as it is, and in any other state the train loses its
      // permission flags.
      if (t.Tryb == 1 && Rowne(numer, t.Wyp)) {
        t.Tryb = 2;
        t.CzasTrybu = (Random(6) + 5) * 1000;
      } else if ((t.Tryb == 2 || t.Tryb == 3) && Rowne(numer, t.Wyp)) {
      } else {
        p.Flagi[F1] = p.Flagi[F3] = p.Flagi[F4] = p.Flagi[F5] = false;
        DodajZdarzenie(6, Pyta(), numer);
        DodajZdarzenie(9, (Random(2) + 10) * 1000, std::to_string(i));
      }
    }
    if (zalatwione) return;
    if (Rowne(numer, t.NrUser) || Rowne(numer, t.NrAI)) {
      DodajZdarzenie(31, Pyta(), numer, t.Nazwa);
      return;
    }
    // Only the head of the list can be stopped here. The number stays reported; what is dropped is
    // the pending Poz with its queued events 11, 12 and 14.
    if (!t.Zgloszone.empty() && Rowne(t.Zgloszone.front(), numer)) {
      const std::string slot = std::to_string(i);
      UsunZdarzenia([&](const TZdarzenie& z) {
        return ((z.Rodzaj == 11 || z.Rodzaj == 12) && z.S1 == numer) || (z.Rodzaj == 14 && z.S1 == slot);
      });
      t.Poz.clear();
      t.TrybPoz = 0;
      t.CzasPoz = 0;
      if (t.Tryb >= 7 && t.Tryb <= 10) DodajZdarzenie(30, (Random(3) + 5) * 1000, slot, "1");
      DodajZdarzenie(2, Zrozumial());
      return;
    }
  }
  DodajZdarzenie(4, Pyta());
}

void TPostR::TelZatrzymany(const std::string& numer0) {
  std::string numer = NormalizujTekst(numer0);
  PodtrzymajLinie();
  if (Rowne(numer, "manewr"))
    for (const TTor& t : FTorySzlaku)
      if (t.Uzyty && Zawiera(t.NrNaSzlaku, "manewr")) numer = t.NrNaSzlaku;
  bool znaleziony = false;
  for (int32_t i = 0; i < static_cast<int32_t>(FTorySzlaku.size()); ++i) {
    TTor& t = FTorySzlaku[i];
    if (!t.Uzyty) continue;
    if (!numer.empty() && Rowne(t.NrNaSzlaku, numer)) {
      Loguj("Odwołano " + numer);
      t.NrNaSzlaku.clear();
      znaleziony = true;
    }
    // Going down from the end makes the removal sound: the entry moved into place k comes from the
    // back and has already been compared.
    for (size_t k = t.Zgloszone.size(); k-- > 0;)
      if (Rowne(t.Zgloszone[k], numer)) {
        Loguj("Odwołano " + numer);
        t.Zgloszone[k] = t.Zgloszone.back();
        t.Zgloszone.pop_back();
        znaleziony = true;
      }
    const std::string slot = std::to_string(i);
    UsunZdarzenia([&](const TZdarzenie& z) {
      return ((z.Rodzaj == 11 || z.Rodzaj == 12) && z.S1 == numer) || (z.Rodzaj == 14 && z.S1 == slot);
    });
    t.Poz.clear();
    t.TrybPoz = 0;
    t.CzasPoz = 0;
    if (t.Tryb >= 7 && t.Tryb <= 10) DodajZdarzenie(30, (Random(6) + 10) * 1000, slot);
  }
  DodajZdarzenie(znaleziony ? 2 : 4, znaleziony ? Zrozumial() : Pyta());
}

void TPostR::TelPrzyjazd(const std::string& numer0, bool odpowiedz) {
  const std::string numer = NormalizujTekst(numer0);
  PodtrzymajLinie();
  bool znaleziony = false;
  // The log line must come first, since it reads the number that the next line clears.
  auto zSzlaku = [this](TTor& t) {
    Loguj("Telefoniczne zgłoszenie przyjazdu " + t.NrNaSzlaku);
    t.NrNaSzlaku.clear();
    t.Poz.clear();
    t.TrybPoz = 0;
    t.CzasPoz = 0;
  };
  for (TTor& t : FTorySzlaku) {
    // An empty number would equal every empty field and report an arrival on a free track, so it
    // skips this search and goes straight to the fallback below.
    if (!t.Uzyty || numer.empty()) continue;
    if (Rowne(t.NrNaSzlaku, numer)) {
      zSzlaku(t);
    } else if (Rowne(t.NrAI, numer)) {
      Loguj("Telefoniczne zgłoszenie przyjazdu " + t.NrAI);
      t.NrAI.clear();
    } else if (Rowne(t.NrUser, numer)) {
      if (t.Lods > 0) {
        t.Txt[2] = t.NrUser;
        t.Txt[3] = CzasTekstu(FOstatniCzas);
      }
      Loguj("Telefoniczne zgłoszenie przyjazdu " + t.NrUser);
      t.NrUser.clear();
      t.CzasCoZ = 0;
    } else {
      continue;
    }
    znaleziony = true;
    break;
  }
  // With no exact match, the first used track holding any NrNaSzlaku is taken as the one meant.
  // Historia is asked last and changes nothing but the answer, so repeating an arrival already
  // noted is still confirmed.
  if (!znaleziony)
    for (TTor& t : FTorySzlaku)
      if (t.Uzyty && !t.NrNaSzlaku.empty()) {
        zSzlaku(t);
        znaleziony = true;
        break;
      }
  if (!znaleziony)
    for (const TTor& t : FTorySzlaku)
      if (t.Uzyty && NaLiscie(t.Historia, numer)) znaleziony = true;
  if (odpowiedz) DodajZdarzenie(znaleziony ? 2 : 4, znaleziony ? Zrozumial() : Pyta());
}

void TPostR::TelPrzejazd() { DodajZdarzenie(2, Zrozumial()); }

// More than a check: every train with F1 on the track is stopped through TelZatrzymac, which
// queues events of its own. The result is true if there was such a train or if NrUser or NrAI is
// set. The number handed back can be empty when only stopped trains were in the way.
bool TPostR::SprawdzTorOdjazdu(int32_t i, std::string& zajmujacy) {
  TTor& t = FTorySzlaku[i];
  if (t.ZMK) return false;
  bool zajety = false;
  // The numbers are copied out before any call, because TelZatrzymac walks the same train lists
  // and changes their flags.
  std::vector<std::string> doZatrzymania;
  for (const TPoc& p : t.Pociagi)
    if (p.Flagi[F1]) doZatrzymania.push_back(p.Numer);
  for (const std::string& n : doZatrzymania) TelZatrzymac(n);
  zajety = !doZatrzymania.empty() || !t.NrUser.empty() || !t.NrAI.empty();
  zajmujacy = !t.NrUser.empty() ? t.NrUser : t.NrAI;
  return zajety;
}

// The dispatcher reports a departure. A number of the post's own trains changes no track and is
// answered with event 4. Otherwise a named track is used whatever its Kw and ZMK, while with no
// name the track is chosen by the same condition as in TelZPoz.
void TPostR::TelOdjazd(const std::string& numer0, const std::string& tor0, bool odpowiedz) {
  std::string numer = NormalizujTekst(numer0);
  const std::string tor = NormalizujTekst(tor0);
  PodtrzymajLinie();
  UsunZdarzenia([](const TZdarzenie& z) { return z.Rodzaj == 4 || z.Rodzaj == 10 || z.Rodzaj == 24; });
  if (Rowne(numer, "manewr")) {
    if (tor.empty()) {
      for (const TTor& t : FTorySzlaku)
        if (t.Uzyty && Zawiera(t.NrNaSzlaku, "manewr")) numer = t.NrNaSzlaku;
    } else {
      numer = "manewr" + tor;
    }
  }
  const bool wlasny = PociagPosterunku(numer);
  bool odpowiedziano = false, zajety = false;
  std::string zajmujacy;
  auto zglos = [&](int32_t i, bool przesuniety) {
    TTor& t = FTorySzlaku[i];
    if (Rowne(numer, "manewr")) numer = "manewr" + t.Nazwa;
    t.Txt[6].clear();
    // A number already entered on this track ends the step here, so a repeated report neither adds
    // it twice nor stops any train.
    if (Rowne(numer, t.NrNaSzlaku) || NaLiscie(t.Zgloszone, numer)) return;
    if (!przesuniety && !Zawiera(numer, "manewr")) {
      t.Zgloszone.push_back(numer);
      Loguj("Zgłoszono " + numer + " po torze " + t.Nazwa);
    } else if (t.NrNaSzlaku.empty()) {
      t.NrNaSzlaku = numer;
      Loguj("Zgłoszono " + numer + " po torze " + t.Nazwa + " do kilometra");
    }
    if (t.Tryb == 11) t.CzasTrybu = (Random(4) + 7) * 1000;
    std::string z;
    const bool tenZajety = SprawdzTorOdjazdu(i, z);
    if (tenZajety) {
      zajety = true;
      zajmujacy = z;
    }
    // The announcement goes out only if the track was found free.
    if (t.LodsZero && !tenZajety) ZapowiedzPociagu(numer, i, false);
  };
  const int32_t n = static_cast<int32_t>(FTorySzlaku.size());
  if (!wlasny && !tor.empty()) {
    bool jest = false;
    for (const TTor& t : FTorySzlaku) jest = jest || Rowne(t.Nazwa, tor);
    if (jest) {
      bool przesuniety = false;
      for (TTor& t : FTorySzlaku) {
        if (Rowne(t.Nazwa, tor)) continue;
        przesuniety = t.NrNaSzlaku == numer;
        if (Rowne(t.NrNaSzlaku, numer)) {
          t.NrNaSzlaku.clear();
          Loguj("Przesuwanie " + numer);
        }
        for (size_t k = t.Zgloszone.size(); k-- > 0;)
          if (Rowne(t.Zgloszone[k], numer)) {
            t.Zgloszone.erase(t.Zgloszone.begin() + static_cast<std::ptrdiff_t>(k));
            Loguj("Przesuwanie " + numer);
          }
      }
      for (int32_t i = 0; i < n; ++i)
        if (Rowne(FTorySzlaku[i].Nazwa, tor)) zglos(i, przesuniety);
      odpowiedziano = true;
    }
  } else if (!wlasny) {
    // A number already entered on some track needs no new place; the report is simply confirmed.
    for (const TTor& t : FTorySzlaku)
      if (Rowne(t.NrNaSzlaku, numer) || NaLiscie(t.Zgloszone, numer)) odpowiedziano = true;
    if (!odpowiedziano) {
      int32_t uzyte = 0;
      for (const TTor& t : FTorySzlaku) uzyte += t.Uzyty;
      const int32_t i = WybierzTor("", [uzyte](const TTor& t) { return !t.Kw && (!t.ZMK || uzyte == 1); });
      if (i >= 0) {
        odpowiedziano = true;
        zglos(i, Zawiera(numer, "manewr"));
      }
    }
  }
  if (!wlasny) UsunZdarzenia([](const TZdarzenie& z) { return z.Rodzaj == 10 || z.Rodzaj == 15; });
  if (!odpowiedz) return;
  // The order matters: a busy track has also set odpowiedziano, so it must be tested before the
  // plain confirmation.
  if (wlasny)
    DodajZdarzenie(4, Pyta());
  else if (zajety)
    DodajZdarzenie(7, Pyta(), numer, zajmujacy, "1");
  else if (odpowiedziano)
    DodajZdarzenie(2, Zrozumial());
  else
    DodajZdarzenie(5, Pyta());
}

void TPostR::TelTZP(const std::string& tor0, bool wpr, float czas) {
  // Tracks already in the wanted state do not count, so with no name given the one track left to
  // change is found. If none is left, the post asks which track.
  ZmianaNaTorze(WybierzTor(NormalizujTekst(tor0), [wpr](const TTor& t) { return t.Bl && t.TZP != wpr; }), 17,
                wpr, czas);
}

void TPostR::TelZMK(const std::string& tor0, bool wpr, float czas) {
  // Setting ZMK is brought forward by CzasPrzej minutes, but not below nought: with CzasPrzej 15,
  // a time of 20 becomes 5 and a time of 10 becomes 0. Lifting it keeps the time given.
  if (wpr) czas = std::max(czas - static_cast<float>(CzasPrzej), 0.0f);
  ZmianaNaTorze(WybierzTor(NormalizujTekst(tor0), [wpr](const TTor& t) { return t.ZMK != wpr; }), 19, wpr, czas);
}

void TPostR::ZmianaNaTorze(int32_t i, int32_t rodzaj, bool wpr, float czas) {
  if (i < 0) {
    DodajZdarzenie(5, Pyta());
    return;
  }
  DodajZdarzenie(rodzaj, Opoznienie(czas), std::to_string(i), Wpr(wpr));
  DodajZdarzenie(2, Zrozumial());
}

void TPostR::TelWWP(const std::string& tor0, bool wpr, float czas) {
  const std::string tor = NormalizujTekst(tor0);
  if (wpr) czas = std::max(czas - static_cast<float>(CzasPrzej), 0.0f);
  // With no track named, each used track gets its own event, whatever its present WWP, and one
  // confirmation covers them all.
  if (tor.empty()) {
    for (size_t i = 0; i < FTorySzlaku.size(); ++i)
      if (FTorySzlaku[i].Uzyty) DodajZdarzenie(20, Opoznienie(czas), std::to_string(i), Wpr(wpr));
    DodajZdarzenie(2, Zrozumial());
    return;
  }
  ZmianaNaTorze(WybierzTor(tor, [wpr](const TTor& t) { return t.WWP != wpr; }), 20, wpr, czas);
}

void TPostR::TelR2K(const std::string& tor0, bool wpr, float czas, bool p, bool dwutor) {
  const int32_t i = WybierzTor(NormalizujTekst(tor0), [wpr](const TTor& t) { return t.R2K != wpr; });
  if (i < 0) {
    DodajZdarzenie(5, Pyta());
    return;
  }
  const int32_t d = Opoznienie(czas);
  // With p the change travels as event 22, a few seconds later than asked, and a digit after the
  // direction carries dwutor: \"wpr2\" or \"wpr1\".
  if (!p)
    DodajZdarzenie(18, d, std::to_string(i), Wpr(wpr));
  else
    DodajZdarzenie(22, d + 3000 + Random(2000), std::to_string(i),
                   std::string(wpr ? "wpr" : "odw") + (dwutor ? "2" : "1"));
  const TTor& t = FTorySzlaku[i];
  const bool pustyTor = t.NrAI.empty() && t.NrNaSzlaku.empty() && t.Zgloszone.empty();
  // For a change with p due within 0.3 minute, that is 18 seconds, no confirmation is queued when
  // setting R2K, or when lifting it on a track with no numbers entered.
  if (p && czas <= 0.3f && (wpr || pustyTor)) return;
  DodajZdarzenie(2, Zrozumial());
}

void TPostR::TelWOgrSSP(const std::string& przejazd, const std::string& tory0) {
  // Blanks become commas and double commas are then joined, so \"1 2\" and \"1, 2\" both end as
  // \"1,2\" and compare as equal.
  const std::string tory = ZamienWszystko(ZamienWszystko(tory0, " ", ","), ",,", ",");
  const std::string p = ObetnijZnaki(przejazd, 32), t = ObetnijZnaki(tory, 32);
  // A pair already on the list is not added again, but the dispatcher still gets the confirmation.
  if (std::none_of(FOgrSSP.begin(), FOgrSSP.end(),
                   [&](const TOgrSSP& o) { return o.Przejazd == p && o.TorySSP == t; }))
    FOgrSSP.push_back({p, t});
  DodajZdarzenie(2, Zrozumial());
}

void TPostR::TelOOgrSSP(const std::string& przejazd, const std::string& tory0) {
  const std::string tory = ZamienWszystko(ZamienWszystko(tory0, " ", ","), ",,", ",");
  bool usuniety = false;
  // An empty list of tracks removes every entry of the crossing. The walk goes downwards because
  // the entry put in the freed place comes from the end and has been examined already.
  for (size_t i = FOgrSSP.size(); i-- > 0;)
    if (FOgrSSP[i].Przejazd == przejazd && (tory.empty() || FOgrSSP[i].TorySSP == tory)) {
      FOgrSSP[i] = FOgrSSP.back();
      FOgrSSP.pop_back();
      usuniety = true;
    }
  DodajZdarzenie(usuniety ? 2 : 5, usuniety ? Zrozumial() : Pyta());
}

}  // namespace lumo
