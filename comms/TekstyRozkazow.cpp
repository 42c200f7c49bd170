// The written orders' texts: the engine's restriction lines, the spoken rows, and the rubrics of
// an order dictated over the radio, as the prescribed wording has them.
#include <algorithm>
#include <array>
#include <cstdio>

#include "comms/RozkazyPisemne.h"
#include "platform/Czas.h"
#include "platform/Liczby.h"
#include "platform/Tekst.h"

namespace lumo {

namespace {

constexpr std::string_view ZdanieSbl =
    "ruch pociągów prowadzony jest w odstępie posterunków następczych, wskazania semaforów SBL są "
    "nieważne, zachować ostrożność od ostatniego semafora ze wskaźnikiem „W18”";
// The blanks at both ends belong to the phrase: callers append the signal's name directly after
// it.
constexpr std::string_view PrzejechacStoj = " przejechać obok wskazującego sygnał „Stój” semafora ";
constexpr std::string_view Zezwalam = " zezwalam po otrzymaniu";
constexpr std::string_view TorCzesciowoZajety =
    "wjazd na tor częściowo zajęty z prędkością do 20 km/h, zachować ostrożność";
// ", rubryka czwarta: wjazd ... na" by the kind of post, "odbędzie się po otrzymaniu" by the condition.
constexpr std::array<std::string_view, 2> NaPosterunek = {" stację", " posterunek odgałęźny"};
// Indexed by the form's Warunek, so the order of these texts must stay that of the combo box's
// items.
constexpr std::array<std::string_view, 3> PoOtrzymaniuWarunku = {
    " sygnału zastępczego „Sz” na osobnym urządzeniu ustawionym z lewej strony toru",
    " sygnału zastępczego „Sz” na osobnym urządzeniu ustawionym z prawej strony toru",
    " rozkazu pisemnego „N”",
};

// The after-receiving phrase of orders "S" and "N".
std::string_view FrazaP(uint8_t pozycja) {
  // Position 1 alone names the order itself; every other value, 0 included, gives the signal
  // phrase.
  return pozycja == 1 ? " tylko tego rozkazu pisemnego" : " sygnału „Nakaz jazdy”";
}

// Where a rubric goes on, a comma first unless the text ends a rubric's heading.
void Sep(std::string& t) {
  // After "rubryka druga:" nothing is added, so the first sentence follows the colon; after a
  // sentence already written there, a comma parts the two.
  if (t.empty() || t.back() != ':') t += ",";
}

// The two endings of a row: B := A when B is empty, A := B when A is; false when the row has no
// usable speed (left out of the order).
bool Wiersz(std::string& a, std::string& b, const std::string& v) {
  // Both ends are changed in place, so the caller goes on with the completed pair: "12,4" and ""
  // become "12,4" and "12,4".
  if (b.empty()) b = a;
  else if (a.empty()) a = b;
  // The speed is converted only after it has passed as a number; a zero or negative one drops the
  // row.
  return TekstJestLiczba(a) && TekstJestLiczba(b) && TekstJestLiczba(v) && TekstNaLiczbe(v) > 0;
}

void LiniaWiersza(const std::string& a, const std::string& b, const std::string& v, bool dotCzola,
                  std::vector<std::string>& lista) {
  // Ending with the head, the speed is written negative: a "+" typed before it would make "-+40",
  // which no driver reads.
  std::string predkosc = v;
  if (dotCzola) {
    predkosc = ObetnijBiale(predkosc);
    if (!predkosc.empty() && predkosc.front() == '+') predkosc.erase(0, 1);
  }
  // The line is start, end and speed parted by single blanks: "1,0", "2,0" and "40" give "1,0 2,0
  // 40", or "1,0 2,0 -40" when the limit ends with the head. The loop repeats because one pass
  // over a longer run of blanks can still leave a pair.
  std::string s = a + " " + b + (dotCzola ? " -" : " ") + predkosc;
  while (s.find("  ") != std::string::npos) s = ZamienWszystko(s, "  ", " ");
  // Joins a minus to the figures behind it, so that it does not stand as a field of its own.
  s = ZamienWszystko(s, "- ", "-");
  if (!s.empty() && s.front() == ' ') s.erase(0, 1);
  if (!s.empty() && s.back() == ' ') s.pop_back();
  lista.push_back(s);
}

// "od 1 do 2 po torze nr 1 " + the automatic block's sentence + the last train.
std::string TekstSbl(const std::string& od, const std::string& do_, const std::string& tor,
                     const std::string& pociag, const std::string& przybylDo, const std::string& o) {
  // Kilometres are said only as a pair, and the last train only with its number, place and hour
  // all filled; a partly filled group is left out whole.
  std::string u;
  if (!od.empty() && !do_.empty()) u += "od " + od + " do " + do_ + " ";
  if (!tor.empty()) u += "po torze nr " + tor + " ";
  u += ZdanieSbl;
  if (!pociag.empty() && !przybylDo.empty() && !o.empty())
    u += ", szlak wolny, ostatni pociąg nr " + pociag + " przybył do " + przybylDo + " o godzinie " + o;
  return u;
}

template <size_t N>
void Wiersze(const std::array<TWierszOgraniczenia, N>& w, std::vector<std::string>& lista, std::string& tekst) {
  // DotCzola goes before JO, as FragmentRozkazu takes them; both are flags, so swapping them would
  // compile and exchange the two remarks.
  for (const TWierszOgraniczenia& r : w) FragmentRozkazu(r.KmOd, r.KmDo, r.Vmax, r.Powod, r.DotCzola, r.JO, lista, tekst);
}

// A dictated order is one sentence: a line break typed into any field is a blank in it.
bool JednaLinia(std::string& t, bool wyslac) {
  std::replace(t.begin(), t.end(), '\r', ' ');
  std::replace(t.begin(), t.end(), '\n', ' ');
  // The answer is passed through untouched, which lets the callers tidy the text and return in one
  // statement.
  return wyslac;
}

// U without its first character as a rubric.
void Rubryka(std::string& t, std::string_view naglowek, std::string u) {
  if (u.empty()) return;
  // The parts of u each begin with ", ", and the heading's colon replaces that first comma: ",
  // postój w kilometrze 12" becomes ", rubryka czwarta: postój w kilometrze 12".
  u.erase(0, 1);
  t += naglowek;
  t += u;
}

}  // namespace

// The ends are taken by value, so filling in a missing one does not alter the caller's field.
void DodajWierszKm(std::string a, std::string b, const std::string& v, bool dotCzola, std::vector<std::string>& lista) {
  if (Wiersz(a, b, v)) LiniaWiersza(a, b, v, dotCzola, lista);
}

void FragmentRozkazu(std::string a, std::string b, const std::string& v, const std::string& powod, bool dotCzola,
                     bool jo, std::vector<std::string>& lista, std::string& tekst) {
  // A refused row leaves both lista and tekst alone, so the engine's lines and the spoken text
  // keep to the same rows.
  if (!Wiersz(a, b, v)) return;
  LiniaWiersza(a, b, v, dotCzola, lista);
  // An empty text gets a leading comma, which Rubryka later cuts off; a text ending in a heading's
  // colon gets none.
  if (tekst.empty()) tekst = ",";
  else if (tekst.back() != ':') tekst += ",";
  // The ends are compared as texts after Wiersz has completed them, so a row with one end reads as
  // a single kilometre. "12,4", "" and "40" with jo set give ", kilometr 12,4 prędkość najwyżej
  // 40, jechać ostrożnie".
  tekst += a == b ? " kilometr " + a : " od kilometra " + a + " do kilometra " + b;
  tekst += " prędkość najwyżej " + v;
  if (jo) tekst += ", jechać ostrożnie";
  if (dotCzola) tekst += ", dotyczy czoła pociągu";
  if (!powod.empty()) tekst += ", z powodu: " + powod;
}

std::string NormujInne(std::string tekst) {
  // The pair is replaced first, so that CR LF leaves one blank and not two.
  tekst = ZamienWszystko(tekst, "\r\n", " ");
  // A lone break is a line break too: the order's free text is one line.
  std::replace(tekst.begin(), tekst.end(), '\r', ' ');
  std::replace(tekst.begin(), tekst.end(), '\n', ' ');
  if (!tekst.empty() && tekst.back() == ' ') tekst.pop_back();
  return tekst;
}

std::string InneJakoJednaLinia(std::string tekst) {
  // Text without a break comes back exactly as typed, even with a blank at its end; only broken
  // text is normalized.
  return tekst.find_first_of("\r\n") == std::string::npos ? tekst : NormujInne(std::move(tekst));
}

// Days outside 0 .. 6 are pulled to the nearer end: -1 gives the code of 0, and 9 that of 6.
std::string LiteryDnia(int32_t d) { return KodDnia(std::clamp(d, 0, 6)); }

std::string TekstNumeruDruku(int32_t n) {
  std::string s = std::to_string(n);
  // Pads to six places, 42 to "000042"; a longer number is kept whole.
  if (s.size() < 6) s.insert(0, 6 - s.size(), '0');
  return s;
}

// Reads hours and minutes with optional seconds, and answers -1.0 for what it refuses. "7.30"
// becomes "7:30", gives the fields 7 and 30, and is coded with 0 seconds.
double CzytajGodzine(std::string tekst) {
  for (char& c : tekst)
    if (c == '.' || c == ',' || c == '-' || c == ';') c = ':';
  tekst = ObetnijBiale(tekst);
  int pola[3] = {0, 0, 0};
  int ile = 0;
  size_t i = 0;
  while (ile < 3) {
    const size_t p = i;
    // At most three digits go into a field, which keeps w small: "123" is refused by the range
    // test below, and a fourth digit by the test for a colon.
    int w = 0;
    while (i < tekst.size() && tekst[i] >= '0' && tekst[i] <= '9' && i - p < 3) w = w * 10 + (tekst[i++] - '0');
    // A field without digits is refused, which covers an empty text, "7:" and "7::30".
    if (i == p) return -1.0;
    pola[ile++] = w;
    if (i == tekst.size()) break;
    if (tekst[i] != ':') return -1.0;
    ++i;
  }
  // A lone hour stops with ile at 1, and a fourth field leaves i short of the end; both are
  // refused.
  if (i != tekst.size() || ile < 2 || pola[0] > 23 || pola[1] > 59 || pola[2] > 59) return -1.0;
  return KodujCzas(pola[0], pola[1], pola[2]);
}

bool RubrykiO(const TFormularzO& f, std::string& t, std::vector<std::string>& lista) {
  std::string r1 = ", rubryka pierwsza:";
  Wiersze(f.Wiersze, lista, r1);
  // An unchanged heading means that no row was usable, and the rubric is left out. The literal
  // must stay equal to the one r1 starts with.
  if (r1 != ", rubryka pierwsza:") t += r1;
  if (!f.Inne.empty() && f.TorZajety) t += ", rubryka druga: " + std::string(TorCzesciowoZajety) + ", " + f.Inne;
  else if (!f.Inne.empty()) t += ", rubryka druga: " + f.Inne;
  else if (f.TorZajety) t += ", rubryka druga: " + std::string(TorCzesciowoZajety);
  // lista is added to and not cleared, so lines it held before the call also make the answer true.
  return JednaLinia(t, !lista.empty() || !f.Inne.empty() || f.TorZajety);
}

bool RubrykiS(const TFormularzS& f, std::string& t, std::vector<std::string>& lista) {
  const std::string_view p = FrazaP(f.PoOtrzymaniu);
  if (!f.Sygnal.empty() || !f.TorBezSem.empty()) {
    // Wjazd decides both the rubric and, below, whether the track without a signal is entered or
    // left.
    t += f.Wjazd ? ", rubryka druga:" : ", rubryka pierwsza:";
    if (!f.Sygnal.empty()) t += std::string(Zezwalam).append(p).append(PrzejechacStoj) + f.Sygnal;
    if (!f.TorBezSem.empty()) {
      Sep(t);
      t += std::string(Zezwalam).append(p);
      t += f.Wjazd ? " wjechać z nieposiadającego semafora wjazdowego toru szlakowego nr "
                   : " wyjechać z nieposiadającego semafora wyjazdowego toru nr ";
      t += f.TorBezSem;
    }
  }
  if (f.Sbl)
    t += ", rubryka trzecia: " + TekstSbl(f.SblOd, f.SblDo, f.SblTor, f.OstPociag, f.OstPrzybylDo, f.OstGodz);
  // The fourth rubric is gathered apart, so that its heading appears only if something was put in
  // it.
  std::string u;
  if (f.W5) {
    u += ", zezwalam na jazdę manewrową poza wskaźnik W5";
    if (!f.KmW5.empty()) u += " do kilometra " + f.KmW5;
  }
  if (f.Zamkniety && f.Zajety)
    u += ", jazda odbędzie się na tor zamknięty i zajęty z prędkością do 30 km/h, zachować ostrożność";
  else if (f.Zamkniety)
    u += ", jazda odbędzie się na tor zamknięty";
  else if (f.Zajety)
    u += ", jazda odbędzie się na tor zajęty z prędkością do 30 km/h, zachować ostrożność";
  if (f.KmIPowrot) {
    // A closed track has already said "jazda odbędzie się", so the kilometre only continues that
    // sentence: "na tor zamknięty, do kilometra 5 i z powrotem".
    u += (f.Zamkniety ? ", do kilometra " : ", jazda odbędzie się do kilometra ") + f.Km + " i z powrotem";
    if (!f.Powrot.empty()) u += ", powrót najpóźniej do " + f.Powrot;
  } else if (f.Postoj) {
    u += ", postój w kilometrze " + f.Km;
    if (!f.Powrot.empty()) u += ", powrót najpóźniej do " + f.Powrot;
  }
  if (!f.Inne.empty()) u += ", " + f.Inne;
  Wiersze(f.Wiersze, lista, u);
  Rubryka(t, ", rubryka czwarta:", u);
  return JednaLinia(t, !f.Sygnal.empty() || !f.TorBezSem.empty() || f.Sbl || f.Zamkniety || f.W5 || f.KmIPowrot ||
                           f.Postoj || !lista.empty() || !f.Inne.empty());
}

bool RubrykiN(const TFormularzN& f, std::string& t, std::vector<std::string>& lista) {
  const std::string_view p = FrazaP(f.PoOtrzymaniu);
  if (!f.Od.empty() || !f.Do.empty() || !f.TorZamkniety.empty() || !f.TorDwukierunkowy.empty())
    t += ", rubryka pierwsza: od " + f.Od + " do " + f.Do + " tor nr " + f.TorZamkniety +
         " jest zamknięty, ruch jednotorowy dwukierunkowy wprowadzono po torze nr " + f.TorDwukierunkowy;
  // Sygnal and TorBezSem serve both directions: without Wjazd they fill the second rubric, with it
  // the fifth, so one order carries just one of the two.
  if (!f.Wjazd && (!f.Sygnal.empty() || !f.TorBezSem.empty())) {
    t += ", rubryka druga:";
    if (!f.Sygnal.empty()) t += std::string(Zezwalam).append(p).append(PrzejechacStoj) + f.Sygnal;
    if (!f.TorBezSem.empty()) {
      Sep(t);
      t += std::string(Zezwalam).append(p) + " wyjechać z nieposiadającego semafora wyjazdowego toru nr " + f.TorBezSem;
    }
    // The sentence for a track without a signal already says "wyjechać"; the verb is added here
    // only when the signal's sentence stands alone and a direction or track follows.
    if (f.TorBezSem.empty() && (!f.WKierunku.empty() || !f.TorSzlakowy.empty())) t += " i wyjechać";
    if (!f.WKierunku.empty()) t += " w kierunku " + f.WKierunku;
    if (!f.TorSzlakowy.empty()) t += " na tor szlakowy nr " + f.TorSzlakowy;
  }
  if (!f.Posterunek.empty()) {
    t += ", rubryka czwarta: wjazd";
    if (!f.WjZToru.empty()) t += " z toru szlakowego nr " + f.WjZToru;
    t += " na";
    // An index past the table puts in a blank instead of reading outside the array; the condition
    // below is guarded the same way.
    t += f.RodzajPosterunku < NaPosterunek.size() ? std::string(NaPosterunek[f.RodzajPosterunku]) : std::string(" ");
    t += " " + f.Posterunek + " odbędzie się po otrzymaniu";
    t += f.Warunek < PoOtrzymaniuWarunku.size() ? std::string(PoOtrzymaniuWarunku[f.Warunek]) : std::string(" ");
  }
  if (f.Wjazd && (!f.Sygnal.empty() || !f.TorBezSem.empty())) {
    t += ", rubryka piąta:";
    if (!f.Sygnal.empty()) {
      t += std::string(Zezwalam).append(p);
      std::string w;
      if (!f.ZKierunku.empty()) w = "z kierunku " + f.ZKierunku;
      // The blank in front is needed only after a direction: "Wilamowic" and "2" give "z kierunku
      // Wilamowic z toru szlakowego nr 2", the track alone "z toru szlakowego nr 2".
      if (!f.TorSzlakowy.empty()) w += (w.empty() ? "z toru szlakowego nr " : " z toru szlakowego nr ") + f.TorSzlakowy;
      if (!w.empty()) t += " wjechać " + w + " i";
      t += std::string(PrzejechacStoj) + f.Sygnal;
    }
    if (!f.TorBezSem.empty()) {
      Sep(t);
      t += std::string(Zezwalam).append(p) + " wjechać z nieposiadającego semafora wjazdowego toru szlakowego nr " +
           f.TorBezSem;
      if (!f.ZKierunku.empty()) t += " z kierunku " + f.ZKierunku;
    }
  }
  std::string u;
  // TekstSbl returns no leading comma, so it is added here for Rubryka to cut off or to part the
  // sentence from the text before it.
  if (f.Sbl) u += ", " + TekstSbl(f.SblOd, f.SblDo, f.SblTor, f.OstPociag, f.OstPrzybylDo, f.OstGodz);
  if (!f.Inne.empty()) u += ", " + f.Inne;
  Wiersze(f.Wiersze, lista, u);
  Rubryka(t, ", rubryka szósta:", u);
  // Directions and line tracks are not asked about, as they only complete a rubric that a signal,
  // a track without one or a post has opened.
  return JednaLinia(t, !f.Od.empty() || !f.Do.empty() || !f.TorZamkniety.empty() || !f.TorDwukierunkowy.empty() ||
                           !f.Sygnal.empty() || !f.TorBezSem.empty() || f.Sbl || !lista.empty() ||
                           !f.Posterunek.empty() || !f.Inne.empty());
}

}  // namespace lumo
