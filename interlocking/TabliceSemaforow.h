#pragma once
// The aspects of the station's signals: the speed class a route gives its start signal, the
// signal whose aspect it announces, its "w" lamp; the repeaters; and the desk's repeater lamps.
#include <string_view>

namespace lumo::tablice {

// Speed classes: "v1" full speed, "100", "60", "40"; the first matching rule applies, a rule
// without positions always matches. The next signal: the first entry whose positions hold, or
// "stale N" (a fixed class: -1, 10, 46 or 0). The "w" lamp: positions, or "" for off.
struct TSemaforGlowny {
  std::string_view Nazwa;
  std::string_view Predkosc;
  std::string_view Nastepny;
  std::string_view W;
};

inline constexpr TSemaforGlowny SemaforyGlowne[] = {
    {"A", "v1: +1 +2 +3 +wk1 +8 +9cd +9ab; 60: -1 -2 +4 +5 +8 +9cd +51; 40",
     "N3: -1 -2 +4 +5 -6 -7 +8 +9cd -51; M: -1 -2 +4 +5 -6 -7 +8 +9cd +51; L: -1 -2 +4 +5 +6 +7 +8 +9cd; "
     "K: +1 +2 +3 +wk1 +8 +9cd +9ab; K: -1 -2 +3 +wk1 +4 +5 +6 +7 -8 -9cd +9ab +11 +wk2; "
     "J6: +1 +2 +3 +wk1 +8 +9cd -9ab +10; J6: -1 -2 +3 +wk1 +4 +5 +6 +7 -8 -9cd +9ab +10 +11 +wk2; "
     "J8: +1 +2 +3 +wk1 +8 +9cd -9ab -10; J8: -1 -2 +3 +wk1 +4 +5 +6 +7 -8 -9cd +9ab -10 +11 +wk2",
     ""},
    {"B", "v1: +6 +7 +8 +9cd; 60: -6 -7 +51; 40",
     "N3: +1 +2 +4 +5 -6 -7 +8 +9cd -51; M: +1 +2 +4 +5 -6 -7 +8 +9cd +51; L: +1 +2 +4 +5 +6 +7 +8 +9cd; "
     "K: +1 +2 +4 +5 +6 +7 -8 -9cd +9ab; J6: +1 +2 +4 +5 +6 +7 -8 -9cd -9ab +10; "
     "J8: +1 +2 +4 +5 +6 +7 -8 -9cd -9ab -10",
     ""},
    {"C", "v1: +4 +5 +51; 40",
     "N3: +4 +5 +6 +7 -51; M: +4 +5 +6 +7 +51; L: +1 +2 -4 -5 +6 +7 +8 +9cd; "
     "K: +1 +2 -4 -5 +6 +7 -8 -9cd +9ab; J6: +1 +2 -4 -5 +6 +7 -8 -9cd -9ab +10; "
     "J8: +1 +2 -4 -5 +6 +7 -8 -9cd -9ab -10",
     ""},
    {"D3", "40", "stale -1", "+6 +7"},
    {"E", "60: -6 -7; v1: +6 +7; 40", "stale -1", "+6 +7"},
    {"F", "60: -1 -2; v1: +4 +5 +1 +2; 40", "stale -1", "-4 -5"},
    {"G", "v1: +1 +2 +3 +wk1 +8 +9cd +9ab; 40", "stale -1", "-4 -5 -8 -9cd"},
    {"H6", "40", "stale -1", "-4 -5 -8 -9cd"},
    {"H8", "40", "stale -1", "-4 -5 -8 -9cd"},
    {"J8", "40", "R: +21 +wk11", ""},
    {"J6", "40", "R: +26ab +27cd; S: -26ab -27cd -22ab -26cd", ""},
    {"K", "40", "R: +26ab +27cd; S: -26ab -27cd -22ab -26cd", ""},
    {"L", "100: +26ab +27cd; 40", "R: +26ab +27cd; S: -26ab -27cd", ""},
    {"M", "100: +23ab +24; 40", "S: +23ab +24; R: -23ab -24", ""},
    {"N3", "40", "S: +23ab +24; R: -23ab -24", ""},
    {"O", "40", "stale 0", ""},
    // mended: a train from P into track 6 meets H6 next, not the east exit J6
    {"P", "100: +28ab +30 +22ab +26cd +23ab +24; 40",
     "H6: +28ab +30 -22ab -26cd -22cd; H6: -28ab -30 +28cd -22cd; H8: -28ab -30 -28cd; "
     "F: +28ab +30 +22ab +26cd +23ab +24; G: -28ab -30 +28cd +22cd; G: +28ab +30 -22ab -26cd +22cd",
     ""},
    {"R", "v1", "stale -1", ""},
    {"S", "v1", "stale -1", ""},
    {"T", "100", "stale 10", ""},
    {"W", "100", "stale 10", ""},
};

// Every station signal in the order the pass commands them.
inline constexpr std::string_view KolejnoscSemaforow =
    "A B C ToA ToB ToC ISpA ISpB ISpC IISpB IISpC IIISpC D3 E F G H6 H8 J8 J6 K L M N3 O P R S T W "
    "ToT ToW Zm Tm2 Tm3 Tm4 Tm5 Tm6 Tm7 Tm8 Tm9 Tm11 Tm21 Tm22 Tm23 Tm24 Tm25 Tm26";

// Signals with a shunting route record, in record order.
inline constexpr std::string_view SemaforyManewrowe =
    "D3 E F G H6 H8 J8 J6 K L M N3 O P Zm Tm2 Tm3 Tm4 Tm5 Tm6 Tm7 Tm8 Tm9 Tm11 Tm21 Tm22 Tm23 "
    "Tm24 Tm25 Tm26";

struct TPowtarzacz {
  std::string_view Nazwa, Glowny;
  int Opoznienie;
};
inline constexpr TPowtarzacz Powtarzacze[] = {
    {"ToA", "A", 600},   {"ToB", "B", 600},   {"ToC", "C", 600},   {"ISpA", "A", 400},
    {"ISpB", "B", 400},  {"ISpC", "C", 400},  {"IISpB", "B", 440}, {"IISpC", "C", 440},
    {"IIISpC", "C", 480}, {"ToT", "T", 600},  {"ToW", "W", 600},
};

// The desk's repeater lamps of a signal: s1 (red), s2 (proceed), s3 (white) by name, "" none;
// which check each shows: kcn/ko, kpz, kb or nothing, and whether s3 blinks with the substitute.
enum class TRodzajLamp { Wjazdowy, Stacyjny, Powtarzacz, Manewrowy };
struct TLampySemafora {
  std::string_view Semafor, S1, S2, S3;
  TRodzajLamp Rodzaj;
};
inline constexpr TLampySemafora LampySemaforow[] = {
    {"A", "Ac", "Az", "Ab", TRodzajLamp::Wjazdowy},
    {"B", "Bc", "Bz", "Bb", TRodzajLamp::Wjazdowy},
    {"C", "Cc", "Cz", "Cb", TRodzajLamp::Wjazdowy},
    {"D3", "D3c", "D3z", "D3b", TRodzajLamp::Stacyjny},
    {"E", "Ec", "Ez", "Eb", TRodzajLamp::Stacyjny},
    {"F", "Fc", "Fz", "Fb", TRodzajLamp::Stacyjny},
    {"G", "Gc", "Gz", "Gb", TRodzajLamp::Stacyjny},
    {"H6", "H6c", "H6z", "H6b", TRodzajLamp::Stacyjny},
    {"H8", "H8c", "H8z", "H8b", TRodzajLamp::Stacyjny},
    {"J8", "J8c", "J8z", "J8b", TRodzajLamp::Stacyjny},
    {"J6", "J6c", "J6z", "J6b", TRodzajLamp::Stacyjny},
    {"K", "Kc", "Kz", "Kb", TRodzajLamp::Stacyjny},
    {"L", "Lc", "Lz", "Lb", TRodzajLamp::Stacyjny},
    {"M", "Mc", "Mz", "Mb", TRodzajLamp::Stacyjny},
    {"N3", "N3c", "N3z", "N3b", TRodzajLamp::Stacyjny},
    {"O", "Oc", "Oz", "Ob", TRodzajLamp::Stacyjny},
    {"P", "Pc", "Pz", "Pb", TRodzajLamp::Stacyjny},
    {"R", "Rc", "Rz", "Rb", TRodzajLamp::Wjazdowy},
    {"S", "Sc", "Sz", "Sb", TRodzajLamp::Wjazdowy},
    {"T", "Tc", "Tz", "Tb", TRodzajLamp::Wjazdowy},
    {"W", "Wc", "Wz", "Wb", TRodzajLamp::Wjazdowy},
    {"ToA", "ToAp", "ToAz", "", TRodzajLamp::Powtarzacz},
    {"ToB", "ToBp", "ToBz", "", TRodzajLamp::Powtarzacz},
    {"ToC", "ToCp", "ToCz", "", TRodzajLamp::Powtarzacz},
    {"ToT", "ToTp", "ToTz", "", TRodzajLamp::Powtarzacz},
    {"ToW", "ToWp", "ToWz", "", TRodzajLamp::Powtarzacz},
    {"ISpA", "ISpAp", "ISpAz", "", TRodzajLamp::Powtarzacz},
    {"ISpB", "ISpBp", "ISpBz", "", TRodzajLamp::Powtarzacz},
    {"IISpB", "IISpBp", "IISpBz", "", TRodzajLamp::Powtarzacz},
    {"ISpC", "ISpcp", "ISpCz", "", TRodzajLamp::Powtarzacz},
    {"IISpC", "IISpcp", "IISpCz", "", TRodzajLamp::Powtarzacz},
    {"IIISpC", "IIISpcp", "IIISpCz", "", TRodzajLamp::Powtarzacz},
    {"Zm", "Zc", "", "Zb", TRodzajLamp::Manewrowy},
    {"Tm2", "Tm2n", "", "Tm2b", TRodzajLamp::Manewrowy},
    {"Tm3", "Tm3n", "", "Tm3b", TRodzajLamp::Manewrowy},
    {"Tm4", "Tm4n", "", "Tm4b", TRodzajLamp::Manewrowy},
    {"Tm5", "Tm5n", "", "Tm5b", TRodzajLamp::Manewrowy},
    {"Tm6", "Tm6n", "", "Tm6b", TRodzajLamp::Manewrowy},
    {"Tm7", "Tm7n", "", "Tm7b", TRodzajLamp::Manewrowy},
    {"Tm8", "Tm8n", "", "Tm8b", TRodzajLamp::Manewrowy},
    {"Tm9", "Tm9n", "", "Tm9b", TRodzajLamp::Manewrowy},
    {"Tm11", "Tm11n", "", "Tm11b", TRodzajLamp::Manewrowy},
    {"Tm21", "Tm21n", "", "Tm21b", TRodzajLamp::Manewrowy},
    {"Tm22", "Tm22n", "", "Tm22b", TRodzajLamp::Manewrowy},
    {"Tm23", "Tm23n", "", "Tm23b", TRodzajLamp::Manewrowy},
    {"Tm24", "Tm24n", "", "Tm24b", TRodzajLamp::Manewrowy},
    {"Tm25", "Tm25n", "", "Tm25b", TRodzajLamp::Manewrowy},
    {"Tm26", "Tm26n", "", "Tm26b", TRodzajLamp::Manewrowy},
};

}  // namespace lumo::tablice
