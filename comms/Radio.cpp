/*
 * Runs the station's radio set as a group of millisecond countdowns that Krok lowers on each tick.
 * Spoken lines pass through PiszRadio, which logs them and sets how long the speaker keeps the
 * channel busy; call tones and call points then judge silence from the same counters. Buttons,
 * passing trains and engine events start countdowns or add lines, while the end of a tone, the
 * lamps going out and the calls from call points follow in later ticks. Podlacz has to run before
 * the engine's reports can reach the log.
 */
#include "comms/Radio.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/TSRK.h"
#include "panel/Pulpit.h"
#include "platform/Losowanie.h"
#include "platform/Tekst.h"

namespace lumo {

namespace {

constexpr int32_t CzasCiszy = 300000;     // radio silence that closes a conversation, ms
constexpr int32_t CzasKontaktu = 300000;  // a train stays in radio contact, ms
constexpr int32_t MsNaZnak = 60;          // speaking time of a radio phrase per character
constexpr const char* Dyzurny = "TF";

// The index is not checked, so Random(N) has to stay within 0 to N - 1. N is taken from the
// table's type, so a table of phrases can grow or shrink without a change here.
template <size_t N>
std::string_view Losuj(const std::array<std::string_view, N>& warianty) {
  return warianty[static_cast<size_t>(Random(static_cast<int32_t>(N)))];
}

}  // namespace

// Fills in $T with the train and $S with the signal in a single pass, so inserted text is not
// scanned again and a name that itself holds "$T" stays as it is. Any other '$', also one at the
// very end of the pattern, is copied unchanged. The pattern "$T, $S" with "4411" and "A" gives
// "4411, A".
std::string WypelnijFraze(std::string_view wzor, const std::string& pociag, const std::string& sygnal) {
  std::string w;
  w.reserve(wzor.size() + pociag.size() + sygnal.size());
  for (size_t i = 0; i < wzor.size(); ++i) {
    if (wzor[i] == '$' && i + 1 < wzor.size() && (wzor[i + 1] == 'T' || wzor[i + 1] == 'S')) {
      w += wzor[i + 1] == 'T' ? pociag : sygnal;
      ++i;
    } else {
      w += wzor[i];
    }
  }
  return w;
}

// The handlers capture this object's address, so it must stay where it is and live for as long as
// the engine may raise these events.
void TRadio::Podlacz() {
  srk_.OnZglosRadio = [this](TSRK* s, int32_t n) { SRK1ZglosRadio(s, n); };
  srk_.OnPotwRadio = [this](TSRK* s, int32_t n) { SRK1PotwRadio(s, n); };
  srk_.OnPowtorzRadio = [this](TSRK* s, int32_t n, const std::string& t) { SRK1PowtorzRadio(s, n, t); };
  srk_.OnMoznaDyktowac = [this](TSRK* s, int32_t n) { SRK1MoznaDyktowac(s, n); };
  srk_.OnMoznaPodawacSz = [this](TSRK* s, int32_t n) { SRK1MoznaPodawacSz(s, n); };
  srk_.OnKoniecSieci = [this](TSRK* s, int32_t n) { SRK1KoniecSieci(s, n); };
  srk_.OnZglosWykol = [this](TSRK* s, int32_t n) { SRK1ZglosWykol(s, n); };
  srk_.OnZglosRadioStop = [this](TSRK* s, int32_t n) { SRK1ZglosRadioStop(s, n); };
  srk_.OnCiemny = [this](TSRK* s, int32_t n, const std::string& sem) { SRK1Ciemny(s, n, sem); };
  srk_.OnWygasl = [this](TSRK* s, int32_t n, const std::string& sem) { SRK1Wygasl(s, n, sem); };
  srk_.OnGotow = [this](TSRK* s, int32_t n) { SRK1Gotow(s, n); };
  srk_.OnDefekt = [this](TSRK* s, int32_t n, bool sprawny) { SRK1Defekt(s, n, sprawny); };
}

// ---------------------------------------------------------------- the radio set

void TRadio::PulpitRadioWcisn(int n) {
  if (n == prAlarm) {
    // The same button switches the ALARM off again, whether it is still counting down or already
    // held at 1.
    if (StanAlarmu != 0) {
      stacja_.ZatrzymajDzwiek(frAlarm);
      // Cleared before the lamps are set, because LampkiRadia reads StanAlarmu itself.
      StanAlarmu = 0;
      LampkiRadia(CzasMowyDyzurnego > 0 || StanZew != 0, CzasMowyMaszynisty > 0);
    } else {
      // The countdown to 1 takes 1099 ms. An ALARM switched off sooner never reaches the step in
      // Krok that makes the drivers react.
      StanAlarmu = 1100;
      stacja_.GrajDzwiek(frAlarm);
      PiszRadio("", "ALARM", false);
      // A running call tone ends at the next tick.
      StanZew = StanZew > 0 ? 1 : (StanZew < 0 ? -1 : 0);
      LampkiRadia(true, CzasMowyMaszynisty > 0);
    }
  } else if ((n == prZew1 || n == prZew3) && StanAlarmu == 0 && StanZew == 0) {
    // Both tones share this one counter and differ by its sign, so a new one may start only from
    // 0.
    StanZew = n == prZew1 ? CzasZew : -CzasZew;
    stacja_.GrajDzwiek(n == prZew1 ? frZew1 : frZew3);
    LampkiRadia(true, CzasMowyMaszynisty > 0);
  }
}

// Sending takes precedence over receiving: frame 2, then 1, then 0 for a quiet channel. The
// arguments decide just the first two lamps; the alarm and call lamps follow StanAlarmu, StanZew
// and ZewMaszynisty, so callers must update those first. On the call lamp the dispatcher's own
// tone hides a driver's.
void TRadio::LampkiRadia(bool nadawanie, bool odbior) {
  const int f = nadawanie ? 2 : (odbior ? 1 : 0);
  pulpit_.UstawKlatke(lrLed1, f);
  pulpit_.UstawKlatke(lrNadOdb, f);
  if (StanAlarmu >= 1) pulpit_.UruchomAnimacje(lrAlarm, false, 0);
  else pulpit_.UstawKlatke(lrAlarm, 2);
  if (StanZew > 0) pulpit_.UstawKlatke(lrZew, 2);
  else if (StanZew < 0) pulpit_.UstawKlatke(lrZew, 3);
  else if (ZewMaszynisty != 0) pulpit_.UruchomAnimacje(lrZew, false, 0);
  else pulpit_.UstawKlatke(lrZew, 0);
}

namespace {
// The time stamp "[HH:MM]" a line begins with, and the space after it.
constexpr size_t DlugoscZnacznika = 7;
// Tests the brackets and the space, not the digits between them. The length is compared first so
// that the character at index 7 surely exists.
bool MaZnacznik(const std::string& t) {
  return t.size() > DlugoscZnacznika && t[0] == '[' && t[DlugoscZnacznika - 1] == ']' && t[DlugoscZnacznika] == ' ';
}
}  // namespace

// Finds again the marks that PiszRadio gave the line. In "[12:34] TF: abc" the rest after the
// stamp is "TF: abc" and k is 2, so 7 + 1 + 2 + 1 = 11 characters are bold, the colon included. A
// line without a stamp or a speaker, such as the empty separator, stays plain.
TLiniaRadia LiniaRadiaZTekstu(std::string tekst) {
  TLiniaRadia l;
  if (MaZnacznik(tekst)) {
    const std::string_view reszta = std::string_view(tekst).substr(DlugoscZnacznika + 1);
    if (reszta == "ALARM") {
      l.Pogrubione = static_cast<int32_t>(DlugoscZnacznika);
      l.Czerwona = true;
    } else if (const size_t k = reszta.find(':'); k != std::string_view::npos && k > 0) {
      // k is an offset in bytes while Pogrubione counts characters, so the prefix is measured
      // rather than its size taken.
      l.Pogrubione = DlugoscZnakow(std::string_view(tekst).substr(0, DlugoscZnacznika + 1 + k + 1));
    }
  }
  // Moved last, since the views used above point into this string.
  l.Tekst = std::move(tekst);
  return l;
}

void TRadio::PiszRadio(const std::string& kto, const std::string& tekst, bool powiadom) {
  // Any call restarts the silence, the ALARM included, so the separating line comes five minutes
  // after the latest one.
  CiszaRadia = CzasCiszy;
  const std::string znacznik = "[" + stacja_.CzasTekst() + "]";
  if (!kto.empty()) {
    const std::string glowa = znacznik + " " + kto + ":";
    Log.push_back({glowa + " " + tekst, DlugoscZnakow(glowa), false});
    Zmiana();
  } else if (tekst == "ALARM") {
    Log.push_back({znacznik + " ALARM", DlugoscZnakow(znacznik), true});
    Zmiana();
  }
  if (powiadom) {
    stacja_.ObnizTempoDoX1();
    if (!stacja_.StronaLacznosciWidoczna()) stacja_.DodajKomunikat("Radiotelefon", kto + ": " + tekst);
  }
  // The ALARM takes no speaking time, and its lamps are set by PulpitRadioWcisn once the running
  // call tone has been cut short.
  if (tekst == "ALARM") return;
  const int32_t mowa = DlugoscZnakow(tekst) * MsNaZnak;
  int32_t& czas = kto == Dyzurny ? CzasMowyDyzurnego : CzasMowyMaszynisty;
  // A short phrase does not shorten a longer one still being spoken: with 3000 ms left, a line of
  // 20 characters (1200 ms) leaves the 3000.
  czas = std::max(czas, mowa);
  const bool nadawanie = CzasMowyDyzurnego >= 1 || pulpit_.Wcisniety(prZew1) || pulpit_.Wcisniety(prZew3) ||
                         StanZew != 0 || StanAlarmu >= 1;
  LampkiRadia(nadawanie, CzasMowyMaszynisty >= 1);
}

// Each talk adds a new entry instead of renewing the old one. WKontakcie is satisfied by any
// match, so contact lasts until the newest entry runs out. A number that no train carries adds
// nothing.
void TRadio::RozmowaRadio(const std::string& numer) {
  const int32_t n = srk_.ZnajdzSklad(numer);
  if (n != -1) KontaktyRadiowe.push_back({srk_.NazwaSkladu(n), CzasKontaktu});
}

bool TRadio::WKontakcie(const std::string& nazwa) const {
  for (const TStrInt& k : KontaktyRadiowe)
    if (k.Nazwa == nazwa) return true;
  return false;
}

void TRadio::WyczyscLog() {
  // CiszaRadia keeps running, but Krok adds no separating line to an empty log.
  Log.clear();
  Zmiana();
}

// ---------------------------------------------------------------- the dispatcher's buttons

void TRadio::Polecenie(TPolecenieRadia k) {
  // The value is used as an index into PrzyciskiRadia, hence the range check.
  if (k < 0 || k >= LiczbaPolecenRadia) return;
  const TPrzyciskRadia& p = PrzyciskiRadia[k];
  const std::string numer = ObetnijBiale(NumerRadia);
  if (numer.empty()) return;
  std::string sygnal;
  if (p.Rozkaz == TRozkazRadia::ManewrZaS1Ms1) {
    // The signal is asked for first; unconfirmed or empty, nothing is said and nothing ordered.
    const bool ok = stacja_.PytajONazweSygnalu(sygnal);
    if (!ok || sygnal.empty()) return;
  }
  RozmowaRadio(numer);
  // Some orders take the number and others the engine's index, which is looked up when the order
  // is given. For an unknown number that index is -1, and it is passed on as such.
  const auto indeks = [&] { return srk_.ZnajdzSklad(numer); };
  switch (p.Rozkaz) {
    case TRozkazRadia::Brak: break;
    case TRozkazRadia::Wywolaj: srk_.Wywolaj(numer); break;
    case TRozkazRadia::WjazdPodany: srk_.WjazdPodany(numer); break;
    case TRozkazRadia::JazdaNaSz: srk_.JazdaNaSz(numer); break;
    case TRozkazRadia::NakazJazdy: srk_.NakazJazdy(indeks(), true, RadioNakazV); break;
    case TRozkazRadia::ManewrZaS1Ms1: srk_.ManewrZaS1Ms1(indeks(), sygnal, true); break;
    case TRozkazRadia::ManewrZaW5: srk_.ManewrZaW5(indeks(), "", true); break;
    case TRozkazRadia::Rm1DoMnie: srk_.Rm1DoMnie(indeks(), true, RadioPunktX, RadioPunktY); break;
    case TRozkazRadia::Rm2OdeMnie: srk_.Rm2OdeMnie(indeks(), true, RadioPunktX, RadioPunktY); break;
    case TRozkazRadia::D2Stoj: srk_.D2Stoj(indeks(), true); break;
    case TRozkazRadia::OdwolajPolecenia: srk_.OdwolajPolecenia(indeks(), true); break;
  }
  // The pattern is joined straight to the number, so any comma or space between them has to come
  // from Fraza. The line is written even when no train answers to the number.
  PiszRadio(Dyzurny, numer + WypelnijFraze(p.Fraza, numer, sygnal), false);
}

// ---------------------------------------------------------------- call points

bool TRadio::SygnalZezwala(int32_t sygnal, bool ksztaltowy) const {
  // Arm signals and light signals are numbered separately in the engine, so the flag must belong
  // to the index. An arm signal lets the train pass when its angle is beyond 0.5 either way or ksz
  // is set, a light signal when kpz or ksz is set.
  if (ksztaltowy) {
    std::array<uint8_t, 3> kody{};
    std::string litery;
    bool ko = false, kpz = false, ksz = false, kw24 = false;
    srk_.LampySygnaluKs(sygnal, kody, litery, ko, kpz, ksz, kw24);
    return std::fabs(srk_.KatKs(sygnal)) > 0.5f || ksz;
  }
  std::array<uint8_t, 9> kody{};
  TSRK::TKontroleSw k;
  srk_.LampySygnaluSw(sygnal, kody, k);
  return k.kpz || k.ksz;
}

void TRadio::UzbrojPunkty(int32_t n, float v, const std::string& numer, bool rozkladowy) {
  // Written as !(v > 0) so that a speed that is not a number is turned away too.
  if (!(v > 0.0f) || !rozkladowy || WKontakcie(numer)) return;
  for (TPunktZgloszenia& p : PunktyZgloszen) {
    // A point already counting keeps its train. The loop goes on after a match, because several
    // call points may watch the same reporting point.
    if (p.Punkt != n || p.Odliczanie != 0) continue;
    // A driver who has been resting is not yet at his radio.
    if (srk_.TestSkladuB(srk_.ZnajdzSklad(numer))) break;
    // The record keeps the number in its 16-character field.
    if (p.Zawsze) {
      p.NumerPociagu = ObetnijZnaki(numer, 16);
      // The added 1 keeps the countdown off 0, which would mean an idle point.
      p.Odliczanie = Random(3000) + 1;
    } else if (!SygnalZezwala(p.SygnalPunktu, p.Ksztaltowy) && Random(10) > 2) {
      // At a signal at stop, seven draws in ten (3 to 9) get here; otherwise the driver stays
      // silent.
      p.NumerPociagu = ObetnijZnaki(numer, 16);
      // Draws 5 to 9 count up to a call tone, 0 to 4 count down straight to speech.
      p.Odliczanie = Random(10) > 4 ? -(Random(3000) + 1) : Random(3000) + 1;
    }
  }
}

// ---------------------------------------------------------------- the section "radiotelefon"

bool TRadio::Cicho() const {
  // StanZew is compared with 0 because ZEW3 is negative. An ALARM held at 1 keeps the channel busy
  // until it is switched off. ZewMaszynisty is not looked at, so a caller to whom it matters must
  // test it too, as ZewPunktu does.
  return CzasMowyDyzurnego <= 0 && CzasMowyMaszynisty <= 0 && StanZew == 0 && StanAlarmu <= 0;
}

// StanZew is left out, as this is called when the dispatcher's tone has just reached 0.
void TRadio::LampkiPoZew() { LampkiRadia(CzasMowyDyzurnego > 0 || StanAlarmu > 0, CzasMowyMaszynisty > 0); }

// Speaking times are lowered before the tones and call points are stepped, so those judge silence
// by this tick's values.
void TRadio::Krok(int32_t dt) {
  if (CzasMowyMaszynisty > 0) {
    CzasMowyMaszynisty = std::max(0, CzasMowyMaszynisty - dt);
    if (CzasMowyMaszynisty == 0) LampkiRadia(CzasMowyDyzurnego > 0 || StanZew != 0 || StanAlarmu > 0, false);
  }
  if (CzasMowyDyzurnego > 0) {
    CzasMowyDyzurnego = std::max(0, CzasMowyDyzurnego - dt);
    // While a tone or the ALARM goes on, the lamps rightly show sending and are left alone.
    if (CzasMowyDyzurnego == 0 && StanZew == 0 && StanAlarmu <= 0) LampkiRadia(false, CzasMowyMaszynisty > 0);
  }
  if (StanAlarmu > 1) {
    StanAlarmu = std::max(1, StanAlarmu - dt);
    // The drivers react to the ALARM once, when it has sounded for its time.
    if (StanAlarmu == 1) srk_.OdnowCzasyMaszynistow();
  }
  if (CiszaRadia > 0) {
    // The countdown rests at 0 until the next PiszRadio, so a long silence adds one separating
    // line, not one per tick.
    CiszaRadia = std::max(0, CiszaRadia - dt);
    if (CiszaRadia == 0 && !Log.empty()) {
      Log.push_back({});
      Zmiana();
    }
  }
  // An expired entry is overwritten by the last one. Walking from the end means that the moved
  // entry has already been lowered in this tick and is not lowered twice.
  for (size_t i = KontaktyRadiowe.size(); i-- > 0;) {
    TStrInt& k = KontaktyRadiowe[i];
    k.Czas = std::max(0, k.Czas - dt);
    if (k.Czas == 0) {
      k = KontaktyRadiowe.back();
      KontaktyRadiowe.pop_back();
    }
  }
  KrokZewuDyzurnego(dt);
  KrokZewuMaszynisty(dt);
  KrokPunktow(dt);
}

// One counter holds three tones by range: above 10000 the clip frZew2, with 10000 as its zero;
// from 1 to 10000 ZEW1; below 0 ZEW3.
void TRadio::KrokZewuDyzurnego(int32_t dt) {
  // A tone lasts at least CzasZew and as long as its button is held.
  if (StanZew > 10000) {
    if (!(pulpit_.Wcisniety(3) && StanZew >= CzasZew + 10000)) StanZew = std::max(10000, StanZew - dt);
    if (StanZew == 10000) {
      StanZew = 0;
      stacja_.ZatrzymajDzwiek(frZew2);
      LampkiPoZew();
    }
  } else if (StanZew > 0) {
    // Holding the button freezes the counter just while it stands at its full length. Once a tick
    // has lowered it, say from 2000 to 1950, pressing again does not stop it. This is also how the
    // ALARM ends a tone whose button is held: it sets the counter to 1.
    if (!(pulpit_.Wcisniety(prZew1) && StanZew >= CzasZew)) StanZew = std::max(0, StanZew - dt);
    if (StanZew == 0) {
      stacja_.ZatrzymajDzwiek(frZew1);
      LampkiPoZew();
    }
  } else if (StanZew < 0) {
    if (!(pulpit_.Wcisniety(prZew3) && StanZew <= -CzasZew)) StanZew = std::min(0, StanZew + dt);
    // The same clip may be a driver's call tone still sounding.
    if (StanZew == 0 && (ZewMaszynisty == 0 || ZewMaszynisty >= 10000)) {
      stacja_.ZatrzymajDzwiek(frZew3);
      LampkiPoZew();
    }
  }
}

// Each branch runs one phase and, at its end, sets the value that starts the next. A single call
// of 1100 goes down to 0, then from 23000 to 20000, then idle. A double call of -900 goes up to 0,
// then from 10600 to 10000 (a gap of 600 ms), then, if the channel is quiet, gives a second tone
// of 1000 to 1299 ms and the closing pause.
void TRadio::KrokZewuMaszynisty(int32_t dt) {
  int32_t& z = ZewMaszynisty;
  if (z > 20000) {
    z = std::max(20000, z - dt);
    if (z == 20000) {
      // Set to idle first, so that LampkiRadia puts the call lamp out.
      z = 0;
      LampkiRadia(CzasMowyDyzurnego > 0 || StanZew != 0 || StanAlarmu > 0, CzasMowyMaszynisty > 0);
    }
  } else if (z > 10000) {
    z = std::max(10000, z - dt);
    if (z == 10000) {
      if (Cicho()) {
        stacja_.ObnizTempoDoX1();
        stacja_.GrajDzwiek(frZew3);
        z = Random(300) + 1000;
        // The tone counts as the driver's speaking time, which keeps the receiving lamps lit and
        // the channel busy while it sounds.
        CzasMowyMaszynisty = z;
        LampkiRadia(false, true);
      } else {
        z = 22400;  // tried again 2.4 s later, through the closing pause
      }
    }
  } else if (z > 0) {
    z = std::max(0, z - dt);
    if (z == 0) {
      // With a negative StanZew the dispatcher's own ZEW3 is sounding from the same clip, and
      // stopping it here would cut that tone off.
      if (StanZew >= 0) {
        stacja_.ZatrzymajDzwiek(frZew3);
        stacja_.GrajDzwiek(frTrzask);
      }
      z = 23000;
    }
  } else if (z < 0) {
    z = std::min(0, z + dt);
    if (z == 0) {
      if (StanZew >= 0) {
        stacja_.ZatrzymajDzwiek(frZew3);
        stacja_.GrajDzwiek(frTrzask);
      }
      z = 10600;
    }
  }
}

void TRadio::KrokPunktow(int32_t dt) {
  for (TPunktZgloszenia& p : PunktyZgloszen) {
    if (p.Odliczanie < 0) {
      p.Odliczanie = std::min(0, p.Odliczanie + dt);
      // ZewPunktu may set a new positive countdown; the else branch leaves it untouched until the
      // next tick.
      if (p.Odliczanie == 0) ZewPunktu(p);
    } else if (p.Odliczanie > 0) {
      p.Odliczanie = std::max(0, p.Odliczanie - dt);
      if (p.Odliczanie == 0) MowaPunktu(p);
    }
  }
}

void TRadio::ZewPunktu(TPunktZgloszenia& p) {
  // The driver has no reason left to call. Odliczanie is already 0, so clearing the number returns
  // the point to idle.
  if (WKontakcie(p.NumerPociagu) || SygnalZezwala(p.SygnalPunktu, p.Ksztaltowy)) {
    p.NumerPociagu.clear();
    return;
  }
  if (ZewMaszynisty == 0 && Cicho()) {
    stacja_.ObnizTempoDoX1();
    stacja_.GrajDzwiek(frZew3);
    // Drawn once so that the tone and the speaking time match: 100 gives -900 and 900 for a double
    // call, 1100 and 1100 for a single one.
    const int32_t r = Random(300);
    if (p.PodwojnyZew) {
      ZewMaszynisty = -800 - r;
      CzasMowyMaszynisty = 800 + r;
    } else {
      ZewMaszynisty = r + 1000;
      CzasMowyMaszynisty = ZewMaszynisty;
    }
    LampkiRadia(false, true);
  }
  // Whether or not his tone got through, the driver mostly speaks 15 to 25 s later.
  if (Random(10) > 2) p.Odliczanie = Random(10000) + 15000;
  else p.NumerPociagu.clear();
}

void TRadio::MowaPunktu(TPunktZgloszenia& p) {
  // A reference to the point's own field, which is why the number is cleared at the very end.
  const std::string& t = p.NumerPociagu;
  const bool ok = !WKontakcie(t);
  std::string tekst;
  // A point with Zawsze asks for a radio check, and at a signal at stop the request is added to
  // it. Other points speak only at a signal at stop. For a train already in contact the text stays
  // empty and nothing is said.
  if (p.Zawsze && ok) tekst = WypelnijFraze(Losuj(ProbyLacznosci), t);
  if (ok && !SygnalZezwala(p.SygnalPunktu, p.Ksztaltowy)) {
    if (tekst.empty()) tekst = WypelnijFraze(Losuj(ProsbyOWjazd), t, p.NazwaSygnalu);
    else tekst += Losuj(DopiskiDoProby);
  }
  if (!tekst.empty()) {
    PiszRadio(t, tekst, true);
    if (!stacja_.FokusNumeruRadia()) {
      NumerRadia = t;
      Zmiana();
    }
  }
  p.NumerPociagu.clear();
}

// ---------------------------------------------------------------- the drivers' reports

void TRadio::Mow(int32_t n, const std::string& tekst, bool powiadom) {
  PiszRadio(srk_.NazwaSkladu(n), tekst, powiadom);
}

void TRadio::SRK1ZglosRadio(TSRK*, int32_t n) { Mow(n, WypelnijFraze(Losuj(ZglosRadio), srk_.NazwaSkladu(n)), true); }

void TRadio::SRK1PotwRadio(TSRK*, int32_t n) { Mow(n, std::string(Losuj(PotwRadio)), false); }

void TRadio::SRK1PowtorzRadio(TSRK*, int32_t n, const std::string& tresc) {
  Mow(n, std::string(PowtorzRadio) + tresc, true);
}

void TRadio::SRK1MoznaDyktowac(TSRK*, int32_t n) {
  const std::string nazwa = srk_.NazwaSkladu(n);
  Mow(n, WypelnijFraze(MoznaDyktowac, nazwa), true);
  // The dispatcher can dictate to this train at once.
  if (!stacja_.FokusNumeruRadia()) {
    NumerRadia = nazwa;
    Zmiana();
  }
}

void TRadio::SRK1MoznaPodawacSz(TSRK*, int32_t n) { Mow(n, WypelnijFraze(MoznaPodawacSz, srk_.NazwaSkladu(n)), true); }

void TRadio::SRK1KoniecSieci(TSRK*, int32_t n) { Mow(n, WypelnijFraze(KoniecSieci, srk_.NazwaSkladu(n)), true); }

void TRadio::SRK1ZglosWykol(TSRK*, int32_t n) { Mow(n, WypelnijFraze(Losuj(ZglosWykol), srk_.NazwaSkladu(n)), true); }

void TRadio::SRK1ZglosRadioStop(TSRK*, int32_t n) {
  const std::string nazwa = srk_.NazwaSkladu(n);
  // The sentence is joined from three separate draws, so any variant must fit any other, and the
  // spaces between them must be in the tables.
  std::string tekst = WypelnijFraze(Losuj(RadioStopKto), nazwa);
  tekst += Losuj(RadioStopCzym);
  tekst += Losuj(RadioStopProsba);
  Mow(n, tekst, true);
}

void TRadio::SRK1Ciemny(TSRK*, int32_t n, const std::string& sem) {
  // The name's prefix chooses the phrase whatever its case, while the spoken text keeps the name
  // as the engine gave it.
  const std::string male = NaMale(sem);
  std::string_view wzor = CiemnySemafor;
  if (male.rfind("to", 0) == 0) wzor = CiemnaTarcza;
  else if (male.rfind("sp", 0) == 0) wzor = CiemnyPowtarzacz;
  Mow(n, WypelnijFraze(wzor, srk_.NazwaSkladu(n), sem), true);
}

void TRadio::SRK1Wygasl(TSRK*, int32_t n, const std::string&) {
  Mow(n, WypelnijFraze(Losuj(Wygasl), srk_.NazwaSkladu(n)), true);
}

void TRadio::SRK1Gotow(TSRK*, int32_t n) {
  // Logged without a notice, so the simulation speed is not lowered for it.
  Mow(n, WypelnijFraze(srk_.SkladMaWagony(n) ? GotowZWagonami : GotowBezWagonow, srk_.NazwaSkladu(n)), false);
}

void TRadio::SRK1Defekt(TSRK*, int32_t n, bool sprawnypoj) {
  std::string tekst = WypelnijFraze(Losuj(Defekt), srk_.NazwaSkladu(n));
  tekst += sprawnypoj ? DefektSprawny : Losuj(DefektNiesprawny);
  Mow(n, tekst, true);
}

}  // namespace lumo
