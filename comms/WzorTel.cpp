// The telephone's phrase table: each code with the routine that words it from the prepared fields.
#include "comms/WzorTel.h"

#include <array>

#include "platform/Czas.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"
#include "platform/Tekst.h"

namespace lumo {

namespace {

// Turns a message code and its raw fields into one finished Polish sentence. WzorTel finds the
// code's row in the constant table, copies the number and track into a fresh TZdanie and has
// Przygotuj normalise them; only then does the row's routine join the pieces. The routines rely on
// that order: they read the checked time, tense and ready-made spans from TZdanie, and reach
// through its reference for fields that need no preparation. Nothing is kept between calls, but a
// few sentences draw a variant from the program's random generator.
enum class TCzasZdania { Przeszly, Terazniejszy, Przyszly };

// The fields as the sentences take them: the time checked, the shunting number spread, the track
// worded, and the three recurring spans.
struct TZdanie {
  // A reference, not a copy: the caller's fields must outlive this object, and the preparation
  // never alters them.
  const TPolaTel& p;
  explicit TZdanie(const TPolaTel& pola) : p(pola) {}
  // Godz stays empty unless the given time parses, so routines must read this one and not p.Godz,
  // or an invalid time would be spoken.
  std::string Numer, Tor, Godz;
  // The past is also the tense when no valid time was given: "odj" without a time says "odjechał".
  TCzasZdania Czas = TCzasZdania::Przeszly;
  bool Manewr = false;
  // T and S carry their own leading space and are empty when there is nothing to say, so routines
  // append them with no separator.
  std::string T;  // " po torze numer 2"
  std::string S;  // " od A do B"
  // Unlike T and S, never empty once prepared: without a track it still reads " tor szlakowy".
  std::string K;  // " tor szlakowy numer 2"
};

// The lead-in words vanish together with an empty field, so an optional clause leaves no stray
// preposition behind.
std::string Jesli(const std::string& przed, const std::string& pole) {
  return pole.empty() ? std::string() : przed + pole;
}

// This array and the next share one index drawn with Random(3); both lengths and that argument
// must change together.
constexpr std::array<std::string_view, 3> WariantySluch = {", słucham.", ", proszę.", "."};
constexpr std::array<std::string_view, 3> WariantySluchSame = {"Słucham.", "Proszę.", "Tak."};
// The length must match the Random(2) in Ok.
constexpr std::array<std::string_view, 2> WariantyOk = {"Przyjąłem", "Zrozumiałem"};

std::string Przedstawienie(const TZdanie& z) { return z.p.Nazwa + Jesli(", ", z.p.Nazwa2); }

// `brak` stands in for a missing track and must bring its own leading space and the right case
// ending: " szlakowym" after "po torze", " szlakowy" after "Tor".
std::string PoTorze(const TZdanie& z, std::string_view brak) {
  return z.Tor.empty() ? std::string(brak) : " " + z.Tor;
}

// `pociag` must end in a space, because the number is joined directly; `manewry` must not, because
// the track clause adds its own.
std::string Stoj(const TZdanie& z, const char* manewry, const char* pociag) {
  std::string s = z.Manewr ? manewry + Jesli(" ", z.Tor) : pociag + z.Numer;
  return s + (z.p.BrakDojscia.empty() ? "." : ", brak dojścia " + z.p.BrakDojscia + ".");
}

// Here Numer is a comma-separated list of items, not one train. One comma is trimmed at each end,
// then the rest are spaced: ",12,34," becomes "12, 34". The last replacement collapses the double
// space left where the list already had one after a comma.
std::string Ok(const TZdanie& z) {
  std::string n = z.Numer;
  if (!n.empty() && n.front() == ',') n.erase(0, 1);
  if (!n.empty() && n.back() == ',') n.pop_back();
  n = ZamienWszystko(ZamienWszystko(n, ",", ", "), "  ", " ");
  return std::string(WariantyOk[Random(2)]) + Jesli(", ", n) + ".";
}

std::string Zmkp(const TZdanie& z) {
  std::string s = "Zamknij przejazd";
  int32_t n = 0;
  // Text that is not a whole number leaves n at 0, and the sentence then stays a plain "Zamknij
  // przejazd." with no count.
  if (!z.Numer.empty() && TekstJestCalkowita(z.Numer)) n = TekstNaCalkowitaDef(z.Numer, 0);
  if (n == 1)
    s += " na 1 jazdę manewrową";
  else if (n > 1) {
    const char c = z.Numer.back();
    s += " na " + z.Numer + ((c == '2' || c == '3' || c == '4') ? " jazdy manewrowe" : " jazd manewrowych");
  }
  return s + ".";
}

using TBudowa = std::string (*)(const TZdanie&);
// A plain function pointer takes captureless lambdas and lets the table be constexpr. The table's
// declared size must equal its rows: too many fail to compile, while too few leave a row with an
// empty code and a null routine.
struct TWzor {
  std::string_view Kod;
  TBudowa Buduj;
};

// The vocabulary of the line: one row per code, as the sentences are said.
constexpr std::array<TWzor, 49> Wzory = {{
    {"sluch", [](const TZdanie& z) {
       // Drawn once before the choice of wording, so the generator advances equally with or
       // without a name.
       const int r = Random(3);
       return Przedstawienie(z).empty() ? std::string(WariantySluchSame[r])
                                         : Przedstawienie(z) + std::string(WariantySluch[r]);
     }},
    {"przedst", [](const TZdanie& z) { return Przedstawienie(z) + "."; }},
    {"koniec", [](const TZdanie&) { return std::string("Koniec."); }},
    {"ok", Ok},
    {"zpoz", [](const TZdanie& z) { return "Czy droga dla pociągu " + z.Numer + z.T + " jest wolna?"; }},
    {"zpozkm", [](const TZdanie& z) {
       // A shunting run simply drops a missing destination; a train's question needs one, so it
       // falls back to "kilometra i z powrotem".
       if (z.Manewr) return "Czy droga dla manewrów na" + z.K + Jesli(" do ", z.p.Km) + " jest wolna?";
       return "Czy droga dla pociągu " + z.Numer + z.T + " do " +
              (z.p.Km.empty() ? std::string("kilometra i z powrotem") : z.p.Km) + " jest wolna?";
     }},
    {"dpoz", [](const TZdanie& z) {
       return z.Manewr ? "Dla manewrów na" + z.K + " droga jest wolna."
                       : "Dla pociągu " + z.Numer + " droga jest wolna.";
     }},
    {"czekac", [](const TZdanie&) { return std::string("Czekać."); }},
    {"odj", [](const TZdanie& z) {
       if (z.Manewr) return "Manewr wyjechał na" + z.K + ".";
       const char* f = z.Czas == TCzasZdania::Przyszly       ? " odjedzie"
                       : z.Czas == TCzasZdania::Przeszly     ? " odjechał"
                                                             : " odjeżdża";
       return "Pociąg " + z.Numer + f + Jesli(" o godzinie ", z.Godz) + z.T + Jesli(" do ", z.p.Km) + ".";
     }},
    {"odje", [](const TZdanie& z) {
       // The future is fixed here whatever the clock says, unlike "odj", which picks its tense
       // from Czas.
       if (z.Manewr) return "Manewr wyjedzie na" + z.K + ".";
       return "Pociąg " + z.Numer + " odjedzie" + Jesli(" o godzinie ", z.Godz) + z.T + Jesli(" do ", z.p.Km) + ".";
     }},
    {"przyj", [](const TZdanie& z) {
       if (z.Manewr) return "Manewry na tor szlakowy" + Jesli(" ", z.Tor) + " są ukończone i tor ten jest wolny.";
       return "Pociąg " + z.Numer + " przyjechał" + Jesli(" o godzinie ", z.Godz) + ".";
     }},
    {"przej", [](const TZdanie& z) {
       // Only two tenses: a passage in the current minute is worded as past, as is one without a
       // time.
       return "Pociąg" + Jesli(" ", z.Numer) +
              (z.Czas == TCzasZdania::Przyszly ? " przejedzie" : " przejechał") +
              Jesli(" przez ", z.p.Przez) + Jesli(" o ", z.Godz) + ".";
     }},
    {"stoj", [](const TZdanie& z) { return Stoj(z, "Stój manewry na tor szlakowy", "Stój pociąg "); }},
    {"zatrzmc", [](const TZdanie& z) {
       return Stoj(z, "Zatrzymać manewry na tor szlakowy", "Zatrzymać pociąg ");
     }},
    {"zatrz", [](const TZdanie& z) {
       return z.Manewr ? "Manewry na tor szlakowy" + Jesli(" ", z.Tor) + " zatrzymane."
                       : "Pociąg " + z.Numer + " zatrzymany.";
     }},
    {"wwp", [](const TZdanie& z) {
       return "Nie wyprawiać pociągów" + Jesli(" po torze ", z.Tor) + Jesli(" z powodu ", z.p.Powod) +
              Jesli(" od ", z.Godz) + " aż do odwołania.";
     }},
    {"owwp", [](const TZdanie& z) {
       return "Wstrzymanie wyprawienia pociągów" + Jesli(" po torze ", z.Tor) + " odwołuję" +
              Jesli(" o ", z.Godz) + ".";
     }},
    {"wtzp", [](const TZdanie& z) {
       return (z.Godz.empty() ? std::string("Wprowadzam telefoniczne zapowiadanie pociągów po torze")
                              : "O " + z.Godz + " wprowadzam telefoniczne zapowiadanie pociągów po torze") +
              PoTorze(z, " szlakowym") + z.S + Jesli(" z powodu ", z.p.Powod) + ".";
     }},
    {"otzp", [](const TZdanie& z) {
       return (z.Godz.empty() ? std::string("Odwołuję telefoniczne zapowiadanie pociągów po torze")
                              : "O " + z.Godz + " odwołuję telefoniczne zapowiadanie pociągów po torze") +
              PoTorze(z, " szlakowym") + z.S + ".";
     }},
    {"wr2k1", [](const TZdanie& z) {
       // The span opens this sentence and needs a capital, so the prepared S, which starts with "
       // od", cannot be used.
       std::string s = !z.p.Od.empty() && !z.p.Do.empty()
                           ? "Od " + z.p.Od + " do " + z.p.Do + " wprowadzam ruch jednotorowy dwukierunkowy po torze"
                           : std::string("Wprowadzam ruch jednotorowy dwukierunkowy po torze");
       s += PoTorze(z, " szlakowym");
       // The last train is mentioned only when both its number and a valid time are known; half of
       // the clause would make no sense.
       if (!z.Numer.empty() && !z.Godz.empty()) s += ", po którym ostatni pociąg " + z.Numer + " odjechał o " + z.Godz;
       return s + ".";
     }},
    {"wr2k2", [](const TZdanie& z) {
       std::string s = "Przy czynnych obu torach wprowadzam" + z.S + " ruch dwukierunkowy po torze" + PoTorze(z, " szlakowym");
       if (!z.Numer.empty() && !z.Godz.empty()) s += ", po którym ostatni pociąg " + z.Numer + " odjechał o " + z.Godz;
       return s + ".";
     }},
    {"or2k", [](const TZdanie& z) {
       return "Przywracam ruch dwutorowy" + z.S + Jesli(" po torach ", z.Tor) + Jesli(" o ", z.Godz) + ".";
     }},
    {"pwr2k1", [](const TZdanie& z) {
       return "Wprowadzić ruch jednotorowy dwukierunkowy" + z.S + " po torze" + PoTorze(z, " szlakowym") + ".";
     }},
    {"pwr2k2", [](const TZdanie& z) {
       return "Przy czynnych obu torach wprowadzić ruch dwukierunkowy" + z.S + " po torze" + PoTorze(z, " szlakowym") + ".";
     }},
    {"por2k", [](const TZdanie& z) { return "Przywrócić ruch dwutorowy" + z.S + Jesli(" po torach ", z.Tor) + "."; }},
    {"zmk", [](const TZdanie& z) {
       return "Tor" + PoTorze(z, " szlakowy") + z.S + " zamknięty" + Jesli(" od ", z.Godz) +
              Jesli(" z powodu ", z.p.Powod) + ".";
     }},
    {"ozmk", [](const TZdanie& z) { return "Tor" + PoTorze(z, " szlakowy") + z.S + " otwarty" + Jesli(" o ", z.Godz) + "."; }},
    {"zmkp", Zmkp},
    {"otwp", [](const TZdanie&) { return std::string("Otwórz przejazd."); }},
    {"nieprzej", [](const TZdanie& z) { return "Pociąg " + z.Numer + " nie przejechał."; }},
    {"wjedzie", [](const TZdanie& z) {
       // Anything not in the future, including a missing time, is worded as present, "wjeżdża".
       return (z.Manewr ? std::string("Manewr") : "Pociąg" + Jesli(" ", z.Numer)) +
              (z.Czas == TCzasZdania::Przyszly ? " wjedzie" : " wjeżdża") + Jesli(" o ", z.Godz) +
              Jesli(" po torze ", z.Tor) + ".";
     }},
    {"wskp", [](const TZdanie& z) {
       return "Wprowadzam zgłaszanie sygnałów końca pociągu" + Jesli(" od ", z.Godz) +
              Jesli(" na torze szlakowym ", z.Tor) + Jesli(" z powodu ", z.p.Powod) + ".";
     }},
    {"oskp", [](const TZdanie& z) {
       return "Odwołuję zgłaszanie sygnałów końca pociągu" + Jesli(" od ", z.Godz) + Jesli(" na torze szlakowym ", z.Tor) + ".";
     }},
    {"jakinr", [](const TZdanie&) { return std::string("Jaki numer?"); }},
    {"coz", [](const TZdanie& z) { return "Co z pociągiem " + z.Numer + "?"; }},
    {"jakitor", [](const TZdanie&) { return std::string("Jaki tor?"); }},
    {"cowyj", [](const TZdanie&) { return std::string("Co wyjechało?"); }},
    {"opozn", [](const TZdanie& z) { return z.Numer + " opóźniony około " + z.p.Minuty + " minut."; }},
    {"nmwypbd", [](const TZdanie& z) { return "Nie mogę wyprawić " + z.Numer + ", brak dojścia " + z.p.BrakDojscia + "."; }},
    {"zblok", [](const TZdanie&) { return std::string("Zablokuj blok początkowy."); }},
    {"nmpwyj", [](const TZdanie& z) { return "Nie mogę wyprawić pociągu " + z.Numer + "."; }},
    {"przyjzskp", [](const TZdanie& z) { return "Pociąg " + z.Numer + " przyjechał z sygnałem końca pociągu."; }},
    {"przyjbskp", [](const TZdanie& z) { return "Pociąg " + z.Numer + " przyjechał bez sygnału końca pociągu."; }},
    {"zmkty", [](const TZdanie&) { return std::string("Przejazd zamknięty."); }},
    {"awrrgsd", [](const TZdanie&) { return std::string("Usterka urządzeń na przejeździe."); }},
    {"awrsem", [](const TZdanie& z) { return "Usterka semafora odstępowego " + z.p.Sygnal + "."; }},
    {"awrbl", [](const TZdanie& z) {
       return z.Tor.empty() ? std::string("Blokada liniowa działa nieprawidłowo.")
                            : "Blokada liniowa w torze " + z.Tor + " działa nieprawidłowo.";
     }},
    {"wogrssp", [](const TZdanie& z) {
       return "Wprowadzam ograniczenie prędkości do 20 km/h w kilometrze " + z.p.Km +
              (z.Tor.empty() ? std::string(" z powodu usterki SSP.")
                             : " na torze " + z.Tor + " z powodu usterki urządzeń SSP.");
     }},
    {"oogrssp", [](const TZdanie& z) {
       return "Odwołuję ograniczenie prędkości w kilometrze " + z.p.Km + Jesli(" na torze ", z.Tor) + ".";
     }},
}};

// The stages that come before the code is looked at.
void Przygotuj(TZdanie& z, double czas) {
  // A result of -1 skips the block, leaving Godz empty and the tense at its default.
  const int32_t ms = MsGodziny(z.p.Godz);
  if (ms >= 0) {
    // The clock is cut to the whole minute, so "12:30" at 12:30:45 gives 0 and the present tense.
    int32_t d = ms - MsDoby(czas) / 60000 * 60000;
    // Differences beyond twelve hours are taken to cross midnight. At 23:50, "00:10" gives 600000
    // - 85800000 = -85200000; adding a day makes 1200000, twenty minutes ahead, so the future.
    if (d > 43200000) d -= 86400000;
    if (d < -43200000) d += 86400000;
    z.Czas = d > 0 ? TCzasZdania::Przyszly : d < 0 ? TCzasZdania::Przeszly : TCzasZdania::Terazniejszy;
    z.Godz = z.p.Godz;
  }
  // Anything after the six letters of "manewr" is a suffix: the number of runs for "zmkp",
  // otherwise a track, used only when none was given separately.
  if (JestManewr(z.Numer) && DlugoscZnakow(z.Numer) > 6) {
    const std::string reszta = UsunZnaki(z.Numer, 1, 6);
    if (z.p.Kod == "zmkp") {
      z.Numer = TekstJestCalkowita(reszta) ? std::to_string(TekstNaCalkowitaDef(reszta, 0)) : std::string();
    } else if (z.Tor.empty()) {
      z.Tor = reszta;
    }
  }
  // Must follow the suffix step, so that a track taken from "manewr2" also becomes "numer 2", and
  // precede T and K, which embed it. Tracks named with "lew" or "praw" stay as they are.
  if (!z.Tor.empty() && PozycjaZnakow("lew", NaMale(z.Tor)) == 0 && PozycjaZnakow("praw", NaMale(z.Tor)) == 0)
    z.Tor = "numer " + z.Tor;
  z.Manewr = JestManewr(z.Numer);
  if (!z.Tor.empty())
    z.T = std::string(" po") + (z.p.Zamkniety ? " zamkniętym" : "") + " torze " + z.Tor;
  else if (z.p.Zamkniety)
    z.T = " po zamkniętym torze szlakowym";
  // One station alone makes no span.
  if (!z.p.Od.empty() && !z.p.Do.empty()) z.S = " od " + z.p.Od + " do " + z.p.Do;
  z.K = std::string(z.p.Zamkniety ? " zamknięty" : "") + " tor szlakowy" + Jesli(" ", z.Tor);
}

}  // namespace

bool JestManewr(std::string_view numer) {
  return RowneBezWielkosci(ObetnijZnaki(numer, 6), "manewr");
}

int32_t MsGodziny(std::string_view t) {
  int32_t czesci[3] = {0, 0, 0};
  int n = 0;
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  size_t koniec = t.size();
  while (koniec > i && t[koniec - 1] == ' ') --koniec;
  if (i >= koniec) return -1;
  while (true) {
    int cyfry = 0;
    int32_t v = 0;
    // At most two digits a part: in "123:00" the third digit is met where a colon is due, and the
    // text is refused.
    while (i < koniec && t[i] >= '0' && t[i] <= '9' && cyfry < 2) {
      v = v * 10 + (t[i] - '0');
      ++i;
      ++cyfry;
    }
    // Refuses an empty part, as in "12:", and stops a fourth part before it could be written past
    // the array.
    if (cyfry == 0 || n >= 3) return -1;
    czesci[n++] = v;
    if (i == koniec) break;
    if (t[i] != ':') return -1;
    ++i;
  }
  // A bare hour is refused; missing seconds count as 0.
  if (n < 2 || czesci[0] > 23 || czesci[1] > 59 || czesci[2] > 59) return -1;
  // "7:05" gives 25500000; the largest result, 86399000, fits int32_t.
  return ((czesci[0] * 60 + czesci[1]) * 60 + czesci[2]) * 1000;
}

int LiczbaWzorowTel() { return static_cast<int>(Wzory.size()); }
// A negative index becomes a huge size_t, so `at` throws std::out_of_range for it as for one past
// the end.
std::string_view KodWzoruTel(int i) { return Wzory.at(static_cast<size_t>(i)).Kod; }

std::string WzorTel(const TPolaTel& pola, double czas, const TLogTel& log) {
  // The first matching row wins, so a duplicate code further down would never be reached.
  for (const TWzor& w : Wzory) {
    if (w.Kod != pola.Kod) continue;
    TZdanie z{pola};
    z.Numer = pola.Numer;
    z.Tor = pola.Tor;
    Przygotuj(z, czas);
    return w.Buduj(z);
  }
  // The log is optional, and calling an empty std::function would throw std::bad_function_call
  // instead of the intended error.
  if (log) log("ERR", "Nieprawidłowy wzór telefonogramu: " + pola.Kod);
  throw TBladWzoruTel("Błąd przy wywołaniu WzorTel: nieprawidłowy wzór \"" + pola.Kod +
                      "\". Proszę o kontakt i opis okoliczności wystąpienia błędu.");
}

}  // namespace lumo
