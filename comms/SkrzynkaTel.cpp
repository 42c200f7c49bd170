// The phone box's presses: the fields read and checked, and the telephonogram of each reply
// button worded, confirmed, written, handed to the post and registered for its repeat-back.
#include "comms/SkrzynkaTel.h"

#include <algorithm>

#include "comms/ObslugaPosterunkuD.h"
#include "comms/Telefon.h"
#include "comms/TelefonogramyPostD.h"
#include "comms/WzorTel.h"
#include "platform/Czas.h"
#include "platform/Liczby.h"
#include "platform/Tekst.h"
#include "posts/TPostD.h"
#include "posts/TPostR.h"

namespace lumo {

namespace {

constexpr int32_t CzasKmPowrotu = 43200000;     // 12 h after the request
constexpr int32_t CzasKmPoOdjezdzie = 10800000;  // 3 h after the departure report
// Doubles as the mark of an untouched prompt: ZdanieZPoz compares the answer with this very text
// and then drops the dots.
constexpr const char* PropozycjaJazdyDo = "kilometra ... i z powrotem";

// Empty pieces are kept, so "1;;2" gives three parts and an empty text gives one empty part. The
// result therefore has at least one element, and callers tell the layouts apart by the number of
// parts.
std::vector<std::string> Podziel(const std::string& s, char c) {
  std::vector<std::string> w;
  size_t i = 0;
  for (size_t j; (j = s.find(c, i)) != std::string::npos; i = j + 1) w.push_back(s.substr(i, j - i));
  w.push_back(s.substr(i));
  return w;
}

bool ZawieraManewr(const std::string& s) { return PozycjaZnakow("manewr", NaMale(s)) > 0; }

// Codes whose track field is cleared only for shunting runs; codes whose reason field is cleared.
bool TorTylkoManewr(int kod) { return kod == 4 || kod == 5 || kod == 7 || kod == 8 || kod == 9; }
bool CzyscPowod(int kod) { return kod == 10 || kod == 12 || kod == 18; }

// The fields a sentence takes from the press as they stand.
enum TPoleNacisku : unsigned {
  // Bits, joined with | in the table of replies and tested one by one in MowiDoPostR.
  PoleNumer = 1,
  PoleGodz = 2,
  PolePowod = 4,
  PoleTor = 8,
  PoleKierunek = 16,  // the span's stations, from and to
};

}  // namespace

// Reduces the text to the sequence of its character classes: c for a run of digits, _ for blanks,
// l for anything else, after a leading "-". "12345" becomes "-c", "ab12" becomes "-lc" and track
// "1a" becomes "-cl". A letter, a blank and digits pass as a number only for shunting. Empty text
// stays "-" and is refused in both modes.
bool TSkrzynkaTel::ParsujNumerTel(const std::string& tekst, bool tor) {
  std::string klasy = "-";
  for (size_t i = 0; i < tekst.size();) {
    // CzytajZnak moves i past the whole character, which is why the loop has no step of its own; a
    // letter of several bytes counts once.
    const char32_t c = CzytajZnak(tekst, i);
    const char k = (c >= U'0' && c <= U'9') ? 'c' : c == U' ' ? '_' : 'l';
    if (klasy.back() != k) klasy += k;
  }
  if (tor) return klasy == "-c" || klasy == "-cl";
  return klasy == "-c" || klasy == "-lc" || (klasy == "-l_c" && JestManewr(tekst));
}

// The time field follows the clock only until the dispatcher edits it or has the focus in it, so a
// typed time is not overwritten.
void TSkrzynkaTel::OdswiezGodzine() {
  const std::string zegar = CzasKrotki(stacja_.Czas());
  if (Edit2 != zegar && !Edit2Zmieniony && !Edit2Fokus) {
    Edit2 = zegar;
    Edit2Zmieniony = false;
  }
}

void TSkrzynkaTel::KrokKmPowrotu(int32_t dt) {
  for (size_t i = 0; i < KmPowrotu.size();) {
    KmPowrotu[i].Czas = std::max(0, KmPowrotu[i].Czas - dt);
    if (KmPowrotu[i].Czas == 0) {
      // The last entry takes the place of the expired one and i stays put, so the moved entry is
      // aged in this same tick. The order of the list is not kept.
      KmPowrotu[i] = KmPowrotu.back();
      KmPowrotu.pop_back();
    } else {
      ++i;
    }
  }
}

// Returns the other track of the pair and fills Od and Do. `stacje` is either "A;B" for the whole
// line or triples "tracks;A;B" with the tracks separated by commas. With pairs "1,2" and stations
// "A;B", track 2 returns "1", sets Zamiana and gives from B to A. A track in no pair returns an
// empty text and keeps the direction as listed.
std::string TSkrzynkaTel::UstalKierunek(TNacisk& n, const std::string& stacje, const std::string& pary) const {
  const auto nazwy = Podziel(stacje, ';');
  const auto tory = pary.empty() ? std::vector<std::string>{} : Podziel(pary, ',');
  std::string inny;
  if (!tory.empty() && tory.size() % 2 == 0)
    for (size_t i = 0; i + 1 < tory.size(); i += 2) {
      if (RowneBezWielkosci(n.Tor, tory[i])) inny = tory[i + 1];
      else if (RowneBezWielkosci(n.Tor, tory[i + 1])) {
        inny = tory[i];
        // Stays set in the press after this call: the two-way running deeds read it again.
        n.Zamiana = true;
      }
    }
  if (nazwy.size() == 2) {
    n.Od = nazwy[n.Zamiana ? 1 : 0];
    n.Do = nazwy[n.Zamiana ? 0 : 1];
  } else if (nazwy.size() % 3 == 0) {
    // The first triple listing the track decides. When none does, Od and Do are left as they were.
    for (size_t i = 0; i < nazwy.size(); i += 3) {
      const auto lista = Podziel(nazwy[i], ',');
      if (std::none_of(lista.begin(), lista.end(), [&](const std::string& t) { return RowneBezWielkosci(t, n.Tor); }))
        continue;
      n.Od = nazwy[i + (n.Zamiana ? 2 : 1)];
      n.Do = nazwy[i + (n.Zamiana ? 1 : 2)];
      break;
    }
  }
  return inny;
}

// False means the dispatcher declined: the caller must then neither speak nor act, and the input
// fields stay for another try. With no OnPotwierdz assigned the sentence counts as accepted.
bool TSkrzynkaTel::Potwierdz(TNacisk& n, const std::string& tekst, bool zawsze) {
  if ((zawsze || stacja_.PotwTel()) && OnPotwierdz && !OnPotwierdz(tekst)) {
    n.Anulowany = true;
    return false;
  }
  // Only the window's fields are emptied; the press keeps its own copies, which the deed still
  // needs. For codes 4, 5, 7, 8 and 9 the track stays in the field unless the number is a shunting
  // run's.
  if (!n.Tor.empty() && (!TorTylkoManewr(n.Kod) || JestManewr(n.Numer))) Edit4.clear();
  if (CzyscPowod(n.Kod) && !n.Powod.empty()) Edit3.clear();
  return true;
}

void TSkrzynkaTel::Mow(const std::string& tekst) { tel_.DodajWypowiedz(MowcaDyzurnego, tekst); }

// With repeat-backs on, the whole sentence is registered under code plus number, such as
// "odj12345", the key by which CzynZatrzymany withdraws it. With them off, just a purely numeric
// number is registered, and nothing at all when the code is empty.
void TSkrzynkaTel::PowtorzeniePosterunku(TPostR& post, const std::string& zdanie, const std::string& kod,
                                         const std::string& numer) {
  if (!stacja_.BezPowtTel())
    post.DodajPowtTel(zdanie, kod.empty() ? std::string() : kod + NaMale(numer));
  else if (!numer.empty() && TekstJestCalkowita(numer) && !kod.empty())
    post.DodajPowtTel(numer, "");
}

// One conversation with a post R over a reply button: the press, the line's arguments, the
// sentence's fields, and what the sentence hands on to the deed.
struct TSkrzynkaTel::TRozmowaR {
  TRozmowaR(TNacisk& nacisk, TPostR& postR, const TArgumentyLinii& a)
      : n(nacisk), post(postR), stacje(a.Stacje), pary(a.ParyTorow), km(a.Km) {}
  TNacisk& n;
  TPostR& post;
  // Copies, because a sentence may narrow them: ZdanieSSP replaces the list of kilometres with the
  // chosen one.
  std::string stacje, pary, km;
  TPolaTel p;
  bool wlacz = false;      // the button that puts something in force, not its "Odwołaj"
  bool zawsze = false;     // confirmed whatever the setting
  bool szunt = false;      // the number is a shunting run's
  bool zamkniety = false;  // the other track of the pair is closed
  std::string cel;         // where a run to a kilometre goes
};

// A reply button to a post R: the telephonogram's code (none where the sentence chooses it),
// the field the press must hold, the fields taken as they stand, the sentence's own work (false:
// nothing is said) and the deed the post is given once it has been said.
struct TSkrzynkaTel::TOdpowiedzR {
  enum TWymog { Nic, Numer, Pary, Km };
  int Kod;
  const char* Wzor;
  TWymog Wymog;
  unsigned Pola;
  bool Wlacz;
  bool (TSkrzynkaTel::*Zdanie)(TRozmowaR& r);
  void (TSkrzynkaTel::*Czyn)(TRozmowaR& r, const std::string& zdanie);
};

// Null for a code without a row, which the caller ignores. The table is static, so the returned
// pointer stays valid.
const TSkrzynkaTel::TOdpowiedzR* TSkrzynkaTel::OdpowiedzR(int kod) {
  using T = TSkrzynkaTel;
  using O = TOdpowiedzR;
  // A null template means the sentence must set p.Kod itself; a null sentence means the fields
  // alone are enough. Paired codes share their functions: Wlacz tells putting in force from
  // calling off, and n.Kod tells 2 from 3.
  static constexpr TOdpowiedzR Tabela[] = {
      {2, "zpoz", O::Numer, 0, false, &T::ZdanieZPoz, &T::CzynZPoz},
      {3, "zpozkm", O::Numer, 0, false, &T::ZdanieZPoz, &T::CzynZPoz},
      {4, "dpoz", O::Numer, PoleNumer, false, &T::ZdanieManewru, &T::CzynDPoz},
      {5, "stoj", O::Numer, PoleNumer, false, &T::ZdanieManewru, &T::CzynStoj},
      {6, "odj", O::Numer, PoleNumer | PoleGodz, false, &T::ZdanieOdj, &T::CzynOdj},
      {7, "przyj", O::Numer, PoleNumer | PoleGodz, false, &T::ZdanieManewru, &T::CzynPrzyj},
      {8, "zatrzmc", O::Numer, PoleNumer, false, &T::ZdanieManewru, &T::CzynZatrzymac},
      {9, "zatrz", O::Numer, PoleNumer, false, &T::ZdanieManewru, &T::CzynZatrzymany},
      {10, "wwp", O::Nic, PoleTor | PoleGodz | PolePowod, true, nullptr, &T::CzynWWP},
      {11, "owwp", O::Nic, PoleTor | PoleGodz, false, nullptr, &T::CzynWWP},
      {12, "wtzp", O::Nic, PoleTor | PoleGodz | PoleKierunek | PolePowod, true, &T::ZdanieKierunku, &T::CzynTZP},
      {13, "otzp", O::Nic, PoleTor | PoleGodz | PoleKierunek, false, &T::ZdanieKierunku, &T::CzynTZP},
      {14, nullptr, O::Pary, PoleTor | PoleKierunek, true, &T::ZdanieR2K, &T::CzynR2K},
      {15, nullptr, O::Pary, PoleKierunek, false, &T::ZdanieOR2K, &T::CzynR2K},
      {16, "wogrssp", O::Km, PoleTor, true, &T::ZdanieSSP, &T::CzynSSP},
      {17, "oogrssp", O::Km, PoleTor, false, &T::ZdanieSSP, &T::CzynSSP},
      {18, "zmk", O::Nic, PoleTor | PoleGodz | PoleKierunek | PolePowod, true, &T::ZdanieKierunku, &T::CzynZMK},
      {19, "ozmk", O::Nic, PoleTor | PoleGodz | PoleKierunek, false, &T::ZdanieKierunku, &T::CzynZMK},
  };
  for (const TOdpowiedzR& o : Tabela)
    if (o.Kod == kod) return &o;
  return nullptr;
}

// Code 0 comes first because it may open the conversation; the other codes do nothing until one is
// open. A reply then runs in a fixed order: required field, sentence, fields, confirmation,
// speech, deed.
void TSkrzynkaTel::MowiDoPostR(TNacisk& n, TPostR& post, const TArgumentyLinii& a) {
  TLiniaTel& linia = tel_.LinieTel[n.Linia];
  if (n.Kod == 0) {
    SluchamPostR(n, post, linia);
    return;
  }
  if (!linia.Rozmowa) return;
  if (n.Kod == 1) {
    Mow(tel_.Powtorzenie(tel_.ZbierzPary()));
    post.TelPrzyjalem();
    tel_.WyczyscListe();
    return;
  }
  const TOdpowiedzR* o = OdpowiedzR(n.Kod);
  if (!o) return;
  TRozmowaR r(n, post, a);
  if ((o->Wymog == TOdpowiedzR::Numer && n.Numer.empty()) ||
      (o->Wymog == TOdpowiedzR::Pary && r.pary.empty()) || (o->Wymog == TOdpowiedzR::Km && r.km.empty()))
    return;
  r.wlacz = o->Wlacz;
  if (o->Wzor) r.p.Kod = o->Wzor;
  // Must run before the fields are copied below, since it may rewrite the press: the shunting
  // number, a deduced track, the direction.
  if (o->Zdanie && !(this->*o->Zdanie)(r)) return;
  if (o->Pola & PoleNumer) r.p.Numer = n.Numer;
  if (o->Pola & PoleGodz) r.p.Godz = n.Godz;
  if (o->Pola & PolePowod) r.p.Powod = n.Powod;
  if (o->Pola & PoleTor) r.p.Tor = n.Tor;
  if (o->Pola & PoleKierunek) {
    r.p.Od = n.Od;
    r.p.Do = n.Do;
  }
  const std::string s = tel_.WzorTel(r.p);
  if (!Potwierdz(n, s, r.zawsze)) return;
  Mow(s);
  (this->*o->Czyn)(r, s);
}

// One button with three meanings: it ends the talk when PrzyciskKoniec is set, introduces the
// dispatcher in an open conversation, or answers a waiting call. With no conversation and an empty
// queue it does nothing.
void TSkrzynkaTel::SluchamPostR(TNacisk& n, TPostR& post, TLiniaTel& linia) {
  TPolaTel p;
  p.Kod = "koniec";
  if (tel_.PrzyciskKoniec) {
    post.TelKoniec();
    Mow(tel_.WzorTel(p));
  } else if (linia.Rozmowa || linia.Kolejka() > 0) {
    // Chosen before OtworzRozmowe is called, while the flag still tells whether the call was
    // already open.
    p.Kod = linia.Rozmowa ? "przedst" : "sluch";
    p.Nazwa = NazwaStacji;
    p.Nazwa2 = stacja_.Nazwisko();
    if (!linia.Rozmowa) tel_.OtworzRozmowe(n.Linia);
    Mow(tel_.WzorTel(p));
  }
}

// ---------------------------------------------------------------- the sentences' own work

bool TSkrzynkaTel::ZdanieManewru(TRozmowaR& r) {
  // Shunting runs are told apart by track: "manewr" with track 5 becomes "manewr5", and the deeds
  // and the repeat-back keys use that form.
  if (ZawieraManewr(r.n.Numer)) r.n.Numer = "manewr" + r.n.Tor;
  return true;
}

bool TSkrzynkaTel::ZdanieZPoz(TRozmowaR& r) {
  TNacisk& n = r.n;
  // A request for a run to a kilometre and back asks the destination first, and is always
  // confirmed.
  r.zawsze = n.Kod == 3;
  if (r.zawsze) {
    // An answer of "12" becomes "kilometra 12 i z powrotem"; an answer that is no number is spoken
    // as typed. -100 serves as the mark of a failed conversion.
    r.cel = OnJazdaDo ? OnJazdaDo(PropozycjaJazdyDo) : std::string(PropozycjaJazdyDo);
    if (r.cel == PropozycjaJazdyDo)
      r.cel = "kilometra i z powrotem";
    else if (TekstNaLiczbeDef(r.cel, -100) != -100)
      r.cel = "kilometra " + r.cel + " i z powrotem";
  }
  r.p.Km = r.cel;
  r.szunt = ZawieraManewr(n.Numer);
  ZdanieManewru(r);
  r.p.Numer = n.Numer;
  // A shunting run already carries its track in the number, so neither the track nor its closure
  // is worded separately.
  if (!r.szunt) {
    r.p.Tor = n.Tor;
    r.p.Zamkniety = r.post.ZnajdzTor(n.Tor);
  }
  return true;
}

bool TSkrzynkaTel::ZdanieOdj(TRozmowaR& r) {
  TNacisk& n = r.n;
  // Leaves before the lookup: runs entered in KmPowrotu are not shunting ones.
  if (ZawieraManewr(n.Numer)) return ZdanieManewru(r);
  // The departure of a run to a kilometre names its destination and keeps it for 3 h more.
  for (TKmPowrotu& k : KmPowrotu)
    if (k.Numer == n.Numer) {
      r.p.Km = k.Km;
      k.Czas = CzasKmPoOdjezdzie;
    }
  r.p.Tor = n.Tor;
  r.p.Zamkniety = r.post.ZnajdzTor(n.Tor);
  return true;
}

bool TSkrzynkaTel::ZdanieKierunku(TRozmowaR& r) {
  UstalKierunek(r.n, r.stacje, r.pary);
  return true;
}

bool TSkrzynkaTel::ZdanieR2K(TRozmowaR& r) {
  TNacisk& n = r.n;
  const std::string inny = UstalKierunek(n, r.stacje, r.pary);
  r.zamkniety = r.post.ZnajdzTor(inny);
  // Two choices in one: a closed other track picks the forms ending in 1, a swapped pair those
  // starting with p. The swapped forms carry no number or time.
  r.p.Kod = r.zamkniety ? (n.Zamiana ? "pwr2k1" : "wr2k1") : (n.Zamiana ? "pwr2k2" : "wr2k2");
  if (!n.Zamiana) {
    r.p.Numer = n.Numer;
    r.p.Godz = n.Godz;
  }
  return true;
}

bool TSkrzynkaTel::ZdanieOR2K(TRozmowaR& r) {
  TNacisk& n = r.n;
  // Taken before the track may be filled in below, so that a deduced track reaches the deed but is
  // not spoken.
  const bool wpisany = !n.Tor.empty();
  if (!wpisany && std::count(r.pary.begin(), r.pary.end(), ',') == 1) {
    const auto dwa = Podziel(r.pary, ',');
    // With a single pair the track can be worked out: the first one if the post finds it under
    // two-way running, otherwise the second.
    n.Tor = r.post.ZnajdzTorR2K(dwa[0]) ? dwa[0] : dwa[1];
  }
  const std::string inny = UstalKierunek(n, r.stacje, r.pary);
  r.p.Kod = n.Zamiana ? "por2k" : "or2k";
  // For pair "1,2" and typed track 2 this reads "2, 1".
  r.p.Tor = wpisany ? n.Tor + ", " + inny : std::string();
  if (!n.Zamiana) r.p.Godz = n.Godz;
  return true;
}

bool TSkrzynkaTel::ZdanieSSP(TRozmowaR& r) {
  // A line with several crossings asks which one; the choice is then always confirmed.
  r.zawsze = r.km.find(';') != std::string::npos;
  if (r.zawsze) {
    const auto kilometry = Podziel(r.km, ';');
    const int i = OnWyborKmSSP ? OnWyborKmSSP(kilometry) : -1;
    // No window, a cancelled choice or an empty piece ends the press with nothing said and nothing
    // changed.
    if (i < 0 || i >= static_cast<int>(kilometry.size()) || kilometry[i].empty()) return false;
    r.km = kilometry[i];
  }
  r.p.Km = r.km;
  return true;
}

// ---------------------------------------------------------------- the deeds

void TSkrzynkaTel::CzynZPoz(TRozmowaR& r, const std::string&) {
  const bool dokm = r.n.Kod == 3;
  r.post.TelZPoz(r.n.Numer, r.n.Tor, dokm);
  // Remembered so that the departure report can name the same destination; CzynZatrzymany removes
  // the entry, and otherwise KrokKmPowrotu lets it run out.
  if (dokm && !r.szunt) KmPowrotu.push_back({r.n.Numer, r.cel, CzasKmPowrotu});
}

void TSkrzynkaTel::CzynDPoz(TRozmowaR& r, const std::string& s) {
  r.post.TelDPoz(r.n.Numer, true);
  // The key lets CzynZatrzymany withdraw this repeat-back if the train is stopped after all.
  if (!stacja_.BezPowtTel()) r.post.DodajPowtTel(s, "dpoz" + NaMale(r.n.Numer));
}

void TSkrzynkaTel::CzynStoj(TRozmowaR& r, const std::string&) { r.post.TelStoj(r.n.Numer); }

void TSkrzynkaTel::CzynOdj(TRozmowaR& r, const std::string& s) {
  r.post.TelOdjazd(r.n.Numer, r.n.Tor, true);
  PowtorzeniePosterunku(r.post, s, "odj", r.n.Numer);
}

// Written out instead of calling PowtorzeniePosterunku: the key is empty here, and that method
// would then register nothing with repeat-backs off, while a numeric train number is still wanted.
void TSkrzynkaTel::CzynPrzyj(TRozmowaR& r, const std::string& s) {
  r.post.TelPrzyjazd(r.n.Numer, true);
  if (!stacja_.BezPowtTel())
    r.post.DodajPowtTel(s, "");
  else if (TekstJestCalkowita(r.n.Numer))
    r.post.DodajPowtTel(r.n.Numer, "");
}

void TSkrzynkaTel::CzynZatrzymac(TRozmowaR& r, const std::string&) { r.post.TelZatrzymac(r.n.Numer); }

void TSkrzynkaTel::CzynZatrzymany(TRozmowaR& r, const std::string& s) {
  const std::string& numer = r.n.Numer;
  r.post.TelZatrzymany(numer);
  KmPowrotu.erase(std::remove_if(KmPowrotu.begin(), KmPowrotu.end(),
                                 [&](const TKmPowrotu& k) { return k.Numer == numer; }),
                  KmPowrotu.end());
  if (!stacja_.BezPowtTel()) r.post.DodajPowtTel(s, "");
  // A stopped train makes the pending repeat-backs of its clearance and departure pointless. The
  // keys must be built exactly as CzynDPoz and CzynOdj build them, lower case included.
  r.post.UsunPowtTel("dpoz" + NaMale(numer));
  r.post.UsunPowtTel("odj" + NaMale(numer));
}

void TSkrzynkaTel::CzynWWP(TRozmowaR& r, const std::string& s) {
  r.post.TelWWP(r.n.Tor, r.wlacz, r.n.Minuty);
  // With the empty code, switching repeat-backs off leaves nothing registered for a closure.
  PowtorzeniePosterunku(r.post, s, "", "");
}

void TSkrzynkaTel::CzynTZP(TRozmowaR& r, const std::string& s) {
  r.post.TelTZP(r.n.Tor, r.wlacz, r.n.Minuty);
  PowtorzeniePosterunku(r.post, s, "", "");
}

void TSkrzynkaTel::CzynZMK(TRozmowaR& r, const std::string& s) {
  r.post.TelZMK(r.n.Tor, r.wlacz, r.n.Minuty);
  PowtorzeniePosterunku(r.post, s, "", "");
}

void TSkrzynkaTel::CzynR2K(TRozmowaR& r, const std::string& s) {
  // Putting the two-way running in force asks nothing of the time; calling it off, nothing of
  // the other track.
  if (r.wlacz)
    r.post.TelR2K(r.n.Tor, true, 0, r.n.Zamiana, !r.zamkniety);
  else
    r.post.TelR2K(r.n.Tor, false, r.n.Minuty, r.n.Zamiana, false);
  if (!r.n.Zamiana) PowtorzeniePosterunku(r.post, s, "", "");
}

void TSkrzynkaTel::CzynSSP(TRozmowaR& r, const std::string&) {
  // The same kilometre stands as start and end, so 12.5 gives "12.5 12.5 -20". Both branches must
  // build the same text.
  const std::string tekst = r.km + " " + r.km + " -20";
  if (r.wlacz)
    r.post.TelWOgrSSP(tekst, r.n.Tor);
  else
    r.post.TelOOgrSSP(tekst, r.n.Tor);
}

// Follows the course of MowiDoPostR, but the wording and the deed are chosen by
// TelefonogramDlaPostD and carried out by PrzyjmijTelefonogramD. When a.Mow is off, nothing is
// spoken or confirmed, the input fields are not cleared, and the post receives an empty sentence.
void TSkrzynkaTel::MowiDoPostD(TNacisk& n, TPostD& post) {
  const TArgumentyPostD& a = ArgumentyPosterunkuSKP;
  TLiniaTel& linia = tel_.LinieTel[n.Linia];
  if (n.Kod == 0) {
    TPolaTel p;
    p.Kod = "koniec";
    if (tel_.PrzyciskKoniec) {
      post.TelKoniec();
      if (a.Mow) Mow(tel_.WzorTel(p));
    } else if (linia.Rozmowa || linia.Kolejka() > 0) {
      p.Kod = linia.Rozmowa ? "przedst" : "sluch";
      p.Nazwa = NazwaStacji;
      p.Nazwa2 = stacja_.Nazwisko();
      if (!linia.Rozmowa) tel_.OtworzRozmowe(n.Linia);
      if (a.Mow) Mow(tel_.WzorTel(p));
    }
    return;
  }
  if (!linia.Rozmowa) return;
  if (n.Kod == 1) {
    // The keeper takes the dispatcher's repeat-back as it is; nothing of his changes.
    Mow(tel_.Powtorzenie(tel_.ZbierzPary()));
    tel_.WyczyscListe();
    return;
  }
  TPolaPrzyciskuD pp;
  pp.Kod = n.Kod;
  pp.Numer = n.Numer;
  pp.Czas = n.Godz;
  pp.Powod = n.Powod;
  pp.Tor = n.Tor;
  pp.MinutyNaprzod = n.Minuty;
  if (n.Kod == 6)
    for (TKmPowrotu& k : KmPowrotu)
      if (k.Numer == n.Numer) {
        pp.Cel = k.Km;
        k.Czas = CzasKmPoOdjezdzie;
      }
  const TTelefonogramD t = TelefonogramDlaPostD(a, pp);
  if (!t.Dziala) return;
  std::string zdanie;
  if (a.Mow) {
    TPolaTel p;
    p.Kod = t.Kod;
    p.Numer = t.Numer;
    p.Tor = t.Tor;
    p.Godz = t.Czas;
    p.Powod = t.Powod;
    p.Km = t.Cel;
    if (t.Kierunek) {
      UstalKierunek(n, a.NazwyStacji, a.ParyTorow);
      p.Od = n.Od;
      p.Do = n.Do;
    }
    zdanie = tel_.WzorTel(p);
    if (!Potwierdz(n, zdanie, false)) return;
    Mow(zdanie);
  }
  PrzyjmijTelefonogramD(post, a, pp, t, zdanie, stacja_.BezPowtTel());
}

// Reads the fields once into a TNacisk, where unusable entries become empty, and passes it to the
// post on the active line. With no line switched on, the fields are not touched.
void TSkrzynkaTel::PrzyciskTel(int kod) {
  tel_.DyzurnyMowil = false;
  const int linia = tel_.WlaczonaLinia();
  if (linia >= 0) {
    TNacisk n;
    n.Kod = kod;
    n.Linia = linia;
    n.Numer = ObetnijBiale(tel_.Edit1.Tekst);
    // The bare word "manewr" has no digits and would fail the pattern, so it is let through
    // separately.
    if (!ParsujNumerTel(n.Numer, false) && !RowneBezWielkosci(n.Numer, "manewr")) n.Numer.clear();
    if (ZawieraManewr(n.Numer) && kod != 18) n.Numer = "manewr";
    n.Godz = ObetnijBiale(Edit2);
    n.Powod = ObetnijBiale(Edit3);
    n.Tor = ObetnijBiale(Edit4);
    if (!ParsujNumerTel(n.Tor, true)) n.Tor.clear();
    // Reached in effect by code 18 alone, as the other codes were cut to the bare word above:
    // "manewr 123" becomes "123".
    if (RowneBezWielkosci(ObetnijZnaki(n.Numer, 7), "manewr ")) n.Numer = UsunZnaki(n.Numer, 1, 7);
    const int32_t ms = MsGodziny(n.Godz);
    if (ms < 0) {
      n.Godz.clear();
    } else {
      // The distance from the current full minute, taken the shorter way round midnight. At 23:50
      // a typed 00:10 gives -85200000 ms, corrected to 1200000, so 20 minutes ahead. At 00:10 a
      // typed 23:40 comes out as 30 minutes ago and counts as 0.
      int32_t d = ms - MsDoby(stacja_.Czas()) / 60000 * 60000;
      if (d > 43200000) d -= 86400000;
      if (d < -43200000) d += 86400000;
      n.Minuty = d < 0 ? 0.0f : static_cast<float>(d) / 60000.0f;
    }
    // A shunting request is handled as a run to a kilometre and back, so it asks for the
    // destination and is confirmed whatever the setting.
    if (n.Kod == 2 && RowneBezWielkosci(n.Numer, "manewr")) n.Kod = 3;
    if (const TArgumentyLinii* a = stacja_.Argumenty(linia))
      if (TPostR* post = stacja_.PostLinii(linia)) MowiDoPostR(n, *post, *a);
    if (linia == LiniaPosterunkuD)
      if (TPostD* post = stacja_.PostDLinii(linia)) MowiDoPostD(n, *post);
    tel_.Edit1.Zmieniony = false;
  }
  // Once the dispatcher has spoken in this press, the code 0 button turns into the one that ends
  // the conversation.
  if (tel_.DyzurnyMowil && !tel_.PrzyciskKoniec) tel_.PrzyciskKoniec = true;
  tel_.DyzurnyMowil = false;
}

}  // namespace lumo
