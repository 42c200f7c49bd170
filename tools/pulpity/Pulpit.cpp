// The station's control desk "PULPIT": the track diagram of Davorov Evuzadove drawn as a mosaic of
// 38 px modules (41 x 15 of them), with the lamps of every track circuit and switch in the diagram,
// each signal's lamps and buttons at its signal, the switch buttons at their switches, the
// line-block panels grouped by line along the top, the supply gauges, and along the bottom the
// auxiliary buttons of the switches (piz, kr) and of the routes (Sz, artificial release) with their
// counters.
//
// Geometry. Module (c, r) covers the pixels 38c + 1 .. 38c + 37 across and 38r + 1 .. 38r + 37 down;
// a track of row r runs along the pixel row 38r + 19. A diagonal occupies one column and two rows:
// it leaves the left middle of (c, r) and reaches the right middle of (c, r -/+ 1), crossing the row
// boundary in the column's middle, so its lamp is two quarter lenses, one in each module. Buttons
// and small lamps sit on the fine grid: above a track (38r + 10), on it (38r + 20) or below it
// (38r + 30), at 38c + 10, 20 or 30 across.
#include <QLinearGradient>
#include <cmath>
#include <QRadialGradient>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

#include "interlocking/NazwyPulpitu.h"
#include "tools/pulpity/Arkusze.h"
#include "tools/pulpity/Obrazy.h"
#include "tools/pulpity/Panele.h"

namespace lumo::pulpity {

namespace {

// ---------------------------------------------------------------------------------------------
// The element lists in index order (the numbers the interlocking uses), buttons with their types.

struct TNazwaTyp {
  // One button of the list. The type goes into the layout text unchanged; here 5 also reserves
  // room for a seal below the knob, and 2 gives a block button its bluish cap.
  const char* nazwa;
  int typ;
};

// Zakoncz writes the buttons in this order, whatever order they were placed in, so inserting or
// moving a row renumbers the ones after it. Each name must be placed once in PanelPulpit: a
// missing, repeated or unlisted one stops the generator with a logic_error.
const TNazwaTyp Przyciski[] = {
    {"Tm3", 0}, {"Tm4", 0}, {"Tm6", 0}, {"Tm7", 0}, {"Tm8", 0}, {"Tm9", 0}, {"Z", 0},
    {"szh8", 0}, {"szh6", 0}, {"10", 0}, {"11_wk2", 0}, {"za", 5}, {"zb", 5}, {"zc", 5},
    {"zd3", 5}, {"ze", 5}, {"zf", 5}, {"zg", 5}, {"zh6", 5}, {"zh8", 5}, {"sza", 0}, {"A", 0},
    {"B", 0}, {"C", 0}, {"D3", 0}, {"E", 0}, {"F", 0}, {"G", 0}, {"H6", 0}, {"H8", 0},
    {"J8", 0}, {"J6", 0}, {"K", 0}, {"L", 0}, {"M", 0}, {"N3", 0}, {"P", 0}, {"O", 0},
    {"R", 0}, {"S", 0}, {"T", 0}, {"W", 0}, {"piz1_2", 5}, {"piz3_wk1", 5}, {"piz4_5", 5},
    {"piz6_7", 5}, {"piz51", 5}, {"piz8_9cd", 5}, {"piz9ab", 5}, {"piz10", 5},
    {"piz11_wk2", 5}, {"kr1_2", 5}, {"kr3_wk1", 5}, {"kr4_5", 5}, {"kr6_7", 5},
    {"kr8_9cd", 5}, {"kr51", 5}, {"kr9ab", 5}, {"kr10", 5}, {"kr11_wk2", 5}, {"BLC2Z_po", 1},
    {"BLC2Z_dpo", 2}, {"BLC1Z_ko", 1}, {"BLC1Z_dko", 2}, {"BLC1Z_no", 0}, {"BLC2Z_np", 2},
    {"BLC1W_poz", 1}, {"piz21_wk11", 5}, {"kr21_wk11", 5}, {"piz22cd", 5}, {"kr22cd", 5},
    {"piz22ab_26cd", 5}, {"kr22ab_26cd", 5}, {"piz23ab_24", 5}, {"kr23ab_24", 5},
    {"piz23cd", 5}, {"kr23cd", 5}, {"piz25_wk12", 5}, {"kr25_wk12", 5}, {"piz26ab_27cd", 5},
    {"krwk13", 5}, {"piz27ab_29cd", 5}, {"kr27ab_29cd", 5}, {"piz28ab_30", 5},
    {"kr28ab_30", 5}, {"piz28cd", 5}, {"kr28cd", 5}, {"piz29ab", 5}, {"kr29ab", 5},
    {"pizwk13", 5}, {"kr26ab_27cd", 5}, {"Om", 0}, {"Tm24", 0}, {"Tm23", 0}, {"J8m", 0},
    {"J6m", 0}, {"Lm", 0}, {"Mm", 0}, {"N3m", 0}, {"BLCO1L_dpo", 2}, {"BLCO1L_np", 2},
    {"Km", 0}, {"BLC1W_lpwl", 2}, {"szb", 0}, {"BLCO1L_dskp", 2}, {"Tm2", 0},
    {"BLCO1L_dko", 0}, {"Tm5", 0}, {"szc", 0}, {"8_9cd", 0}, {"szd3", 0}, {"sze", 0},
    {"szf", 0}, {"D3m", 0}, {"Em", 0}, {"Fm", 0}, {"Gm", 0}, {"H6m", 0}, {"H8m", 0},
    {"Tm11", 0}, {"Tm22", 0}, {"szg", 0}, {"Tm21", 0}, {"Tm26", 0}, {"Tm25", 0}, {"Pm", 0},
    {"EAPO2L_wbl", 0}, {"EAPO2L_poz", 1}, {"EAPO2L_ko", 1}, {"EAPO2L_dko", 0},
    {"EAPO2L_dpo", 2}, {"EAPO2L_dskp", 2}, {"EAPO2L_no", 1}, {"BLCO1L_po", 1},
    {"BLCO1L_poz", 1}, {"BLCO1L_ko", 1}, {"1_2", 0}, {"4_5", 0}, {"6_7", 0}, {"3_wk1", 0},
    {"51", 0}, {"9ab", 0}, {"szj8", 0}, {"szj6", 0}, {"szk", 0}, {"szl", 0}, {"szm", 0},
    {"szn3", 0}, {"szo", 0}, {"szp", 0}, {"szr", 0}, {"szs", 0}, {"szt", 0}, {"szw", 0},
    {"21_wk11", 0}, {"25_wk12", 0}, {"22cd", 0}, {"28cd", 0}, {"23cd", 0}, {"23ab_24", 0},
    {"22ab_26cd", 0}, {"26ab_27cd", 0}, {"27ab_29cd", 0}, {"29ab", 0}, {"28ab_30", 0},
    {"zj8", 5}, {"zj6", 5}, {"zk", 5}, {"zl", 5}, {"zm", 5}, {"zn3", 5}, {"zo", 5}, {"zp", 5},
    {"zr", 5}, {"zs", 5}, {"zt", 5}, {"zw", 5}, {"wk13", 0},
};

// A point button's label, as the desk's names give it (the route guide names the points by it too).
QString NapisPrzyciskuZwrotnicy(const char* przycisk) {
  // The view is converted with its own length, because a string_view need not end with a zero
  // byte. An empty label counts as an unknown button and throws, so a name missing from the desk's
  // names cannot leave a blank spot on the picture.
  const std::string_view n = pulpit::NapisZwrotnicy(przycisk);
  if (n.empty()) throw std::runtime_error(std::string("przycisk zwrotnicy bez napisu: ") + przycisk);
  return QString::fromUtf8(n.data(), static_cast<qsizetype>(n.size()));
}

// The small lamps, written out in this order. Names are compared letter for letter, and their
// spelling is uneven: "ISpcp" stands beside "ISpCz". Code that places a lamp has to repeat the
// exact spelling found here.
const char* const LampkiS[] = {
    "Tm8n", "Ac", "Bc", "Cc", "D3c", "Ec", "Fc", "Gc", "H6c", "H8c", "wk2knp", "J8c", "J6c",
    "Kc", "Lc", "Mc", "N3c", "Pc", "Oc", "Rc", "Sc", "Tc", "Wc", "ToAp", "ISpAp", "ToBp",
    "ISpBp", "IISpBp", "ToCp", "ISpcp", "IISpcp", "IIISpcp", "ToWp", "ToTp", "Az", "Bz", "Cz",
    "D3z", "Ez", "Fz", "Gz", "H6z", "H8z", "J8z", "J6z", "Kz", "Lz", "Mz", "N3z", "Oz", "Pz",
    "Rz", "Sz", "Tz", "Wz", "ISpAz", "ToAz", "ISpBz", "IISpBz", "ToBz", "ISpCz", "IISpCz",
    "IIISpCz", "ToCz", "ToTz", "ToWz", "Tm5n", "Tm11n", "Tm21n", "Tm22n", "Tm23n", "Tm24n",
    "Tm25n", "Tm26n", "Ab", "Bb", "Cb", "Zc", "Tm5b", "Tm11b", "D3b", "Eb", "Fb", "Gb", "H6b",
    "H8b", "Tm21b", "J8b", "J6b", "Kb", "Lb", "Mb", "N3b", "Tm22b", "Tm26b", "Tm25b", "Tm24b",
    "Tm23b", "Pb", "Ob", "Rb", "Sb", "Tb", "Wb", "kr1_2", "kr4_5", "kr6_7", "kr51", "kr8_9cd",
    "kr9ab", "kr10", "kr3_wk1", "kr11_wk2", "BLC1Z_dko", "BLC1Z_no", "BLC2Z_np", "tw_wyj",
    "tw_wj", "kr21_wk11", "kr22cd", "kr22ab_26cd", "kr23ab_24", "kr23cd", "kr25_wk12",
    "kr26ab_27cd", "kr27ab_29cd", "kr28ab_30", "kr28cd", "kr29ab", "krwk13", "wk13knp",
    "przetw1", "Tm7n", "EAPO2L_dko", "EAPO2L_ko", "EAPO2L_dskp", "EAPO2L_no", "BLCO1L_np",
    "BLCO1L_dskp", "BLCO1L_dko", "skp_rg1_z", "skp_rg2_z", "skp_rg3_z", "skp_rg4_z",
    "skp_rg4_u", "skp_rg2_u", "skp_rg1_u", "skp_rg3_u", "Tm9n", "Tm2b", "Tm3b", "Tm4b", "Tm6b",
    "Tm7b", "Tm8b", "Tm9b", "Zb", "Wk1knp", "Tm2n", "Tm3n", "Tm4n", "Tm6n", "ong1",
};

// The counters in index order. Some begin with "Sz" and others with "sz", so a counter's name
// cannot be derived from its button's: the button "szo" has the counter "SzO", the button "szk"
// the counter "szk".
const char* const Liczniki[] = {
    "BLCO1L_dpo", "BLCO1L_dskp", "BLCO1L_np", "SzD3", "SzE", "SzF", "SzG", "SzH6", "SzH8",
    "EAPO2L_dskp", "EAPO2L_dpo", "BLCO1L_dko", "sza", "szb", "szc", "SzO", "SzP", "SzR", "SzS",
    "SzT", "SzW", "BLC1Z_dko", "BLC2Z_dpo", "BLC2Z_np", "BLC1Z_no", "EAPO2L_dko", "BLC1W_lpwl",
    "EAPO2L_no", "szj8", "szj6", "szk", "szl", "szm", "szn3",
};

// The lamps made of module lenses: the round ones of the block panels and the position lamps of
// switches and derailers.
const char* const LampyD[] = {
    "BLC1Z_ko", "BLC2Z_po", "BLC2Z_pwl", "BLC1W_poz", "BLC1W_pwl", "28abknm", "29cdknm",
    "29abknm", "30knm", "wk12knm", "wk11knm", "1knm", "5knp", "EAPO2L_prz", "EAPO2L_odj",
    "BLCO1L_po", "BLCO1L_poz", "BLCO1L_ko", "6knp", "7knp", "8knp", "9cdknp", "9abknp", "10knp",
    "11knp", "51knp", "BLCO1L_pwl", "5knm", "4knm", "2knm", "3knm", "6knm", "7knm", "8knm",
    "9abknm", "9cdknm", "10knm", "11knm", "51knm", "21knp", "22cdknp", "22abknp", "23cdknp",
    "23abknp", "24knp", "25knp", "26cdknp", "26abknp", "27cdknp", "27abknp", "28cdknp",
    "28abknp", "29cdknp", "29abknp", "30knp", "wk11knp", "wk12knp", "21knm", "22cdknm",
    "22abknm", "23cdknm", "23abknm", "24knm", "25knm", "26cdknm", "26abknm", "27cdknm",
    "27abknm", "28cdknm", "EAPO2L_pwl", "1knp", "2knp", "3knp", "4knp",
};

// The lamp groups in index order. Each name stands for a list of lenses, given in PanelPulpit by
// the calls of Grupa.
const char* const Grupy[] = {
    "IT1a", "IT3", "IT2a", "IT4b", "23cdm", "IT6", "IT8", "27cdp", "29abp", "29abm", "IT2b",
    "IT1b", "IT2c", "IT1c", "ITW", "ITT", "IT22", "IT1WA", "IT1WB", "IT2Z", "IT1Z", "IT1L",
    "IT2L", "27abp", "30w", "25w", "28abp", "wk11w", "51w", "51p", "51m", "8p", "9abp", "10w",
    "10p", "11w", "11p", "wk12w", "21p", "21w", "22cdp", "22cdm", "24p", "23cdp", "ITA", "ITB",
    "ITC", "1w", "4w", "6w", "5w", "IT4a", "3w", "3m", "4p", "7p",
};

// The sum of the lenses over all the groups: 35 in the switch branches and 66 in the track
// circuits. Zakoncz compares it with what was placed, so a change to any group's extent must
// change this number too.
constexpr int LiczbaElementowGrup = 101;

// ---------------------------------------------------------------------------------------------
// Grid helpers.

constexpr int M = 38;
// Serves both axes, as modules are square. The quotient picks the module and the remainder the
// place inside it: 7 is module 2, place 1, giving 76 + 10 + 10 = 96. Spacing is uneven, 10 px
// within a module but 18 px across a boundary, from 30 to 48.
int Fx(int f) { return f / 3 * M + 10 + f % 3 * 10; }  // fine grid to pixels (f >= 0)
// The first column of each 38 px step is the gap between modules, hence the 1: module 2 runs from
// 77 to 113.
int KolL(int c) { return M * c + 1; }                    // left pixel of module column c
int KolP(int c) { return M * c + 37; }                   // right pixel
// The middle of the module's 37 pixel rows: row 6 covers 229 to 265 and its track lies on 247.
int WierszY(int r) { return M * r + 19; }                // the track's pixel row
// Fine rows of module row r: above the track, on it, below it.
int Nad(int r) { return 3 * r; }
int Na(int r) { return 3 * r + 1; }
int Pod(int r) { return 3 * r + 2; }

// Lens shapes of the module sheet "SZD" and the orientations that place them.
enum Ksztalt {
  Pelna,   // straight across the module
  PolL,    // straight, left half
  PolP,    // straight, right half
  SkLG,    // diagonal quarter: left middle to top middle
  SkPG,    // right middle to top middle
  SkLD,    // left middle to bottom middle
  SkPD,    // right middle to bottom middle
  PionG,   // a short upright lens above the track
  PionD,   // below the track
  Kolo,    // a round lamp in the middle of the module
};

// The sheet holds one drawing per kind of lens, and the orientation turns or mirrors it into
// place. The quarter lens is drawn from the left middle to the top middle, so a mirror across
// gives the right one, a mirror down the lower one, and a half turn the lower right one.
TModul Mod(int c, int r, Ksztalt k) {
  switch (k) {
    case Pelna: return {c, r, ProstaPelna, false, BezZmian};
    case PolL: return {c, r, ProstaPolowa, false, BezZmian};
    case PolP: return {c, r, ProstaPolowa, false, OdbiciePoziome};
    case SkLG: return {c, r, Skos, false, BezZmian};
    case SkPG: return {c, r, Skos, false, OdbiciePoziome};
    case SkLD: return {c, r, Skos, false, OdbiciePionowe};
    case SkPD: return {c, r, Skos, false, Obrot180};
    // The upright lenses are the half straight lens in orientations 1 and 3, passed as plain
    // numbers because Orientacja names only the even values.
    case PionG: return {c, r, ProstaPolowa, false, 1};
    case PionD: return {c, r, ProstaPolowa, false, 3};
    case Kolo: return {c, r, LampaOkragla, false, BezZmian};
  }
  return {};
}

// Full lenses over the columns c1 to c2, both included: 4 to 7 gives four modules, equal bounds
// give one, and c1 above c2 gives an empty list.
std::vector<TModul> Proste(int c1, int c2, int r) {
  std::vector<TModul> w;
  for (int c = c1; c <= c2; ++c) w.push_back(Mod(c, r, Pelna));
  return w;
}

// ---------------------------------------------------------------------------------------------
// The desk being built: element placements, the drawing of the background, and a record of the
// space each drawn thing takes, so that nothing is put on top of anything else.

struct TPrzyciskP {
  // A button's place on the fine grid, not in pixels; Fx converts it for drawing, while the layout
  // text receives the grid numbers.
  int fx, fy;
};
// A small lamp's place on the fine grid, with its row and colour column in the slight sheet.
struct TLampkaP {
  int fx, fy, wiersz, kolumna;
};
// A counter's place in whole modules, unlike buttons and lamps.
struct TLicznikP {
  int c, r;
};

const QColor KolorBlatu(178, 188, 174);
const QColor KolorModulu(186, 196, 182);
const QColor KolorSzczeliny(152, 162, 148);
const QColor KolorToru(18, 18, 18);
const QColor KolorNapisu(20, 24, 20);
const QColor KolorRamki(70, 78, 68);
const QColor KolorPola(194, 202, 190);

// Collects the desk's elements by name while drawing its background. The drawing methods paint at
// once and most of them note the area they take in zajete_; the element methods store positions in
// one map per kind. Zakoncz then paints what lies under the elements, checks the areas for
// overlaps and writes the layout text in the order of the index lists. It ends the painter, so it
// must be the last call on the object.
class TBudowa {
 public:
  // The mosaic goes down first, since its fill would cover anything painted earlier.
  TBudowa() : tlo_(Plotno(1559, 571, KolorBlatu)), p_(&tlo_) {
    UstawMalarza(p_);
    Mozaika();
  }

  // Gives direct access for drawing that has no method of its own. What is painted this way is not
  // noted in zajete_, so the overlap check does not see it, and pen, brush and font should be put
  // back with save and restore.
  QPainter& P() { return p_; }

  // ---- elements of the text (the background under them is drawn at the end)
  void Przycisk(const std::string& n, int fx, int fy) { Wstaw(przyciski_, n, {fx, fy}); }
  void Lampka(const std::string& n, int fx, int fy, int wiersz, int kolumna) {
    Wstaw(lampki_, n, {fx, fy, wiersz, kolumna});
    // The radius 4.9 lets lamps stand on neighbouring fine columns: centres 10 px apart leave 0.2
    // px between the circles. With a radius of 5 or more, adjoining lamps of one signal would be
    // reported as overlapping.
    Zajmij(Kolo(Fx(fx) - 0.5, Fx(fy) - 0.5, 4.9), "lampka " + n);
  }
  void Licznik(const std::string& n, int c, int r) {
    Wstaw(liczniki_, n, {c, r});
    // Covers the counter's window as Zakoncz paints it, so the two sets of numbers must change
    // together.
    Zajmij(Prostokat(KolL(c) + 4, M * r + 10, 29, 14), "licznik " + n);
  }
  void LampaD(const std::string& n, TModul m) {
    // Only round lamps take up space in the check. The other lens shapes are not noted, so nothing
    // reports a label or button placed over one except through the track below it.
    if (m.rodzaj == LampaOkragla) Zajmij(Kolo(KolL(m.x) + 18.5, M * m.y + 19.5, 10.5), "lampa " + n);
    Wstaw(lampyD_, n, m);
  }
  // Only stores the lenses; nothing is painted or noted for them, as the program lights them over
  // the drawn track.
  void Grupa(const std::string& n, std::vector<TModul> e) { Wstaw(grupy_, n, std::move(e)); }

  // ---- tracks
  // A straight track between two pixel columns on row r.
  void Tor(double x1, double x2, int r) {
    p_.save();
    p_.setPen(Qt::NoPen);
    p_.setBrush(KolorToru);
    // Three pixel rows on each side of the track's own row make the band 7 px high: for row 6 it
    // covers 244 to 250.
    p_.drawRect(QRectF(x1, WierszY(r) - 3, x2 - x1, 7));
    p_.restore();
    // The last argument marks the area as track, which may meet other track.
    Zajmij(Prostokat(x1, WierszY(r) - 3, x2 - x1, 7), "tor", true);
  }
  // Runs one pixel past the modules into the gaps, so that bands join without a break. For columns
  // 0 to 40 it spans 0 to 1559, the picture's full width.
  void TorModuly(int c1, int c2, int r) { Tor(KolL(c1) - 1, KolP(c2) + 2, r); }
  // A diagonal in column c from row r1 to row r2, one row apart.
  void Skos(int c, int r1, int r2) {
    // Row r1 belongs to the left end and r2 to the right end, so r1 above r2 in number climbs
    // eastwards. The half pixel puts both ends in the centre of the track's pixel row, where the
    // straight bands are centred as well.
    const QPointF a(KolL(c) + 0.5, WierszY(r1) + 0.5), b(KolP(c) + 0.5, WierszY(r2) + 0.5);
    p_.save();
    p_.setPen(QPen(KolorToru, 7, Qt::SolidLine, Qt::RoundCap));
    p_.drawLine(a, b);
    p_.restore();
    QPainterPath l;
    l.moveTo(a);
    l.lineTo(b);
    // A bare line has no area, so it is widened to the 7 px of the drawn track before it is noted;
    // otherwise a lamp touching only the edge of the diagonal would pass the check.
    QPainterPathStroker s;
    s.setWidth(7);
    Zajmij(s.createStroke(l), "skos", true);
  }
  // An upright bar 3 px wide and 15 px high across the end of a track. The sign of kierunek keeps
  // it within the track: with +1 at x = 1140 it covers 1137 to 1140, with -1 it would start at x
  // and run east.
  void Koziol(double x, int r, int kierunek) {
    p_.save();
    p_.setPen(Qt::NoPen);
    p_.setBrush(KolorToru);
    p_.drawRect(QRectF(kierunek > 0 ? x - 3 : x, WierszY(r) - 7, 3, 15));
    p_.restore();
  }
  // A derailer: a small wedge on the rail at pixel x of row r.
  void Wykolejnica(double x, int r) {
    p_.save();
    p_.setPen(QPen(KolorToru, 1));
    p_.setBrush(QColor(240, 200, 40));
    const double y = WierszY(r) + 0.5;
    p_.drawPolygon(QPolygonF({QPointF(x - 4, y - 3.5), QPointF(x + 4, y - 3.5), QPointF(x, y + 3.5)}));
    p_.restore();
  }
  // The tip is at x and the base 10 px behind it. kierunek multiplies that distance, so it has to
  // be +1 for east or -1 for west.
  void Strzalka(double x, int r, int kierunek) {
    p_.save();
    p_.setPen(Qt::NoPen);
    p_.setBrush(KolorToru);
    const double y = WierszY(r) + 0.5;
    p_.drawPolygon(QPolygonF({QPointF(x, y), QPointF(x - 10 * kierunek, y - 7),
                              QPointF(x - 10 * kierunek, y + 7)}));
    p_.restore();
  }

  // ---- text
  void Napis(double x, double y, const QString& t, double rozmiar = 10, bool gruby = false,
             int wyrownanie = 0, QColor kolor = KolorNapisu) {
    p_.save();
    p_.setPen(kolor);
    p_.setFont(Czcionka(rozmiar, gruby));
    const QFontMetricsF m(p_.font());
    const double w = m.horizontalAdvance(t);
    // A negative wyrownanie makes x the left edge of the text, a positive one the right edge, and
    // zero the centre.
    const double x0 = wyrownanie < 0 ? x : wyrownanie > 0 ? x - w : x - w / 2;
    p_.drawText(QPointF(x0, y + (m.ascent() - m.descent()) / 2), t);
    p_.restore();
    // The noted box is tighter than the font's line so that labels can sit close to buttons. With
    // ascent 10 and descent 2 the baseline is y + 4 and the box runs from y - 5 to y + 5, leaving
    // the tails of letters such as g partly outside. An empty text gives a box of zero width,
    // which overlaps nothing.
    Zajmij(Prostokat(x0, y - (m.ascent() - m.descent()) / 2 - 1, w, m.ascent() - m.descent() + 2),
           "napis " + t.toStdString());
  }
  // A name on a small dark plate, centred on (x, y).
  void Tabliczka(double x, double y, const QString& t, double rozmiar = 9.5) {
    p_.save();
    p_.setFont(Czcionka(rozmiar, true));
    const QFontMetricsF m(p_.font());
    // The plate is 5 px wider than the text and 2 px higher than the font size; the same rectangle
    // is then noted, so neighbours are checked against the plate and not just its letters.
    const double w = m.horizontalAdvance(t) + 5, h = rozmiar + 2;
    const QRectF r(x - w / 2, y - h / 2, w, h);
    p_.setPen(Qt::NoPen);
    p_.setBrush(QColor(30, 34, 30));
    p_.drawRoundedRect(r, 2, 2);
    p_.setPen(QColor(240, 240, 232));
    TekstSrodek(p_, x, y, t);
    p_.restore();
    Zajmij(Prostokat(r.x(), r.y(), r.width(), r.height()), "tabliczka " + t.toStdString());
  }
  // A framed field of the desk over whole modules.
  void Pole(int c1, int r1, int c2, int r2) {
    p_.save();
    p_.setPen(QPen(KolorRamki, 1.2));
    p_.setBrush(KolorPola);
    // Spans the modules from c1 to c2 and r1 to r2, both included: columns 0 to 14 and rows 0 to 2
    // give a frame from 0.5, 1.5 to 569.5, 113.5. The fill hides the mosaic and whatever was drawn
    // there before, so fields come ahead of everything that stands on them. A field is not noted,
    // because elements are meant to lie on it.
    p_.drawRoundedRect(QRectF(KolL(c1) - 0.5, M * r1 + 1.5, KolP(c2) - KolL(c1) + 1, M * (r2 - r1 + 1) - 2), 3, 3);
    p_.restore();
  }

  // ---- signals
  // A signal for trains running west: its lamps above the track from fine column f eastwards, its
  // mast just west of them, its name plate after the lamps, its buttons below the track.
  // `wschodni`: running east, the mirror image (lamps below from f westwards, buttons above).
  void Sygnal(const std::string& nazwa, int f, int r, bool wschodni,
              const std::vector<std::string>& lampy, const std::vector<int>& kolory,
              const std::vector<std::string>& przyciski) {
    // The step along the fine grid, away from the mast: +1 runs east from f, -1 runs west. The
    // same sign places the mast on the other side of f.
    const int k = wschodni ? -1 : 1;
    const int fyL = wschodni ? Pod(r) : Nad(r), fyP = wschodni ? Nad(r) : Pod(r);
    // Lamp i takes colour i, so kolory must be at least as long as lampy, and lampy must not be
    // empty, since the mast's arm ends at the last lamp.
    for (size_t i = 0; i < lampy.size(); ++i)
      Lampka(lampy[i], f + k * int(i), fyL, LampkaSygnalowa, kolory[i]);
    for (size_t i = 0; i < przyciski.size(); ++i) Przycisk(przyciski[i], f + k * int(i), fyP);
    const int n = int(lampy.size());
    // The mast stands 9 px outside the first lamp's centre. Signal A, eastbound with f = 17, has
    // its first lamp at 220 - 1 = 219 and its mast at 228.
    const double xm = Fx(f) - 1 - k * 9.0;
    Maszt(xm, r, wschodni, Fx(f + k * (n - 1)) - 1);
    // The plate's centre is two fine columns past the last lamp. For A the lamps take 17, 16 and
    // 15, and the plate is centred on 13, leaving room for half the plate's width on column 14.
    Tabliczka(Fx(f + k * (n + 1)) - 1, Fx(fyL) - 1 + (wschodni ? 1 : 0),
              QString::fromStdString(nazwa), 9.5);
  }
  // A shunting signal: its stop and proceed lamps from fine column f (the mast beside f) and its
  // button after them, all in one row on its side of the track, its name after the row.
  void Manewrowy(const std::string& nazwa, int f, int r, bool wschodni) {
    // The signal Zm breaks the naming rule: its lamps are "Zc" and "Zb", its button is "Z", and
    // its stop lamp is red. Every other name gets the endings n and b, as in "Tm5n" and "Tm5b", a
    // blue stop lamp and a button under the plain name.
    const bool zm = nazwa == "Zm";
    const std::string n = zm ? "Zc" : nazwa + "n", bl = zm ? "Zb" : nazwa + "b";
    const int fy = wschodni ? Pod(r) : Nad(r), k = wschodni ? -1 : 1;
    Lampka(n, f, fy, LampkaSygnalowa, zm ? Czerwona : Niebieska);
    Lampka(bl, f + k, fy, LampkaSygnalowa, Biala);
    Przycisk(zm ? "Z" : nazwa, f + 2 * k, fy);
    const double xm = Fx(f) - 1 - k * 9.0;
    Maszt(xm, r, wschodni, Fx(f + k) - 1);
    // Both names are left-aligned but start at different things. Eastbound, the row runs west from
    // the mast, so the name goes on the free side, 4 px east of the mast; westbound it follows the
    // button, which is at f + 2.
    if (wschodni)
      Napis(xm + 4, Fx(fy) - 1, QString::fromStdString(nazwa), 8.5, true, -1);
    else
      Napis(Fx(f + 2) + 5, Fx(fy) - 1, QString::fromStdString(nazwa), 8.5, true, -1);
  }
  // A distant signal or repeater: two lamps (warning, proceed) and its name across the track.
  void Powtarzacz(const std::string& nazwa, int f, int r, bool wschodni, const std::string& lp,
                  const std::string& lz) {
    // Laid out like a main signal with two lamps, but without buttons; the side of the track where
    // those would be carries the name instead, its centre shifted 5 px along the row of lamps.
    const int k = wschodni ? -1 : 1;
    const int fyL = wschodni ? Pod(r) : Nad(r), fyN = wschodni ? Nad(r) : Pod(r);
    Lampka(lp, f, fyL, LampkaSygnalowa, Zolta);
    Lampka(lz, f + k, fyL, LampkaSygnalowa, Zielona);
    Maszt(Fx(f) - 1 - k * 9.0, r, wschodni, Fx(f + k) - 1);
    Napis(Fx(f) - 1 + k * 5.0, Fx(fyN) - 1, QString::fromStdString(nazwa), 8.5);
  }
  // Draws the upright from beside the track to the height of the lamps' centres, then the arm
  // along them to koniec. Those heights, 38r + 9.5 and 38r + 29.5, match Fx of the rows above and
  // below less half a pixel. The mast is left out of zajete_, because its arm passes under the
  // lamps and would clash with each of them.
  void Maszt(double x, int r, bool wschodni, double koniec) {
    p_.save();
    p_.setPen(QPen(KolorToru, 2, Qt::SolidLine, Qt::FlatCap));
    const double yt = wschodni ? M * r + 23 : M * r + 16;
    const double yl = wschodni ? M * r + 29.5 : M * r + 9.5;
    p_.drawLine(QPointF(x + 0.5, yt), QPointF(x + 0.5, yl));
    p_.drawLine(QPointF(x + 0.5, yl), QPointF(koniec + 0.5, yl));
    p_.restore();
  }

  TPanel Zakoncz();

 private:
  template <class T>
  void Wstaw(std::map<std::string, T>& m, const std::string& n, T v) {
    // A name may be used once within a kind, and a second use throws instead of silently keeping
    // the first. Each kind has its own map, so "BLC1Z_dko" can be a button, a lamp and a counter
    // at the same time.
    if (!m.emplace(n, std::move(v)).second) throw std::logic_error("element dwa razy: " + n);
  }
  static QPainterPath Kolo(double x, double y, double r) {
    QPainterPath p;
    p.addEllipse(QPointF(x, y), r, r);
    return p;
  }
  static QPainterPath Prostokat(double x, double y, double w, double h) {
    QPainterPath p;
    p.addRect(QRectF(x, y, w, h));
    return p;
  }
  // Stores the bounding box next to the shape, so that most pairs can be dismissed without
  // comparing paths.
  void Zajmij(QPainterPath k, const std::string& n, bool tor = false) {
    zajete_.push_back({k, k.boundingRect(), n, tor});
  }
  void SprawdzZajete() const;
  void Mozaika();
  void RysujGalke(const std::string& nazwa, int typ, int px, int py);

  // One occupied area. The name appears in the error message; tor marks the track, which is
  // compared with everything but other track.
  struct TZajete {
    QPainterPath ksztalt;
    QRectF ramka;
    std::string nazwa;
    bool tor;
  };

  // The picture must be declared before the painter: the constructor hands its address to p_, and
  // on destruction the painter has to go first.
  QImage tlo_;
  QPainter p_;
  std::map<std::string, TPrzyciskP> przyciski_;
  std::map<std::string, TLampkaP> lampki_;
  std::map<std::string, TLicznikP> liczniki_;
  std::map<std::string, TModul> lampyD_;
  std::map<std::string, std::vector<TModul>> grupy_;
  // Filled in drawing order, with the buttons and their seals added last, in Zakoncz.
  std::vector<TZajete> zajete_;
};

void TBudowa::Mozaika() {
  p_.save();
  p_.setPen(Qt::NoPen);
  // The whole picture is filled with the gap colour and the modules are laid on it, so the 1 px
  // lines between them are what remains uncovered. The sizes agree: 41 * 38 + 1 = 1559 and 15 * 38
  // + 1 = 571, the extra pixel being the last gap.
  p_.setBrush(KolorSzczeliny);
  p_.drawRect(QRectF(0, 0, 1559, 571));
  p_.setBrush(KolorModulu);
  for (int r = 0; r < 15; ++r)
    for (int c = 0; c < 41; ++c) p_.drawRect(QRectF(KolL(c), M * r + 1, 37, 37));
  p_.restore();
}

void TBudowa::SprawdzZajete() const {
  std::string bledy;
  // Compares each pair once and collects all the clashes before throwing, so one run of the
  // generator lists everything that has to be moved.
  for (size_t i = 0; i < zajete_.size(); ++i)
    for (size_t j = i + 1; j < zajete_.size(); ++j) {
      const TZajete& a = zajete_[i];
      const TZajete& b = zajete_[j];
      // Tracks join at switches and run into one another on purpose, so two pieces of track are
      // not a clash.
      if (a.tor && b.tor) continue;
      // The cheap test on boxes comes first, as intersecting two paths costs far more and most
      // pairs lie far apart.
      if (!a.ramka.intersects(b.ramka)) continue;
      if (!a.ksztalt.intersects(b.ksztalt)) continue;
      bledy += "  " + a.nazwa + "  /  " + b.nazwa + "\n";
    }
  if (!bledy.empty()) throw std::logic_error("na pulpicie nachodzą na siebie:\n" + bledy);
}

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool Zaczyna(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

void TBudowa::RysujGalke(const std::string& n, int typ, int px, int py) {
  // Route buttons green, shunting buttons white, artificial release red, substitute signals
  // yellow, switch buttons black, auxiliary isolation blue, trailing reset brown, block buttons
  // grey (pull-only ones bluish).
  QColor kolor(40, 40, 44);
  // Whole names are compared here, not beginnings, so that "D3" is a route button while "D3m"
  // falls through to the shunting colour.
  static const std::set<std::string> przebiegowe = {"A", "B", "C", "D3", "E", "F", "G",
                                                     "H6", "H8", "J8", "J6", "K", "L", "M",
                                                     "N3", "O", "P", "R", "S", "T", "W"};
  // The order of the tests matters for names ending in m: "szm" and "zm" must be caught by their
  // beginnings, as yellow and red, before the last test turns everything ending in m white. A name
  // that fits no test, such as "1_2" or "wk13", keeps the dark colour set above. The name must not
  // be empty, because its last letter is read.
  if (przebiegowe.count(n))
    kolor = QColor(30, 150, 60);
  else if (Zaczyna(n, "piz"))
    kolor = QColor(40, 90, 190);
  else if (Zaczyna(n, "kr"))
    kolor = QColor(140, 80, 40);
  else if (Zaczyna(n, "sz"))
    kolor = QColor(240, 200, 40);
  else if (Zaczyna(n, "z"))
    kolor = QColor(200, 36, 30);
  else if (Zaczyna(n, "BLC") || Zaczyna(n, "EAP"))
    kolor = typ == 2 ? QColor(90, 110, 140) : QColor(150, 154, 158);
  else if (Zaczyna(n, "Tm") || n == "Z" || n.back() == 'm')
    kolor = QColor(236, 236, 228);
  const QPointF s(px - 0.5, py - 0.5);
  p_.save();
  p_.setPen(QPen(QColor(30, 30, 30), 1.0));
  p_.setBrush(QColor(96, 100, 96));
  p_.drawEllipse(s, 4.9, 4.9);
  // The light's centre is moved up and to the left, which makes the cap look domed; the grey ring
  // under it keeps the 4.9 px radius noted for the button.
  QRadialGradient g(s - QPointF(1.4, 1.4), 5.0);
  g.setColorAt(0, Odcien(kolor, 1.5));
  g.setColorAt(1, Odcien(kolor, 0.75));
  p_.setPen(Qt::NoPen);
  p_.setBrush(g);
  p_.drawEllipse(s, 3.9, 3.9);
  p_.restore();
}

// Finishes the desk in two stages. First it paints the knobs, counter windows and rings of round
// lamps, closes the painter, checks for overlaps and clears pure white. Then it writes the
// elements to the layout text in list order, checking that the lists and the placed elements
// agree. Any disagreement throws, so no panel comes out half complete.
TPanel TBudowa::Zakoncz() {
  TPanel panel;
  TTekstUkladu& t = panel.tekst;
  // Walks the index list, not the map, because the button's type is known only there; this also
  // reports a button that was never placed.
  for (const TNazwaTyp& b : Przyciski) {
    auto it = przyciski_.find(b.nazwa);
    if (it == przyciski_.end()) throw std::logic_error(std::string("brak przycisku ") + b.nazwa);
    const int px = Fx(it->second.fx), py = Fx(it->second.fy);
    RysujGalke(b.nazwa, b.typ, px, py);
    Zajmij(Kolo(px - 0.5, py - 0.5, 4.9), std::string("przycisk ") + b.nazwa);
    // The seal's room is 12 x 18 px from 7 px below the button's position. The knob ends about 4
    // px below that position, so a button does not clash with its own seal.
    if (b.typ == 5)  // the seal hangs below the knob
      Zajmij(Prostokat(px - 6, py + 7, 12, 18), std::string("plomba ") + b.nazwa);
  }
  for (const auto& [n, l] : liczniki_) {
    // The frame begins 3.5 px up and to the left of this point and is 28 x 14 px, which leaves a
    // dark margin around the digits.
    const int x = KolL(l.c) + 8, y = M * l.r + 1 + 13;
    p_.save();
    p_.setPen(QPen(QColor(20, 20, 20), 1));
    p_.setBrush(QColor(44, 44, 46));
    p_.drawRoundedRect(QRectF(x - 3.5, y - 3.5, 28, 14), 2, 2);
    p_.restore();
  }
  for (const auto& [n, d] : lampyD_) {
    // Only round lamps get a socket painted under them; the lenses along the track lie on what is
    // already drawn.
    if (d.rodzaj != LampaOkragla) continue;
    p_.save();
    p_.setPen(QPen(QColor(30, 30, 30), 1));
    QRadialGradient g(QPointF(KolL(d.x) + 14, M * d.y + 15), 14);
    g.setColorAt(0, QColor(214, 214, 210));
    g.setColorAt(1, QColor(96, 98, 94));
    p_.setBrush(g);
    p_.drawEllipse(QPointF(KolL(d.x) + 18.5, M * d.y + 1 + 18.5), 10, 10);
    p_.restore();
  }
  // Painting has to end before the picture is changed pixel by pixel and copied. From here on no
  // drawing method may be called.
  p_.end();
  SprawdzZajete();
  // Runs after the last stroke, so no later drawing can bring pure white back; the lightest areas
  // end up as 254, 254, 254.
  UsunCzystaBiel(tlo_);
  panel.tlo = tlo_;

  t.Komentarz("Pulpit nastawczy stacji Davorov Evuzadove (TF): 41 x 15 modułów po 38 px");
  t.Komentarz("przyciski");
  for (const TNazwaTyp& b : Przyciski) {
    // The lookup cannot fail, since the first loop has already found every name of the list.
    const TPrzyciskP& p = przyciski_.at(b.nazwa);
    t.Przycisk(p.fx, p.fy, b.typ, 5, 0, false, b.nazwa);
  }
  t.Komentarz("lampki");
  // From here on the lists decide the order of the output, because the maps are sorted by name and
  // would give other indexes.
  for (const char* n : LampkiS) {
    auto it = lampki_.find(n);
    if (it == lampki_.end()) throw std::logic_error(std::string("brak lampki ") + n);
    t.Lampka(it->second.fx, it->second.fy, it->second.wiersz, it->second.kolumna, 0, n);
  }
  t.Komentarz("liczniki");
  for (const char* n : Liczniki) {
    auto it = liczniki_.find(n);
    if (it == liczniki_.end()) throw std::logic_error(std::string("brak licznika ") + n);
    t.Licznik(it->second.c, it->second.r, 0, 0, n);
  }
  t.Komentarz("lampy modułowe");
  for (const char* n : LampyD) {
    auto it = lampyD_.find(n);
    if (it == lampyD_.end()) throw std::logic_error(std::string("brak lampy ") + n);
    t.LampaD(it->second, n);
  }
  t.Komentarz("grupy lamp: odcinki izolowane i odnogi zwrotnic");
  int elementow = 0;
  for (const char* n : Grupy) {
    auto it = grupy_.find(n);
    if (it == grupy_.end()) throw std::logic_error(std::string("brak grupy ") + n);
    t.GrupaLamp(it->second, n);
    // Counts lenses, not groups: "3m" adds 2 and "IT1a" adds 6.
    elementow += int(it->second.size());
  }
  if (elementow != LiczbaElementowGrup)
    throw std::logic_error("grupy lamp mają " + std::to_string(elementow) + " elementów zamiast " +
                           std::to_string(LiczbaElementowGrup));
  // Names missing from the maps have been reported above, so a difference in size means that
  // something was placed under a name its list lacks. Both arrays must keep the same order of
  // kinds.
  const size_t oczekiwane[] = {std::size(Przyciski), std::size(LampkiS), std::size(Liczniki),
                               std::size(LampyD), std::size(Grupy)};
  const size_t mamy[] = {przyciski_.size(), lampki_.size(), liczniki_.size(), lampyD_.size(),
                         grupy_.size()};
  for (int i = 0; i < 5; ++i)
    if (oczekiwane[i] != mamy[i]) throw std::logic_error("nadmiarowy element pulpitu");
  t.Komentarz("mierniki");
  // The corners 764, 60 and 670, 59, the pivot at 51, 51 and the angles 180 and 90 repeat those of
  // the dials painted in PanelPulpit. Moving a gauge means changing both places, or the needle
  // leaves its scale.
  t.Miernik(764, 60, 67, 67, 51, 51, 35, 2, 0, 180, 90, 1, -1, -1, "V");
  t.Miernik(670, 59, 67, 67, 51, 51, 35, 2, 0, 180, 90, 1, -1, -1, "A");
  panel.dodatki = TabliczkiIKapturki();
  return panel;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TPanel PanelPulpit() {
  // The order of painting below matters: fields and the road first, tracks over them, then wedges,
  // masts and labels. Lamps, buttons and counters are only registered, so their order is free.
  TBudowa b;
  QPainter& p = b.P();

  // Rows of the diagram, north at the top as on the station plan: the sidings north of track 8
  // (3), track 8 (4), track 6 (5), track 4 with the branch to Testowo Wschodnie and the siding to
  // VEZUZU (6), track 2 with both lines' track 2 (7), track 1 with both lines' track 1 (8),
  // track 3 (9), the goods yard and the sidings south of track 3 (10 and below).
  const int RN = 3, R8 = 4, R6 = 5, R4 = 6, R2 = 7, R1 = 8, R3 = 9, RY = 10;

  // ---- fields of the desk
  b.Pole(0, 0, 14, 2);    // line blocks towards Testowo
  b.Pole(23, 0, 40, 2);   // line blocks towards Wilamowice
  // Painted by hand because this field is taller than three modules: its frame ends at 128.5, as
  // the gauge at y = 60 reaches 126.5, while a Pole over rows 0 to 2 would end at 113.5.
  p.save();               // supply
  p.setPen(QPen(KolorRamki, 1.2));
  p.setBrush(KolorPola);
  p.drawRoundedRect(QRectF(KolL(17) - 0.5, 1.5, KolP(22) - KolL(17) + 1, 127), 3, 3);
  p.restore();
  b.Pole(4, 11, 12, 14);  // auxiliary buttons, west end
  b.Pole(24, 11, 35, 14); // auxiliary buttons, east end

  // ---- the crossing keeper's level crossing between S, R and T, W (under the tracks)
  const double xPrzejazdu = KolL(36) + 18.5;
  // The road is painted before the tracks, so that they cross over it. It is 18 px wide around x =
  // 1387.5, the middle of column 36, and runs from y = 256 to 352.
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(122, 126, 120));
  p.drawRect(QRectF(xPrzejazdu - 9, M * R4 + 28, 18, 3 * M - 18));
  p.setPen(QPen(QColor(236, 236, 228), 1, Qt::DashLine));
  p.drawLine(QPointF(xPrzejazdu, M * R4 + 30), QPointF(xPrzejazdu, M * R3 + 8));
  p.restore();

  // ---- tracks
  b.TorModuly(0, 40, R1);
  b.TorModuly(0, 40, R2);
  // Ends with column 34, just before the road in column 36, while the tracks of R1 and R2 run
  // through to the edge.
  b.Tor(KolL(0) - 1, KolP(34) + 1, R4);       // branch, track 4 and the siding to VEZUZU
  b.Tor(KolL(6), KolL(8), R6);                // stub of switch 3
  b.Koziol(KolL(6), R6, -1);
  // Track ends are chosen to meet the diagonals: this one starts where the diagonal in column 13
  // stops and ends where the one in column 26 begins.
  b.Tor(KolP(13) + 1, KolL(26), R6);          // track 6
  b.Tor(KolP(14) + 1, KolP(29) + 1, R8);      // track 8 and the headshunt past 25
  b.Koziol(KolP(29) + 1, R8, +1);
  b.Tor(KolP(15) + 1, KolP(17) + 1, RN);      // siding 10 (engine shed)
  b.Koziol(KolP(17) + 1, RN, +1);
  b.Tor(KolP(25) + 1, KolP(28) + 1, RN);      // sidings 21
  b.Koziol(KolP(28) + 1, RN, +1);
  b.Tor(KolP(13) + 1, KolL(25), R3);          // track 3
  b.Tor(KolL(28), KolP(30) + 1, RY);          // yard line west of 29
  b.Koziol(KolL(28), RY, -1);
  b.Tor(KolL(31), KolP(35) + 1, RY);          // yard, 29ab plus
  b.Koziol(KolP(35) + 1, RY, +1);
  b.Tor(KolP(31) + 1, KolP(33) + 1, R3);      // yard, 29ab minus
  b.Koziol(KolP(33) + 1, R3, +1);
  // Each siding is one column shorter than the one above it: row 10 ends at column 21, row 11 at
  // 20, row 12 at 19 and row 13 at 18. The ladder of diagonals further down starts from exactly
  // these points.
  for (int r = RY; r <= RY + 3; ++r) {        // sidings south of track 3 (from switch 12)
    b.Tor(KolL(15), KolL(21 - (r - RY)), r);
    b.Koziol(KolL(15), r, -1);
  }
  // west throat
  b.Skos(7, R4, R2);   // 1 - 2
  // The rows are given from the left end to the right end, and must be neighbours on the picture,
  // not in the track numbers: R6 and R4 are rows 5 and 6.
  b.Skos(8, R6, R4);   // 3 to its stub
  b.Skos(9, R1, R2);   // 4 - 5
  b.Skos(11, R2, R1);  // 6 - 7
  b.Skos(12, R2, R4);  // 8 - 9
  b.Skos(13, R4, R6);  // 9 - 10
  b.Skos(14, R6, R8);  // 10 - 11
  b.Skos(15, R8, RN);  // 11 to siding 10
  b.Skos(13, R1, R3);  // 51 to track 3
  // east throat
  b.Skos(25, R3, R1);  // track 3 - 23
  b.Skos(26, R1, R2);  // 23 - 24
  b.Skos(26, R6, R4);  // track 6 - 22
  b.Skos(27, R4, R2);  // 22 - 26
  b.Skos(28, R2, R1);  // 26 - 27
  b.Skos(29, R1, R3);  // 27 on
  b.Skos(30, R3, RY);  //  - 29
  b.Skos(27, R8, R6);  // 25 down
  b.Skos(28, R6, R4);  //  - 28
  b.Skos(29, R4, R2);  // 28 - 30
  b.Skos(25, R8, RN);  // 21 to its sidings
  b.Skos(31, RY, R3);  // 29ab minus
  // the ladder of sidings from switch 12
  b.Skos(21, RY, R3);
  // Diagonal i sits in column 21 - i and climbs from row 10 + i to the row above: for i = 1 it
  // joins the end of row 11, at column 20, to row 10 at column 21.
  for (int i = 1; i <= 3; ++i) b.Skos(21 - i, RY + i, RY + i - 1);
  b.Strzalka(0, R1, -1);
  b.Strzalka(0, R2, -1);
  b.Strzalka(0, R4, -1);
  b.Strzalka(1558, R1, +1);
  b.Strzalka(1558, R2, +1);
  b.Strzalka(KolP(34) + 12, R4, +1);
  // The wedges are painted after the tracks, which would otherwise cover them.
  b.Wykolejnica(KolL(6) + 18.5, R6);
  b.Wykolejnica(KolL(16) + 18.5, RN);
  b.Wykolejnica(KolL(27) + 18.5, RN);
  b.Wykolejnica(KolL(28) + 18.5, R8);
  b.Wykolejnica(KolL(30) + 18.5, R4);

  // ---- position lamps of switches and derailers
  struct TPara {
    // A lamp name and its lens for each of the two positions.
    const char* p;
    TModul plus;
    const char* m;
    TModul minus;
  };
  // The lens shows the leg of the switch that is set. The diagonal in column 7 falls from R4 to
  // R2, so switch 1 at its left end takes the left-to-bottom quarter, and switch 2 at its right
  // end the right-to-top quarter. Usually plus is the straight leg; switch 25 is the reverse, with
  // plus on the diagonal. The two derailers have upright lenses instead, plus above the track and
  // minus below.
  const TPara pary[] = {
      {"1knp", Mod(7, R4, PolL), "1knm", Mod(7, R4, SkLD)},
      {"2knp", Mod(7, R2, PolP), "2knm", Mod(7, R2, SkPG)},
      {"3knp", Mod(8, R4, PolP), "3knm", Mod(8, R4, SkPG)},
      {"4knp", Mod(9, R1, PolL), "4knm", Mod(9, R1, SkLG)},
      {"5knp", Mod(9, R2, PolP), "5knm", Mod(9, R2, SkPD)},
      {"6knp", Mod(11, R2, PolL), "6knm", Mod(11, R2, SkLD)},
      {"7knp", Mod(11, R1, PolP), "7knm", Mod(11, R1, SkPG)},
      {"8knp", Mod(12, R2, PolL), "8knm", Mod(12, R2, SkLG)},
      {"9cdknp", Mod(12, R4, PolP), "9cdknm", Mod(12, R4, SkPD)},
      {"9abknp", Mod(13, R4, PolL), "9abknm", Mod(13, R4, SkLG)},
      {"10knp", Mod(14, R6, PolL), "10knm", Mod(14, R6, SkLG)},
      {"11knp", Mod(15, R8, PolL), "11knm", Mod(15, R8, SkLG)},
      {"51knp", Mod(13, R1, PolL), "51knm", Mod(13, R1, SkLD)},
      {"21knp", Mod(25, R8, PolL), "21knm", Mod(25, R8, SkLG)},
      {"25knp", Mod(27, R8, SkLD), "25knm", Mod(27, R8, PolL)},
      {"22cdknp", Mod(26, R4, PolP), "22cdknm", Mod(26, R4, SkPG)},
      {"22abknp", Mod(27, R4, PolL), "22abknm", Mod(27, R4, SkLD)},
      {"23cdknp", Mod(25, R1, PolP), "23cdknm", Mod(25, R1, SkPD)},
      {"23abknp", Mod(26, R1, PolL), "23abknm", Mod(26, R1, SkLG)},
      {"24knp", Mod(26, R2, PolP), "24knm", Mod(26, R2, SkPD)},
      {"26cdknp", Mod(27, R2, PolP), "26cdknm", Mod(27, R2, SkPG)},
      {"26abknp", Mod(28, R2, PolL), "26abknm", Mod(28, R2, SkLD)},
      {"27cdknp", Mod(28, R1, PolP), "27cdknm", Mod(28, R1, SkPG)},
      {"27abknp", Mod(29, R1, PolL), "27abknm", Mod(29, R1, SkLD)},
      {"28cdknp", Mod(28, R4, PolP), "28cdknm", Mod(28, R4, SkPG)},
      {"28abknp", Mod(29, R4, PolL), "28abknm", Mod(29, R4, SkLD)},
      {"30knp", Mod(29, R2, PolP), "30knm", Mod(29, R2, SkPG)},
      {"29cdknp", Mod(30, RY, PolP), "29cdknm", Mod(30, RY, SkPG)},
      {"29abknp", Mod(31, RY, PolL), "29abknm", Mod(31, RY, SkLG)},
      {"wk11knp", Mod(28, RN, PionG), "wk11knm", Mod(28, RN, PionD)},
      {"wk12knp", Mod(28, R8, PionG), "wk12knm", Mod(28, R8, PionD)},
  };
  for (const TPara& para : pary) {
    b.LampaD(para.p, para.plus);
    b.LampaD(para.m, para.minus);
  }

  // ---- groups: branches of switches
  b.Grupa("1w", {Mod(6, R4, Pelna)});
  // A module with a switch in it is shared out: one half and one quarter carry the position lamps,
  // and the half left over belongs to a group. Here the right half of module 8 is "3knp", and the
  // switch's own group begins in module 9. No half may be given to two owners, and the overlap
  // check does not watch over this.
  b.Grupa("3w", {Mod(9, R4, PolL)});
  b.Grupa("3m", {Mod(8, R6, SkLD), Mod(7, R6, Pelna)});
  b.Grupa("4w", {Mod(8, R1, Pelna)});
  b.Grupa("4p", {Mod(9, R1, PolP)});
  // One module divided between two switches: the left half belongs to "5w" and the right half to
  // "6w".
  b.Grupa("5w", {Mod(10, R2, PolL)});
  b.Grupa("6w", {Mod(10, R2, PolP)});
  b.Grupa("7p", {Mod(11, R1, PolL)});
  b.Grupa("51w", {Mod(12, R1, Pelna)});
  b.Grupa("51p", {Mod(13, R1, PolP)});
  b.Grupa("51m", {Mod(13, R3, SkPG)});
  b.Grupa("8p", {Mod(12, R2, PolP)});
  b.Grupa("9abp", {Mod(13, R4, PolP)});
  // The upper end of the diagonal in column 13. Its lower quarter, in row R4, is the lamp
  // "9abknm", so one diagonal is lit by two different elements.
  b.Grupa("10w", {Mod(13, R6, SkPD)});
  b.Grupa("10p", {Mod(14, R6, PolP)});
  b.Grupa("11w", {Mod(14, R8, SkPD)});
  b.Grupa("11p", {Mod(15, R8, PolP)});
  b.Grupa("21w", {Mod(24, R8, Pelna)});
  // Ends in the middle of module 26, whose right half is "25w".
  b.Grupa("21p", {Mod(25, R8, PolP), Mod(26, R8, PolL)});
  b.Grupa("wk11w", {Mod(25, RN, SkPD)});
  b.Grupa("25w", {Mod(26, R8, PolP)});
  b.Grupa("wk12w", {Mod(27, R8, PolP)});
  b.Grupa("22cdp", {Mod(26, R4, PolL)});
  b.Grupa("22cdm", {Mod(26, R6, SkLD)});
  b.Grupa("23cdp", {Mod(25, R1, PolL)});
  b.Grupa("23cdm", {Mod(25, R3, SkLG)});
  b.Grupa("24p", {Mod(26, R2, PolL)});
  b.Grupa("27abp", {Mod(29, R1, PolP)});
  b.Grupa("27cdp", {Mod(28, R1, PolL)});
  b.Grupa("28abp", {Mod(29, R4, PolP)});
  b.Grupa("29abp", {Mod(31, RY, PolP)});
  b.Grupa("29abm", {Mod(31, R3, SkPD)});
  b.Grupa("30w", {Mod(30, R2, Pelna)});

  // ---- groups: track circuits
  b.Grupa("IT1WB", Proste(0, 0, R4));
  // Columns that no group names, such as 3 on the three western tracks, show plain track without a
  // lens, which separates one circuit from the next.
  b.Grupa("IT1WA", Proste(1, 2, R4));
  b.Grupa("ITA", Proste(4, 5, R4));
  b.Grupa("IT2Z", Proste(0, 2, R2));
  b.Grupa("ITB", Proste(4, 5, R2));
  b.Grupa("IT1Z", Proste(0, 2, R1));
  b.Grupa("ITC", Proste(4, 7, R1));
  // Listed by hand because it begins with half a module: the left half of module 9 is "3w".
  b.Grupa("IT4a", {Mod(9, R4, PolP), Mod(10, R4, Pelna), Mod(11, R4, Pelna)});
  b.Grupa("IT8", Proste(19, 22, R8));
  b.Grupa("IT6", Proste(18, 22, R6));
  b.Grupa("IT4b", Proste(18, 23, R4));
  b.Grupa("IT2a", Proste(17, 22, R2));
  b.Grupa("IT1a", Proste(17, 22, R1));
  b.Grupa("IT3", Proste(17, 20, R3));
  b.Grupa("IT1b", Proste(31, 33, R1));
  b.Grupa("IT2b", Proste(32, 33, R2));
  b.Grupa("IT1c", Proste(35, 36, R1));
  b.Grupa("IT2c", Proste(35, 36, R2));
  b.Grupa("ITT", Proste(39, 39, R1));
  b.Grupa("ITW", Proste(39, 39, R2));
  b.Grupa("IT1L", Proste(40, 40, R1));
  b.Grupa("IT2L", Proste(40, 40, R2));
  b.Grupa("IT22", Proste(32, 33, R4));

  // ---- main signals: westbound ones have their lamps above the track, eastbound ones below
  const std::vector<int> czb = {Czerwona, Zielona, Biala};
  // Derives the lamp names from the signal's name: "F" gives "Fc", "Fz" and "Fb" in the red, green
  // and white order of czb. With zManewrowym a second button is added, here "Fm".
  auto sygnal = [&](const char* n, int f, int r, bool wschodni, bool zManewrowym) {
    const std::string s = n;
    std::vector<std::string> przyciski = {s};
    if (zManewrowym) przyciski.push_back(s + "m");
    b.Sygnal(s, f, r, wschodni, {s + "c", s + "z", s + "b"}, czb, przyciski);
  };
  sygnal("A", 3 * 5 + 2, R4, true, false);
  // For an eastbound signal f is the easternmost lamp, hence the + 2 that picks the last fine
  // column of the module; the westbound ones further on start from the first.
  sygnal("B", 3 * 5 + 2, R2, true, false);
  sygnal("C", 3 * 7 + 2, R1, true, false);
  sygnal("F", 3 * 13, R2, false, true);
  sygnal("E", 3 * 14, R1, false, true);
  sygnal("G", 3 * 14, R4, false, true);
  sygnal("D3", 3 * 14, R3, false, true);
  sygnal("H6", 3 * 15, R6, false, true);
  sygnal("H8", 3 * 16, R8, false, true);
  sygnal("J8", 3 * 23 + 2, R8, true, true);
  sygnal("J6", 3 * 25 + 2, R6, true, true);
  sygnal("K", 3 * 25 + 2, R4, true, true);
  sygnal("L", 3 * 25 + 2, R2, true, true);
  sygnal("M", 3 * 24 + 2, R1, true, true);
  sygnal("N3", 3 * 24 + 2, R3, true, true);
  sygnal("O", 3 * 30, R1, false, true);
  sygnal("P", 3 * 31, R2, false, true);
  sygnal("S", 3 * 34 + 2, R1, true, false);
  sygnal("R", 3 * 34 + 2, R2, true, false);
  sygnal("T", 3 * 38, R1, false, false);
  sygnal("W", 3 * 38, R2, false, false);
  // distant signals and repeaters on the lines
  b.Powtarzacz("ToA", 3 * 2 + 2, R4, true, "ToAp", "ToAz");
  // The lamp names are passed in full, since their spelling does not follow the signal's: "IISpC"
  // has "IISpcp" but "IISpCz".
  b.Powtarzacz("ISpA", 3 * 3 + 2, R4, true, "ISpAp", "ISpAz");
  b.Powtarzacz("ToB", 3 * 1 + 2, R2, true, "ToBp", "ToBz");
  b.Powtarzacz("IISpB", 3 * 2 + 2, R2, true, "IISpBp", "IISpBz");
  b.Powtarzacz("ISpB", 3 * 3 + 2, R2, true, "ISpBp", "ISpBz");
  b.Powtarzacz("ToC", 3 * 0 + 2, R1, true, "ToCp", "ToCz");
  b.Powtarzacz("IIISpC", 3 * 1 + 2, R1, true, "IIISpcp", "IIISpCz");
  b.Powtarzacz("IISpC", 3 * 2 + 2, R1, true, "IISpcp", "IISpCz");
  b.Powtarzacz("ISpC", 3 * 3 + 2, R1, true, "ISpcp", "ISpCz");
  b.Powtarzacz("ToT", 3 * 40, R1, false, "ToTp", "ToTz");
  b.Powtarzacz("ToW", 3 * 40, R2, false, "ToWp", "ToWz");

  // ---- shunting signals: eastbound ones at the west ends of the station tracks, beside the exit
  // signals' buttons; the others at the sidings, the yard and the branch
  b.Manewrowy("Tm2", 3 * 13 + 5, R2, true);
  // Placed so as to fit beside the buttons of the exit signal on the same side of the track: G has
  // its two buttons on fine columns 42 and 43, and Tm4, counting west from 47, takes 47, 46 and
  // 45.
  b.Manewrowy("Tm4", 3 * 14 + 5, R4, true);
  b.Manewrowy("Tm3", 3 * 14 + 5, R3, true);
  b.Manewrowy("Tm6", 3 * 15 + 5, R6, true);
  b.Manewrowy("Tm8", 3 * 16 + 5, R8, true);
  b.Manewrowy("Zm", 3 * 6, R4, false);
  b.Manewrowy("Tm5", 3 * 18, RY, false);
  b.Manewrowy("Tm7", 3 * 17, RY + 1, false);
  b.Manewrowy("Tm9", 3 * 16, RY + 2, false);
  b.Manewrowy("Tm11", 3 * 15 + 1, RY + 3, false);
  b.Manewrowy("Tm21", 3 * 26, RN, false);
  b.Manewrowy("Tm25", 3 * 29, R8, false);
  b.Manewrowy("Tm22", 3 * 31, R4, false);
  b.Manewrowy("Tm23", 3 * 28, RY, false);
  b.Manewrowy("Tm24", 3 * 32, RY, false);
  b.Manewrowy("Tm26", 3 * 32, R3, false);

  // ---- switch buttons at their switches, with the switches' numbers
  struct TZwrotnica {
    // A switch button on the fine grid, with its label's offset in pixels, chosen by hand for each
    // switch so that the text misses tracks, lamps and other labels.
    const char* przycisk;
    int fx, fy;
    double nx, ny;  // where the label goes, from the button's centre
  };
  const TZwrotnica zwrotnice[] = {
      {"1_2", 3 * 7 + 1, Pod(R2), -14, 0},
      {"3_wk1", 3 * 8 + 1, Pod(R4), 12, 0},
      {"4_5", 3 * 9 + 1, Pod(R1), 0, 11},
      {"6_7", 3 * 11 + 1, Nad(R2), 0, -11},
      {"8_9cd", 3 * 12 + 1, Pod(R2), 0, 11},
      {"9ab", 3 * 13, Pod(R4), 16, 0},
      {"10", 3 * 14, Pod(R6), 13, 0},
      {"11_wk2", 3 * 15, Pod(R8), 13, 0},
      {"51", 3 * 13 + 1, Nad(R1), -16, 0},
      {"21_wk11", 3 * 25 + 1, Pod(R8), 14, 0},
      {"25_wk12", 3 * 27 + 1, Nad(R8), 14, 0},
      {"22cd", 3 * 26 + 1, Pod(R4), 0, 11},
      {"22ab_26cd", 3 * 27 + 2, Pod(R2), 0, 11},
      {"23ab_24", 3 * 26 + 1, Pod(R1), 0, 11},
      {"23cd", 3 * 25, Nad(R1), 17, 0},
      {"26ab_27cd", 3 * 28 + 1, Pod(R1), 0, 11},
      {"27ab_29cd", 3 * 29 + 1, Nad(R1), 0, -11},
      {"28ab_30", 3 * 29 + 1, Nad(R4), 0, -11},
      {"28cd", 3 * 28, Pod(R4), 0, 11},
      {"29ab", 3 * 31 + 1, Pod(RY), 17, 0},
      {"wk13", 3 * 30 + 1, Pod(R4), 18, 0},
  };
  for (const TZwrotnica& z : zwrotnice) {
    b.Przycisk(z.przycisk, z.fx, z.fy);
    // The offset counts from the button's centre. For "4_5" the button is at 362, 334, so the
    // label is centred on 361, 344, just below it.
    b.Napis(Fx(z.fx) - 1 + z.nx, Fx(z.fy) - 1 + z.ny, NapisPrzyciskuZwrotnicy(z.przycisk), 8.5, true);
  }
  b.Lampka("Wk1knp", 3 * 6 + 1, Nad(R6), LampkaMala, Zolta);
  b.Lampka("wk2knp", 3 * 16 + 1, Nad(RN), LampkaMala, Zolta);
  b.Lampka("wk13knp", 3 * 30, Nad(R4), LampkaMala, Zolta);
  b.Napis(Fx(3 * 6 + 1) + 7, Fx(Nad(R6)) - 1, QStringLiteral("wk1"), 8.5, false, -1);
  b.Napis(Fx(3 * 16 + 1) + 7, Fx(Nad(RN)) - 1, QStringLiteral("wk2"), 8.5, false, -1);
  // These two derailers have their lenses in the track module and no small lamp, so the labels are
  // placed from the module's left edge instead of from a lamp.
  b.Napis(KolL(28) + 26, Fx(Nad(RN)) - 1, QStringLiteral("wk11"), 8.5, false, -1);
  b.Napis(KolL(28) + 26, Fx(Pod(R8)) - 1, QStringLiteral("wk12"), 8.5, false, -1);

  // ---- track numbers and line names
  const struct {
    // The number plates use module columns, and each is centred in its module above the track.
    const char* napis;
    int c, r;
  } numery[] = {{"8", 21, R8}, {"6", 21, R6}, {"4", 21, R4}, {"2", 20, R2}, {"1", 20, R1},
                {"3", 19, R3}, {"4a", 10, R4}, {"10", 17, RN}};
  for (const auto& n : numery)
    b.Tabliczka(KolL(n.c) + 18, Fx(Nad(n.r)) - 1, QString::fromUtf8(n.napis), 10);
  b.Napis(6, WierszY(R6), QStringLiteral("Testowo Wschodnie"), 10, true, -1);
  b.Napis(6, WierszY(R3), QStringLiteral("Testowo Zachodnie: tor 2 i tor 1"), 10, true, -1);
  // Right-aligned, so the text ends at 1552, short of the picture's edge.
  b.Napis(1552, Fx(Nad(R4)) - 1, QStringLiteral("Wilamowice"), 10, true, 1);
  b.Napis(KolP(34) + 8, Fx(Nad(R4)) - 1, QStringLiteral("VEZUZU"), 10, true, 0);
  b.Napis(KolL(32) + 10, M * RY + 31, QStringLiteral("tory ładunkowe"), 8.5, false, -1);
  b.Napis(KolL(16), M * (RY + 3) + 31, QStringLiteral("tory boczne 12–15"), 8.5, false, -1);

  // ---- the crossing keeper's barriers: closed (white) and fault (red) lamps at each barrier
  b.Napis(xPrzejazdu, M * R4 + 20, QStringLiteral("przejazd SKP"), 9, true);
  const struct {
    // The white lamp z and the red lamp u of one barrier, their fine columns and common row, and
    // the side of the road. On both sides the white lamp is nearer the road: columns 107 and 111
    // against 106 and 112, with the road's module holding 108 to 110.
    const char* z;
    const char* u;
    int fz, fu, fy;
    const char* napis;
    bool lewy;
  } rogatki[] = {{"skp_rg1_z", "skp_rg1_u", 3 * 35 + 2, 3 * 35 + 1, Pod(R4), "Rg1", true},
                 {"skp_rg2_z", "skp_rg2_u", 3 * 37, 3 * 37 + 1, Pod(R4), "Rg2", false},
                 {"skp_rg3_z", "skp_rg3_u", 3 * 35 + 2, 3 * 35 + 1, Na(R3), "Rg3", true},
                 {"skp_rg4_z", "skp_rg4_u", 3 * 37, 3 * 37 + 1, Na(R3), "Rg4", false}};
  for (const auto& r : rogatki) {
    b.Lampka(r.z, r.fz, r.fy, LampkaMala, Biala);
    b.Lampka(r.u, r.fu, r.fy, LampkaMala, Czerwona);
    // The label goes on the side away from the road, beyond the red lamp, and is aligned towards
    // it.
    b.Napis(r.lewy ? Fx(r.fu) - 8 : Fx(r.fu) + 6, Fx(r.fy) - 1, QString::fromUtf8(r.napis), 8.5,
            false, r.lewy ? 1 : -1);
  }

  // ---- line-block panels: a header with the line, then one column per function: its lamp (row
  // 0), its button (row 1), its counter (row 2)
  auto naglowek = [&](int c, const char* linia, const char* dokad, const char* tor) {
    // The centre falls at the boundary of modules c and c + 1, so a header takes two columns and
    // its first function column is c + 2.
    const double x = KolL(c) + 37;
    b.Napis(x, 19, QString::fromUtf8(linia), 15, true);
    b.Napis(x, M + 13, QString::fromUtf8(dokad), 9);
    b.Napis(x, M + 25, QString::fromUtf8(tor), 9);
  };
  auto kolumna = [&](int c, const char* lampaD, const char* lampaS, int kolorS,
                     const char* przycisk, const char* licznik, const char* napis) {
    // Any part of a column may be left out by passing nullptr; the caption is required. A round
    // lens and a square lamp would share the same spot in row 0, so at most one of lampaD and
    // lampaS is given; kolorS counts only with the latter.
    if (lampaD) b.LampaD(lampaD, Mod(c, 0, Kolo));
    if (lampaS) b.Lampka(lampaS, 3 * c + 1, Na(0), LampkaKwadratowa, kolorS);
    if (przycisk) b.Przycisk(przycisk, 3 * c + 1, Na(1));
    if (licznik) b.Licznik(licznik, c, 2);
    // The caption sits 10 px below the button's position. This works because no block button has
    // type 5, whose seal would hang over the text.
    b.Napis(KolL(c) + 18, M + 30, QString::fromUtf8(napis), 8.5, true);
  };
  naglowek(0, "1W", "Testowo Wsch.", "");
  kolumna(2, "BLC1W_poz", nullptr, 0, "BLC1W_poz", nullptr, "poz");
  kolumna(3, "BLC1W_pwl", nullptr, 0, "BLC1W_lpwl", "BLC1W_lpwl", "lpwl");
  // This column holds two lamps and no button, which kolumna cannot express, so it is put together
  // by hand.
  b.Lampka("tw_wyj", 3 * 4 + 1, Na(0), LampkaKwadratowa, Zielona);
  b.Lampka("tw_wj", 3 * 4 + 1, Na(1), LampkaKwadratowa, Zielona);
  b.Napis(KolL(4) + 18, 31, QStringLiteral("TW wyj."), 8);
  b.Napis(KolL(4) + 18, M + 30, QStringLiteral("TW wj."), 8);
  naglowek(5, "2Z", "Testowo Zach.", "tor 2");
  kolumna(7, "BLC2Z_po", nullptr, 0, "BLC2Z_po", nullptr, "po");
  // The lamp and the button of a column need not share a name: "BLC2Z_pwl" stands above the button
  // "BLC2Z_dpo".
  kolumna(8, "BLC2Z_pwl", nullptr, 0, "BLC2Z_dpo", "BLC2Z_dpo", "dpo");
  kolumna(9, nullptr, "BLC2Z_np", Zolta, "BLC2Z_np", "BLC2Z_np", "np");
  naglowek(10, "1Z", "Testowo Zach.", "tor 1");
  kolumna(12, "BLC1Z_ko", nullptr, 0, "BLC1Z_ko", nullptr, "ko");
  kolumna(13, nullptr, "BLC1Z_dko", Biala, "BLC1Z_dko", "BLC1Z_dko", "dko");
  kolumna(14, nullptr, "BLC1Z_no", Zolta, "BLC1Z_no", "BLC1Z_no", "no");
  naglowek(23, "2L", "Wilamowice", "tor 2");
  kolumna(25, "EAPO2L_prz", nullptr, 0, "EAPO2L_wbl", nullptr, "wbl");
  kolumna(26, "EAPO2L_odj", nullptr, 0, "EAPO2L_poz", nullptr, "poz");
  kolumna(27, nullptr, "EAPO2L_ko", Biala, "EAPO2L_ko", nullptr, "ko");
  kolumna(28, "EAPO2L_pwl", nullptr, 0, "EAPO2L_dpo", "EAPO2L_dpo", "dpo");
  kolumna(29, nullptr, "EAPO2L_dko", Biala, "EAPO2L_dko", "EAPO2L_dko", "dko");
  kolumna(30, nullptr, "EAPO2L_dskp", Biala, "EAPO2L_dskp", "EAPO2L_dskp", "dskp");
  kolumna(31, nullptr, "EAPO2L_no", Zolta, "EAPO2L_no", "EAPO2L_no", "no");
  naglowek(32, "1L", "Wilamowice", "tor 1");
  kolumna(34, "BLCO1L_po", nullptr, 0, "BLCO1L_po", nullptr, "po");
  kolumna(35, "BLCO1L_poz", nullptr, 0, "BLCO1L_poz", nullptr, "poz");
  kolumna(36, "BLCO1L_ko", nullptr, 0, "BLCO1L_ko", nullptr, "ko");
  kolumna(37, "BLCO1L_pwl", nullptr, 0, "BLCO1L_dpo", "BLCO1L_dpo", "dpo");
  kolumna(38, nullptr, "BLCO1L_np", Zolta, "BLCO1L_np", "BLCO1L_np", "np");
  kolumna(39, nullptr, "BLCO1L_dskp", Biala, "BLCO1L_dskp", "BLCO1L_dskp", "dskp");
  kolumna(40, nullptr, "BLCO1L_dko", Biala, "BLCO1L_dko", "BLCO1L_dko", "dko");
  p.save();
  p.setPen(QPen(KolorRamki, 1));
  // The dividing lines stand at the header columns inside the two fields; the headers at 0 and 23
  // have the field's own frame.
  for (int c : {5, 10, 32})
    p.drawLine(QPointF(KolL(c) - 1.5, 5), QPointF(KolL(c) - 1.5, 3 * M - 5));
  p.restore();

  // ---- supply: the gauges and two lamps
  {
    const struct {
      // The corner of the gauge, its unit, and the texts at the start, middle and end of the
      // scale.
      int x, y;
      const char* jednostka;
      const char* skala[3];
    } mierniki[] = {{670, 59, "A", {"0", "25", "50"}}, {764, 60, "V", {"0", "120", "240"}}};
    for (const auto& m : mierniki) {
      // The pivot lies near the lower right corner, so the quarter dial can fill the rest of the
      // square.
      const QPointF os(m.x + 51 + 0.5, m.y + 51 + 0.5);
      p.save();
      p.setPen(QPen(QColor(30, 30, 30), 1.2));
      p.setBrush(QColor(60, 62, 60));
      p.drawRoundedRect(QRectF(m.x + 0.5, m.y + 0.5, 66, 66), 4, 4);
      p.setBrush(QColor(244, 240, 226));
      p.setPen(QPen(QColor(30, 30, 30), 1));
      QPainterPath tarcza;
      tarcza.moveTo(os);
      // Qt counts angles anticlockwise from the right: starting at 90, a sweep of 90 draws the arc
      // from the top round to the left.
      tarcza.arcTo(QRectF(os.x() - 47, os.y() - 47, 94, 94), 90, 90);
      tarcza.closeSubpath();
      p.drawPath(tarcza);
      for (int i = 0; i <= 10; ++i) {
        // Ten steps of 9 degrees: i = 0 points left at 180, i = 5 at 135, and i = 10 straight up
        // at 90. The sine is negated because y grows downwards.
        const double a = (180.0 - 9.0 * i) * M_PI / 180.0;
        // The marks at 0, 5 and 10 are 8 px long instead of 5 and stand at the three labelled
        // values.
        const double r1 = i % 5 == 0 ? 35 : 38, r2 = 43;
        p.setPen(QPen(QColor(30, 30, 30), i % 5 == 0 ? 1.4 : 0.9));
        p.drawLine(os + QPointF(r1 * cos(a), -r1 * sin(a)), os + QPointF(r2 * cos(a), -r2 * sin(a)));
      }
      p.setPen(QColor(30, 30, 30));
      p.setFont(Czcionka(8));
      TekstOdLewej(p, m.x + 3, m.y + 46, QString::fromUtf8(m.skala[0]));
      TekstSrodek(p, m.x + 27, m.y + 19, QString::fromUtf8(m.skala[1]));
      TekstSrodek(p, m.x + 51.5, m.y + 5.5, QString::fromUtf8(m.skala[2]));
      p.setPen(QColor(236, 236, 228));
      p.setFont(Czcionka(11, true, false));
      TekstSrodek(p, m.x + 59, m.y + 59, QString::fromUtf8(m.jednostka));
      p.restore();
    }
    b.Napis(KolL(17) + 4, 19, QStringLiteral("Zasilanie napędów zwrotnicowych"), 9.5, true, -1);
    b.Lampka("przetw1", 3 * 22 + 1, Na(1), LampkaMala, Czerwona);
    b.Lampka("ong1", 3 * 22 + 1, Na(2), LampkaMala, Zolta);
    b.Napis(Fx(3 * 22 + 1) - 1, M + 31, QStringLiteral("przetw."), 8.5);
    b.Napis(Fx(3 * 22 + 1) - 1, 2 * M + 31, QStringLiteral("nap. wył."), 8.5);
  }

  // ---- auxiliary buttons of the switches (rows 11, 12) and of the routes (rows 13, 14)
  const char* const zachodnie[] = {"1_2", "3_wk1", "4_5", "6_7", "51", "8_9cd", "9ab", "10", "11_wk2"};
  // The order sets the columns, from 24 eastwards, while the index order of the buttons stays that
  // of Przyciski.
  const char* const wschodnie[] = {"21_wk11", "22ab_26cd", "22cd", "23ab_24", "23cd", "25_wk12",
                                   "26ab_27cd", "27ab_29cd", "28ab_30", "28cd", "29ab", "wk13"};
  // One column per switch: the "piz" button on the left, the "kr" button on the right, and the
  // lamp between them one row lower. Both buttons have type 5, so their captions are put below the
  // room of the hanging seals. The lamp shares its name with the "kr" button, which the separate
  // maps allow.
  auto pomocnicze = [&](int c, const char* zwrotnica) {
    const std::string n = zwrotnica;
    const std::string kr = n == "wk13" ? "krwk13" : "kr" + n;
    b.Przycisk("piz" + n, 3 * c, Na(11));
    b.Przycisk(kr, 3 * c + 2, Na(11));
    b.Lampka(kr, 3 * c + 1, Na(12), LampkaMala, Czerwona);
    b.Napis(KolL(c) + 18, M * 11 + 8, NapisPrzyciskuZwrotnicy(zwrotnica), 8.5, true);
    b.Napis(Fx(3 * c) - 1, M * 12 + 31, QStringLiteral("piz"), 8);
    b.Napis(Fx(3 * c + 2) - 1, M * 12 + 31, QStringLiteral("kr"), 8);
  };
  // The counts 9 and 12 are the lengths of the two tables and also the widths of the fields at
  // columns 4 to 12 and 24 to 35; a further switch needs all three changed.
  for (int i = 0; i < 9; ++i) pomocnicze(4 + i, zachodnie[i]);
  for (int i = 0; i < 12; ++i) pomocnicze(24 + i, wschodnie[i]);

  // One signal's auxiliary set: the caption, the "sz" button, its counter and the "z" button. The
  // counter has a field of its own because its spelling may differ from the button's.
  struct TPrzebiegowe {
    const char* sygnal;
    const char* sz;
    const char* licznik;
    const char* z;
  };
  const TPrzebiegowe zach[] = {
      {"A", "sza", "sza", "za"},     {"B", "szb", "szb", "zb"},     {"C", "szc", "szc", "zc"},
      {"D3", "szd3", "SzD3", "zd3"}, {"E", "sze", "SzE", "ze"},     {"F", "szf", "SzF", "zf"},
      {"G", "szg", "SzG", "zg"},     {"H6", "szh6", "SzH6", "zh6"}, {"H8", "szh8", "SzH8", "zh8"},
  };
  const TPrzebiegowe wsch[] = {
      {"J8", "szj8", "szj8", "zj8"}, {"J6", "szj6", "szj6", "zj6"}, {"K", "szk", "szk", "zk"},
      {"L", "szl", "szl", "zl"},     {"M", "szm", "szm", "zm"},     {"N3", "szn3", "szn3", "zn3"},
      {"O", "szo", "SzO", "zo"},     {"P", "szp", "SzP", "zp"},     {"R", "szr", "SzR", "zr"},
      {"S", "szs", "SzS", "zs"},     {"T", "szt", "SzT", "zt"},     {"W", "szw", "SzW", "zw"},
  };
  // The buttons sit in the upper part of row 14 at y = 542, so that the seal of the "z" button,
  // from 549 to 567, still fits into the 571 px picture. The captions therefore go above the
  // buttons, at 526, under the counter.
  auto przebiegowe = [&](int c, const TPrzebiegowe& s) {
    b.Licznik(s.licznik, c, 13);
    b.Przycisk(s.sz, 3 * c, Nad(14));
    b.Przycisk(s.z, 3 * c + 2, Nad(14));
    b.Napis(KolL(c) + 18, M * 13 + 5, QString::fromUtf8(s.sygnal), 8.5, true);
    b.Napis(Fx(3 * c) - 1, M * 13 + 32, QStringLiteral("Sz"), 8);
    b.Napis(Fx(3 * c + 2) - 1, M * 13 + 32, QStringLiteral("zw"), 8);
  };
  for (int i = 0; i < 9; ++i) przebiegowe(4 + i, zach[i]);
  for (int i = 0; i < 12; ++i) przebiegowe(24 + i, wsch[i]);
  // These captions stand outside the fields, in the free module to the right, level with the first
  // row of each block.
  b.Napis(KolP(12) + 8, M * 11 + 19, QStringLiteral("zwrotnice"), 9, true, -1);
  b.Napis(KolP(12) + 8, M * 13 + 19, QStringLiteral("przebiegi"), 9, true, -1);
  b.Napis(KolP(35) + 8, M * 11 + 19, QStringLiteral("zwrotnice"), 9, true, -1);
  b.Napis(KolP(35) + 8, M * 13 + 19, QStringLiteral("przebiegi"), 9, true, -1);

  // ---- the desk's name plate
  {
    p.save();
    // Fills the corner left of the western field, columns 0 to 3 and rows 11 to 14, as a plate of
    // 144 x 140 px.
    const QRectF r(KolL(0) + 3, M * 11 + 6, KolP(3) - KolL(0) - 6, 4 * M - 12);
    p.setPen(QPen(QColor(20, 20, 20), 1.5));
    p.setBrush(QColor(46, 52, 60));
    p.drawRoundedRect(r, 5, 5);
    p.setPen(QColor(240, 240, 232));
    p.setFont(Czcionka(14, true));
    // Moving only the top edge of the rectangle sets the line's distance from the plate's top, 8
    // px here and up to 110 for the last line, while the text stays centred across.
    p.drawText(r.adjusted(0, 8, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Davorov Evuzadove"));
    p.setFont(Czcionka(10.5));
    p.drawText(r.adjusted(0, 32, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("stacja TF · pulpit nastawczy"));
    p.setFont(Czcionka(9));
    p.drawText(r.adjusted(0, 60, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("biały – przebieg zamknięty"));
    p.drawText(r.adjusted(0, 74, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("czerwony – zajętość, rozprucie"));
    p.drawText(r.adjusted(0, 88, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("żółty – położenie zwrotnicy"));
    p.drawText(r.adjusted(0, 110, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Ctrl + przycisk: zerwanie plomby"));
    p.restore();
  }

  // Ends the painter that p refers to, so p must not be used after this call.
  return b.Zakoncz();
}

}  // namespace lumo::pulpity
