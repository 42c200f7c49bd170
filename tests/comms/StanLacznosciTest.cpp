// The communications' sections of the state file: a busy telephone, radio and archive saved,
// loaded into fresh objects and saved again give the same bytes; each item's bytes in the file;
// a section cut short or damaged is refused and nothing of it is put in place.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "comms/StanLacznosci.h"
#include "platform/Losowanie.h"
#include "tests/comms/LacznoscTestowa.h"

namespace lumo {
namespace {

using testy::TLacznoscTestowa;

// The engine's signal tables the call points below index.
constexpr TZakresySygnalow Sygnaly{2, 1};

// Expected bytes, written out by hand (texts as their code page 1250 bytes).
struct Bajty {
  // The writers below append here and return the object, so an expected section reads as one chain
  // in file order.
  std::vector<uint8_t> v;
  // Lowest byte first: 1000 becomes E8 03 00 00 and -1 becomes four FF bytes. The shift works on
  // the unsigned value, so negative numbers come out in two's complement.
  Bajty& i32(int32_t x) {
    for (int k = 0; k < 4; ++k) v.push_back(static_cast<uint8_t>(static_cast<uint32_t>(x) >> (8 * k)));
    return *this;
  }
  // Flags and small codes, one byte each; a value must lie in 0 to 255 to survive the cast.
  Bajty& u8(std::initializer_list<int> b) {
    for (int x : b) v.push_back(static_cast<uint8_t>(x));
    return *this;
  }
  // A four-byte length, then the bytes without a terminator: "TZ" is 02 00 00 00 54 5A. The length
  // counts code page bytes, so a Polish letter counts as one.
  Bajty& str(std::string_view cp1250) {
    i32(static_cast<int32_t>(cp1250.size()));
    v.insert(v.end(), cp1250.begin(), cp1250.end());
    return *this;
  }
  // A short string takes 17 bytes whatever its text: one length byte, the text, and zeros up to
  // sixteen. "odj12345" gives 8, eight characters and eight zeros. The text must not exceed 16
  // characters, because the padding is an unsigned difference.
  Bajty& krotki(std::string_view cp1250) {
    v.push_back(static_cast<uint8_t>(cp1250.size()));
    v.insert(v.end(), cp1250.begin(), cp1250.end());
    return zera(16 - cp1250.size());
  }
  Bajty& zera(size_t n) {
    v.insert(v.end(), n, 0);
    return *this;
  }
  Bajty& operator+=(const Bajty& b) {
    v.insert(v.end(), b.v.begin(), b.v.end());
    return *this;
  }
};

// Fifteen bytes: three flags, a queue count of zero and the two countdowns, speaking before
// ringing. Queued sentences would stand between the count and the countdowns.
Bajty PustaLinia() { return Bajty().u8({0, 0, 0}).i32(0).i32(0).i32(0); }
// Eighteen bytes: four empty texts of four bytes each and two flags.
Bajty PustyWiersz() { return Bajty().str("").str("").str("").str("").u8({0, 0}); }

// The section "łączność" item by item, each as fresh objects give it.
struct CzesciLacznosci {
  // The radio's counters. The fifth, CzasZew, is the only one that is not zero in fresh objects.
  Bajty liczniki = Bajty().i32(0).i32(0).i32(0).i32(0).i32(2000).i32(0).i32(0);
  // The lambda runs at once, because std::array has no constructor that fills all its elements
  // with one value.
  std::array<Bajty, 20> linie = [] {
    std::array<Bajty, 20> l;
    l.fill(PustaLinia());
    return l;
  }();
  Bajty ostatnia = Bajty().str("");
  Bajty koniec = Bajty().u8({0});
  Bajty pary = Bajty().i32(0);
  Bajty awrbl = Bajty().i32(0);
  // The number field's flag comes first, the time field's second; two cases below set one at a
  // time to tell them apart.
  Bajty flagi = Bajty().u8({0, 0});
  // Only an empty list is accepted here; one of the damaged cases puts an entry in and expects a
  // refusal.
  Bajty przejazdy = Bajty().i32(0);
  Bajty km = Bajty().i32(0);
  Bajty punkty = Bajty().i32(0);
  // Radio contacts first, then the orders announced of kinds O, S and N. All four share one
  // layout: a count, then a text and the time left for each entry.
  std::array<Bajty, 4> listy = {Bajty().i32(0), Bajty().i32(0), Bajty().i32(0), Bajty().i32(0)};
  // Must be zero in the file; a set flag is refused.
  Bajty flagaRadia = Bajty().u8({0});
  Bajty komunikaty = Bajty().i32(0);

  // Joins the items in file order. A case replaces one member and keeps the rest, so the expected
  // section differs from the fresh one only where the case says so.
  std::vector<uint8_t> Razem() const {
    Bajty b = liczniki;
    for (const Bajty& l : linie) b += l;
    for (const Bajty* c : {&ostatnia, &koniec, &pary, &awrbl, &flagi, &przejazdy, &km, &punkty}) b += *c;
    for (const Bajty& l : listy) b += l;
    b += flagaRadia;
    b += komunikaty;
    return b.v;
  }
};

// An archive record with empty texts and the given bytes between its texts and its numbers.
Bajty RekordO(int32_t nrArchiwum) {
  Bajty b;
  // An order O has ten rows, against three in S and N.
  for (int i = 0; i < 10; ++i) b += PustyWiersz();
  // The further text and the occupied-track flag come before the numbers. nrArchiwum is the
  // order's place in the whole archive, counted over all three kinds. The 1, 2 and 3 are fillers
  // that the reader accepts.
  b.str("").u8({0}).i32(nrArchiwum).i32(1).i32(2).i32(3);
  for (int i = 0; i < 5; ++i) b.str("");
  return b;
}
// S and N share this layout: three rows, the form's texts, its choice bytes, four numbers and five
// texts. They differ in the number of texts, 12 or 18, and of choice bytes, 8 or 5, which the
// caller gives in file order.
Bajty RekordSN(int wierszy, int tekstow, std::initializer_list<int> bajty, int32_t nrArchiwum) {
  Bajty b;
  for (int i = 0; i < wierszy; ++i) b += PustyWiersz();
  for (int i = 0; i < tekstow; ++i) b.str("");
  b.u8(bajty).i32(nrArchiwum).i32(1).i32(2).i32(3);
  for (int i = 0; i < 5; ++i) b.str("");
  return b;
}
Bajty RekordS(std::initializer_list<int> bajty, int32_t nr) { return RekordSN(3, 12, bajty, nr); }
Bajty RekordN(std::initializer_list<int> bajty, int32_t nr) { return RekordSN(3, 18, bajty, nr); }

std::vector<uint8_t> Zapisana(TLacznoscTestowa& a, void (TStanLacznosci::*zapisz)(TZapisStrumienia&,
                                                                                const TObiektyLacznosci&) const) {
  // A new saver for each call, so nothing kept from an earlier save can reach the bytes. That
  // makes this the reference in the test of the kept log bytes.
  TStanLacznosci stan;
  TZapisStrumienia s;
  (stan.*zapisz)(s, a.Obiekty());
  return s.Dane();
}

// The four sections read in their order, all consumed; true when every one was accepted.
bool WczytajWszystko(TStanLacznosci& stan, const std::vector<uint8_t>& dane) {
  TOdczytStrumienia s(dane);
  // The && chain stops at the first refused section, because the stream then no longer stands at
  // the start of the next one.
  const bool ok = stan.WczytajNumery(s) && stan.WczytajLacznosc(s, Sygnaly) && stan.WczytajArchiwum(s) &&
                  stan.WczytajFormularze(s);
  // Bytes left over count as a failure, so a reader that stops too early is noticed.
  return ok && s.Koniec();
}

// A station in the middle of things: calls waiting and a conversation going on, the radio busy
// with ALARM on, drivers armed at their call points, orders announced and three kinds archived.
void Wypelnij(TLacznoscTestowa& a) {
  TTelefon& t = a.telefon;
  t.KolejkujTel(5, "TW", "Testowo Wschodnie, Nowak.", "", "", false, true, false);
  t.KolejkujTel(5, "TW", "Pociąg 12345 odjechał.", "12345", "12345", true, true, false);
  t.KolejkujTel(9, "Wi", "Wilamowice, Zieliński.", "", "", false, true, false);
  t.PulpitTelWcisn(PierwszyKlawiszLinii + 9);
  t.OtworzRozmowe(9);
  t.KolejkujTel(9, "Wi", "Jaki numer?", "", "", false, true, false);
  t.Krok(7000);  // the introduction is spoken, the question waits
  t.DodajWypowiedz(MowcaDyzurnego, "Davorov Evuzadove, Kowalski.");
  t.DodajParePowt("Pociąg 12345 odjechał.", "");
  t.DodajParePowt("12345", "odj12345");
  // Added as 2 then 1, so a list that came back sorted would not give the same bytes.
  t.DodajAwrbl(2);
  t.DodajAwrbl(1);
  t.Edit1 = {"12345", false, true};
  t.PrzyciskKoniec = true;
  a.skrzynka.Edit2 = "10:15";
  a.skrzynka.Edit3 = "usterka rogatek";
  a.skrzynka.Edit4 = "2";
  a.skrzynka.Edit2Zmieniony = true;
  // One entry has hours left, 43200000 ms being twelve, and the other 5 ms; both are valid, since
  // only negative times are refused.
  a.skrzynka.KmPowrotu = {{"12345", "kilometra 3 i z powrotem", 43200000}, {"manewr", "kilometra 1", 5}};

  TRadio& r = a.radio;
  r.PiszRadio(MowcaDyzurnego, "12345 do Davorov Evuzadove.", false);
  r.PiszRadio("12345", "Zgłasza się 12345.", false);
  // The alarm comes after the radio talk, so the red line is the last of the log, where the test
  // looks for it.
  r.PulpitRadioWcisn(prAlarm);
  r.ZewMaszynisty = 10600;
  r.KontaktyRadiowe = {{"12345", 250000}, {"54321", 1}};
  // The second number is an index into the engine's signal tables: with the first flag clear it
  // counts light signals, with it set arm signals. Under Sygnaly{2, 1} light signals 0 and 1 and
  // arm signal 0 exist, so these three points are accepted. The last train number has exactly 16
  // characters and fills its field.
  r.PunktyZgloszen = {{3, 0, 0, "", "A", false, false, false},
                      {4, 1, -1200, "12345", "B", false, true, false},
                      {5, 0, 800, "5432101234567890", "Tm1", true, false, true}};
  r.NumerRadia = "54321";

  a.numery = {12, 1299, 100, 4501, 7, 20};
  TRozkazyPisemne& z = a.rozkazy;
  z.ZapowiedzianeO = {{"12345", 280000}};
  // An entry without a number and without time left is legal and must survive the round trip.
  z.ZapowiedzianeN = {{"", 0}, {"777", 5}};
  z.FormO.Wiersze[0] = {"12,5", "14", "40", "roboty", true, false};
  z.FormO.Wiersze[9] = {"", "", "20", "", false, true};
  z.FormO.Inne = "uwaga na pracujących";
  // Orders are archived as O, S, O, N, so their places run 0 to 3 across the three lists and O
  // holds places 0 and 2. Saving each kind on its own must keep this common order.
  z.ArchiwizujRozkaz(TRodzajRozkazu::O, 10, 0, "12345", "Kamiński", "10:15");
  z.PrzesunNumery(TRodzajRozkazu::O);
  z.FormS.Sygnal = "B";
  z.FormS.Wjazd = true;
  z.FormS.W5 = true;
  // No item chosen in the list; it has to come back as BrakPozycji and not as the first item.
  z.FormS.PoOtrzymaniu = BrakPozycji;
  z.FormS.Wiersze[2] = {"3", "", "30", "", false, false};
  z.ArchiwizujRozkaz(TRodzajRozkazu::S, 20, 3, "54321", "Nowak", "11:40");
  // The form is emptied so that the second order O carries only the occupied-track flag and none
  // of the first one's rows.
  z.FormO = {};
  z.FormO.TorZajety = true;
  z.ArchiwizujRozkaz(TRodzajRozkazu::O, 11, 6, "777", "Kamiński", "23:59");
  z.FormN.Od = "Davorov Evuzadove";
  z.FormN.Warunek = 2;
  z.FormN.RodzajPosterunku = 1;
  z.FormN.Sbl = true;
  z.ArchiwizujRozkaz(TRodzajRozkazu::N, 30, 1, "12345", "Kamiński", "12:00");

  a.komunikaty = {{"Telefon", "Testowo Wschodnie żąda połączenia."}, {"Radiotelefon", "12345: Zgłasza się 12345."}};
}

class StanLacznosci : public ::testing::Test {
 protected:
  // Repeatable random numbers, so that two stations and their saved bytes can be compared.
  void SetUp() override { UstalLosowanie(5); }
  void TearDown() override { ZwolnijLosowanie(); }
};

TEST_F(StanLacznosci, ABusyStationLoadedIntoFreshObjectsSavesTheSameBytes) {
  TLacznoscTestowa a;
  Wypelnij(a);
  // These two checks make sure the state is really busy, with a call ringing and a sentence
  // waiting, before the round trip is judged.
  ASSERT_TRUE(a.telefon.LinieTel[5].Wywolanie);
  ASSERT_EQ(a.telefon.LinieTel[9].Kolejka(), 1);
  const std::vector<uint8_t> dane = a.Zapisz();

  TLacznoscTestowa b;
  // The fresh station's bytes are kept to show that reading alone touches no object: the sections
  // are held in stan until Zatwierdz.
  const std::vector<uint8_t> puste = b.Zapisz();
  TStanLacznosci stan;
  ASSERT_TRUE(WczytajWszystko(stan, dane)) << stan.Blad();
  EXPECT_EQ(b.Zapisz(), puste);  // nothing is in place before Zatwierdz
  TObiektyLacznosci o = b.Obiekty();
  stan.Zatwierdz(o);
  // The central check: whatever the format holds must have been read and put in place, or the
  // second save would differ. The field checks below add what equal bytes cannot show.
  EXPECT_EQ(b.Zapisz(), dane);

  // What the file does not hold stays: the parties' names. The logs keep their plain text, and
  // their marks are found again in it: the bold time stamps and speakers, the grey headings of
  // the conversations, the red ALARM.
  EXPECT_EQ(b.telefon.LinieTel[9].Nazwa, "Wilamowice");
  EXPECT_TRUE(b.telefon.LinieTel[9].Rozmowa);
  EXPECT_EQ(b.telefon.LinieTel[5].Mowca, a.telefon.LinieTel[5].Mowca);
  EXPECT_EQ(b.telefon.LinieTel[5].Wzywa, a.telefon.LinieTel[5].Wzywa);
  ASSERT_EQ(b.telefon.Rozmowy.size(), a.telefon.Rozmowy.size());
  // Remembers whether any heading was grey, so the comparison cannot pass merely because both logs
  // have none.
  bool szary = false;
  for (size_t i = 0; i < a.telefon.Rozmowy.size(); ++i) {
    const TWierszRozmowy &x = a.telefon.Rozmowy[i], &y = b.telefon.Rozmowy[i];
    EXPECT_EQ(y.Pogrubione, x.Pogrubione) << i;
    EXPECT_EQ(y.Tekst, x.Tekst) << i;
    EXPECT_EQ(y.Szary, x.Szary) << i;
    szary = szary || x.Szary;
  }
  EXPECT_TRUE(szary);
  EXPECT_EQ(b.telefon.Rozmowy.back().Pogrubione, "[10:00] TF:");
  EXPECT_EQ(b.telefon.Rozmowy.back().Tekst, " Davorov Evuzadove, Kowalski.");
  EXPECT_EQ(b.telefon.ZbierzPary(), a.telefon.ZbierzPary());
  ASSERT_EQ(b.radio.Log.size(), a.radio.Log.size());
  for (size_t i = 0; i < a.radio.Log.size(); ++i) {
    EXPECT_EQ(b.radio.Log[i].Tekst, a.radio.Log[i].Tekst) << i;
    EXPECT_EQ(b.radio.Log[i].Pogrubione, a.radio.Log[i].Pogrubione) << i;
    EXPECT_EQ(b.radio.Log[i].Czerwona, a.radio.Log[i].Czerwona) << i;
  }
  EXPECT_TRUE(b.radio.Log.back().Czerwona);
  EXPECT_EQ(b.radio.StanAlarmu, 1100);
  // All sixteen characters return; a reader that kept the last one for a terminator would lose the
  // 0.
  EXPECT_EQ(b.radio.PunktyZgloszen[2].NumerPociagu, "5432101234567890");
  EXPECT_EQ(b.rozkazy.ListaArchiwum(), a.rozkazy.ListaArchiwum());
  EXPECT_EQ(b.rozkazy.ArchiwumRozkazowS[0].PoOtrzymaniu, BrakPozycji);
  EXPECT_EQ(b.numery, a.numery);
  EXPECT_EQ(b.komunikaty, a.komunikaty);

  // The loaded telephone goes on: the waiting question is spoken on the open line.
  b.telefon.Krok(b.telefon.LinieTel[9].CzasMowy);
  EXPECT_EQ(b.telefon.Rozmowy.back().Tekst, " Jaki numer?");
}

// A sentence of a file may be longer than any post says: speaking it must not run the next
// sentence's countdown (100 ms a character) past the integer's end.
TEST_F(StanLacznosci, ALoadedSentenceTooLongForItsSpeakingTimeHoldsTheNextOneAtMost) {
  CzesciLacznosci c;
  // 22,000,000 characters at 100 ms each are 2,200,000,000 ms, above the 2,147,483,647 an int32_t
  // holds.
  const std::string dlugie(22'000'000, 'a');
  // The flags say the line is switched in and in conversation. The two queued sentences follow,
  // the long one first, then "Tak.", and last a speaking countdown of 1 ms and a ringing one of 0.
  c.linie[9] = Bajty().u8({1, 0, 1}).i32(2).str("Wi").str(dlugie).u8({0}).str("").str("").u8({0});
  c.linie[9].str("Wi").str("Tak.").u8({0}).str("").str("").u8({0}).i32(1).i32(0);
  const std::vector<uint8_t> dane = c.Razem();
  TStanLacznosci stan;
  TOdczytStrumienia s(dane);
  ASSERT_TRUE(stan.WczytajLacznosc(s, Sygnaly)) << stan.Blad();
  TLacznoscTestowa b;
  TObiektyLacznosci o = b.Obiekty();
  stan.Zatwierdz(o);
  // One millisecond ends the countdown from the file, so the long sentence is spoken and its own
  // time becomes the new countdown.
  b.telefon.Krok(1);
  EXPECT_EQ(b.telefon.LinieTel[9].Kolejka(), 1);
  // The time stops at the largest value; wrapped round it would be negative, and the next sentence
  // would no longer wait.
  EXPECT_EQ(b.telefon.LinieTel[9].CzasMowy, INT32_MAX);
}

TEST_F(StanLacznosci, NumbersAreWrittenOrdersFirstThenBlanks) {
  TLacznoscTestowa a;
  a.numery = {1, 2, 3, 4, 5, 6};  // O, blank O, S, blank S, N, blank N
  // In memory each order number stands next to its blank's number; the file holds the three order
  // numbers first. So 1 to 6 are written as 1, 3, 5, 2, 4, 6.
  EXPECT_EQ(Zapisana(a, &TStanLacznosci::ZapiszNumery), Bajty().i32(1).i32(3).i32(5).i32(2).i32(4).i32(6).v);
}

TEST_F(StanLacznosci, EachItemOfTheCommunicationSectionInItsPlace) {
  // Each case makes one change twice, in fresh objects and in the expected bytes. The rest stays
  // at its fresh values, so an item written in the wrong place or width shifts the section and
  // fails.
  struct Przypadek {
    const char* co;
    std::function<void(TLacznoscTestowa&)> stan;
    std::function<void(CzesciLacznosci&)> bajty;
  };
  const Przypadek przypadki[] = {
      {"fresh objects", [](TLacznoscTestowa&) {}, [](CzesciLacznosci&) {}},
      {"the radio's seven counters",
       [](TLacznoscTestowa& a) {
         // Seven different values, so two counters swapped in the file cannot go unnoticed. The -3
         // shows that this state may be negative, unlike the countdowns.
         TRadio& r = a.radio;
         r.CzasMowyDyzurnego = 1, r.CzasMowyMaszynisty = 2, r.StanZew = -3, r.ZewMaszynisty = 4;
         r.CzasZew = 5, r.StanAlarmu = 6, r.CiszaRadia = 7;
       },
       [](CzesciLacznosci& c) { c.liczniki = Bajty().i32(1).i32(2).i32(-3).i32(4).i32(5).i32(6).i32(7); }},
      {"a line with one sentence queued: the call flag before the number, the repeat flag last",
       [](TLacznoscTestowa& a) {
         TLiniaTel& l = a.telefon.LinieTel[6];
         l.Wlaczona = true, l.Rozmowa = true;
         // The queue is kept as parallel lists, one element per sentence in each, and they must
         // stay equally long. The file has one count and then writes sentence by sentence.
         l.Mowca = {"TZ"}, l.Tekst = {"Tak."}, l.Numer = {"12"}, l.TekstPowt = {"P"};
         l.DoPowt = {true}, l.Wzywa = {false};
         l.CzasMowy = 4100, l.CzasDzwonienia = 60000;
       },
       [](CzesciLacznosci& c) {
         // In each sentence Wzywa stands between the text and the number, and DoPowt closes it.
         // The two flags differ here, so an exchange would show.
         c.linie[6] = Bajty().u8({1, 0, 1}).i32(1).str("TZ").str("Tak.").u8({0}).str("12").str("P").u8({1});
         c.linie[6].i32(4100).i32(60000);
       }},
      {"the last sentence and the held line",
       [](TLacznoscTestowa& a) {
         a.telefon.OstatniaWypowiedz = "TF: Koniec.";
         a.telefon.PrzyciskKoniec = true;
       },
       [](CzesciLacznosci& c) {
         c.ostatnia = Bajty().str("TF: Koniec.");
         c.koniec = Bajty().u8({1});
       }},
      {"a repeat-back pair: its value a short string",
       [](TLacznoscTestowa& a) { a.telefon.DodajParePowt("12345", "odj12345"); },
       [](CzesciLacznosci& c) { c.pary = Bajty().i32(1).str("12345").krotki("odj12345"); }},
      {"line-block faults phoned", [](TLacznoscTestowa& a) { a.telefon.DodajAwrbl(2), a.telefon.DodajAwrbl(1); },
       [](CzesciLacznosci& c) { c.awrbl = Bajty().i32(2).u8({2, 1}); }},
      {"the time field typed in", [](TLacznoscTestowa& a) { a.skrzynka.Edit2Zmieniony = true; },
       [](CzesciLacznosci& c) { c.flagi = Bajty().u8({0, 1}); }},
      {"the number field typed in", [](TLacznoscTestowa& a) { a.telefon.Edit1.Zmieniony = true; },
       [](CzesciLacznosci& c) { c.flagi = Bajty().u8({1, 0}); }},
      {"a run to a kilometre and back",
       [](TLacznoscTestowa& a) { a.skrzynka.KmPowrotu = {{"12345", "kilometra 3", 43200000}}; },
       [](CzesciLacznosci& c) { c.km = Bajty().i32(1).str("12345").str("kilometra 3").i32(43200000); }},
      {"a call point: 52 bytes, the last three zero",
       [](TLacznoscTestowa& a) { a.radio.PunktyZgloszen = {{4, 1, -250, "12345", "B", false, true, false}}; },
       [](CzesciLacznosci& c) {
         // Three numbers make 12 bytes, two short strings 34, three flags 3 and the padding 3: 52
         // in all.
         c.punkty = Bajty().i32(1).i32(4).i32(1).i32(-250).krotki("12345").krotki("B").u8({0, 1, 0}).zera(3);
         ASSERT_EQ(c.punkty.v.size(), 4u + 52u);
       }},
      {"a train number longer than the call point's field is cut to 16 characters",
       [](TLacznoscTestowa& a) { a.radio.PunktyZgloszen = {{4, 0, 5, "12345678901234567", "B", true, false, true}}; },
       [](CzesciLacznosci& c) {
         // The seventeenth character, the final 7, is dropped and the length byte says 16. The
         // case still round-trips, because the bytes compared are those after the cut.
         c.punkty = Bajty().i32(1).i32(4).i32(0).i32(5).krotki("1234567890123456").krotki("B").u8({1, 0, 1}).zera(3);
       }},
      {"the contacts, then the orders announced O, S, N",
       [](TLacznoscTestowa& a) {
         a.radio.KontaktyRadiowe = {{"12345", 300000}};
         // Only the contacts and S are filled. The lists between and after them stay empty, which
         // fixes S as the third of the four.
         a.rozkazy.ZapowiedzianeS = {{"54321", 1000}, {"", 0}};
       },
       [](CzesciLacznosci& c) {
         c.listy[0] = Bajty().i32(1).str("12345").i32(300000);
         c.listy[2] = Bajty().i32(2).str("54321").i32(1000).str("").i32(0);
       }},
      {"the message queue, in code page 1250",
       [](TLacznoscTestowa& a) { a.komunikaty = {{"Telefon", "VEZUZU żąda połączenia."}}; },
       [](CzesciLacznosci& c) {
         // The literal is split because a hex escape takes every hex digit after it: "\xB9da"
         // would be read as one overlong escape. BF, B9 and B3 are the code page bytes of ż, ą and
         // ł.
         c.komunikaty = Bajty().i32(1).str("Telefon").str("VEZUZU \xBF\xB9" "da po\xB3\xB9" "czenia.");
       }},
  };
  // Each case is checked both ways: the state gives these bytes, and these bytes, loaded into
  // another station, give themselves again. The second half catches an item that is written but
  // not put back.
  for (const Przypadek& p : przypadki) {
    TLacznoscTestowa a;
    p.stan(a);
    CzesciLacznosci c;
    p.bajty(c);
    const std::vector<uint8_t> dane = c.Razem();
    EXPECT_EQ(Zapisana(a, &TStanLacznosci::ZapiszLacznosc), dane) << p.co;
    // Read back into fresh objects, the same bytes again.
    TStanLacznosci stan;
    TOdczytStrumienia s(dane);
    ASSERT_TRUE(stan.WczytajLacznosc(s, Sygnaly)) << p.co << ": " << stan.Blad();
    EXPECT_TRUE(s.Koniec()) << p.co;
    TLacznoscTestowa b;
    TObiektyLacznosci o = b.Obiekty();
    stan.Zatwierdz(o);
    EXPECT_EQ(Zapisana(b, &TStanLacznosci::ZapiszLacznosc), dane) << p.co;
  }
}

TEST_F(StanLacznosci, ArchivedOrdersRowByRowWithTheirBytesReordered) {
  TLacznoscTestowa a;
  // Order and blank numbers in pairs for O, S and N; each archived order below shows its own pair
  // around the second argument of ArchiwizujRozkaz.
  a.numery = {12, 1299, 100, 4501, 7, 20};
  TRozkazyPisemne& z = a.rozkazy;
  z.FormO.Wiersze[0] = {"1", "2", "40", "R", true, false};
  z.FormO.Wiersze[9].DotCzola = true;
  z.FormO.Inne = "I";
  z.FormO.TorZajety = true;
  z.ArchiwizujRozkaz(TRodzajRozkazu::O, 77, 0, "12345", "Nowak", "10:15");
  TFormularzS& s = z.FormS;
  int i = 0;
  // The fields are listed in file order and numbered s1 to s12, so a text written out of turn is
  // named by its own content.
  for (std::string* t : {&s.Sygnal, &s.TorBezSem, &s.KmW5, &s.Km, &s.Powrot, &s.Inne, &s.SblOd, &s.SblDo,
                         &s.SblTor, &s.OstPociag, &s.OstPrzybylDo, &s.OstGodz})
    *t = "s" + std::to_string(++i);
  // The choices differ from one another so that their places in the byte block can be told apart.
  s.PoOtrzymaniu = 1;
  s.Wjazd = true, s.W5 = true, s.KmIPowrot = true;
  z.ArchiwizujRozkaz(TRodzajRozkazu::S, 78, 1, "2", "M", "11:00");
  TFormularzN& n = z.FormN;
  i = 0;
  for (std::string* t : {&n.Od, &n.Do, &n.TorZamkniety, &n.TorDwukierunkowy, &n.Sygnal, &n.TorBezSem, &n.ZKierunku,
                         &n.WKierunku, &n.TorSzlakowy, &n.WjZToru, &n.Posterunek, &n.Inne, &n.SblOd, &n.SblDo,
                         &n.SblTor, &n.OstPociag, &n.OstPrzybylDo, &n.OstGodz})
    *t = "n" + std::to_string(++i);
  // Item 0, kind 1 and condition 2: three different values, because the file writes them in
  // another order than they are set here.
  n.PoOtrzymaniu = 0, n.RodzajPosterunku = 1, n.Warunek = 2, n.Wjazd = true, n.Sbl = false;
  z.ArchiwizujRozkaz(TRodzajRozkazu::N, 79, 6, "3", "M", "12:00");

  Bajty b;
  b.i32(1).str("1").str("2").str("40").str("R").u8({1, 0});
  for (int w = 1; w < 9; ++w) b += PustyWiersz();
  // The tenth row has only DotCzola set, which fixes it as the second of the row's two flags.
  b.str("").str("").str("").str("").u8({0, 1});
  // After the text and the flag come the place in the archive, the order's number 12, the 77
  // handed to ArchiwizujRozkaz and the blank's number 1299.
  b.str("I").u8({1}).i32(0).i32(12).i32(77).i32(1299);
  // The last text is the day made from the third argument: 0 gives "Pn", 1 "Wt" and 6 "Nd".
  b.str("12345").str("Kowalski").str("Nowak").str("10:15").str("Pn");
  b.i32(1);
  for (int w = 0; w < 3; ++w) b += PustyWiersz();
  for (int t = 1; t <= 12; ++t) b.str("s" + std::to_string(t));
  // The combo's item first, then entry, SBL, W5, closed, occupied, out and back, stop.
  b.u8({1, 1, 0, 1, 0, 0, 1, 0}).i32(1).i32(100).i32(78).i32(4501);
  // The S record above took place 1 with the pair 100 and 4501; N follows with place 2 and the
  // pair 7 and 20.
  b.str("2").str("Kowalski").str("M").str("11:00").str("Wt");
  b.i32(1);
  for (int w = 0; w < 3; ++w) b += PustyWiersz();
  for (int t = 1; t <= 18; ++t) b.str("n" + std::to_string(t));
  // The post's kind, the condition, the receipt, entry, SBL.
  b.u8({1, 2, 0, 1, 0}).i32(2).i32(7).i32(79).i32(20);
  b.str("3").str("Kowalski").str("M").str("12:00").str("Nd");
  // The archive's counter closes the section: three orders of all kinds together.
  b.i32(3);
  EXPECT_EQ(Zapisana(a, &TStanLacznosci::ZapiszArchiwum), b.v);
}

TEST_F(StanLacznosci, TheFormsAndTheLogsAsPlainText) {
  TLacznoscTestowa a;
  a.telefon.Edit1.Tekst = "12345";
  a.skrzynka.Edit2 = "10:15";
  a.skrzynka.Edit4 = "2";
  a.radio.NumerRadia = "54321";
  a.telefon.OstatniaWypowiedz.clear();
  // The middle line is empty on purpose: it must survive as an empty line and not be dropped when
  // the text is split again.
  a.telefon.Rozmowy = {{"", "Rozmowa z: Wilamowice", true}, {}, {"[10:00] Wi:", " Tak.", false}};
  a.radio.Log = {{"[10:00] TF: Stój.", 11, false}, {}};
  // The order is number, time, the box's third and fourth fields, the radio's number, and then the
  // two logs. Each log is one text with CR LF between the lines and none after the last, so the
  // radio log's closing CR LF stands for an empty second line.
  const std::vector<uint8_t> dane = Bajty()
                                        .str("12345")
                                        .str("10:15")
                                        .str("")
                                        .str("2")
                                        .str("54321")
                                        .str("Rozmowa z: Wilamowice\r\n\r\n[10:00] Wi: Tak.")
                                        .str("[10:00] TF: St\xF3j.\r\n")
                                        .v;
  EXPECT_EQ(Zapisana(a, &TStanLacznosci::ZapiszFormularze), dane);

  TStanLacznosci stan;
  TOdczytStrumienia s(dane);
  ASSERT_TRUE(stan.WczytajFormularze(s)) << stan.Blad();
  TLacznoscTestowa b;
  TObiektyLacznosci o = b.Obiekty();
  stan.Zatwierdz(o);
  EXPECT_EQ(b.skrzynka.Edit2, "10:15");
  EXPECT_EQ(b.radio.NumerRadia, "54321");
  // The marks come back from the text.
  ASSERT_EQ(b.telefon.Rozmowy.size(), 3u);
  EXPECT_EQ(b.telefon.Rozmowy[2].Pogrubione, "[10:00] Wi:");
  EXPECT_EQ(b.telefon.Rozmowy[2].Tekst, " Tak.");
  EXPECT_TRUE(b.telefon.Rozmowy[0].Szary);
  EXPECT_EQ(b.telefon.Rozmowy[0].Tekst, "Rozmowa z: Wilamowice");
  ASSERT_EQ(b.radio.Log.size(), 2u);
  EXPECT_EQ(b.radio.Log[0].Tekst, "[10:00] TF: Stój.");
  // The bold part is "[10:00] TF:", eight characters of time stamp with its space and three of
  // speaker, 11 together.
  EXPECT_EQ(b.radio.Log[0].Pogrubione, 11);
  EXPECT_EQ(b.radio.Log[1].Tekst, "");
  EXPECT_EQ(b.radio.Log[1].Pogrubione, 0);
  EXPECT_EQ(Zapisana(b, &TStanLacznosci::ZapiszFormularze), dane);
}

// A saver that keeps the logs' bytes from one save to the next gives, after every change, the bytes
// a fresh saver gives: the logs' lines counted unchanged since its last save never hide a change,
// one made after another saver's save of the same logs included.
TEST_F(StanLacznosci, KeptLogBytesFollowEveryChangeOfTheLogs) {
  TLacznoscTestowa a;
  // trwaly lives through all the steps and may reuse bytes from its earlier saves; inny is the
  // second saver that comes between two of them.
  TStanLacznosci trwaly, inny;
  const auto zapisz = [&a](TStanLacznosci& st) {
    TZapisStrumienia s;
    st.ZapiszFormularze(s, a.Obiekty());
    return s.Dane();
  };
  const auto wczytaj = [&a](std::vector<TWierszRozmowy> rozmowy, std::vector<TLiniaRadia> radio) {
    a.telefon.Rozmowy = std::move(rozmowy);
    a.radio.Log = std::move(radio);
  };
  // Takes one line off and puts one on, so the number of lines stays the same and only the text
  // tells that something changed.
  const auto zastap = [&a](TWierszRozmowy rozmowa, TLiniaRadia radio) {
    a.telefon.Rozmowy.pop_back();
    a.telefon.Rozmowy.push_back(std::move(rozmowa));
    a.radio.Log.pop_back();
    a.radio.Log.push_back(std::move(radio));
  };
  // The steps run in this order on the same logs and build on each other: the replacements need
  // the lines added first, and the cut needs the loaded log.
  const std::vector<std::pair<const char*, std::function<void()>>> zmiany = {
      {"lines added",
       [&] {
         a.telefon.Rozmowy.push_back({"[10:00] Wi:", " Tak.", false});
         a.radio.Log.push_back({"[10:00] TF: Stój.", 11, false});
       }},
      {"nothing", [] {}},
      {"last replaced", [&] { zastap({"[10:01] Wi:", " Nie.", false}, {"[10:01] ALARM", 7, true}); }},
      {"replaced, then saved by another",
       [&] {
         zastap({"[10:02] Wi:", " Tak.", false}, {"[10:02] TF: Jedź.", 11, false});
         // The other saver has now seen the replaced lines while trwaly still holds the bytes from
         // before; its next save must not take the lines for unchanged.
         zapisz(inny);
       }},
      {"loaded, first line differs",
       [&] { wczytaj({{"", "Rozmowa z: Ruda", true}, {"[10:02] Wi:", " Tak.", false}}, {{"x", 0, false}}); }},
      {"grown, then cut", [&] {
         a.telefon.Rozmowy.push_back({});
         // The telephone log goes from two lines to three and then down to one. The kept bytes
         // must shrink with it, although it was longer in between.
         a.telefon.Rozmowy.resize(1);
         a.radio.Log.clear();
       }},
      {"grown after the cut", [&] {
         // The telephone log has two lines again, as many as before the cut, but the second one is
         // new.
         a.telefon.Rozmowy.push_back({"[10:03] Wi:", " Dobrze.", false});
         a.radio.Log.push_back({});
       }},
  };
  for (const auto& [opis, zmiana] : zmiany) {
    zmiana();
    // The saver under test is held against a fresh one after each step, so a stale byte is
    // reported with the change that caused it.
    EXPECT_EQ(zapisz(trwaly), Zapisana(a, &TStanLacznosci::ZapiszFormularze)) << opis;
  }
}

// The marks read back from a log line's text; a line that is not the log's own keeps none.
TEST(ZnakiLogu, MarksAreFoundAgainOnlyInTheLogsOwnLines) {
  // The bold length counts characters: "[10:00] ŁK 123:" is 15, though Ł takes two bytes in UTF-8.
  // For the alarm only the seven characters of "[10:00]" are bold and the line is red, and just
  // the exact word counts. A missing stamp, space or speaker gives no marks.
  const struct {
    const char* tekst;
    int32_t pogrubione;
    bool czerwona;
  } radio[] = {
      {"[10:00] TF: Stój.", 11, false},
      {"[10:00] ŁK 123: Przyjąłem: stoję.", 15, false},  // to the first colon, in characters
      {"[10:00] ALARM", 7, true},
      {"[10:00] ALARMY", 0, false},
      {"[10:00] : nic", 0, false},
      {"10:00 TF: Stój.", 0, false},
      {"[10:00]TF: Stój.", 0, false},
      {"", 0, false},
  };
  for (const auto& p : radio) {
    const TLiniaRadia l = LiniaRadiaZTekstu(p.tekst);
    EXPECT_EQ(l.Tekst, p.tekst);
    EXPECT_EQ(l.Pogrubione, p.pogrubione) << p.tekst;
    EXPECT_EQ(l.Czerwona, p.czerwona) << p.tekst;
  }
  // A spoken line is split after the first colon behind the time stamp, and later colons stay in
  // the text. Only a heading that begins with "Rozmowa z: " is grey. In every row the two parts
  // joined give the whole line back.
  const struct {
    const char* tekst;
    const char* pogrubione;
    const char* reszta;
    bool szary;
  } telefon[] = {
      {"[10:00] Wi: Tak: jedzie.", "[10:00] Wi:", " Tak: jedzie.", false},
      {"Rozmowa z: Posterunek SKP", "", "Rozmowa z: Posterunek SKP", true},
      {"Rozmowa Wi: x", "", "Rozmowa Wi: x", false},
      {"[10:00] bez dwukropka", "", "[10:00] bez dwukropka", false},
      {"", "", "", false},
  };
  for (const auto& p : telefon) {
    const TWierszRozmowy w = WierszRozmowyZTekstu(p.tekst);
    EXPECT_EQ(w.Pogrubione, p.pogrubione) << p.tekst;
    EXPECT_EQ(w.Tekst, p.reszta) << p.tekst;
    EXPECT_EQ(w.Szary, p.szary) << p.tekst;
  }
}

// Each section of the busy station cut at every length is refused; what Zatwierdz then puts in
// place is nothing, even where a good copy of the same section had been read before.
TEST_F(StanLacznosci, ASectionCutShortIsRefusedAndNothingOfItIsPutInPlace) {
  TLacznoscTestowa a;
  Wypelnij(a);
  TLacznoscTestowa b;
  // The target has contents of its own, so a refused section that wiped or replaced anything would
  // change its bytes.
  b.telefon.KolejkujTel(0, "TM", "VEZUZU.", "", "", false, true, false);
  b.numery = {1, 2, 3, 4, 5, 6};
  const std::vector<uint8_t> przed = b.Zapisz();

  using Zapis = void (TStanLacznosci::*)(TZapisStrumienia&, const TObiektyLacznosci&) const;
  // Each section is paired with its writer and reader, so all four go through the same cuts; the
  // lambdas hide that one reader needs the signal tables as well.
  const struct {
    const char* sekcja;
    Zapis zapisz;
    std::function<bool(TStanLacznosci&, TOdczytStrumienia&)> wczytaj;
  } sekcje[] = {
      {"numery rozkazów", &TStanLacznosci::ZapiszNumery,
       [](TStanLacznosci& st, TOdczytStrumienia& s) { return st.WczytajNumery(s); }},
      {"łączność", &TStanLacznosci::ZapiszLacznosc,
       [](TStanLacznosci& st, TOdczytStrumienia& s) { return st.WczytajLacznosc(s, Sygnaly); }},
      {"archiwum rozkazów", &TStanLacznosci::ZapiszArchiwum,
       [](TStanLacznosci& st, TOdczytStrumienia& s) { return st.WczytajArchiwum(s); }},
      {"formularze łączności", &TStanLacznosci::ZapiszFormularze,
       [](TStanLacznosci& st, TOdczytStrumienia& s) { return st.WczytajFormularze(s); }},
  };
  for (const auto& sek : sekcje) {
    const std::vector<uint8_t> dane = Zapisana(a, sek.zapisz);
    // Every shorter length is tried, from no bytes at all to all but the last one, so each field
    // in turn is the one cut through.
    for (size_t n = 0; n < dane.size(); ++n) {
      TStanLacznosci stan;
      // The whole section is read first, so that a good copy is already waiting in stan. The
      // failed reading after it must discard that copy.
      TOdczytStrumienia cala(dane);
      ASSERT_TRUE(sek.wczytaj(stan, cala)) << sek.sekcja;
      TOdczytStrumienia s(dane.data(), n);
      // Stays false when the reader throws, so an exception and a returned false both count as a
      // refusal.
      bool przyjeta = false;
      try {
        przyjeta = sek.wczytaj(stan, s);
      } catch (const TBladStrumienia&) {
      }
      EXPECT_FALSE(przyjeta) << sek.sekcja << " cut at " << n;
      TObiektyLacznosci o = b.Obiekty();
      stan.Zatwierdz(o);
      // Stops at the first difference, since b would stay changed and each later length would fail
      // with it.
      ASSERT_EQ(b.Zapisz(), przed) << sek.sekcja << " cut at " << n;
    }
  }
}

// Tells a refusal by the reader's own checks from an exception out of the stream, so each damaged
// case states which of the two it must meet.
enum class Wynik { Przyjeta, Odmowa, Wyjatek };

// Runs one reader over the bytes and sorts the result. A refusal must also leave a message in
// Blad(), while an exception carries its own.
Wynik Czytaj(const std::function<bool(TStanLacznosci&, TOdczytStrumienia&)>& wczytaj, const std::vector<uint8_t>& dane) {
  TStanLacznosci stan;
  TOdczytStrumienia s(dane);
  try {
    if (!wczytaj(stan, s)) {
      EXPECT_FALSE(stan.Blad().empty());
      return Wynik::Odmowa;
    }
  } catch (const TBladStrumienia&) {
    return Wynik::Wyjatek;
  }
  // A reader that accepts but leaves bytes behind counts as a refusal, so a case marked accepted
  // has used up its whole input.
  return s.Koniec() ? Wynik::Przyjeta : Wynik::Odmowa;
}

TEST_F(StanLacznosci, DamagedCountsIndicesAndValuesAreRefused) {
  // Counts and lengths that the remaining bytes cannot satisfy end in an exception; values that
  // can be read but are not allowed are refused. Twenty call points need 1040 bytes and only 21
  // follow the count, so comparing the count alone with the bytes left would not stop them. The
  // pair "ab" and "AB" counts as one key twice, so case is ignored.
  const struct {
    const char* co;
    std::function<void(CzesciLacznosci&)> uszkodz;
    Wynik wynik;
  } przypadki[] = {
      {"a queue of -1 sentences", [](CzesciLacznosci& c) { c.linie[3] = Bajty().u8({0, 0, 0}).i32(-1).i32(0).i32(0); },
       Wynik::Wyjatek},
      {"a queue longer than the file",
       [](CzesciLacznosci& c) { c.linie[3] = Bajty().u8({0, 0, 0}).i32(100000).i32(0).i32(0); }, Wynik::Wyjatek},
      {"a negative speaking countdown",
       [](CzesciLacznosci& c) { c.linie[2] = Bajty().u8({0, 0, 0}).i32(0).i32(-1).i32(0); }, Wynik::Odmowa},
      {"a negative ringing countdown",
       [](CzesciLacznosci& c) { c.linie[2] = Bajty().u8({0, 0, 0}).i32(0).i32(0).i32(-2147483647 - 1); },
       Wynik::Odmowa},
      {"a radio contact with negative time left",
       [](CzesciLacznosci& c) { c.listy[0] = Bajty().i32(1).str("1").i32(-5); }, Wynik::Odmowa},
      {"an announced order with negative time left",
       [](CzesciLacznosci& c) { c.listy[3] = Bajty().i32(1).str("1").i32(-1); }, Wynik::Odmowa},
      {"a kilometre run with negative time left",
       [](CzesciLacznosci& c) { c.km = Bajty().i32(1).str("1").str("2").i32(-1); }, Wynik::Odmowa},
      {"a call tone longer than its state allows",
       [](CzesciLacznosci& c) { c.liczniki = Bajty().i32(0).i32(0).i32(0).i32(0).i32(10001).i32(0).i32(0); },
       Wynik::Odmowa},
      {"a negative call tone",
       [](CzesciLacznosci& c) { c.liczniki = Bajty().i32(0).i32(0).i32(0).i32(0).i32(-2000).i32(0).i32(0); },
       Wynik::Odmowa},
      {"a line flag of 2", [](CzesciLacznosci& c) { c.linie[0] = Bajty().u8({0, 2, 0}).i32(0).i32(0).i32(0); },
       Wynik::Odmowa},
      {"a text running past the end", [](CzesciLacznosci& c) { c.ostatnia = Bajty().i32(1 << 30); }, Wynik::Wyjatek},
      {"a text of negative length", [](CzesciLacznosci& c) { c.ostatnia = Bajty().i32(-5); }, Wynik::Wyjatek},
      {"a text with a byte code page 1250 does not have",
       [](CzesciLacznosci& c) { c.ostatnia = Bajty().str("a\x81"); }, Wynik::Odmowa},
      {"a short string of 17 characters",
       [](CzesciLacznosci& c) { c.pary = Bajty().i32(1).str("a").u8({17}).zera(16); }, Wynik::Odmowa},
      {"bytes after a short string",
       [](CzesciLacznosci& c) { c.pary = Bajty().i32(1).str("a").u8({1, 'x', 0, 7}).zera(13); }, Wynik::Odmowa},
      {"a repeat-back pair twice",
       [](CzesciLacznosci& c) { c.pary = Bajty().i32(2).str("ab").krotki("").str("AB").krotki(""); }, Wynik::Odmowa},
      {"trains passing through",
       [](CzesciLacznosci& c) { c.przejazdy = Bajty().i32(1).str("1").str("2").str("3"); }, Wynik::Odmowa},
      {"a call point at a light signal the engine has not",
       [](CzesciLacznosci& c) {
         // The first flag is clear, so index 2 is looked up among the two light signals, which end
         // at 1.
         c.punkty = Bajty().i32(1).i32(4).i32(2).i32(0).krotki("").krotki("").u8({0, 0, 0}).zera(3);
       },
       Wynik::Odmowa},
      {"a call point at an arm signal the engine has not",
       [](CzesciLacznosci& c) {
         // The same index 1 is valid for a light signal; with the arm flag set it passes the end
         // of a table of one.
         c.punkty = Bajty().i32(1).i32(4).i32(1).i32(0).krotki("").krotki("").u8({1, 0, 0}).zera(3);
       },
       Wynik::Odmowa},
      {"a call point at signal -1",
       [](CzesciLacznosci& c) {
         c.punkty = Bajty().i32(1).i32(4).i32(-1).i32(0).krotki("").krotki("").u8({0, 0, 0}).zera(3);
       },
       Wynik::Odmowa},
      {"a call point with its unused bytes set",
       [](CzesciLacznosci& c) {
         // Only the last padding byte is set, so a check of the first one or two would miss it.
         c.punkty = Bajty().i32(1).i32(4).i32(1).i32(0).krotki("").krotki("").u8({0, 0, 0}).u8({0, 0, 9});
       },
       Wynik::Odmowa},
      {"more call points than bytes", [](CzesciLacznosci& c) { c.punkty = Bajty().i32(20); }, Wynik::Wyjatek},
      {"the radio's flag set", [](CzesciLacznosci& c) { c.flagaRadia = Bajty().u8({1}); }, Wynik::Odmowa},
      {"two messages, one given",
       [](CzesciLacznosci& c) { c.komunikaty = Bajty().i32(2).str("a").str("b"); }, Wynik::Wyjatek},
      {"a good call point at the arm signal", [](CzesciLacznosci& c) {
         // Index 0 exists among the arm signals, and all three flags may be set together; this
         // case shows that the refusals above do not come from the layout.
         c.punkty = Bajty().i32(1).i32(4).i32(0).i32(0).krotki("1").krotki("").u8({1, 1, 1}).zera(3);
       },
       Wynik::Przyjeta},
  };
  const auto lacznosc = [](TStanLacznosci& st, TOdczytStrumienia& s) { return st.WczytajLacznosc(s, Sygnaly); };
  for (const auto& p : przypadki) {
    // Starts from the fresh section each time, so the one damaged item is the sole cause of the
    // outcome.
    CzesciLacznosci c;
    p.uszkodz(c);
    EXPECT_EQ(Czytaj(lacznosc, c.Razem()), p.wynik) << p.co;
  }

  const auto archiwum = [](TStanLacznosci& st, TOdczytStrumienia& s) { return st.WczytajArchiwum(s); };
  // Writes the count from the records actually given, so these lists are consistent and the damage
  // lies in the records or in the counter.
  const auto lista = [](std::initializer_list<Bajty> rekordy) {
    Bajty b;
    b.i32(static_cast<int32_t>(rekordy.size()));
    for (const Bajty& r : rekordy) b += r;
    return b;
  };
  // Joins the lists in the order O, S, N and closes with the counter. The first list is taken by
  // value because the others are appended to it.
  const auto calosc = [](Bajty o, const Bajty& s, const Bajty& n, int32_t licznik) {
    o += s;
    o += n;
    return o.i32(licznik).v;
  };
  const Bajty zadnego = lista({});
  // The counter must equal the number of orders, and their places must be 0 up to it, each used
  // once: 2, 0 and 1 with a counter of 3 pass. In S the first byte may be 0, 1 or 255 for no item,
  // so 2 is refused. In N the second byte is the condition, 0 to 2, and a box holds 0 or 1.
  const struct {
    const char* co;
    std::vector<uint8_t> dane;
    Wynik wynik;
  } archiwa[] = {
      {"one of each kind",
       calosc(lista({RekordO(2)}), lista({RekordS({0, 0, 0, 0, 0, 0, 0, 0}, 0)}), lista({RekordN({1, 2, 1, 1, 1}, 1)}), 3),
       Wynik::Przyjeta},
      {"more orders O than bytes", Bajty().i32(1000).v, Wynik::Wyjatek},
      {"a counter above the orders", calosc(lista({RekordO(0)}), zadnego, zadnego, 2), Wynik::Odmowa},
      {"a negative counter", calosc(zadnego, zadnego, zadnego, -1), Wynik::Odmowa},
      {"a place beyond the counter", calosc(lista({RekordO(5)}), zadnego, zadnego, 1), Wynik::Odmowa},
      {"one place twice", calosc(lista({RekordO(0), RekordO(0)}), zadnego, zadnego, 2), Wynik::Odmowa},
      {"an order S with the third item of two",
       calosc(zadnego, lista({RekordS({2, 0, 0, 0, 0, 0, 0, 0}, 0)}), zadnego, 1), Wynik::Odmowa},
      {"an order S with no item and every box ticked",
       calosc(zadnego, lista({RekordS({255, 1, 1, 1, 1, 1, 1, 1}, 0)}), zadnego, 1), Wynik::Przyjeta},
      {"an order N with the fourth condition of three",
       calosc(zadnego, zadnego, lista({RekordN({0, 3, 0, 0, 0}, 0)}), 1), Wynik::Odmowa},
      {"an order N with a box of 2", calosc(zadnego, zadnego, lista({RekordN({0, 0, 0, 2, 0}, 0)}), 1),
       Wynik::Odmowa},
  };
  for (const auto& p : archiwa) EXPECT_EQ(Czytaj(archiwum, p.dane), p.wynik) << p.co;
}

}  // namespace
}  // namespace lumo
