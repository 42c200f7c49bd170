// The neighbouring posts' handlers: the telephone family, the line queries, the signals, the
// line-block actions and the trains sent into the layout.
#include "comms/ObslugaPosterunkow.h"

#include "comms/Telefon.h"
#include "engine/TSRK.h"
#include "panel/Pulpit.h"
#include "platform/Tekst.h"
#include "posts/TBLC.h"
#include "posts/TEap.h"
#include "posts/TPostR.h"

namespace lumo {

namespace {

using P = TPosterunek;
// The masks have to agree with the enumerator values: Bit gives 1 << 2 = 4 for value 2, which the
// table below reads as Wi. Reordering TPosterunek would silently give sentences to the wrong
// posts.
constexpr uint8_t TW = 1, TZ = 2, Wi = 4, TM = 8;
constexpr uint8_t Bit(P p) { return static_cast<uint8_t>(1u << static_cast<unsigned>(p)); }

// The telephone family: the code each event is worded with, its repeat, call and at-once flags,
// and the posts whose event is answered.
enum class TZd : uint8_t { CoWyj, CoZ, DPoz, JakiNr, JakiTor, Koniec, NMPWyj, NMWypBD, Odjazd, Odjedzie,
                           Przyjazd, Stoj, Zatrzymac, Zatrzymany, ZBlok, ZPoz };
struct TZdaniePosterunku {
  const char* Kod;
  bool Powt, Wzywa, OdRazu;
  uint8_t Posty;
};
// TZd indexes this table, so a new enumerator needs its row at the same position. The flags are
// the defaults; some handlers in PodlaczTelefon pass their own.
constexpr std::array<TZdaniePosterunku, 16> ZdaniaPosterunkow = {{
    {"cowyj", false, true, false, TW | TZ | Wi | TM},
    {"coz", false, true, false, TW | TZ | Wi | TM},
    {"dpoz", true, true, false, TW | TZ | Wi | TM},
    {"jakinr", false, true, false, TW | TZ | Wi | TM},
    {"jakitor", false, true, false, TW | TZ | Wi},
    {"koniec", false, false, false, TW | TZ | Wi | TM},
    {"nmpwyj", false, true, false, TW | TZ},
    {"nmwypbd", false, true, false, TW | TZ},
    {"odj", true, true, false, TW | TZ | Wi | TM},  // Testowo Zachodnie: "odje"
    {"odje", true, true, false, TW | TZ | Wi | TM},
    {"przyj", true, true, false, TW | TZ | Wi | TM},
    {"stoj", false, true, false, TW | TZ | Wi | TM},
    {"zatrzmc", false, true, false, TW | TZ | Wi},  // Wilamowice: repeated, without the second number
    {"zatrz", true, true, false, TW | TZ | Wi},
    {"zblok", false, true, false, TW | TZ | Wi},
    {"zpoz", false, true, false, TW | TZ | Wi | TM},  // "zpozkm" for a run to a kilometre
}};
// The index is not checked; it relies on one row for each enumerator.
const TZdaniePosterunku& Zd(TZd z) { return ZdaniaPosterunkow[static_cast<size_t>(z)]; }

// The speeds a train enters with: when the track is closed, when the neighbour's block lets it
// run (MO), and otherwise.
struct TPredkosciWjazdu {
  // Both are passed to WprowadzSklad in this order; with 30 and 30 a train enters a closed track
  // with the same value twice.
  float ZamknietyV1, ZamknietyV2;
  float InnyV1, InnyV2;  // < 0: the train's own exit speed
};
// Rows follow TPosterunek, as Wyjazd indexes them by the post.
constexpr std::array<TPredkosciWjazdu, LiczbaPosterunkow> PredkosciWjazdu = {{
    {30.0f, 30.0f, -1.0f, 80.0f},  // TestowoW: not closed, always its own speed
    {30.0f, 30.0f, 50.0f, 80.0f},  // TestowoZ
    {30.0f, 30.0f, 40.0f, 120.0f},  // Wilamowice
    {20.0f, 20.0f, 20.0f, 20.0f},  // VEZUZU
}};

const TTozsamoscPosterunku& Id(P p) { return TozsamosciPosterunkow[static_cast<size_t>(p)]; }

// The entry signal's aspect flags from the train's route signal.
struct TAspektWjazdu {
  // Must be lower case, because the train's route signal is lowered before the comparison.
  const char* Sygnal;
  bool G1, G2, G3, G4, P1, P2, P3;
};
// The "a" variants differ from their plain signals in G4 taking the place of G3: "s10" sets G3 and
// P1, "s10a" sets G4 and P1. "S1" has no row and falls to the default in
// SemaforWjazdowyPosterunku.
constexpr std::array<TAspektWjazdu, 16> AspektyWjazdu = {{
    {"s2", 1, 0, 0, 0, 1, 0, 0},  {"s3", 1, 0, 0, 0, 0, 1, 0},  {"s4", 1, 0, 0, 0, 0, 0, 1},
    {"s5", 1, 0, 0, 0, 0, 0, 0},  {"s6", 0, 1, 0, 0, 1, 0, 0},  {"s7", 0, 1, 0, 0, 0, 1, 0},
    {"s8", 0, 1, 0, 0, 0, 0, 1},  {"s9", 0, 1, 0, 0, 0, 0, 0},  {"s10", 0, 0, 1, 0, 1, 0, 0},
    {"s10a", 0, 0, 0, 1, 1, 0, 0}, {"s11", 0, 0, 1, 0, 0, 1, 0}, {"s11a", 0, 0, 0, 1, 0, 1, 0},
    {"s12", 0, 0, 1, 0, 0, 0, 1}, {"s12a", 0, 0, 0, 1, 0, 0, 1}, {"s13", 0, 0, 1, 0, 0, 0, 0},
    {"s13a", 0, 0, 0, 1, 0, 0, 0},
}};

}  // namespace

// ---- Telephone ---------------------------------------------------------------------------

bool TObslugaPosterunkow::Zamkniety(P p, const std::string& torZdarzenia) const {
  // A post with a fixed TorZamkniecia is asked about that track whatever track the event names;
  // otherwise the event's own track is looked up.
  const char* staly = Id(p).TorZamkniecia;
  return Post(p)->ZnajdzTor(*staly ? std::string(staly) : torZdarzenia);
}

// The common way to the telephone: the fields choose and fill the wording through WzorTel, and
// PrzedstawSie puts it on the post's line under its name. x1 and x2 accompany the finished text,
// and f1, f2, f3 are the repeat, call and at-once flags in that order.
void TObslugaPosterunkow::Powiedz(P p, const std::string& kod, const std::string& numer, const std::string& tor,
                                  const std::string& godz, const std::string& brakDojscia, bool zamkniety,
                                  const std::string& x1, const std::string& x2, bool f1, bool f2, bool f3) {
  TPolaTel pola;
  pola.Kod = kod;
  pola.Numer = numer;
  pola.Tor = tor;
  pola.Godz = godz;
  pola.BrakDojscia = brakDojscia;
  pola.Zamkniety = zamkniety;
  const TTozsamoscPosterunku& id = Id(p);
  tel_.PrzedstawSie(id.Linia, id.Skrot, id.Nazwa, Post(p), tel_.WzorTel(pola), x1, x2, f1, f2, f3);
}

// Assigns the telephone events of one post. An event whose sentence lacks the post's bit is left
// as it was, so the table's masks decide which handlers exist.
void TObslugaPosterunkow::PodlaczTelefon(P p) {
  TPostR& post = *Post(p);
  const uint8_t bit = Bit(p);
  // Departure and arrival sentences of these two posts carry the track; the other two pass an
  // empty one.
  const bool torZdarzenia = p == P::TestowoZ || p == P::Wilamowice;
  // Captures by value because the handlers keep copies of it long after this method has returned.
  auto zwykle = [this, p](TZd z, const std::string& numer, const std::string& tor, const std::string& godz,
                          const std::string& bd, bool zamkniety, const std::string& x1, const std::string& x2) {
    const TZdaniePosterunku& d = Zd(z);
    Powiedz(p, d.Kod, numer, tor, godz, bd, zamkniety, x1, x2, d.Powt, d.Wzywa, d.OdRazu);
  };
  // Captures by reference, which is sound because it runs only inside this method; the handler it
  // stores takes copies of zwykle and z instead.
  auto proste = [&](TNotifyPostR& e, TZd z) {
    if (Zd(z).Posty & bit) e = [zwykle, z](TPostR*) { zwykle(z, "", "", "", "", false, "", ""); };
  };
  proste(post.OnTelCoWyjechalo, TZd::CoWyj);
  proste(post.OnTelJakiNr, TZd::JakiNr);
  proste(post.OnTelJakiTor, TZd::JakiTor);
  proste(post.OnTelKoniec, TZd::Koniec);
  post.OnTelCoZ = [zwykle](TPostR*, const std::string& n) { zwykle(TZd::CoZ, n, "", "", "", false, "", ""); };
  // The second string of the event is dropped; the sentence is worded from the train number alone.
  post.OnTelDPoz = [zwykle](TPostR*, const std::string& n, const std::string&) {
    zwykle(TZd::DPoz, n, "", "", "", false, "", "");
  };
  if (Zd(TZd::NMPWyj).Posty & bit)
    post.OnTelNMPWyj = [zwykle](TPostR*, const std::string& n) { zwykle(TZd::NMPWyj, n, "", "", "", false, "", ""); };
  if (Zd(TZd::NMWypBD).Posty & bit)
    post.OnTelNMWypBD = [zwykle](TPostR*, const std::string& n, const std::string& bd) {
      zwykle(TZd::NMWypBD, n, "", "", bd, false, "", "");
    };
  // Builds a departure handler for a given sentence, so that OnTelOdjazd and OnTelOdjedzie share
  // one body. The event's bool is ignored.
  auto odjazd = [this, p, zwykle, torZdarzenia](TZd z) {
    return [this, p, zwykle, torZdarzenia, z](TPostR*, const std::string& n, bool, const std::string& godz,
                                             const std::string& pmtor) {
      // The closure is looked up with the event's track even where the wording leaves the track
      // out. The train number goes twice: into the sentence and as x2.
      zwykle(z, n, torZdarzenia ? pmtor : "", godz, "", Zamkniety(p, pmtor), "", n);
    };
  };
  // TestowoZ words both departure events with "odje"; elsewhere they differ, "odj" and "odje".
  post.OnTelOdjazd = odjazd(p == P::TestowoZ ? TZd::Odjedzie : TZd::Odjazd);
  post.OnTelOdjedzie = odjazd(TZd::Odjedzie);
  post.OnTelPrzyjazd = [zwykle, torZdarzenia](TPostR*, const std::string& n, const std::string& godz,
                                              const std::string& pmtor) {
    // Unlike a departure, an arrival is worded without asking whether the track is closed.
    zwykle(TZd::Przyjazd, n, torZdarzenia ? pmtor : "", godz, "", false, "", n);
  };
  post.OnTelStoj = [zwykle](TPostR*, const std::string& n, const std::string& bd) {
    zwykle(TZd::Stoj, n, "", "", bd, false, "", "");
  };
  if (Zd(TZd::Zatrzymac).Posty & bit) {
    // Wilamowice differs from the table's row in two ways: the repeat flag is true, and the
    // event's second string is not passed on, neither as a number nor as a reason.
    if (p == P::Wilamowice)
      post.OnTelZatrzymac = [this, p](TPostR*, const std::string& n, const std::string&) {
        Powiedz(p, Zd(TZd::Zatrzymac).Kod, n, "", "", "", false, "", "", true, true, false);
      };
    else
      post.OnTelZatrzymac = [zwykle](TPostR*, const std::string& n, const std::string& bd) {
        zwykle(TZd::Zatrzymac, n, "", "", bd, false, "", "");
      };
  }
  if (Zd(TZd::Zatrzymany).Posty & bit)
    post.OnTelZatrzymany = [zwykle](TPostR*, const std::string& n) { zwykle(TZd::Zatrzymany, n, "", "", "", false, "", ""); };
  if (Zd(TZd::ZBlok).Posty & bit)
    post.OnTelZBlok = [zwykle](TPostR*, const std::string& tor) { zwykle(TZd::ZBlok, "", tor, "", "", false, "", ""); };
  post.OnTelZPoz = [this, p](TPostR*, const std::string& n, const std::string& tor, bool dokm) {
    const TZdaniePosterunku& d = Zd(TZd::ZPoz);
    // A run to a kilometre changes the code but keeps the flags of "zpoz". Here the train number
    // goes as x1, where departures and arrivals use x2.
    Powiedz(p, dokm ? "zpozkm" : d.Kod, n, tor, "", "", Zamkniety(p, tor), n, "", d.Powt, d.Wzywa, d.OdRazu);
  };
  // The post answers the dispatcher's ringing: the conversation opens with its greeting.
  post.OnTelZglos = [this, p](TPostR* s) {
    // The conversation is opened before the greeting is put on the line; the other handlers here
    // speak without opening one.
    tel_.OtworzRozmowe(Id(p).Linia);
    TPolaTel pola;
    pola.Kod = "sluch";
    pola.Nazwa = Id(p).Nazwa;
    pola.Nazwa2 = s->NazwiskoDyzurnego();
    // The last flag makes this the one sentence in these handlers that is spoken at once.
    tel_.PrzedstawSie(Id(p).Linia, Id(p).Skrot, Id(p).Nazwa, s, tel_.WzorTel(pola), "", "", false, false, true);
  };
  // Same fields as the greeting above, but with code "przedst", no opening of the conversation and
  // no at-once flag.
  if (p == P::TestowoZ)
    post.OnTelPrzedstSn = [this, p](TPostR* s) {
      TPolaTel pola;
      pola.Kod = "przedst";
      pola.Nazwa = Id(p).Nazwa;
      pola.Nazwa2 = s->NazwiskoDyzurnego();
      tel_.PrzedstawSie(Id(p).Linia, Id(p).Skrot, Id(p).Nazwa, s, tel_.WzorTel(pola), "", "", false, false, false);
    };
  // The post repeats back what it was told, then forgets it.
  post.OnTelZrozum = [this, p](TPostR* s) {
    tel_.PrzedstawSie(Id(p).Linia, Id(p).Skrot, Id(p).Nazwa, s, tel_.Powtorzenie(s->TekstPowtTel()), "", "", false,
                      false, false);
    // Cleared only after the text has been read for the repetition; the other way round there
    // would be nothing left to say.
    s->CzyscPowtTel();
  };
  if (p == P::TestowoZ)
    post.OnUstawR2K = [this, p](TPostR*, const std::string& tor, bool wpr, bool dwutor, const std::string& numer,
                                const std::string& godz) {
      TPolaTel pola;
      // Without wpr the code is "or2k" and dwutor doesn't matter; with wpr, dwutor chooses between
      // "wr2k2" and "wr2k1".
      pola.Kod = !wpr ? "or2k" : dwutor ? "wr2k2" : "wr2k1";
      pola.Tor = tor;
      pola.Godz = godz;
      pola.Od = "Testowa Zachodniego";
      pola.Do = NazwaStacji;
      // The train number is filled in for the two "wr2k" sentences; "or2k" goes without it.
      if (wpr) pola.Numer = numer;
      tel_.PrzedstawSie(Id(p).Linia, Id(p).Skrot, Id(p).Nazwa, Post(p), tel_.WzorTel(pola), "", "", true, true, false);
    };
}

// ---- Queries -----------------------------------------------------------------------------

bool TObslugaPosterunkow::SprMK(P p, int32_t n) const {
  // In these queries n is the post's own track number and the far end of the device (the "2"
  // methods) answers. TestowoZ has BLC2Z on track 1 and BLC1Z on track 2; Wilamowice has BLC1L on
  // track 3 and EAP2L on track 4.
  switch (p) {
    case P::TestowoW: return u_.BLC1W.SprMK2();
    case P::TestowoZ: return n == 1 && u_.BLC2Z.SprMK2();
    // Track 4 is not asked of EAP2L here and counts as fulfilled.
    case P::Wilamowice: return n == 3 ? u_.BLC1L.SprMK2() : true;
    default: return true;
  }
}

bool TObslugaPosterunkow::SprMO(P p, int32_t n) const {
  switch (p) {
    // The device's answer is not enough for TestowoW: ItWolna must hold for 22 and 23 as well.
    // Blokada applies the same test before Poz.
    case P::TestowoW: return u_.BLC1W.SprMO2() && srk_.ItWolna(22) && srk_.ItWolna(23);
    case P::TestowoZ: return n != 1 && u_.BLC1Z.SprMO2();
    case P::Wilamowice: return n == 3 ? u_.BLC1L.SprMO2() : n == 4 && u_.EAP2L.SprMO2();
    default: return false;
  }
}

int32_t TObslugaPosterunkow::SprMP(P p, int32_t n) const {
  switch (p) {
    case P::TestowoW: return u_.BLC1W.SprMP2() && srk_.EonWolny1(0) && srk_.EonWolny2(0);
    // The conditional binds looser than &&, so both tests belong to track 1; track 2 gives 0. The
    // bool results turn into 0 or 1 in the returned number.
    case P::TestowoZ: return n == 2 ? 0 : u_.BLC2Z.SprMP2() && srk_.EonWolny2(3);
    case P::Wilamowice:
      // Each device is paired with its own EonWolny2 index, 7 for track 3 and 8 for track 4; any
      // other track gives 0.
      return n == 3 ? u_.BLC1L.SprMP2() && srk_.EonWolny2(7) : n == 4 ? u_.EAP2L.SprMP2() && srk_.EonWolny2(8) : 0;
    default: return 0;
  }
}

bool TObslugaPosterunkow::SprMW(P p, int32_t n) const {
  switch (p) {
    // Same condition on 22 and 23 as in SprMO, so both answers fall together when either stops
    // being free.
    case P::TestowoW: return u_.BLC1W.SprMW2() && srk_.ItWolna(22) && srk_.ItWolna(23);
    case P::TestowoZ: return n != 1 && u_.BLC1Z.SprMW2();
    case P::Wilamowice: return n == 3 ? u_.BLC1L.SprMW2() : n == 4 && u_.EAP2L.SprMW2();
    default: return false;
  }
}

bool TObslugaPosterunkow::SprOP(P p, int32_t n) const {
  switch (p) {
    case P::TestowoW: return u_.BLC1W.SprOP2();
    case P::TestowoZ: return n == 2 && u_.BLC1Z.SprOP2();
    case P::Wilamowice: return n == 3 ? u_.BLC1L.SprOP2() : n == 4 && u_.EAP2L.SprOP2();
    default: return false;
  }
}

bool TObslugaPosterunkow::SprSZ(P p, int32_t n) const {
  switch (p) {
    // The reverse of the test in SprMO and SprMW: if 22 or 23 is not free, this answers true
    // whatever the device says, while those two answer false.
    case P::TestowoW: return u_.BLC1W.SprSZ2() || !srk_.ItWolna(22) || !srk_.ItWolna(23);
    case P::TestowoZ: return n == 2 ? u_.BLC1Z.SprSZ2() : u_.BLC2Z.SprSZ2();
    case P::Wilamowice: return n == 3 ? u_.BLC1L.SprSZ2() : n == 4 && u_.EAP2L.SprSZ2();
    default: return false;
  }
}

// ---- Signals -----------------------------------------------------------------------------

void TObslugaPosterunkow::SemaforWjazdowyPosterunku(int32_t sygnal, const std::array<int32_t, 4>& powtarzacze,
                                                    const std::string& numer, const std::string& lista,
                                                    const std::string& domyslny, bool s) {
  // Stays in force when the train number is empty or none of its route signals is on the signal's
  // list.
  std::string cel = domyslny;
  if (!numer.empty()) {
    // The commas around list and name make whole names match: without them "S1" would be found
    // inside "S10". Lowering both sides lets "S10a" match in any case.
    const std::string szukane = "," + NaMale(lista) + ",";
    // There is no break, so with several matching route signals the last one counts.
    for (const std::string& trasa : stacja_.SygnalyTrasy(numer))
      if (szukane.find("," + NaMale(trasa) + ",") != std::string::npos) cel = trasa;
  }
  // With s false the flags all stay clear and are still sent, which takes back an earlier aspect.
  TAspektWjazdu a{"", 0, 0, 0, 0, 0, 0, 0};
  if (s) {
    // A matching row replaces the whole set, this flag included: "S5" leaves G1 alone, while "S1",
    // which has no row, keeps G3 alone.
    a.G3 = true;  // any other route signal
    const std::string c = NaMale(cel);
    for (const TAspektWjazdu& w : AspektyWjazdu)
      if (c == w.Sygnal) a = w;
  }
  // The engine's call takes G4 before G3; putting them in numerical order would swap the plain and
  // the "a" aspects.
  srk_.UstawParametrySw(sygnal, true, a.G1, a.G2, a.G4, a.G3, a.P1, a.P2, a.P3, false, false,
                        OpoznienieSygnalowPosterunkow, 65535);
  // A repeater gets G1, G2 and the joined G3 or G4 in the places where the main signal has P1 to
  // P3, so "S13" and "S13a" look the same on it. Unused places hold -1.
  for (int32_t r : powtarzacze)
    if (r >= 0) srk_.UstawParametrySw(r, true, true, false, false, false, a.G1, a.G2, a.G3 || a.G4, false, false,
                                      OpoznienieSygnalowPosterunkow, 65535);
}

// Shows the post's entry signal for its track nt. Lights 1, 61 and 60 and arm signal 1 are the
// ones the devices' far ends ask about in ZapytaniaBlokad, so their numbers must agree with that
// table.
void TObslugaPosterunkow::SemWj(P p, int32_t nt, const std::string& numer, bool s) {
  switch (p) {
    case P::TestowoW:
      SemaforWjazdowyPosterunku(1, {21, 10, -1, -1}, numer, "S3,S4,S5,S10,S11,S12,S13,S10a,S11a,S12a,S13a", "S13a", s);
      if (s)
        pulpit_.ZapalSLight(117);
      else
        pulpit_.ZgasSLight(117);
      break;
    case P::TestowoZ:
      if (nt == 1) {
        // Position 1 for proceed and 0 for stop is what SprKc2 and SprKpz2 of BLC2Z read from arm
        // signal 1; arm signal 0 moves with it.
        srk_.UstawKs(1, s ? 1 : 0, 0);
        srk_.UstawKs(0, s ? 1 : 0, 0);
      } else if (nt == 2) {
        // The neighbour's track 2 keeps the signal's permission whatever the signal shows.
        srk_.UstawZezwolenieSw(SygnalZezwoleniaPosterunku, true, false, -1);
      }
      break;
    case P::Wilamowice:
      // When no route signal matches, track 3 falls back to "S5" (G1 alone) and track 4 to "S13"
      // (G3 alone).
      if (nt == 3) SemaforWjazdowyPosterunku(61, {62, -1, -1, -1}, numer, "S1,S2,S3,S4,S5,S10,S11,S12,S13", "S5", s);
      if (nt == 4) SemaforWjazdowyPosterunku(60, {63, -1, -1, -1}, numer, "S1,S12,S13", "S13", s);
      break;
    case P::VEZUZU:
      // The same parameters are sent on every call; neither s nor the train number changes them.
      srk_.UstawParametrySw(64, true, false, false, false, false, false, false, false, true, false,
                            OpoznienieSygnalowPosterunkow, 65535);
      break;
  }
}

void TObslugaPosterunkow::SemWyj(P p, int32_t n, bool s) {
  // Passes the exit signal's state to the far end of the device on that track. TestowoZ's track 1
  // has no such device call and is ignored.
  switch (p) {
    case P::TestowoW:
      u_.BLC1W.SemWyj2(s);
      if (s)
        pulpit_.ZapalSLight(116);
      else
        pulpit_.ZgasSLight(116);
      break;
    case P::TestowoZ:
      if (n == 2) u_.BLC1Z.SemWyj2(s);
      break;
    case P::Wilamowice:
      if (n == 3) u_.BLC1L.SemWyj2(s);
      if (n == 4) u_.EAP2L.SemWyj2(s);
      break;
    case P::VEZUZU: break;
  }
}

// ---- Line blocks -------------------------------------------------------------------------

bool TObslugaPosterunkow::ZgloszonaAwaria(P p, int32_t n) {
  // A fault is phoned once; the post with telephone announcement on the track keeps silent.
  if (!tel_.DodajAwrbl(n)) return false;
  TPostR& post = *Post(p);
  // The fault has already been recorded by now, so it stays recorded even when no call is made.
  if (post.ZnajdzTorTZP(post.NazwaToru(n))) return false;
  Powiedz(p, "awrbl", "", "", "", "", false, "", "", false, true, false);
  return true;
}

// Carries out a post's block action at the far end of its device. A pair of action and track not
// named below does nothing, and a device in failure is not operated but may be reported by
// telephone.
void TObslugaPosterunkow::Blokada(P p, TAkcjaBlokady a, int32_t n) {
  using A = TAkcjaBlokady;
  // Ko2's result tells whether the block was released; without that neither tempo nor log is
  // touched. tor is the number for the log and differs from n: Wilamowice's 3 and 4 are logged as
  // 1 and 2.
  auto koniec = [this, p](bool zwolniona, int tor) {
    if (!zwolniona) return;
    stacja_.ObnizTempo();
    stacja_.DodajLog(Id(p).Skrot, "Zwolnienie blokady tor nr " + std::to_string(tor));
  };
  auto blc = [this, p, n](TBLC& b, auto dzialanie, bool awaria) {
    if (!b.Awaria()) {
      dzialanie(b);
      // Removing the record once the device works again lets a later fault be phoned anew.
      tel_.UsunAwrbl(n);
    } else if (awaria) {
      ZgloszonaAwaria(p, n);
    }
  };
  // The twin of blc for the other device type; the two rules must be kept alike.
  auto eap = [this, p, n](TEap& e, auto dzialanie, bool awaria) {
    if (!e.Awaria()) {
      dzialanie(e);
      tel_.UsunAwrbl(n);
    } else if (awaria) {
      ZgloszonaAwaria(p, n);
    }
  };
  switch (p) {
    case P::TestowoW:
      // TestowoW has no other action here, and with 22 or 23 not free the call ends before any
      // fault is looked at.
      if (a != A::Poz || !srk_.ItWolna(22) || !srk_.ItWolna(23)) return;
      if (!u_.BLC1W.Awaria()) {
        u_.BLC1W.Poz2();
        tel_.UsunAwrbl(n);
      } else if (u_.BLC1W.SprMO2()) {
        // A fault is phoned here only while the device answers SprMO2; in the other branch it is
        // merely recorded.
        ZgloszonaAwaria(p, n);
      } else {
        tel_.DodajAwrbl(n);
      }
      break;
    case P::TestowoZ:
      // The final true lets a fault be phoned. At TestowoZ both actions do so; at Wilamowice only
      // Ko does, the others pass false and stay silent.
      if (a == A::Ko && n == 1) blc(u_.BLC2Z, [&](TBLC& b) { koniec(b.Ko2(), 2); }, true);
      if (a == A::Po && n == 2) blc(u_.BLC1Z, [](TBLC& b) { b.Po2(); }, true);
      break;
    case P::Wilamowice:
      if (a == A::Ko && n == 3) blc(u_.BLC1L, [&](TBLC& b) { koniec(b.Ko2(), 1); }, true);
      if (a == A::Ko && n == 4) eap(u_.EAP2L, [&](TEap& e) { koniec(e.Ko2(), 2); }, true);
      if (a == A::Po && n == 3) blc(u_.BLC1L, [](TBLC& b) { b.Po2(); }, false);
      if (a == A::Poz && n == 3) blc(u_.BLC1L, [](TBLC& b) { b.Poz2(); }, false);
      if (a == A::Poz && n == 4) eap(u_.EAP2L, [](TEap& e) { e.Poz2(); }, false);
      if (a == A::Wbl && n == 4) eap(u_.EAP2L, [](TEap& e) { e.Wbl2(); }, false);
      if (a == A::oWbl && n == 4)
        eap(u_.EAP2L, [this](TEap& e) {
          e.oWbl2();
          // Told after the device has acted, and not at all while the device is in failure, since
          // the action is then skipped.
          Post(P::Wilamowice)->BlokadaOWbl(2);
        }, false);
      break;
    case P::VEZUZU: break;
  }
}

// ---- Trains ------------------------------------------------------------------------------

int32_t TObslugaPosterunkow::Wyjazd(P p, int32_t nt, int32_t vwyj, const std::string& numer, const std::string& zestaw,
                                    const std::string& stops, const std::string& wait4, const std::string& ogr,
                                    bool unsbl, bool pc2, float odj2) {
  TPostR& post = *Post(p);
  const TPredkosciWjazdu& v = PredkosciWjazdu[static_cast<size_t>(p)];
  // Leaves before any track or block query: this post has no block device here, and its trains
  // enter at 20 whatever vwyj says.
  if (p == P::VEZUZU)
    return srk_.WprowadzSklad(numer, zestaw, stops, wait4, ogr, false, true, false, true, nt, v.ZamknietyV1,
                              v.ZamknietyV2, odj2);
  // Closure is tested first and overrides the block: on a closed track the 30 and 30 of the table
  // apply even if SprMO would hold.
  const bool zamkniety = post.ZnajdzTor(post.NazwaToru(nt));
  if (zamkniety)
    return srk_.WprowadzSklad(numer, zestaw, stops, wait4, ogr, p != P::TestowoW, true, pc2, false, nt,
                              v.ZamknietyV1, v.ZamknietyV2, odj2);
  const bool b1 = p == P::TestowoW ? false : unsbl;
  // With SprMO true, a train from Wilamowice with vwyj 60 enters with 60 and 80; without it, the
  // table gives 40 and 120. TestowoW counts as own speed without a query.
  const bool wlasna = p == P::TestowoW || SprMO(p, nt);
  const float v1 = wlasna ? static_cast<float>(vwyj) : v.InnyV1;
  const float v2 = wlasna ? 80.0f : v.InnyV2;
  return srk_.WprowadzSklad(numer, zestaw, stops, wait4, ogr, b1, false, pc2, false, nt, v1, v2, odj2);
}

// ---- Wiring ------------------------------------------------------------------------------

void TObslugaPosterunkow::PodlaczLinie(P p) {
  TPostR& post = *Post(p);
  // VEZUZU gets neither the line queries nor the exit signal and delay events; the entry signal,
  // trains, log and timetable below are wired for every post.
  if (p != P::VEZUZU) {
    post.OnSprMK = [this, p](TPostR*, int32_t n) { return SprMK(p, n); };
    post.OnSprMO = [this, p](TPostR*, int32_t n) { return SprMO(p, n); };
    post.OnSprMP = [this, p](TPostR*, int32_t n) { return SprMP(p, n); };
    post.OnSprMW = [this, p](TPostR*, int32_t n) { return SprMW(p, n); };
    post.OnSprOP = [this, p](TPostR*, int32_t n) { return SprOP(p, n); };
    post.OnSprSZ = [this, p](TPostR*, int32_t n) { return SprSZ(p, n); };
    post.OnSemWyj = [this, p](TPostR*, int32_t n, bool s) { SemWyj(p, n, s); };
    post.OnOpoznienie = [this](TPostR*, const std::string& numer, int32_t d, int32_t t) {
      stacja_.PotwierdzOpoznienie(numer, d, t);
    };
  }
  // Blokada ignores what a post's devices can't do, so a new action needs both a handler here and
  // a case there.
  if (p == P::TestowoW || p == P::Wilamowice)
    post.OnBLPoz = [this, p](TPostR*, int32_t n) { Blokada(p, TAkcjaBlokady::Poz, n); };
  if (p == P::TestowoZ || p == P::Wilamowice) {
    post.OnBLKo = [this, p](TPostR*, int32_t n) { Blokada(p, TAkcjaBlokady::Ko, n); };
    post.OnBLPo = [this, p](TPostR*, int32_t n) { Blokada(p, TAkcjaBlokady::Po, n); };
  }
  if (p == P::Wilamowice) {
    post.OnBLWbl = [this, p](TPostR*, int32_t n) { Blokada(p, TAkcjaBlokady::Wbl, n); };
    post.OnBLoWbl = [this, p](TPostR*, int32_t n) { Blokada(p, TAkcjaBlokady::oWbl, n); };
  }
  post.OnSemWj = [this, p](TPostR*, int32_t nt, const std::string& numer, bool s) { SemWj(p, nt, numer, s); };
  post.OnWyjazd = [this, p](TPostR*, int32_t nt, int32_t vwyj, const std::string& numer, const std::string& zestaw,
                            const std::string& stops, const std::string& wait4, const std::string& ogr, bool unsbl,
                            bool pc2, float odj2) {
    // The number returned by WprowadzSklad is dropped here; it serves direct callers of Wyjazd.
    Wyjazd(p, nt, vwyj, numer, zestaw, stops, wait4, ogr, unsbl, pc2, odj2);
  };
  // Copied into a string that the handler owns, so logging does not go back to the table.
  const std::string kategoria = Id(p).KategoriaLogu;
  post.OnLog = [this, kategoria](TPostR*, const std::string& msg) { stacja_.DodajLog(kategoria, msg); };
  post.OnKursowanie = [this](TPostR*, const std::string& numer, int32_t d, bool k) {
    stacja_.UstawKursowanie(numer, d, k);
  };
}

void TObslugaPosterunkow::Podlacz(TPostR& TestowoW, TPostR& TestowoZ, TPostR& Wilamowice, TPostR& VEZUZU) {
  // Filled before the loop because both wiring methods fetch their post through Post(p). The
  // array's order must be that of TPosterunek. The posts are kept by address and their handlers
  // capture this object, so neither may be destroyed while events can still arrive.
  posty_ = {&TestowoW, &TestowoZ, &Wilamowice, &VEZUZU};
  for (int i = 0; i < LiczbaPosterunkow; ++i) {
    PodlaczTelefon(static_cast<P>(i));
    PodlaczLinie(static_cast<P>(i));
  }
}

}  // namespace lumo
