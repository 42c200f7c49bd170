// What the dispatcher types into the program's text fields: over-long text, control characters,
// characters no code page of the station holds, nothing at all. Every field takes each of them
// and the station runs on; a text that reaches the settings file reads back as it was kept.
#include <gtest/gtest.h>

#include <algorithm>

#include "Stanowisko.h"
#include "comms/Radio.h"
#include "comms/RozkazyPisemne.h"
#include "comms/SkrzynkaTel.h"
#include "comms/Telefon.h"
#include "engine/TSRK.h"
#include "panel/Pulpit.h"
#include "platform/Ini.h"
#include "planview/StanWidoku.h"
#include "posts/TPostR.h"

namespace lumo {
namespace {

struct TWpis {
  const char* Nazwa;
  std::string Tekst;
};

std::vector<TWpis> Wpisy() {
  std::string dlugi(100000, '7');
  for (size_t i = 0; i < dlugi.size(); i += 11) dlugi[i] = ' ';
  return {
      {"pusty", ""},
      {"dlugi", dlugi},
      {"dlugi_bez_spacji", std::string(100000, 'W')},
      {"sterujace", std::string("12\r\n[Debugowanie]\r\nDebugTSRK=1\t\x01\x1b\x7f", 35) + std::string(1, '\0') + "3"},
      {"spoza_cp1250", "Żółw 🚂 駅長 \xF0\x9F\x98\x80"},
      {"spoza_cp1250_jednym_slowem", "12🚂駅長Ż"},
      {"niepoprawny_utf8", "\xC3\x28\xFF\xFE 12:30"},
  };
}

class PolaUzytkownika : public Stanowisko, public ::testing::WithParamInterface<TWpis> {
 protected:
  // The station runs on for a simulated minute at x100 and shows every panel.
  void Dalej() {
    stacja->TrackBar1.UstawPozycje(9);
    for (int i = 0; i < 60; ++i) Tick();
    for (TPulpit* p : {stacja->Pulpit.get(), stacja->PulpitTel.get(), stacja->PulpitRadio.get(), stacja->erp5p.get()})
      p->Paint();
    stacja->Timer1Timer();
  }
};

TEST_P(PolaUzytkownika, ThePhoneBoxTakesAnyText) {
  const std::string& x = GetParam().Tekst;
  TStacja& s = Utworz();
  Tick();
  // A neighbour calls and the dispatcher answers: the replies go to a conversation.
  s.Telefon->KolejkujTel(6, "TZ", "Testowo Zachodnie.", "", "", false, true, false);
  s.Telefon->PulpitTelWcisn(PierwszyKlawiszLinii + 6);
  s.SkrzynkaTel->PrzyciskTel(0);
  ASSERT_TRUE(s.Telefon->LinieTel[6].Rozmowa);
  for (int kod = 0; kod < 20; ++kod) {
    s.Telefon->Edit1.Tekst = x;
    s.SkrzynkaTel->Edit2 = x;
    s.SkrzynkaTel->Edit3 = x;
    s.SkrzynkaTel->Edit4 = x;
    s.SkrzynkaTel->PrzyciskTel(kod);
    Tick();
  }
  for (int n = 0; n < 20; ++n) {
    s.Telefon->Edit1.Tekst = x;
    s.Telefon->PulpitTelWcisn(n);
    s.SkrzynkaTel->PrzyciskTel(0);
  }
  Dalej();
}

TEST_P(PolaUzytkownika, TheRadioNumberFieldTakesAnyText) {
  const std::string& x = GetParam().Tekst;
  TStacja& s = Utworz();
  Tick();
  for (int n = 0; n < 30; ++n) {
    s.Radio->NumerRadia = x;
    s.Radio->PulpitRadioWcisn(n);
  }
  for (int rodzaj = 0; rodzaj < 3; ++rodzaj) {
    s.Radio->NumerRadia = x;
    s.PrzyciskRozkazuRadia(rodzaj);
  }
  s.Radio->RozmowaRadio(x);
  Dalej();
}

TEST_P(PolaUzytkownika, TheDialogsTakeAnyText) {
  const std::string& x = GetParam().Tekst;
  TStacja& s = Utworz();
  Tick();

  // The log filter.
  s.UstawFiltrLogu(x);
  s.DodajLog("APP", x);
  s.UstawFiltrLogu("");
  EXPECT_FALSE(s.WidokLogu.empty());

  // The debug consist editor, each field alone and all at once.
  const TStacja::TPolaSkladu wzor;
  for (int pole = 0; pole < 5; ++pole) {
    s.PolaSkladu = wzor;
    std::string* pola[] = {&s.PolaSkladu.Nazwa, &s.PolaSkladu.Sklad, &s.PolaSkladu.Tor, &s.PolaSkladu.Pozycja};
    if (pole < 4) *pola[pole] = x;
    else
      for (std::string* p : pola) *p = x;
    s.UstawSkladDebug();
    s.WkolejSkladDebug();
    s.PotwierdzSkladDebug();
    Tick();
    s.UsunSkladDebug();
  }

  // The train's new name.
  s.PolaSkladu = wzor;
  s.UstawSkladDebug();
  ASSERT_GE(s.SRK1->ZnajdzSklad(wzor.Nazwa), 0);
  s.PytajONazweSkladu = [&](std::string& nazwa) {
    nazwa = x;
    return true;
  };
  s.Widok->WybranySklad = s.SRK1->ZnajdzSklad(wzor.Nazwa);
  s.Nazwa1Click();
  Tick();
  // The signal a shunting move goes past, asked by the same one-field dialog.
  s.PytajONazweSygnalu = s.PytajONazweSkladu;
  for (int32_t n = 0; n < s.SRK1->LiczbaSkladow(); ++n) {
    s.Widok->WybranySklad = n;
    s.Widok->AkcjeSkladu[mManewrS1]();
  }
  Tick();

  // The written orders' blanks, every text field filled, issued from the plan view and by radio.
  TRozkazyPisemne& r = *s.RozkazyPisemne;
  r.OnPokazFormularz = [&](TRodzajRozkazu, const TNaglowekRozkazu&) {
    auto wiersze = [&](auto& w) {
      for (TWierszOgraniczenia& k : w) k.KmOd = k.KmDo = k.Vmax = k.Powod = x;
    };
    wiersze(r.FormO.Wiersze);
    wiersze(r.FormS.Wiersze);
    wiersze(r.FormN.Wiersze);
    r.FormO.Inne = x;
    TFormularzS& fs = r.FormS;
    for (std::string* p : {&fs.Sygnal, &fs.TorBezSem, &fs.KmW5, &fs.Km, &fs.Powrot, &fs.Inne, &fs.SblOd,
                           &fs.SblDo, &fs.SblTor, &fs.OstPociag, &fs.OstPrzybylDo, &fs.OstGodz})
      *p = x;
    fs.Sbl = fs.W5 = fs.KmIPowrot = true;
    TFormularzN& fn = r.FormN;
    for (std::string* p : {&fn.Od, &fn.Do, &fn.TorZamkniety, &fn.TorDwukierunkowy, &fn.Sygnal, &fn.TorBezSem,
                           &fn.ZKierunku, &fn.WKierunku, &fn.TorSzlakowy, &fn.WjZToru, &fn.Posterunek, &fn.Inne,
                           &fn.SblOd, &fn.SblDo, &fn.SblTor, &fn.OstPociag, &fn.OstPrzybylDo, &fn.OstGodz})
      *p = x;
    fn.Sbl = true;
    return true;
  };
  for (TRodzajRozkazu k : {TRodzajRozkazu::O, TRodzajRozkazu::S, TRodzajRozkazu::N}) {
    for (int32_t n = 0; n < s.SRK1->LiczbaSkladow(); ++n) {
      int wybrany = n;
      r.RozkazZWidoku(k, wybrany);
      r.PrzyciskRadia(k, s.SRK1->NazwaSkladu(n));
      r.PrzyciskRadia(k, s.SRK1->NazwaSkladu(n));
    }
    Tick();
  }
  for (int32_t i = 0; i < static_cast<int32_t>(r.ListaArchiwum().size()); ++i) r.PokazArchiwalny(i);

  // The extra trains: each field of the arrival and the departure entries.
  for (int pole = 0; pole < 4; ++pole) {
    for (TWpisDodatkowy w : {TWpisDodatkowy::LokomotywaElektryczna, TWpisDodatkowy::PociagSieciowy}) {
      TDanePrzyjazdu d = s.PrzygotujPrzyjazd(w);
      std::string* pola[] = {&d.Numer, &d.Godzina, &d.NumerPowrotu, &d.GodzinaPowrotu};
      *pola[pole] = x;
      if (s.SprawdzPrzyjazd(d).empty()) s.DodajPrzyjazd(w, d);
    }
    TDaneOdjazdu o = s.PrzygotujOdjazd();
    std::string* pola[] = {&o.Numer, &o.Godzina, &o.Stacja, &o.Rodzaj};
    *pola[pole] = x;
    if (s.SprawdzOdjazd(o).empty()) s.DodajOdjazd(o);
  }
  EXPECT_TRUE(s.EksportujRozklad((Katalog() / "rozklad.html").string()));
  Dalej();
}

// The surname and the autosave minutes go to the settings file and come back from it: as typed
// when the file can keep it, with line breaks and other control characters as spaces (a line
// break would split the file's line and make keys of the rest).
TEST_P(PolaUzytkownika, SettingsTypedInReadBackFromTheFile) {
  const std::string& x = GetParam().Tekst;
  TStacja& s = Utworz();
  TDaneUstawien d;
  d.Nazwisko = x;
  d.MinutyZapisu = x;
  ASSERT_TRUE(s.Button2ClickUstawien(d));
  const TUstawienia zapisane = s.Ustawienia;
  EXPECT_FALSE(zapisane.DebugTSRK);

  TStacja& t = Utworz();
  EXPECT_EQ(t.Ustawienia.Nazwisko, zapisane.Nazwisko);
  EXPECT_EQ(t.Ustawienia.ZapisujCo, zapisane.ZapisujCo);
  EXPECT_FALSE(t.Ustawienia.DebugTSRK);
  for (unsigned char c : zapisane.Nazwisko) EXPECT_GE(c, 0x20) << "a control character kept";
}

INSTANTIATE_TEST_SUITE_P(Wpisy, PolaUzytkownika, ::testing::ValuesIn(Wpisy()),
                         [](const auto& i) { return std::string(i.param.Nazwa); });

}  // namespace
}  // namespace lumo

namespace lumo {
namespace {

// An extra train's number becomes a field of the neighbour's timetable line and a part of its
// vehicle's name: a number the dialog takes reaches the neighbour whole, in a consist the engine
// reads; one that would not is refused with the dialog's message.
TEST_F(Stanowisko, AnExtraTrainsNumberReachesTheNeighbourWholeOrIsRefused) {
  const struct {
    std::string numer;
    bool przyjety;
  } przypadki[] = {{"993011", true},        {"Ty-2_a", true},     {"12🚂Ż", true},
                   {std::string(64, 'W'), true}, {std::string(65, 'W'), false}, {"1,2", false},
                   {"7[vm=200]", false},    {"none", false},      {"1 2", false}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.numer);
    TStacja& s = Utworz();
    TDanePrzyjazdu d = s.PrzygotujPrzyjazd(TWpisDodatkowy::LokomotywaElektryczna);
    d.Numer = p.numer;
    const std::string blad = s.SprawdzPrzyjazd(d);
    EXPECT_EQ(blad, p.przyjety ? "" : "Wprowadź poprawny numer.");
    if (!blad.empty()) continue;
    s.DodajPrzyjazd(TWpisDodatkowy::LokomotywaElektryczna, d);
    const TPoc* pociag = nullptr;
    for (TPostR* post : s.Posterunki())
      for (const TPoc& poc : post->FPociagi)
        if (poc.Numer == p.numer) pociag = &poc;
    ASSERT_NE(pociag, nullptr);
    // In the consist field "_" stands for a blank, as everywhere in the lines.
    std::string pojazd = p.numer;
    std::replace(pojazd.begin(), pojazd.end(), '_', ' ');
    EXPECT_EQ(pociag->Zestaw, "EU07-" + pojazd + "[vm=80],4,1");
    s.PolaSkladu.Nazwa = p.numer;
    s.PolaSkladu.Sklad = pociag->Zestaw;
    s.UstawSkladDebug();
    EXPECT_TRUE(s.SRK1->IstniejeSklad(p.numer));
  }
}

}  // namespace
}  // namespace lumo
