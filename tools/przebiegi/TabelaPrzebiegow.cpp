/*
 * Turns the interlocking's route, variant, point-button and conflict tables into one Markdown
 * text. Words the tables lack come from the constant lists at the top, matched by exact text, so a
 * name changed on one side only loses its description. TabelaPrzebiegowMd goes through the routes
 * twice, for the summary and for the sections, with the knob table in between, and the small
 * helpers above it fill the cells. Row numbers are counted separately in NieRazem and in the
 * sections; both follow the order of the variants and have to stay in step.
 */
#include "tools/przebiegi/TabelaPrzebiegow.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "interlocking/TablicaKolizji.h"
#include "interlocking/TablicePrzebiegow.h"
#include "interlocking/TabliceZwrotnic.h"

namespace lumo {

namespace {

using std::string_view;

// Where each route starts and whither it leads, as the track plan (data/UTR-plan.md) places its
// start signal.
struct TOpisTrasy {
  // Compared whole with the Nazwa of a route in tablice::Trasy.
  string_view Trasa;
  string_view Skad;
};
// The size is written out: an entry too many does not compile, but one too few leaves an empty
// entry at the end without a word. The texts serve both as the "start" cell and as the heading of
// the route's section.
constexpr std::array<TOpisTrasy, 21> OpisyTras = {{
    {"A", "entry from Testowo Wschodnie (the single-track branch, line A)"},
    {"B", "entry from Testowo Zachodnie on track 2 of the line (line B)"},
    {"C", "entry from Testowo Zachodnie on track 1 of the line (line C)"},
    {"D3", "exit west from track 3"},
    {"E", "exit west from track 1a"},
    {"F", "exit west from track 2a"},
    {"G", "exit west from track 4"},
    {"H6", "exit west from track 6"},
    {"H8", "exit west from track 8"},
    {"J8", "exit east from track 8"},
    {"J6", "exit east from track 6"},
    {"K", "exit east from track 4"},
    {"L", "exit east from track 2a"},
    {"M", "exit east from track 1a"},
    {"N3", "exit east from track 3"},
    {"O", "from track 1b into the station"},
    {"P", "from track 2b into the station"},
    {"R", "exit from track 2b onto track 2 of the line to Wilamowice"},
    {"S", "exit from track 1b onto track 1 of the line to Wilamowice"},
    {"T", "entry from Wilamowice on track 1 of the line, into track 1b"},
    {"W", "entry from Wilamowice on track 2 of the line, into track 2b"},
}};

// The circuits a route ends on, in words: a line's first circuit beyond the station, or a track.
struct TCel {
  string_view Obwod;
  string_view Opis;
  // True for a circuit out on the line. CelWariantu lets such a circuit win over any track in the
  // same variant.
  bool Linia;
};
// Each circuit stands here once, so the order of the entries does not matter; what counts is the
// order of circuits in the variant. It4a and It4b share one text, so variants ending on either are
// listed as one destination in the summary.
constexpr std::array<TCel, 14> Cele = {{
    {"23", "line to Testowo Wschodnie", true},
    {"It1Z", "Testowo Zachodnie, track 1", true},
    {"It2Z", "Testowo Zachodnie, track 2", true},
    {"ItT", "Wilamowice, track 1", true},
    {"ItW", "Wilamowice, track 2", true},
    {"It1a", "track 1a", false},
    {"It2a", "track 2a", false},
    {"It3", "track 3", false},
    {"It4a", "track 4", false},
    {"It4b", "track 4", false},
    {"It6", "track 6", false},
    {"It8", "track 8", false},
    {"It1b", "track 1b", false},
    {"It2b", "track 2b", false},
}};

// The further conditions of the route table in words.
struct TWarunek {
  // Must equal the condition in the route table letter for letter, after Slowa has cut the spaces
  // round it.
  string_view Tekst;
  string_view Opis;
};
// Looked up before the block permits, so a text here wins even where it ends in " lub ustawiony".
// A condition found in neither list is printed as the table has it.
constexpr std::array<TWarunek, 12> Warunki = {{
    {"ItC wolny lub ustawiony", "approach circuit ItC free, or the route already set"},
    {"ItT wolny lub ustawiony", "approach circuit ItT free, or the route already set"},
    {"ItW wolny lub ustawiony", "approach circuit ItW free, or the route already set"},
    {"BLC1W.SprMO1", "block BLC1W (to Testowo Wschodnie) lets a train out: start block at rest, permission here"},
    {"BLC2Z.SprMO1", "block BLC2Z (Testowo Zachodnie, track 2) lets a train out: start block at rest, permission here"},
    {"BLC1L.SprMO1", "block BLC1L (Wilamowice, track 1) lets a train out: start block at rest, permission here"},
    {"EAP2L.SprMO1", "block EAP2L (Wilamowice, track 2) lets a train out: permission here"},
    {"BLC1Z.SprMP1", "block BLC1Z (Testowo Zachodnie, track 1) takes a train in: no train of its own on the way"},
    {"BLC1L.SprMP1", "block BLC1L (Wilamowice, track 1) takes a train in: no train of its own on the way"},
    {"EAP2L.SprMP1", "block EAP2L (Wilamowice, track 2) takes a train in: no train of its own on the way"},
    {"rogatki", "the barriers of the keeper's crossing (Posterunek SKP) down"},
    {"28cd nie w minusie", "points 28cd not in minus"},
}};

// "BLC1Z_no lub ustawiony": a button's flag, or the route already set.
constexpr string_view LubUstawiony = " lub ustawiony";

// The line-block panels along the top of the desk, by the prefix of their buttons' names; a
// button is labelled there with the rest of its name ("BLC1Z_no": "no" on the panel "1Z").
struct TPanelBlokady {
  // Includes the underscore, so that what remains of the name is just the label on the panel.
  string_view Przedrostek;
  string_view Panel;
};
// The prefixes follow the button names, BLCO1L_ and EAPO2L_, while the conditions above write
// BLC1L and EAP2L. Neither spelling can stand in for the other in these lookups.
constexpr std::array<TPanelBlokady, 5> PaneleBlokad = {{
    {"BLC1W_", "1W"}, {"BLC2Z_", "2Z"}, {"BLC1Z_", "1Z"}, {"EAPO2L_", "2L"}, {"BLCO1L_", "1L"},
}};

// The block panels' permits a route asks for: "np" is given by a pull and stays given, its lamp
// lit (its button takes no press); "no" is given by a press, and the route it lets set takes it.
struct TZezwolenie {
  string_view Przycisk;
  // Chooses the words "pulled before" or "pressed before".
  bool Wyciagniety;
  // Chooses between "the route uses it up" and "it stays given".
  bool ZuzywaPrzebieg;
};
// Full button names, without " lub ustawiony", which OpisWarunkuPrzebiegu cuts off before it looks
// here.
constexpr std::array<TZezwolenie, 4> Zezwolenia = {{
    {"BLC2Z_np", true, false},
    {"BLCO1L_np", true, false},
    {"BLC1Z_no", false, true},
    {"EAPO2L_no", false, true},
}};

// "'no' on the panel 1Z (BLC1Z_no)"; the name alone for a button of no panel.
std::string NaPulpicie(string_view przycisk) {
  // substr stops at the end of a name shorter than the prefix, so such a name just fails to match.
  // No prefix begins another, so the order of the panels is free.
  for (const TPanelBlokady& p : PaneleBlokad)
    if (przycisk.substr(0, p.Przedrostek.size()) == p.Przedrostek)
      return "\"" + std::string(przycisk.substr(p.Przedrostek.size())) + "\" on the panel " + std::string(p.Panel) +
             " (`" + std::string(przycisk) + "`)";
  return "`" + std::string(przycisk) + "`";
}

// Splits s at sep, cuts the spaces round each piece and drops empty ones: "a; b;" at ';' gives "a"
// and "b". The pieces are views into the text behind s and hold only as long as that text does.
std::vector<string_view> Slowa(string_view s, char sep) {
  std::vector<string_view> w;
  size_t p = 0;
  // p may equal the size once, after a separator at the very end; the piece is then empty and is
  // dropped. When no separator is left, k becomes the size and p goes one past it, which ends the
  // loop.
  while (p <= s.size()) {
    size_t k = s.find(sep, p);
    if (k == string_view::npos) k = s.size();
    string_view t = s.substr(p, k - p);
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    if (!t.empty()) w.push_back(t);
    p = k + 1;
  }
  return w;
}

// The separator goes only between pieces: "6" and "7" with " and " give "6 and 7", and an empty
// list gives an empty string.
std::string Polacz(const std::vector<string_view>& w, string_view sep) {
  std::string s;
  for (size_t i = 0; i < w.size(); ++i) {
    if (i) s += sep;
    s += w[i];
  }
  return s;
}

// The dash keeps an empty cell visible in the table; backticks round nothing would not read as
// code.
std::string Kod(string_view s) { return s.empty() ? "–" : "`" + std::string(s) + "`"; }

std::string OpisWarunku(string_view w) {
  const std::string opis = OpisWarunkuPrzebiegu(w);
  // A condition the table gained and this guide has no words for yet: shown as the table has it.
  return opis.empty() ? "`" + std::string(w) + "`" : opis;
}

// Gives a dash where CelWariantu finds no words, so the result is not empty. The summary relies on
// that when it takes an empty list of destinations to mean a route without variants.
std::string Cel(const tablice::TWariant& w) {
  const std::string c = CelWariantu(w);
  return c.empty() ? "–" : c;
}

// An unlisted route gives an empty string, not a dash; its heading then ends after the colon.
std::string Skad(string_view trasa) {
  for (const TOpisTrasy& o : OpisyTras)
    if (o.Trasa == trasa) return std::string(o.Skad);
  return "";
}

// The button's number is its place, from 0, among the space-separated words of pulpit::Przyciski,
// so reordering that text renames buttons throughout the guide. A number out of range throws
// std::out_of_range; a negative one does too, as the cast makes it huge.
string_view NazwaPrzycisku(int n) { return Slowa(pulpit::Przyciski, ' ').at(static_cast<size_t>(n)); }

std::string Przycisk(int n) {
  // A negative number stands for no button and must be caught here, before the lookup throws on
  // it.
  if (n < 0) return "–";
  return Kod(NazwaPrzycisku(n));
}

// "`F`, `P` (row 10)": the routes that keep the variant (an index into tablice::Warianty) out
// while they are set or locked with their points agreeing with it, as the interlocking's conflict
// table has them; with the rows of the route that do so where not all of those its points may
// give beside this variant's do.
std::string NieRazem(size_t v) {
  // Row v of the conflict table is set against the variants of one other route after another. Say
  // two rows of a route agree with v in their points and only its row 10 shares circuits: the cell
  // gets "(row 10)". If both share circuits, the route's name stands alone, since whichever of
  // them holds keeps v out.
  const kolizje::TTablicaKolizji& k = kolizje::TablicaKolizji();
  std::vector<std::string> trasy;
  for (int r = 0; r < static_cast<int>(tablice::Trasy.size()); ++r) {
    // The variant's own route is not listed against itself.
    if (r == k.Trasa[v]) continue;
    std::vector<int> wiersze;
    int zgodne = 0, wiersz = 0;
    for (size_t u = 0; u < k.Trasa.size(); ++u) {
      if (k.Trasa[u] != r) continue;
      // Counted before the skip below, so that the number is the row's place in the route's own
      // section, which shows all its variants from 1.
      ++wiersz;
      // Such a row wants a point the other way and cannot hold beside v, so it must not count as
      // an exception in zgodne.
      if (k.Kolizja[v][u] == kolizje::TKolizja::Polozenia) continue;
      ++zgodne;
      if (k.Kolizja[v][u] == kolizje::TKolizja::Obwody) wiersze.push_back(wiersz);
    }
    if (wiersze.empty()) continue;
    std::string t = Kod(tablice::Trasy[static_cast<size_t>(r)].Nazwa);
    // Fewer conflicting rows than agreeing ones means that some row can stand beside v, so the
    // rows that cannot are named.
    if (static_cast<int>(wiersze.size()) < zgodne) {
      t += wiersze.size() == 1 ? " (row " : " (rows ";
      for (size_t i = 0; i < wiersze.size(); ++i) t += (i ? ", " : "") + std::to_string(wiersze[i]);
      t += ")";
    }
    trasy.push_back(t);
  }
  std::string s;
  for (size_t i = 0; i < trasy.size(); ++i) s += (i ? ", " : "") + trasy[i];
  return s.empty() ? "–" : s;
}

}  // namespace

// Tries the fixed texts first, then a block permit with or without the ending " lub ustawiony".
// "BLC1Z_no lub ustawiony" is cut to BLC1Z_no and becomes: "no" on the panel 1Z, pressed before,
// its lamp lit, the route uses it up, or the route already set.
std::string OpisWarunkuPrzebiegu(string_view w) {
  for (const TWarunek& x : Warunki)
    if (x.Tekst == w) return std::string(x.Opis);
  // A permit of a block panel, given before.
  const bool lubUstawiony =
      w.size() > LubUstawiony.size() && w.substr(w.size() - LubUstawiony.size()) == LubUstawiony;
  const string_view przycisk = lubUstawiony ? w.substr(0, w.size() - LubUstawiony.size()) : w;
  for (const TZezwolenie& z : Zezwolenia)
    if (z.Przycisk == przycisk)
      return NaPulpicie(przycisk) + (z.Wyciagniety ? " pulled before" : " pressed before") +
             (z.ZuzywaPrzebieg ? " (its lamp lit; the route uses it up)" : " (its lamp lit; it stays given)") +
             (lubUstawiony ? ", or the route already set" : "");
  // Empty tells OpisWarunku to show the condition as it is written.
  return "";
}

// The element comes without its position sign, "9cd" and not "9cd-". It must not be empty: a
// button may leave A or B empty, and an empty name would match that one.
string_view PrzyciskZwrotnicy(string_view element) {
  for (const tablice::TPrzyciskZwrotnicy& z : tablice::PrzyciskiZwrotnic)
    if (z.A == element || z.B == element) return pulpit::NapisZwrotnicy(NazwaPrzycisku(z.Przycisk));
  return {};
}

// The last character of an element is its position and is carried over to the button. Where one
// button moves both 6 and 7, "6+ 7+" gives "6/7+" once.
std::string PrzyciskiWariantu(const tablice::TWariant& w) {
  std::vector<std::string> p;
  for (string_view e : Slowa(w.Polozenia, ' ')) {
    // Slowa returns no empty pieces, so size() - 1 cannot wrap round and back() has a character to
    // give.
    const string_view przycisk = PrzyciskZwrotnicy(e.substr(0, e.size() - 1));
    const std::string t = (przycisk.empty() ? std::string("?") : std::string(przycisk)) + e.back();
    // The sign is part of the comparison, so one button wanted in two positions would show twice.
    // A search in the list, unlike a set, keeps the order of the elements.
    if (std::find(p.begin(), p.end(), t) == p.end()) p.push_back(t);
  }
  std::string s;
  for (size_t i = 0; i < p.size(); ++i) s += (i ? " " : "") + p[i];
  return s;
}

std::string CelWariantu(const tablice::TWariant& w) {
  const std::vector<string_view> obwody = Slowa(w.Obwody, ' ');
  // A pass of its own over all circuits, because a line circuit decides even when station tracks
  // come before it in the list.
  for (string_view o : obwody)
    for (const TCel& c : Cele)
      if (c.Linia && c.Obwod == o) return std::string(c.Opis);
  // Into the station: the last track it reaches (one into track 6 or 8 may cross track 4a first).
  std::string tor;
  // Later tracks overwrite earlier ones: circuits It4a and then It6 give "track 6".
  for (string_view o : obwody)
    for (const TCel& c : Cele)
      if (!c.Linia && c.Obwod == o) tor = c.Opis;
  return tor;
}

std::string TabelaPrzebiegowMd() {
  std::string md;
  // Fixed wording, taken from no table. The times and the way the knobs and buttons work (0.3 s,
  // 0.6 s, 90 s) are written out here, so a change of the desk has to be carried over by hand.
  md +=
      "# The train routes\n"
      "\n"
      "Written by `tools/przebiegi` from the interlocking's own route table\n"
      "(`interlocking/TablicePrzebiegow.h`), the conflict table it works out from it and the desk's\n"
      "point buttons; never edit it by hand. After a change of them run\n"
      "\n"
      "    cmake --build build --target przebiegi\n"
      "\n"
      "and commit the file; the test `TabelaPrzebiegow.FileMatchesTheInterlockingTables` fails while it\n"
      "differs from them.\n"
      "\n"
      "A route is named after its start signal. Press (left button, hold 0.3 s) the signal's green round\n"
      "button on the desk \"Pulpit nastawczy\" to set the route, pull it (right button) to cancel it.\n"
      "The route is set only when one of its variants holds in full: every point and derailer lies as\n"
      "the variant lists it (`4+` points 4 in plus, `9cd-` the half 9cd of the double slip in minus,\n"
      "`wk1-` derailer wk1 in its second end position, `wk1+` in its first, on the rail), every circuit\n"
      "listed is free, no route named under \"not while set or locked\" is set or locked, and each\n"
      "further condition holds. The points are not thrown by the route: throw them first with the\n"
      "knobs listed under \"knobs\", by the labels the desk shows beside them (`1/2-`: the knob \"1/2\"\n"
      "pulled, for minus; `23ab+`: the knob \"23ab\" pressed, for plus; the table below tells which\n"
      "knob moves which points). Where the points lie the other way, hold the knob about a second:\n"
      "after 0.3 s it only takes back the command that holds them where they lie, and their position\n"
      "lamps go dark; held 0.6 s more, the points move. Let go in between, they stay as they lie with\n"
      "their lamps dark, and the knob held 0.3 s then throws them. (The times are those at x1: a hold\n"
      "runs in simulated time.) In the rows \"przebiegi\" along the bottom of the desk, under the\n"
      "route's letter, the sealed button \"zw\" (`z…` below), pulled and held (Ctrl breaks the seal),\n"
      "releases a locked route by hand, and \"Sz\" (`sz…`), pulled, gives the substitute signal for\n"
      "90 s; pressed, it takes it back.\n"
      "\n"
      "\"Not while set or locked\" names the routes that keep the variant out from the moment they are\n"
      "set, as the interlocking works them out from the variants when it starts (`data/UTR-plan.md`,\n"
      "\"Conflicting routes\"): those that share a track circuit with it while their points agree with\n"
      "its own, but for the route it leads on to or that leads on to it. Row numbers follow a route\n"
      "when only those of its rows keep the variant out. A route set over points the variant wants the\n"
      "other way keeps it out too, as the points do; and a route under which a point was trailed lies\n"
      "in none of its variants and keeps out every variant that conflicts with any of its own.\n"
      "\n"
      "| route | start | set with | release | substitute | variants | into / towards |\n"
      "|---|---|---|---|---|---|---|\n";
  // The first walk over the routes writes one summary row for each, with its seven cells in the
  // order of the heading above.
  for (const tablice::TTrasa& t : tablice::Trasy) {
    std::vector<std::string> cele;
    int warianty = 0;
    for (const tablice::TWariant& w : tablice::Warianty) {
      if (w.Trasa != t.Nazwa) continue;
      ++warianty;
      const std::string c = Cel(w);
      bool jest = false;
      // Compares the finished texts, so variants that differ only in their way to the same track
      // give one destination, placed where it first came up.
      for (const std::string& x : cele) jest = jest || x == c;
      if (!jest) cele.push_back(c);
    }
    std::string doKad;
    for (size_t i = 0; i < cele.size(); ++i) doKad += (i ? "; " : "") + cele[i];
    // The link target "#route-" plus the name must match the id written in front of the route's
    // section below.
    md += "| [" + std::string(t.Nazwa) + "](#route-" + std::string(t.Nazwa) + ") | " + Skad(t.Nazwa) + " | " +
          Przycisk(t.Start) + " | " + Przycisk(t.Zwolnienie) + " | " + Przycisk(t.PrzyciskSz) + " | " +
          std::to_string(warianty) + " | " + (cele.empty() ? "never set" : doKad) + " |\n";
  }
  md +=
      "\n"
      "## The point knobs\n"
      "\n"
      "Each knob moves everything its row names, together: pressed, to plus (a derailer to its first\n"
      "end position, on the rail), pulled, to minus. Its \"piz\" and \"kr\" in the rows \"zwrotnice\"\n"
      "along the bottom of the desk carry the same label.\n"
      "\n"
      "| knob | moves |\n"
      "|---|---|\n";
  for (const tablice::TPrzyciskZwrotnicy& z : tablice::PrzyciskiZwrotnic) {
    // Split by kind, since points and derailers are worded apart: "points 6 and 7", "derailer
    // wk1", or both joined by "and".
    std::vector<string_view> zwrotnice, wykolejnice;
    // Either of the two may be empty, for a button that moves a single element.
    for (string_view e : {z.A, z.B})
      if (!e.empty()) (e.substr(0, 2) == "wk" ? wykolejnice : zwrotnice).push_back(e);
    // By number, as the label reads ("6/7" moves 6 and 7).
    std::sort(zwrotnice.begin(), zwrotnice.end(), [](string_view a, string_view b) {
      // stoi reads the leading digits, so "23ab" counts as 23 and 9 comes before 10, which text
      // order would turn round. A name that does not begin with a number makes it throw, which is
      // why the derailers are kept out of this sort.
      return std::stoi(std::string(a)) < std::stoi(std::string(b));
    });
    std::string co;
    if (!zwrotnice.empty()) co += "points " + Polacz(zwrotnice, " and ");
    if (!wykolejnice.empty()) co += (co.empty() ? "derailer " : " and derailer ") + Polacz(wykolejnice, " and ");
    md += "| " + Kod(pulpit::NapisZwrotnicy(NazwaPrzycisku(z.Przycisk))) + " | " + co + " |\n";
  }
  // The second walk writes the section of each route, in the same order as the summary.
  for (const tablice::TTrasa& t : tablice::Trasy) {
    // The blank line after the anchor is needed: without it Markdown takes the heading for a part
    // of the HTML.
    md += "\n<a id=\"route-" + std::string(t.Nazwa) + "\"></a>\n\n## Route " + std::string(t.Nazwa) + ": " +
          Skad(t.Nazwa) + "\n\n";
    md += "Set with " + Przycisk(t.Start) + ", released by hand with " + Przycisk(t.Zwolnienie) +
          ", substitute signal " + Przycisk(t.PrzyciskSz) + ".\n\n";
    // Gathered apart from md, because only after the loop is it known whether the route has rows
    // and needs a table heading.
    std::string wiersze;
    int n = 0;
    // Goes by index, as NieRazem needs the variant's place in tablice::Warianty to find its row in
    // the conflict table.
    for (size_t v = 0; v < std::size(tablice::Warianty); ++v) {
      const tablice::TWariant& w = tablice::Warianty[v];
      if (w.Trasa != t.Nazwa) continue;
      std::vector<string_view> zwrotnice, wykolejnice;
      for (string_view p : Slowa(w.Polozenia, ' ')) (p.substr(0, 2) == "wk" ? wykolejnice : zwrotnice).push_back(p);
      std::vector<std::string> warunki;
      // Conditions are split at ';' because they contain spaces themselves, unlike the positions
      // and circuits.
      for (string_view x : Slowa(w.Warunki, ';')) warunki.push_back(OpisWarunku(x));
      std::string dalsze;
      for (size_t i = 0; i < warunki.size(); ++i) dalsze += (i ? "; " : "") + warunki[i];
      // Eight cells, in the order of the heading written below; a column added to one must be
      // added to the other. The row number goes up here, once for each variant of the route, which
      // is the count NieRazem refers to.
      wiersze += "| " + std::to_string(++n) + " | " + Cel(w) + " | " + Kod(Polacz(zwrotnice, " ")) + " | " +
                 Kod(Polacz(wykolejnice, " ")) + " | " + Kod(PrzyciskiWariantu(w)) + " | " + Kod(w.Obwody) + " | " +
                 NieRazem(v) + " | " + (dalsze.empty() ? "–" : dalsze) + " |\n";
    }
    if (n == 0) {
      md += "The interlocking never sets this route: it has no variant.\n";
      // Skips the table, whose heading would otherwise stand there with no rows.
      continue;
    }
    md += "| | into / towards | points | derailers | knobs | circuits free | not while set or locked | further conditions |\n"
          "|---|---|---|---|---|---|---|---|\n" +
          wiersze;
  }
  return md;
}

}  // namespace lumo
