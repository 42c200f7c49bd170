// The state file: the host writes it whole in memory and atomically to disk, and loads it in two
// phases. Every block and section is first read into staged copies; only when all of them and the
// trailer are good are they put in place, so a file that cannot be read leaves the running
// simulation exactly as it was, and it keeps running.
#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <new>
#include <string_view>

#include "app/core/Dziennik.h"
#include "app/core/Ewidencja.h"
#include "app/core/KomunikatZapisu.h"
#include "app/core/StanSymulacji.h"
#include "app/core/TStacja.h"
#include "app/core/Usterki.h"
#include "comms/ObslugaPosterunkow.h"
#include "comms/StanLacznosci.h"
#include "engine/TSRK.h"
#include "interlocking/Krawedzie.h"
#include "interlocking/TablicePrzebiegow.h"
#include "interlocking/TZaleznosci.h"
#include "planview/StanWidoku.h"
#include "platform/Czas.h"
#include "platform/Pliki.h"
#include "platform/Zasoby.h"
#include "panel/Pulpit.h"
#include "posts/TBLC.h"
#include "posts/TEap.h"
#include "posts/TPostD.h"
#include "posts/TPostR.h"
#include "posts/TSSP.h"
#include "sound/DXWaveList.h"

namespace lumo {

namespace {

constexpr const char* TytulBledu = "Błąd";
constexpr const char* SekcjaZnacznika = "wersja";
constexpr const char* SekcjaKonca = "niewłaściwa struktura pliku";
constexpr const char* SekcjaFinalizacji = "finalizacja";
constexpr const char* SekcjaSilnika = "TSRK";
constexpr const char* SekcjaZaleznosci = "USRK";
// The neighbouring posts' blocks lie from the first of them to the crossing keeper's.
constexpr std::string_view PierwszyPosterunek = "Wilamowice", OstatniPosterunek = "PostSKPTW";

// The start states built into the program.
constexpr std::array<std::string_view, 4> StanyStartowe = {"START1", "START2", "START3", "START4"};

// A component's block: the component writes it, reads it into its own staged copy, and puts
// that in place.
template <auto Skladnik>
constexpr TOdcinekStanu Blok(const char* nazwa) {
  return {nazwa, [](TStacja& s, TZapisStrumienia& z) { (s.*Skladnik)->ZapiszStan(z); },
          [](TStacja& s, TOdczytStrumienia& o, TWczytanyStan&) { return (s.*Skladnik)->WczytajStan(o); },
          [](TStacja& s, TWczytanyStan&) { (s.*Skladnik)->ZatwierdzStan(); }};
}

// A neighbouring post's block: read whatever timetable it was written with, and matched with the
// one the loaded timetable gives the post once the whole file is read (PrzygotujRozkladyPosterunkow).
template <auto Posterunek>
constexpr TOdcinekStanu BlokPosterunku(const char* nazwa) {
  return {nazwa, [](TStacja& s, TZapisStrumienia& z) { (s.*Posterunek)->ZapiszStan(z); },
          [](TStacja& s, TOdczytStrumienia& o, TWczytanyStan&) {
            return (s.*Posterunek)->WczytajStanDowolnegoRozkladu(o);
          },
          [](TStacja& s, TWczytanyStan&) { (s.*Posterunek)->ZatwierdzStan(); }};
}
// Their blocks' names in the order of TStacja::Posterunki.
constexpr std::array<const char*, 4> BlokiPosterunkow = {"Wilamowice", "Vezuzu", "TestowoW", "TestowoZ"};

// The communications' sections, kept staged by TStanLacznosci and put in place together after
// the last of them.
TObiektyLacznosci ObiektyLacznosci(TStacja& s) {
  return {*s.Telefon, *s.SkrzynkaTel, *s.Radio, *s.RozkazyPisemne, s.NumeryRozkazow, s.KolejkaKomunikatow};
}
// A section refused for a value the program never writes says which.
bool Przyjeta(TStacja& s, bool przyjeta) {
  if (!przyjeta && !s.StanLacznosci->Blad().empty()) throw TBladStrumienia(s.StanLacznosci->Blad());
  return przyjeta;
}
void BezZatwierdzenia(TStacja&, TWczytanyStan&) {}

constexpr TOdcinekStanu NumeryRozkazow = {
    "numery rozkazów",
    [](TStacja& s, TZapisStrumienia& z) { s.StanLacznosci->ZapiszNumery(z, ObiektyLacznosci(s)); },
    [](TStacja& s, TOdczytStrumienia& o, TWczytanyStan&) { return Przyjeta(s, s.StanLacznosci->WczytajNumery(o)); },
    BezZatwierdzenia};
constexpr TOdcinekStanu Lacznosc = {
    "łączność", [](TStacja& s, TZapisStrumienia& z) { s.StanLacznosci->ZapiszLacznosc(z, ObiektyLacznosci(s)); },
    [](TStacja& s, TOdczytStrumienia& o, TWczytanyStan&) {
      // The call points name signals of the engine's tables, whose lengths a loaded engine block
      // shares with the running one.
      const TZakresySygnalow sygnaly{s.SRK1->FSygnalySw.size(), s.SRK1->FSygnalyKs.size()};
      return Przyjeta(s, s.StanLacznosci->WczytajLacznosc(o, sygnaly));
    },
    BezZatwierdzenia};
constexpr TOdcinekStanu ArchiwumRozkazow = {
    "archiwum rozkazów",
    [](TStacja& s, TZapisStrumienia& z) { s.StanLacznosci->ZapiszArchiwum(z, ObiektyLacznosci(s)); },
    [](TStacja& s, TOdczytStrumienia& o, TWczytanyStan&) { return Przyjeta(s, s.StanLacznosci->WczytajArchiwum(o)); },
    BezZatwierdzenia};
constexpr TOdcinekStanu FormularzeLacznosci = {
    "formularze łączności",
    [](TStacja& s, TZapisStrumienia& z) { s.StanLacznosci->ZapiszFormularze(z, ObiektyLacznosci(s)); },
    [](TStacja& s, TOdczytStrumienia& o, TWczytanyStan&) { return Przyjeta(s, s.StanLacznosci->WczytajFormularze(o)); },
    [](TStacja& s, TWczytanyStan&) {
      TObiektyLacznosci o = ObiektyLacznosci(s);
      s.StanLacznosci->Zatwierdz(o);
    }};

// The stretches between the magic strings, in the file's order.
constexpr TOdcinekStanu Odcinki[] = {
    Blok<&TStacja::SRK1>(SekcjaSilnika),
    Blok<&TStacja::Pulpit>("Pulpit"),
    Blok<&TStacja::PulpitTel>("PulpitTel"),
    Blok<&TStacja::PulpitRadio>("PulpitRadio"),
    Blok<&TStacja::BLC1Z>("BLC1Z"),
    Blok<&TStacja::BLC1W>("BLC1W"),
    Blok<&TStacja::BLC2Z>("BLC2Z"),
    Blok<&TStacja::BLC1L>("BLC1L"),
    Blok<&TStacja::EAP2L>("EAP2L"),
    BlokPosterunku<&TStacja::Wilamowice>(BlokiPosterunkow[0]),
    BlokPosterunku<&TStacja::VEZUZU>(BlokiPosterunkow[1]),
    BlokPosterunku<&TStacja::TestowoW>(BlokiPosterunkow[2]),
    BlokPosterunku<&TStacja::TestowoZ>(BlokiPosterunkow[3]),
    Blok<&TStacja::PostSKPTW>("PostSKPTW"),
    Blok<&TStacja::KM_69_708>("KM_69_708"),
    {"ustawienia", ZapiszUstawieniaStanu, WczytajUstawieniaStanu, ZatwierdzUstawieniaStanu},
    {"debuglog", ZapiszDziennikStanu, WczytajDziennikStanu, ZatwierdzDziennikStanu},
    NumeryRozkazow,
    Lacznosc,
    ArchiwumRozkazow,
    {"rozkład", ZapiszRozkladStanu, WczytajRozkladStanu, ZatwierdzRozkladStanu},
    {"dźwięk", ZapiszDzwiekStanu, WczytajDzwiekStanu, ZatwierdzDzwiekStanu},
    {"usterki, przyciski", ZapiszUsterkiStanu, WczytajUsterkiStanu, ZatwierdzUsterkiStanu},
    FormularzeLacznosci,
    {SekcjaZaleznosci, ZapiszUSRKStanu, WczytajUSRKStanu, ZatwierdzUSRKStanu},
    {"USRK - indywidualne", ZapiszUSRKIndywidualneStanu, WczytajUSRKIndywidualneStanu, ZatwierdzUSRKIndywidualneStanu},
};

// What the engine's block holds against those who command the engine, once the whole file is read.
// A substitute-signal permission comes only from the desk, to a route signal (with the W24
// permission on an exit towards a line), and from Testowo Zachodnie to signal K, which keeps it
// for good: on any other signal, or a W24 permission with no Sz, nothing would ever put it out. The
// keeper commands his barriers only as his state passes its points: one raised while his state
// holds it commanded down would never be lowered again under a route over his crossing.
void SprawdzSilnikWczytany(const TStacja& s) {
  const TSRK& e = *s.SRK1;
  for (int32_t n = 0; n < static_cast<int32_t>(e.FSygnalySw.size()); ++n) {
    const bool sz = e.SygnalSzWczytany(n), w24 = e.ZezwolenieW24Wczytane(n);
    if (!sz && !w24) continue;
    const bool trasy = std::any_of(tablice::Trasy.begin(), tablice::Trasy.end(),
                                   [n](const tablice::TTrasa& t) { return t.Sygnal == n; });
    const std::string& nazwa = e.FSygnalySw[static_cast<size_t>(n)].Nazwa;
    if (sz && !trasy && n != SygnalZezwoleniaPosterunku)
      throw TBladStrumienia("Sygnał zastępczy semafora " + nazwa +
                            ", którego nie podaje ani pulpit, ani posterunek, w bloku silnika.");
    if (w24 && (!sz || !trasy))
      throw TBladStrumienia("Zezwolenie W24 semafora " + nazwa + " bez sygnału zastępczego z pulpitu, w bloku silnika.");
  }
  for (const int32_t n : s.PostSKPTW->RogatkiOpuszczoneWczytane())
    if (e.RogatkaPodnoszonaWczytana(n))
      throw TBladStrumienia("Rogatka " + e.FRogatki[static_cast<size_t>(n)].Nazwa +
                            " podnoszona, choć dróżnik jej nie podniósł, w bloku silnika.");
}

// The hourglass shows while the file is written or read.
class TKlepsydra {
 public:
  explicit TKlepsydra(const std::function<void(bool)>& f) : f_(f) {
    if (f_) f_(true);
  }
  ~TKlepsydra() {
    if (f_) f_(false);
  }
  TKlepsydra(const TKlepsydra&) = delete;
  TKlepsydra& operator=(const TKlepsydra&) = delete;

 private:
  const std::function<void(bool)>& f_;
};

// A save that must wait for the autosave still being written looks again this often, so the
// window can keep itself painted, and after the wait below tells the user what it waits for: a
// healthy disk takes a file well within it.
constexpr std::chrono::milliseconds KrokCzekaniaNaZapis{100};
constexpr std::chrono::seconds CzekanieDoKomunikatu{3};
// The title of that message for a state file the program writes and waits for itself.
constexpr const char* TytulZapisu = "Zapis stanu";

// What the user is told of a state file that was not written.
std::string OpisBleduZapisu(const TWynikZapisu& w, const std::string& plik) {
  return KomunikatZapisu(w, plik, "stanu symulacji");
}

}  // namespace

std::span<const TOdcinekStanu> OdcinkiStanu() { return Odcinki; }

// ---- Writing -------------------------------------------------------------------------------

std::vector<uint8_t> TStacja::ZapiszStan() { return ZapiszStan({}); }

std::vector<uint8_t> TStacja::ZapiszStan(std::vector<uint8_t>&& bufor) {
  TZapisStrumienia z(std::move(bufor));
  z.String(ZnacznikStanu);
  for (const TOdcinekStanu& o : OdcinkiStanu()) o.Zapisz(*this, z);
  z.String(ZnacznikStanu);
  return z.Zabierz();
}

void TStacja::ZapiszStanSymulacji(const std::string& plik) {
  DokonczZapis();
  TKlepsydra klepsydra(OnKlepsydra);
  // Written by a writer of its own, so a disk that stops answering leaves the window painted and
  // the user told what it waits for, as a save waiting for the autosave does. Its own, not the
  // autosave's: a save made while this one waits (the failure report of a window's handler) never
  // finds it taken.
  TZapisWTle zapis(konfiguracja_.ZapisWTle);
  zapis.Zlec(plik, ZapiszStan(std::move(buforZapisu_)));
  std::optional<TZapisWTle::TWynik> w = zapis.Czekaj(KrokCzekaniaNaZapis);
  if (!w) w = CzekajNaDysk(zapis, TytulZapisu, plik);
  // Nobody else collects this writer's outcome: the wait ends with it.
  buforZapisu_ = std::move(w->Zapas.empty() ? w->Dane : w->Zapas);
  // A read-only file is the user's choice: it stays as it is. Whatever stopped the save, the
  // user is told what it was.
  if (!w->Wynik) throw TBladZapisuStanu(OpisBleduZapisu(w->Wynik, plik));
}

void TStacja::ZapiszSamoczynnieWTle(const std::string& plik, const std::string& tytul, const std::string& folder) {
  DokonczZapis();
  std::vector<uint8_t> dane;
  {
    TKlepsydra klepsydra(OnKlepsydra);
    dane = ZapiszStan(std::move(buforZapisu_));
  }
  tytulZapisuWTle_ = tytul;
  plikZapisuWTle_ = plik;
  zapisWTle_.Zlec(plik, std::move(dane), folder);
}

void TStacja::OdbierzZapisWTle() {
  if (std::optional<TZapisWTle::TWynik> w = zapisWTle_.Odbierz()) PrzyjmijZapisWTle(*w);
}

void TStacja::PrzyjmijZapisWTle(TZapisWTle::TWynik& w) {
  buforZapisu_ = std::move(w.Zapas.empty() ? w.Dane : w.Zapas);
  if (w.BezFolderu) return WylaczAutozapisBezFolderu();
  PrzyjmijZapisSamoczynny(w.Wynik ? std::string() : OpisBleduZapisu(w.Wynik, w.Plik), tytulZapisuWTle_);
}

void TStacja::DokonczZapis() {
  if (!zapisWTle_.Zajety()) return;
  std::optional<TZapisWTle::TWynik> w = zapisWTle_.Czekaj(KrokCzekaniaNaZapis);
  if (!w) {
    TKlepsydra klepsydra(OnKlepsydra);
    w = CzekajNaDysk(zapisWTle_, tytulZapisuWTle_, plikZapisuWTle_);
  }
  if (w) PrzyjmijZapisWTle(*w);
}

std::optional<TZapisWTle::TWynik> TStacja::CzekajNaDysk(TZapisWTle& zapis, const std::string& tytul,
                                                        const std::string& plik) {
  // The disk is slow to take the file, or has stopped answering.
  const auto poczatek = std::chrono::steady_clock::now();
  std::optional<TKomunikat> komunikat;
  std::optional<TZapisWTle::TWynik> w;
  // The window keeps itself painted in OnCzekanieNaZapis; should anything in there collect the
  // outcome, there is nothing left to wait for.
  while (zapis.Zajety() && !(w = zapis.Czekaj(KrokCzekaniaNaZapis))) {
    if (!komunikat && std::chrono::steady_clock::now() - poczatek >= CzekanieDoKomunikatu)
      komunikat = TKomunikat{tytul, tytul + " do pliku „" + plik +
                                        "” jeszcze trwa: dysk od kilku sekund nie przyjmuje "
                                        "danych. Program czeka, aż zapis się zakończy."};
    if (OnCzekanieNaZapis) OnCzekanieNaZapis(komunikat ? &*komunikat : nullptr, false);
  }
  // The box goes; nothing to take back where nothing was said.
  if (komunikat && OnCzekanieNaZapis) OnCzekanieNaZapis(nullptr, true);
  return w;
}

// ---- Reading -------------------------------------------------------------------------------

bool TStacja::WczytajStanSymulacji(const std::string& nazwa, bool zPliku) {
  TKlepsydra klepsydra(OnKlepsydra);
  BladWczytania.clear();
  OsiagnietoPosterunki = false;
  SekcjaStanu.clear();

  const bool zasob = !zPliku && std::find(StanyStartowe.begin(), StanyStartowe.end(), nazwa) != StanyStartowe.end();
  bool zaDuzy = false;
  // A built-in state is read where it lies; a file is read into memory.
  std::optional<TBajty> dane;
  try {
    if (zasob)
      dane = konfiguracja_.Zasoby->CzytajBajty(nazwa);
    else if (auto plik = CzytajPlik(nazwa, NajwiekszyPlikStanu, &zaDuzy))
      dane = TBajty(std::move(*plik));
  } catch (const std::bad_alloc&) {
    return OdrzucStan("Za mało pamięci, by odczytać plik „" + nazwa + "”.");
  }
  if (zaDuzy)
    return OdrzucStan("Plik „" + nazwa + "” jest za duży na plik stanu symulacji (ponad " +
                      std::to_string(NajwiekszyPlikStanu >> 20) + " MB).");
  if (!dane) return OdrzucStan("Nie można odczytać pliku „" + nazwa + "”.");

  // 1. Everything into staged copies; nothing of the running simulation changes here.
  TWczytanyStan w;
  w.ZPliku = zPliku;
  bool dobry = false;
  std::string szczegoly;
  try {
    TOdczytStrumienia o(dane->data(), dane->size());
    SekcjaStanu = SekcjaZnacznika;
    dobry = o.StringBajty() == ZnacznikStanu;
    for (const TOdcinekStanu& odc : OdcinkiStanu()) {
      if (!dobry) break;
      SekcjaStanu = odc.Nazwa;
      if (SekcjaStanu == PierwszyPosterunek) OsiagnietoPosterunki = true;
      dobry = odc.Wczytaj(*this, o, w);
      if (dobry && SekcjaStanu == OstatniPosterunek) OsiagnietoPosterunki = false;
    }
    if (dobry) {
      // Every block must have taken exactly what its writer wrote: the trailer ends the file.
      SekcjaStanu = SekcjaKonca;
      dobry = o.StringBajty() == ZnacznikStanu && o.Koniec();
    }
    if (dobry) {
      // Whether a Sz is lit lies in the engine's block and its countdown in the interlocking's:
      // the two are held together once both are read, and a refusal names the interlocking's.
      SekcjaStanu = SekcjaZaleznosci;
      Zaleznosci->SprawdzCzasySz();
      SekcjaStanu = SekcjaSilnika;
      SprawdzSilnikWczytany(*this);
    }
    if (dobry) {
      // A post whose block was written with another timetable is refused as its block.
      const int posterunek = PrzygotujRozkladyPosterunkow(*this, w);
      if (posterunek >= 0) {
        SekcjaStanu = BlokiPosterunkow[static_cast<size_t>(posterunek)];
        OsiagnietoPosterunki = true;
        dobry = false;
      }
    }
  } catch (const std::exception& e) {
    dobry = false;
    szczegoly = OpisWyjatku(&e);
  } catch (...) {
    dobry = false;
  }
  if (!dobry) {
    StanLacznosci->Porzuc();
    return OdrzucStan(RaportWczytania(szczegoly));
  }

  // 2. The whole file is good: every staged copy takes its place.
  SekcjaStanu = SekcjaFinalizacji;
  OsiagnietoPosterunki = false;
  for (const TOdcinekStanu& odc : OdcinkiStanu()) odc.Zatwierdz(*this, w);
  try {
    PoWczytaniuStanu(zPliku);
  } catch (const std::exception& e) {
    // The state is in place, but what follows from it is not all done.
    return OdrzucStan(RaportWczytania(OpisWyjatku(&e)));
  }
  DodajLog("APP", "Wczytano stan symulacji " + nazwa);
  return true;
}

std::string TStacja::RaportWczytania(const std::string& szczegoly) const {
  if (SekcjaStanu == SekcjaZnacznika) return "Nieprawidłowy plik.";
  const std::string poczatek = "Wystąpił błąd podczas odczytu stanu: " + SekcjaStanu + szczegoly +
                               ". Aplikacja może nie działać poprawnie. ";
  if (OsiagnietoPosterunki)
    return poczatek +
           "Błąd może być spowodowany modyfikacją pliku rozkładu - w przeciwnym razie proszę o kontakt oraz "
           "przesłanie pliku stanu powodującego błąd.";
  return poczatek + "Proszę o kontakt oraz przesłanie pliku stanu powodującego błąd.";
}

bool TStacja::OdrzucStan(const std::string& tekst) {
  BladWczytania = tekst;
  DodajLog("ERR", tekst);
  DodajKomunikat(TytulBledu, tekst);
  return false;
}

// What the reader does beyond putting the data in place, then the section "finalizacja".
void TStacja::PoWczytaniuStanu(bool zPliku) {
  // "debuglog": the debug window's list shows the loaded log through its filter.
  if (Gotowy) OdswiezWidokLogu();
  // "rozkład": a start state keeps only the running records that took a report, and the records
  // are gone over at the next tick and once more right after it.
  if (!zPliku) {
    Ewidencja->PoWczytaniuStanuStartowego();
    Ewidencja->OdswiezSEPE = 1;
    Ewidencja->SEPEZaraz = true;
  }
  Ewidencja->WypelnijListePociagow();
  // The train menu's train belonged to the simulation that was running.
  Widok->WybranySklad = -1;

  // What the file says of the engine's reports is worked out again from the loaded engine: first
  // the engine's own signals (lamps against their indications), then the interlocking's and the
  // desk's view of the engine with its routes and aspects, and the crossing monitoring's record of
  // the road signals. The desk shows again what the loaded state gives, no change the simulation
  // makes: no bulb is tried for it and the random generator draws nothing, for the reports of the
  // engine's own pass too.
  {
    struct TBezProb {
      TPulpit& P;
      const bool Proby = P.ProbyZarowek;
      ~TBezProb() { P.ProbyZarowek = Proby; }
    } bezProb{*Pulpit};
    Pulpit->ProbyZarowek = false;
    SRK1->PoWczytaniuStanu();
    Zaleznosci->PoWczytaniuStanu();
    if (Krawedzie) Krawedzie->PoWczytaniuStanu();
  }
  // 1. The faults dialog's lists.
  if (Gotowy) Usterki->OdswiezUsterki();
  // 2. Every clip stops; those that were playing start again.
  const std::array<uint8_t, 40> grajace = GrajaceFale;
  for (int n = 0; n < DXWaveList1->Items.Count(); ++n) DXWaveList1->Items.GetItem(n).Stop();
  for (int n = 0; n < DXWaveList1->Items.Count() && n < static_cast<int>(grajace.size()); ++n)
    if (grajace[static_cast<size_t>(n)]) DXWaveList1->Items.GetItem(n).Play(false);
  GrajaceFale = grajace;
  // 4. A loaded file runs at x1, or stands when it was saved standing.
  if (zPliku) {
    TrackBar1.UstawPozycje(SRK1->Tempo == 0.0f ? 0 : PozycjaTempaX1);
    if (Ustawienia.Glosnosc != 0) GlosnoscPrzedWyl = Ustawienia.Glosnosc;
  }
  // 6. The speed and the levels, each through its setter.
  TrackBar1Change();
  UstawRuchDod(Ustawienia.RuchDod);
  UstawOpoznienia(Ustawienia.Opoznienia);
  UstawUsterki(Ustawienia.Usterki);
  UstawGlosnosc(Ustawienia.Glosnosc);
  // 7. The train list is drawn again.
  Ewidencja->ListaZmieniona = true;
  // 8. Autosave counts from the loaded clock; the start entries do not ask to save for a minute.
  ZapamietajMinuteAutozapisu();
  NiedawnoZapisano = 60000;
  // 9. A shift taken over from a start state meets new operators at the posts.
  if (!zPliku) {
    TestowoW->NowyDyzurny();
    TestowoZ->NowyDyzurny();
    Wilamowice->NowyDyzurny();
    PostSKPTW->NowyDyzurny();
    VEZUZU->NowyDyzurny();
  }
  // 3., 4., 5., 7.: what the window shows of it.
  if (OnWczytanoStan) OnWczytanoStan();
}

}  // namespace lumo
