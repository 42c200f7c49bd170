#include "app/core/TStacja.h"

#include <algorithm>
#include <cmath>

#include "app/core/Dziennik.h"
#include "app/core/Ewidencja.h"
#include "app/core/Foldery.h"
#include "app/core/MenuSymulacji.h"
#include "app/core/PrzebiegiPrzejazdu.h"
#include "app/core/Rozklad.h"
#include "app/core/Usterki.h"
#include "comms/Meldunki.h"
#include "comms/ObslugaBlokad.h"
#include "comms/ObslugaPrzejazdu.h"
#include "comms/ObslugaPosterunkuD.h"
#include "comms/Radio.h"
#include "comms/RozkazyPisemne.h"
#include "comms/ObslugaPosterunkow.h"
#include "comms/SkrzynkaTel.h"
#include "comms/StanLacznosci.h"
#include "comms/Telefon.h"
#include "engine/TSRK.h"
#include "interlocking/Krawedzie.h"
#include "interlocking/StanUZK.h"
#include "interlocking/TZaleznosci.h"
#include "panel/Pulpit.h"
#include "planview/StanWidoku.h"
#include "posts/TBLC.h"
#include "posts/TEap.h"
#include "posts/TPostR.h"
#include "posts/TSSP.h"
#include "posts/TPostD.h"
#include "platform/Czas.h"
#include "platform/Dzwiek.h"
#include "platform/Ini.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"
#include "platform/Pliki.h"
#include "platform/Tekst.h"
#include "platform/Zasoby.h"
#include "sound/DXWaveList.h"

namespace lumo {

namespace {

constexpr const char* TytulBledu = "Błąd";

// No built-in scenario at all: every resource is missing.
class TBrakZasobow : public IZasoby {
 public:
  std::optional<std::vector<uint8_t>> Czytaj(const std::string&) const override { return std::nullopt; }
};

}  // namespace

TStacja::TStacja(TKonfiguracjaStacji konfiguracja)
    : konfiguracja_(std::move(konfiguracja)), zapisWTle_(konfiguracja_.ZapisWTle) {
  if (!konfiguracja_.Dzwiek) {
    cisza_ = std::make_unique<TCichaUslugaDzwieku>();
    konfiguracja_.Dzwiek = cisza_.get();
  }
  if (!konfiguracja_.Zasoby) {
    static const TBrakZasobow brak;
    konfiguracja_.Zasoby = &brak;
  }
  DXWaveList1 = std::make_unique<TDXWaveList>(*konfiguracja_.Dzwiek, *konfiguracja_.Zasoby);
  if (!konfiguracja_.Zegar) konfiguracja_.Zegar = [] { return ZegarRzeczywistyMs(); };
  SRK1 = std::make_unique<TSRK>(konfiguracja_.Zegar);
  // The station's light signals report their checks through the hold counters.
  SRK1->OpKnSygn = true;
  SRK1->OnTimer = [this](TSRK* s, int32_t dt, int32_t dtr, double czas) { SRK1Timer(s, dt, dtr, czas); };
  SRK1->OnLog = [this](TSRK* s, const std::string& msg) { SRK1Log(s, msg); };
  // What the layout reader has to tell the user is shown like every other message.
  SRK1->OnKomunikat = [this](TSRK*, const std::string& tekst) { DodajKomunikat("Układ torów", tekst); };
  SRK1->OnZmianaNrSk = [this](TSRK* s, int32_t z, int32_t na) { SRK1ZmianaNrSk(s, z, na); };
  SRK1->OnRozlacz = [this](TSRK* s, int32_t n) { SRK1Rozlacz(s, n); };
  TrackBar1.OnZmiana = [this](int) { TrackBar1Change(); };

  UtworzPulpity();
  UtworzBlokady();
  UtworzPosterunekD();
  UtworzZaleznosci();
  UtworzPosterunki();
  UtworzPrzejazd();
  UtworzEwidencje();
  UtworzTelefon();
  // No caller gives a light signal's indication a longer delay than the interlocking's aspects and
  // the posts' signals do: a loaded state counting down a longer one is refused.
  SRK1->NajdluzszeOpoznienieSygnalu = std::max(Zaleznosci->NajdluzszeOpoznienie(), OpoznienieSygnalowPosterunkow);
  Widok = std::make_unique<TStanWidoku>(*SRK1);
  UtworzObslugeSkladow();
  UtworzRadio();
  UtworzRozkazy();
  StanLacznosci = std::make_unique<TStanLacznosci>();
  MenuSymulacji = std::make_unique<TMenuSymulacji>(*this);
  auto& akcje = Widok->AkcjeZwrotnicy;
  akcje[mPlus] = [this] { Plus1Click(); };
  akcje[mMinus] = [this] { Minus1Click(); };
  akcje[mKorbowaniePlus] = [this] { Korbowanieplus1Click(); };
  akcje[mKorbowanieMinus] = [this] { Korbowanieminus1Click(); };
  akcje[mZalozSpone] = [this] { Zaspon1Click(); };
  akcje[mZdejmijSpone] = [this] { Zdejmijspon1Click(); };
}

TStacja::~TStacja() = default;

// ---- Start-up ------------------------------------------------------------------------------

void TStacja::FormCreate() {
  // 1. Not ready: the main procedure, the level setters and the log hold back until the end.
  Gotowy = false;
  Utworzona = false;
  OdswiezLog = false;
  std::vector<TKomunikat> komunikaty;

  // 2. Built-in defaults.
  Ustawienia = TUstawienia{};
  Ustawienia.DebugTSRK = SRK1->Debugmode;
  NadpisaniaStartowe = TNadpisaniaStartowe{};
  CzasZapisuStartowego = -1;
  double czasStartu = -1;
  Widok->WidokSkala = 5.0f;
  LinieLogu.clear();
  WidokLogu.clear();
  KrokPojedynczy = false;

  // 3. The settings file; "Start" and "Zapis" give the start time, the start-file moment and the
  //    description; "Rozklad" names an external timetable.
  if (!konfiguracja_.PlikUstawien.empty()) {
    TPlikIni ini(konfiguracja_.PlikUstawien);
    WczytajUstawienia(ini, Ustawienia);
    if (ini.ZaDuzy()) {
      const std::string tekst = "Plik ustawień „" + konfiguracja_.PlikUstawien + "” jest za duży (ponad " +
                                std::to_string(NajwiekszyPlikUstawien >> 20) +
                                " MB). Program uruchomiony został z ustawieniami domyślnymi, których nie "
                                "zapisze w miejsce tego pliku.";
      DodajLog("ERR", tekst);
      komunikaty.push_back({"Ustawienia", tekst});
    }
  }
  SRK1->Debugmode = Ustawienia.DebugTSRK;
  TCzasyStartowe czasy = CzytajCzasyStartowe(Ustawienia, NadpisaniaStartowe);
  for (const TKomunikat& k : czasy.Bledy) {
    DodajLog("APP", k.Tekst);
    komunikaty.push_back(k);
  }
  czasStartu = czasy.CzasStartu;
  CzasZapisuStartowego = czasy.CzasZapisuStartowego;

  // 4. The levels, each through its setter.
  GlosnoscPrzedWyl = Ustawienia.Glosnosc;
  UstawGlosnosc(Ustawienia.Glosnosc);
  UstawUsterki(Ustawienia.Usterki);
  UstawRuchDod(Ustawienia.RuchDod);
  UstawOpoznienia(Ustawienia.Opoznienia);
  // The check mark of "Wyłącz dzwonek" follows WylDzw; that entry comes with the faults menu.

  // 5. The start-up message of a non-standard start or of the start-file creation mode.
  if (!czasy.Opis.empty()) {
    if (CzasZapisuStartowego != -1)
      komunikaty.push_back({"Tworzenie pliku startowego",
                            "Program uruchomiony został w trybie tworzenia pliku startowego: " +
                                czasy.Opis + "."});
    else
      komunikaty.push_back({"Start od niestandardowej godziny",
                            "Program uruchomiony został od niestandardowej godziny: " + czasy.Opis +
                                ". Brak pamięci o stanie modułów i położeniach składów."});
  }

  // 6. The written-order archives start empty.
  RozkazyPisemne->WyczyscArchiwum();

  // 7. The order numbers: the first of each pair uniform in 1..299, the second in 1..1000000
  //    with chances falling linearly towards the largest.
  Randomize();
  TRozkazyPisemne::LosujNumery(NumeryRozkazow);

  // 8. The plan view's first centre; the rest of the window's own state starts empty.
  Widok->WidokX = -37.5f;
  Widok->WidokY = -24.8f;
  Widok->WybranySklad = -1;
  OdstepProb = 1000;
  CzasNaprawy = 5000;

  // 9. The telephone lines are reset and named here once the telephone exists.

  // The clips that could not be read stay silent; the log says which.
  for (const std::string& b : DXWaveList1->BledyZasobow) DodajLog("APP", b);

  // 10. The panels, each from its layout text.
  WczytajPulpity(komunikaty);

  // 11. The track layout.
  if (auto utr = TekstZasobu("UTR", {"układu torów", "układ torów", "nie wczytano układu"})) {
    SRK1->WczytajUklad(PodzielNaLinie(*utr), "");
    UstawPunktyZgloszen();
    PrzebiegiPrzejazdu = std::make_unique<TPrzebiegiPrzejazdu>(*SRK1);
  }

  // 12. The timetable; a line that cannot be read ends creation here.
  WybierzRozklad(komunikaty, czasStartu != -1 || CzasZapisuStartowego != -1);

  // 13. The timetable tab's grid comes with the tab.

  // 14. Each neighbouring station's lines ("tw", "tz", "wi", "tm"), picked out as the timetable
  // was read, handed to the stations.
  WczytajRozkladyPosterunkow([this](const std::string& kod) {
    for (size_t k = 0; k < KodyPosterunkow.size(); ++k)
      if (kod == KodyPosterunkow[k]) return LiniePosterunkow[k];
    return std::vector<std::string>{};
  });

  // 15. The clocks, only when "Start" gave a time; the posts count from the engine's clock.
  if (czasStartu != -1) {
    SRK1->UstawCzas(czasStartu);
    PostSKPTW->UstawCzas(czasStartu);
  }
  for (TPostR* p : Posterunki()) p->UstawCzas(SRK1->Czas());

  // 16. The remarks of the timetable sheet, wrapped to its width.
  PrzygotujUwagiRozkladu();

  // 17. The interlocking's reset and its element register.
  Zaleznosci->ZerujZaleznosci();
  Usterki->UtworzListy();

  // 18. The speed.
  SRK1->Tempo = 1.0f;

  // 19. Ask for the surname while it is the default one, unless a start file is being made.
  if (Ustawienia.Nazwisko == NazwiskoDomyslne && CzasZapisuStartowego == -1)
    komunikaty.push_back({TytulUstawNazwisko, ""});

  // 20. The start-up messages, in order.
  KolejkaKomunikatow.insert(KolejkaKomunikatow.end(), komunikaty.begin(), komunikaty.end());

  // 21. Ready.
  Ewidencja->OdswiezSEPE = 1;
  Ewidencja->SEPEZaraz = true;
  Gotowy = true;
  Utworzona = true;
  NiedawnoZapisano = 60000;
  ZapamietajMinuteAutozapisu();
}

std::optional<std::string> TStacja::TekstZasobu(const char* nazwa, const TRodzajZasobu& rodzaj) {
  auto tekst = konfiguracja_.Zasoby->CzytajTekst(nazwa);
  if (!tekst && konfiguracja_.Zasoby->ZaDuzy(nazwa))
    DodajLog("ERR", std::string("Wbudowany ") + rodzaj.Mianownik + " „" + nazwa + "” jest za duży (ponad " +
                        std::to_string(NajwiekszyZasob >> 20) + " MB): " + rodzaj.Skutek + ".");
  else if (!tekst)
    DodajLog("APP", std::string("Brak wbudowanego ") + rodzaj.Dopelniacz + " „" + nazwa + "”: " + rodzaj.Skutek + ".");
  else if (Obetnij(*tekst).empty())
    DodajLog("APP", std::string("Wbudowany ") + rodzaj.Mianownik + " „" + nazwa + "” jest pusty: " + rodzaj.Skutek + ".");
  else
    return tekst;
  return std::nullopt;
}

// ---- Settings and levels -------------------------------------------------------------------

void TStacja::ZmianaPoziomow() {
  if (Gotowy && OnZmianaPoziomow) OnZmianaPoziomow();
}

void TStacja::UstawOpoznienia(int64_t poziom) {
  Ustawienia.Opoznienia = PrzytnijPoziom(poziom);
  ZmianaPoziomow();
  PrOp = Round32(std::pow(Ustawienia.Opoznienia / 5.0, 2) * 100.0);
  for (TPostR* p : Posterunki()) p->PrOp = PrOp;
}

void TStacja::UstawRuchDod(int64_t poziom) {
  Ustawienia.RuchDod = PrzytnijPoziom(poziom);
  ZmianaPoziomow();
  PrDod = Round32(std::pow(Ustawienia.RuchDod / 5.0, 2) * 100.0);
  for (TPostR* p : Posterunki()) p->PrDod = PrDod;
}

void TStacja::UstawGlosnosc(int64_t poziom) {
  // A simulation standing still after start-up is silent whatever the level.
  int b = (SRK1->Tempo == 0.0f && Gotowy) ? 0 : 1;
  Ustawienia.Glosnosc = PrzytnijPoziom(poziom);
  // The mark goes first: whoever follows the change shows it.
  MenuDzwiek = Ustawienia.Glosnosc > 0;
  ZmianaPoziomow();
  GlosnoscFal = Round32(std::pow(1.0 - b * Ustawienia.Glosnosc / 10.0, 3) * -10000.0);
  for (TWaveCollectionItem& f : DXWaveList1->Items) f.SetVolume(GlosnoscFal);
}

void TStacja::GrajDzwiek(int n) {
  if (n < 0 || n >= DXWaveList1->Items.Count()) return;
  TWaveCollectionItem& f = DXWaveList1->Items.GetItem(n);
  f.Play(false);
  if (f.Looped) GrajaceFale[n] = 1;
}

void TStacja::ZatrzymajDzwiek(int n) {
  if (n < 0 || n >= DXWaveList1->Items.Count()) return;
  DXWaveList1->Items.GetItem(n).Stop();
  GrajaceFale[n] = 0;
}

void TStacja::PrzyjmijDaneUstawien(const TDaneUstawien& dane) {
  Ustawienia.Nazwisko = NazwiskoZPola(dane.Nazwisko);
  if (Ustawienia.Glosnosc > 0) GlosnoscPrzedWyl = Ustawienia.Glosnosc;
  Ustawienia.PotwTel = dane.PotwTel;
  Ustawienia.BezTelKoniec = dane.BezTelKoniec;
  Ustawienia.BezPowtTel = dane.BezPowtTel;
  Ustawienia.BezzwlUsuwUst = dane.BezzwlUsuwUst;
  Ustawienia.ZapisujCo = dane.ZapisujStan ? TekstNaCalkowitaDef(dane.MinutyZapisu, 0) : 0;
}

void TStacja::Button1ClickUstawien(const TDaneUstawien& dane) { PrzyjmijDaneUstawien(dane); }

TWynikZapisu TStacja::Button2ClickUstawien(const TDaneUstawien& dane) {
  PrzyjmijDaneUstawien(dane);
  Ustawienia.DebugTSRK = SRK1->Debugmode;
  if (konfiguracja_.PlikUstawien.empty()) return {TBladZapisu::Inny};
  return ZapiszUstawienia(konfiguracja_.PlikUstawien, Ustawienia, NadpisaniaStartowe);
}

void TStacja::Dwik1Click() {
  MenuDzwiek = !MenuDzwiek;
  if (!MenuDzwiek) {
    GlosnoscPrzedWyl = Ustawienia.Glosnosc;
    UstawGlosnosc(0);
  } else {
    UstawGlosnosc(GlosnoscPrzedWyl);
  }
}

// ---- Event log -----------------------------------------------------------------------------

void TStacja::DodajLog(const std::string& kategoria, const std::string& tekst) {
  if (!Ustawienia.Logowanie) return;
  std::string linia = LiniaLogu(SRK1->Czas(), kategoria, tekst);
  LinieLogu.push_back(linia);
  if (!Gotowy) {
    OdswiezLog = true;
    return;
  }
  if (PasujeDoFiltra(linia, FiltrLogu)) {
    WidokLogu.push_back(linia);
    if (OnDopisanoDoWidokuLogu) OnDopisanoDoWidokuLogu(WidokLogu.back());
  }
}

void TStacja::SRK1Log(TSRK*, const std::string& msg) { DodajLog("TSRK", msg); }

void TStacja::OdswiezWidokLogu() {
  WidokLogu.clear();
  for (const std::string& linia : LinieLogu)
    if (PasujeDoFiltra(linia, FiltrLogu)) WidokLogu.push_back(linia);
  if (OnOdswiezonoWidokLogu) OnOdswiezonoWidokLogu();
}

void TStacja::UstawFiltrLogu(const std::string& filtr) {
  FiltrLogu = filtr;
  OdswiezWidokLogu();
}

void TStacja::WyczyscLog() {
  LinieLogu.clear();
  OdswiezWidokLogu();
}

void TStacja::UstawLogowanie(bool loguj) { Ustawienia.Logowanie = loguj; }

// ---- Speed ---------------------------------------------------------------------------------

float TStacja::Tempo() const { return SRK1->Tempo; }

void TStacja::UstawTempoSilnika(float tempo) { SRK1->Tempo = tempo; }

std::string TStacja::CzasTekst() const { return CzasKrotki(SRK1->Czas()); }

void TStacja::TrackBar1Change() {
  int p = TrackBar1.Pozycja();
  float f = WspolczynnikTempa(p);
  EtykietaTempaTekst = EtykietaTempa(p);
  UstawTempoSilnika(f);
  if (f != 0.0f && PozycjaPrzedPauza != 0) {
    PozycjaPrzedPauza = 0;
    PauzaZaznaczona = false;
  }
  // At a stop every sound falls silent; at any other speed the level's volume returns.
  UstawGlosnosc(Ustawienia.Glosnosc);
  if (OnZmianaTempa) OnZmianaTempa();
}

void TStacja::Button1Click() { TrackBar1.UstawPozycje(0); }

void TStacja::Button2Click() { TrackBar1.UstawPozycje(PozycjaTempaX1); }

void TStacja::Button60Click() {
  KrokPojedynczy = true;
  TrackBar1.UstawPozycje(PozycjaTempaX1);
}

void TStacja::Pauza1Click() {
  if (PozycjaPrzedPauza == 0 && TrackBar1.Pozycja() != 0) {
    PozycjaPrzedPauza = TrackBar1.Pozycja();
    TrackBar1.UstawPozycje(0);
    PauzaZaznaczona = true;
  } else {
    TrackBar1.UstawPozycje(PozycjaPrzedPauza);
    PauzaZaznaczona = false;
  }
  if (OnZmianaTempa) OnZmianaTempa();
}

void TStacja::ObnizTempoDoX1() {
  TrackBar1.UstawPozycje(std::min(TrackBar1.Pozycja(), PozycjaTempaX1));
}

// ---- Message queue -------------------------------------------------------------------------

void TStacja::DodajKomunikat(const std::string& tytul, const std::string& tekst) {
  KolejkaKomunikatow.push_back({tytul, tekst});
  if (OnNowyKomunikat) OnNowyKomunikat();
}

bool TStacja::NicNieNalezy() const {
  return TrackBar1.Pozycja() == 0 && SRK1->Tempo == 0.0f && KolejkaKomunikatow.empty() && !PokazujeKomunikat &&
         !ZapisWToku() && !KrokPojedynczy && Widok->OpoznienieListySkladow == 0;
}

void TStacja::Timer1Timer() {
  if (!Gotowy || PokazujeKomunikat) return;
  PokazujeKomunikat = true;
  // A box runs its own event loop, so entries may join while one is open; they are shown in turn.
  while (!KolejkaKomunikatow.empty()) {
    ObnizTempoDoX1();
    TKomunikat k = KolejkaKomunikatow.front();
    if (k.Tytul != TytulUstawNazwisko) {
      if (PokazKomunikat) PokazKomunikat(k);
    } else {
      OknoOk = false;
      std::string nazwisko;
      if (PytajONazwisko) OknoOk = PytajONazwisko(nazwisko);
      nazwisko = NazwiskoZPola(nazwisko);
      Ustawienia.Nazwisko = (!nazwisko.empty() && OknoOk) ? nazwisko : NazwiskoDomyslne;
    }
    KolejkaKomunikatow.erase(KolejkaKomunikatow.begin());
  }
  PokazujeKomunikat = false;
}

// ---- Main procedure ------------------------------------------------------------------------

void TStacja::Krok() {
  // The engine keeps a failed tick to itself (logged, its running flag left set), so a tick that
  // starts free and ends still running failed inside the engine; the user must hear of it, as he
  // hears of the main procedure's own failures.
  const bool wolny = !SRK1->KrokTrwa() && !SRK1->PetlaZablokowana();
  try {
    SRK1->Krok();
    if (wolny && SRK1->KrokTrwa() && !SRK1->PetlaZablokowana())
      DodajKomunikat(TytulBledu,
                     "Błąd w kroku symulacji; symulacja stoi do odblokowania głównej pętli w oknie "
                     "debugowania. Szczegóły w logu zdarzeń.");
  } catch (const TBladProcedury&) {
    // Already queued for the user by the failure path.
  } catch (const std::exception& e) {
    // A failure that leaves the tick keeps the engine's loop standing; the user is told.
    DodajKomunikat(TytulBledu, e.what());
  }
}

void TStacja::Sekcja(const char* nazwa) {
  AktualnaSekcja = nazwa;
  if (PrzedSekcja) PrzedSekcja(AktualnaSekcja);
}

void TStacja::SRK1Timer(TSRK*, int32_t dt, int32_t dtr, double czas) {
  if (!Gotowy) return;
  try {
    Sekcja("debug");
    SekcjaDebug(dt, dtr);
    Sekcja("autozapis");
    SekcjaAutozapis(dt);
    Sekcja("pulpit");
    OdswiezPulpity(dt, czas);
    Sekcja("blokady");
    KrokBlokad(dt);
    Sekcja("SSP");
    KrokPrzejazdu(dt);
    Sekcja("UZK");
    KrokUZK(dt);
    Sekcja("AI");
    KrokPosterunkow(czas);
    // The crossing keeper steps after the neighbouring stations.
    KrokPosterunkuD(dt, czas);
    Sekcja("USRK");
    Zaleznosci->KrokZaleznosci(dt);
    Sekcja("widok");
    SekcjaWidok(dt, dtr);
    Sekcja("łączność telefoniczna");
    KrokTelefonu(dt);
    Sekcja("radiotelefon");
    Radio->Krok(dt);
    RozkazyPisemne->Krok(dt);
    Sekcja("AZN");
    SekcjaAZN(dt);
    SkrzynkaTel->KrokKmPowrotu(dt);
    Sekcja("usterki");
    Usterki->Krok(dt);
    Sekcja("SEPE");
    SekcjaSEPE(dt);
  } catch (const std::exception& e) {
    Awaria(&e);
  } catch (...) {
    Awaria(nullptr);
  }
}

void TStacja::SekcjaDebug(int32_t, int32_t dtr) {
  SumaCzasowKlatek += static_cast<float>(dtr);
  if (++LicznikKlatek >= 10) {
    if (SumaCzasowKlatek != 0.0f) KlatkiNaSekunde = Round32(10000.0 / SumaCzasowKlatek);
    SumaCzasowKlatek = 0;
    LicznikKlatek = 0;
  }
  if (OdswiezLog) {
    OdswiezLog = false;
    OdswiezWidokLogu();
  }
  if (OnRysujStan) OnRysujStan(this);
}

void TStacja::SekcjaWidok(int32_t dt, int32_t dtr) {
  TStanWidoku& widok = *Widok;
  // The train box's hold-off runs on real time; its items follow the trains that are not hidden,
  // unless the user is busy in the box.
  bool zmiana = widok.OdswiezListeSkladow(dtr, Zapytaj(OnSprFokusListySkladow));

  // The terrain, painted by the window only while its page is shown, into the view's own picture.
  if (OnRysujWidok) {
    widok.LiczbaFPS = KlatkiNaSekunde;
    OnRysujWidok(this, [&widok](ICanvas& kanwa) { widok.Rysuj(kanwa); });
  }
  // (The timetable's scroll box joins with the timetable.)

  // The open train menu is worked out again when its train starts or stops.
  if (widok.OdswiezMenuSkladu()) zmiana = true;

  double czas = SRK1->Czas();
  std::string dzien = KodDnia(DzienTygodnia(czas));
  std::string godzina = CzasDlugi(czas);
  if (dzien != TekstDnia || godzina != TekstCzasu) {
    TekstDnia = std::move(dzien);
    TekstCzasu = std::move(godzina);
    zmiana = true;
  }
  // The telephone form's time field follows the clock once the telephone exists.

  if (NiedawnoZapisano > 0) NiedawnoZapisano = std::max(0, NiedawnoZapisano - dt);
  if (zmiana && OnZmianaWidoku) OnZmianaWidoku();
}

// ---- Engine events about trains ------------------------------------------------------------

void TStacja::WylaczMenuSkladu() {
  if (Widok->Menu != TRodzajMenu::Sklad) return;
  bool zmiana = false;
  for (TPozycjaMenu& p : Widok->PozycjeMenu) {
    zmiana = zmiana || p.Wlaczona;
    p.Wlaczona = false;
  }
  if (zmiana && OnZmianaWidoku) OnZmianaWidoku();
}

void TStacja::SRK1ZmianaNrSk(TSRK*, int32_t z, int32_t na) {
  if (Widok->WybranySklad == z) Widok->WybranySklad = na;
  if (Widok->WybranySklad == -1) WylaczMenuSkladu();
  ZmianaNrSkladuAZN(z, na);
}

void TStacja::SRK1Rozlacz(TSRK*, int32_t n) {
  if (n != Widok->WybranySklad) return;
  Widok->WybranySklad = -1;
  WylaczMenuSkladu();
}

// ---- The switch and derailer menu -----------------------------------------------------------

void TStacja::PolecenieZwrotnicy(void (TSRK::*zwrotnica)(int32_t), void (TSRK::*wykolejnica)(int32_t),
                                 bool korba) {
  const TStanWidoku& w = *Widok;
  const bool naZwrotnicy = w.WybranaZwrotnica >= 0;
  const int n = naZwrotnicy ? w.WybranaZwrotnica : w.WybranaWykolejnica;
  if (n < 0) return;
  const int rodzaj = naZwrotnicy ? SRK1->ZwRodzajNapedu(n) : SRK1->WkRodzajNapedu(n);
  // A crank works an electric drive by hand; a throw needs the interlocking's word for its kind.
  bool wolno = rodzaj == 2;
  if (!korba) {
    const auto& el = naZwrotnicy ? w.MoznaPrzestawicZwEl : w.MoznaPrzestawicWkEl;
    const auto& zero = naZwrotnicy ? w.MoznaPrzestawicZw0 : w.MoznaPrzestawicWk0;
    wolno = (rodzaj == 0 && Zapytaj(zero)) || (rodzaj == 2 && Zapytaj(el));
  }
  if (wolno) (SRK1.get()->*(naZwrotnicy ? zwrotnica : wykolejnica))(n);
}

void TStacja::Plus1Click() { PolecenieZwrotnicy(&TSRK::ZwPlus, &TSRK::WkPlus, false); }
void TStacja::Minus1Click() { PolecenieZwrotnicy(&TSRK::ZwMinus, &TSRK::WkMinus, false); }
void TStacja::Korbowanieplus1Click() { PolecenieZwrotnicy(&TSRK::ZwKorbujPlus, &TSRK::WkKorbujPlus, true); }
void TStacja::Korbowanieminus1Click() { PolecenieZwrotnicy(&TSRK::ZwKorbujMinus, &TSRK::WkKorbujMinus, true); }

void TStacja::Zaspon1Click() {
  if (Widok->WybranaZwrotnica >= 0) SRK1->ZwZalozSpone(Widok->WybranaZwrotnica);
}

void TStacja::Zdejmijspon1Click() {
  if (Widok->WybranaZwrotnica >= 0) SRK1->ZwZdejmijSpone(Widok->WybranaZwrotnica);
}

void TStacja::SekcjaSEPE(int32_t dt) {
  Ewidencja->Krok(dt);
  // A single step stops the simulation after its one tick.
  if (KrokPojedynczy) {
    TrackBar1.UstawPozycje(0);
    KrokPojedynczy = false;
  }
}

void TStacja::Awaria(const std::exception* wyjatek) {
  SRK1->ZablokujPetle();
  std::string tekst = "Nastąpiło wykolejenie programu w głównej procedurze czasowej, miejsce: " +
                      AktualnaSekcja + OpisWyjatku(wyjatek) + ".";
  DodajLog("ERR", tekst);
  tekst += ZapiszStanAwarii();
  // Shown by the window's own timer, never from inside the tick; the failure then leaves the
  // tick so that the world does not move in it.
  DodajKomunikat(TytulBledu, tekst);
  throw TBladProcedury(tekst);
}

void TStacja::AwariaZdarzenia(const std::exception* wyjatek) {
  std::string tekst = "Nastąpiło wykolejenie programu w obsłudze zdarzenia okna" + OpisWyjatku(wyjatek) + ".";
  DodajLog("ERR", tekst);
  // One report a standstill: a handler that fails again at once (a repaint, a timer) while the
  // loop stands adds only its log line.
  if (SRK1->PetlaZablokowana()) return;
  SRK1->ZablokujPetle();
  tekst += ZapiszStanAwarii();
  DodajKomunikat(TytulBledu, tekst);
}

std::string TStacja::ZapiszStanAwarii() {
  // The state as the failure left it, for whoever looks into the failure; the report says
  // truthfully whether it was written.
  const std::string plik = PlikZapisu("error.sav");
  const std::string q = "\"";
  bool zapisano = false;
  try {
    if (!konfiguracja_.FolderZapisow.empty()) UtworzFolder(konfiguracja_.FolderZapisow);
    ZapiszStanSymulacji(plik);
    zapisano = true;
  } catch (...) {
  }
  if (zapisano) {
    DodajLog("ERR", "Zapisano stan do " + q + plik + q);
    return " Zapisano stan do pliku " + q + plik + q +
           ". Proszę o kontakt i opis okoliczności wystąpienia błędu a także zachowanie pliku " + q + plik + q +
           " i w miarę możliwości najbliższego poprzedniego pliku zapisu stanu.";
  }
  DodajLog("ERR", "Nie można zapisać stanu");
  return " Próba zapisu stanu nie powiodła się. Proszę o kontakt i opis okoliczności wystąpienia "
         "błędu a także w miarę możliwości o zachowanie najbliższego poprzedniego pliku zapisu stanu.";
}

bool TStacja::OdblokujPetle() {
  if (!Utworzona) return false;
  Gotowy = true;
  SRK1->OdblokujPetle();
  SRK1->Tempo = 1.0f;
  return true;
}

}  // namespace lumo
