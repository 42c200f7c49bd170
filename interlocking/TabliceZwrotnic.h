/*
 * Holds, as compile-time tables, what the desk needs to know about each set of points: when its
 * button may move it, what its lamps show, how a forced trailing is marked and reset, and which
 * partner follows its drive. Nothing here runs; lists stay as text, while button and lamp names
 * become numbers through Przycisk and LampaS. The tables are tied together only by spelling: an
 * element such as 28ab, a circuit such as Iz28 or a route letter must read the same wherever it
 * occurs. A change to one pair of points therefore usually touches the button row, the indication
 * rows, the trailing group and the follower row together.
 */
#pragma once
// The desk's point buttons: what each moves, which locked routes hold it, which circuits must be
// free, its auxiliary button, its trailing-reset button and lamp; and the point indications of
// the desk with the routes that lock each element.
//
// A list of routes reads "A; C(4-, 5-); A unless 3- wk1-": a route locked, optionally only while
// the listed positions hold, optionally not while the "unless" positions hold.
#include <string_view>

#include "interlocking/NazwyPulpitu.h"

namespace lumo::tablice {

// One row per button, filled by position. Several neighbouring members are string_views, so two
// texts swapped in a row still compile and only show as wrong behaviour on the desk; keep the
// order of the members when adding a row.
struct TPrzyciskZwrotnicy {
  // A number, obtained by looking up the button's name when the table is built. Inside the struct
  // the member hides the function of the same name, but the rows below stand outside it and so
  // call the function.
  int Przycisk;
  // Single elements such as 51, 9ab or 29ab leave B empty, so code that reads B has to allow for
  // "".
  std::string_view A, B;      // first element and its partner ("" none)
  // The sign follows the element here (7-), while the indication tables put it in front (-7), so
  // entries can't be copied across unchanged. For button 51, a locked B holds it only with 7 and 6
  // both at minus, whereas a locked D3 holds it at any position. An empty list, as for 29ab, means
  // no route holds the button.
  std::string_view Blokuja;   // the routes that hold the button
  // Names separated by spaces, covering both elements of a pair: 4_5 needs Iz4 and Iz5. Circuits
  // are shared between buttons, so a vehicle on Iz9 blocks 8_9cd as well as 9ab, and one on Iz28
  // blocks 28ab_30, 28cd and wk13.
  std::string_view Obwody;
  // The name is the main button's with the prefix piz, for instance piz4_5 beside 4_5.
  int Pomocniczy;             // 'piz…'
  // The name is the main button's with the prefix kr. The same text also names the reset lamp, but
  // there it goes through LampaS, so this number and LampaResetu come from separate lookups.
  int Reset;                  // 'kr…'
  // One element stands for the whole pair; in each row it is the one given in A.
  std::string_view Resetuje;  // the element whose trailing the reset clears
  // Equal to Obwody in each row at present, yet a separate member: when a circuit is renamed or
  // moved, both texts have to be changed.
  std::string_view ObwodyResetu;
  // The same lamp as Lampa of the matching row in GrupyRozprucia, since both look up the same kr
  // name.
  int LampaResetu;            // slight
};

using pulpit::LampaS;
using pulpit::Przycisk;

// Entries for one route are alternatives, so one that holds is enough. Take 11_wk2 with A locked,
// 1 and 2 at minus, 8 and 9cd at plus: the first two A entries fail, and the third holds the
// button unless 3 and wk1 are both at minus. Put 8 and 9cd at minus and the first entry holds it
// whatever 3 and wk1 do, because an "unless" limits only its own entry.
inline constexpr TPrzyciskZwrotnicy PrzyciskiZwrotnic[] = {
    {Przycisk("1_2"), "1", "2", "A; B; C(4-, 5-); D3(7-, 6-); E(7-, 6-); F; G; H6; H8", "Iz1 Iz2",
     Przycisk("piz1_2"), Przycisk("kr1_2"), "1", "Iz1 Iz2", LampaS("kr1_2")},
    {Przycisk("3_wk1"), "3", "wk1",
     "A; B(8-, 9cd-); C(8-, 9cd-, 4-, 5-); D3(7-, 6-, 1-, 2-); E(7-, 6-, 1-, 2-); F(1-, 2-); G; H6; H8",
     "Iz3", Przycisk("piz3_wk1"), Przycisk("kr3_wk1"), "3", "Iz3", LampaS("kr3_wk1")},
    {Przycisk("4_5"), "4", "5", "A(1-, 2-); B; C; D3; E; F; G(8-, 9cd-); H6(8-, 9cd-); H8(8-, 9cd-)",
     "Iz4 Iz5", Przycisk("piz4_5"), Przycisk("kr4_5"), "4", "Iz4 Iz5", LampaS("kr4_5")},
    {Przycisk("6_7"), "7", "6", "A(1-, 2-); B; C; D3; E; F; G(8-, 9cd-); H6(8-, 9cd-); H8(8-, 9cd-)",
     "Iz6 Iz7", Przycisk("piz6_7"), Przycisk("kr6_7"), "7", "Iz6 Iz7", LampaS("kr6_7")},
    {Przycisk("51"), "51", "", "A(1-, 2-, 7-, 6-); B(7-, 6-); C(4+, 5+); D3; E", "Iz51",
     Przycisk("piz51"), Przycisk("kr51"), "51", "Iz51", LampaS("kr51")},
    {Przycisk("8_9cd"), "8", "9cd", "A; B; C(4-, 5-); D3(7-, 6-); E(7-, 6-); F; G; H6; H8", "Iz8 Iz9",
     Przycisk("piz8_9cd"), Przycisk("kr8_9cd"), "8", "Iz8 Iz9", LampaS("kr8_9cd")},
    {Przycisk("9ab"), "9ab", "", "A(1-, 2-, 8-, 9cd-); A(1+, 2+); B(8-, 9cd-); C(4-, 5-, 8-, 9cd-); G; H6; H8",
     "Iz9", Przycisk("piz9ab"), Przycisk("kr9ab"), "9ab", "Iz9", LampaS("kr9ab")},
    {Przycisk("10"), "10", "",
     "A(1-, 2-, 8-, 9cd-, 9ab-); A(1+, 2+, 9ab-); B(8-, 9cd-, 9ab-); C(4-, 5-, 8-, 9cd-, 9ab-); H6; H8",
     "Iz10", Przycisk("piz10"), Przycisk("kr10"), "10", "Iz10", LampaS("kr10")},
    {Przycisk("11_wk2"), "11", "wk2",
     "A(8-, 9cd-); A(1+, 2+); A unless 3- wk1-; B(8-, 9cd-); C(8-, 9cd-, 4-, 5-); G; H6; H8; "
     "D3(7-, 6-, 1-, 2-) unless 3- wk1-; E(7-, 6-, 1-, 2-) unless 3- wk1-; F(1-, 2-) unless 3- wk1-",
     "Iz11", Przycisk("piz11_wk2"), Przycisk("kr11_wk2"), "11", "Iz11", LampaS("kr11_wk2")},
    {Przycisk("21_wk11"), "21", "wk11",
     "A(1-, 2-, 8-, 9cd-, 9ab-, 10-); A(1+, 2+, 9ab-, 10-); B(8-, 9cd-, 9ab-, 10-); "
     "C(4-, 5-, 8-, 9cd-, 9ab-, 10-); J8; K(22ab+, 26cd+) unless 25- wk12-; "
     "J6(22ab+, 26cd+) unless 25- wk12-; P(28ab-, 30-)",
     "Iz21", Przycisk("piz21_wk11"), Przycisk("kr21_wk11"), "21", "Iz21", LampaS("kr21_wk11")},
    {Przycisk("22ab_26cd"), "22ab", "26cd", "L; K; J6; M(23ab-, 24-); N3(23ab-, 24-); P(28cd+); P(28ab+, 30+)",
     "Iz22 Iz26", Przycisk("piz22ab_26cd"), Przycisk("kr22ab_26cd"), "22ab", "Iz22 Iz26",
     LampaS("kr22ab_26cd")},
    {Przycisk("22cd"), "22cd", "", "K; J6; P(28ab-, 30-, 28cd+); P(28ab+, 30+, 22ab-, 26cd-)", "Iz22",
     Przycisk("piz22cd"), Przycisk("kr22cd"), "22cd", "Iz22", LampaS("kr22cd")},
    {Przycisk("23ab_24"), "23ab", "24", "N3; M; L; K(22ab-, 26cd-); J6(22ab-, 26cd-)", "Iz23 Iz24",
     Przycisk("piz23ab_24"), Przycisk("kr23ab_24"), "23ab", "Iz23 Iz24", LampaS("kr23ab_24")},
    {Przycisk("23cd"), "23cd", "", "N3; M", "Iz23", Przycisk("piz23cd"), Przycisk("kr23cd"), "23cd",
     "Iz23", LampaS("kr23cd")},
    {Przycisk("25_wk12"), "25", "wk12",
     "A(1-, 2-, 8-, 9cd-, 9ab-, 10-); A(1+, 2+, 9ab-, 10-); B(8-, 9cd-, 9ab-, 10-); "
     "C(4-, 5-, 8-, 9cd-, 9ab-, 10-); J8; K(22ab+, 26cd+); J6(22ab+, 26cd+); P(28ab-, 30-)",
     "Iz25", Przycisk("piz25_wk12"), Przycisk("kr25_wk12"), "25", "Iz25", LampaS("kr25_wk12")},
    {Przycisk("26ab_27cd"), "26ab", "27cd", "N3; M; L; K(22ab-, 26cd-); J6(22ab-, 26cd-); P(28ab+, 30+)",
     "Iz26 Iz27", Przycisk("piz26ab_27cd"), Przycisk("kr26ab_27cd"), "26ab", "Iz26 Iz27",
     LampaS("kr26ab_27cd")},
    {Przycisk("27ab_29cd"), "27ab", "29cd",
     "N3; M; K(22ab-, 26cd-, 26ab-, 27cd-); J6(22ab-, 26cd-, 26ab-, 27cd-); L(26ab-, 27cd-)",
     "Iz27 Iz29", Przycisk("piz27ab_29cd"), Przycisk("kr27ab_29cd"), "27ab", "Iz27 Iz29",
     LampaS("kr27ab_29cd")},
    {Przycisk("28ab_30"), "28ab", "30",
     "L(26ab+, 26cd+); M(23ab-, 24-); N3(23ab-, 24-); K(26ab+, 27cd+); J6(26ab+, 27cd+); "
     "K(22ab+, 26cd+); J6(22ab+, 26cd+); J8; P",
     "Iz28 Iz30", Przycisk("piz28ab_30"), Przycisk("kr28ab_30"), "28ab", "Iz28 Iz30",
     LampaS("kr28ab_30")},
    {Przycisk("28cd"), "28cd", "",
     "A(1-, 2-, 8-, 9cd-, 9ab-, 10-); A(1+, 2+, 9ab-, 10-); B(8-, 9cd-, 9ab-, 10-); "
     "C(4-, 5-, 8-, 9cd-, 9ab-, 10-); J6; K; J8; P(28ab-, 30-); P(22ab-, 26cd-)",
     "Iz28", Przycisk("piz28cd"), Przycisk("kr28cd"), "28cd", "Iz28", LampaS("kr28cd")},
    {Przycisk("29ab"), "29ab", "", "", "Iz29", Przycisk("piz29ab"), Przycisk("kr29ab"), "29ab", "Iz29",
     LampaS("kr29ab")},
    {Przycisk("wk13"), "wk13", "", "J6(28cd+); K(28cd+); P(28cd+); P(28ab-, 30-); J8", "Iz28",
     Przycisk("pizwk13"), Przycisk("krwk13"), "wk13", "Iz28", LampaS("krwk13")},
};

// The point indications: groups g1, g2, g3 and position lamps l1, l2 ("" none; the rows marked
// slight show one small lamp as l2), positions shown as plus and as minus, the circuit, the
// routes that lock it ("never" none; positions follow the route's name) and the element whose
// trailing it shows.
struct TKontrolaZwrotnicy {
  // Names of lamp groups on the desk, each optional on its own: 3 has G1 and G3 but no G2, and 9cd
  // has only its two position lamps. L1 ends in knp and L2 in knm, except in the slight rows,
  // where L1 is empty and L2 carries the knp name.
  std::string_view L1, L2, G1, G2, G3;
  // For a pair both elements are listed, the row's own first, so 1 shows plus only with +1 +2;
  // with 1 at plus and 2 at minus neither text holds. Rozpruta names the element that carries the
  // trailing mark for the pair, as in GrupyRozprucia: 5 refers to 4, and 30 refers to 28ab.
  std::string_view Plus, Minus, Obwod, Zamkniecie, Rozpruta;
  // Defaults to false so that ordinary rows can leave it out. Only wk1, wk2 and wk13 set it; wk11
  // and wk12 have two ordinary position lamps.
  bool Slight = false;
};

// Zamkniecie is not the button's Blokuja in another notation, so one must not be generated from
// the other. A locked F holds button 1_2 at any position, but locks the indication of 1 only with
// 1 and 2 at minus. Where a route occurs twice, as H8 does for 1, either entry is enough.
inline constexpr TKontrolaZwrotnicy KontroleZwrotnic[] = {
    {"1knp", "1knm", "1w", "", "", "+1 +2", "-1 -2", "Iz1", "H8 -1 -2; H6 -1 -2; G -1 -2; H8 +8 +9cd; H6 +8 +9cd; G +8 +9cd; F -1 -2; E -6 -7 -1 -2; D3 -6 -7 -1 -2; A", "1"},
    {"2knp", "2knm", "", "", "", "+2 +1", "-2 -1", "Iz2", "H8 +4 +5 -8 -9cd; H6 +4 +5 -8 -9cd; G +4 +5 -8 -9cd; F +4 +5; E -6 -7; D3 -6 -7; B; A -1 -2", "1"},
    {"3knp", "3knm", "3w", "", "3m", "+3 +wk1", "-3 -wk1", "Iz3", "H8 +8 +9cd; H6 +8 +9cd; G +8 +9cd; A +1 +2", "3"},
    {"4knp", "4knm", "4w", "4p", "", "+4 +5", "-4 -5", "Iz4", "H8 -8 -9cd -4 -5; H6 -8 -9cd -4 -5; G -8 -9cd -4 -5; F -4 -5; D3 +6 +7; E +6 +7; C", "4"},
    {"5knp", "5knm", "5w", "", "", "+5 +4", "-5 -4", "Iz5", "H8 -8 -9cd; H6 -8 -9cd; G -8 -9cd; F; D3 -6 -7; E -6 -7; C -4 -5; B; A -1 -2", "4"},
    {"6knp", "6knm", "6w", "", "", "+6 +7", "-6 -7", "Iz6", "H8 -8 -9cd; H6 -8 -9cd; G -8 -9cd; F; D3 -6 -7; E -6 -7; C -4 -5; B; A -1 -2", "6"},
    {"7knp", "7knm", "", "7p", "", "+7 +6", "-7 -6", "Iz7", "E; D3; C +4 +5; B -6 -7; A -1 -2 -6 -7", "6"},
    {"51knp", "51knm", "51w", "51p", "51m", "+51", "-51", "Iz51", "E; D3; C +4 +5; B -6 -7; A -1 -2 -6 -7", "51"},
    {"8knp", "8knm", "", "8p", "", "+8 +9cd", "-8 -9cd", "Iz8", "H8 -8 -9cd; H6 -8 -9cd; G -8 -9cd; F; C -4 -5; B +6 +7; A -1 -2 +6 +7", "8"},
    {"9cdknp", "9cdknm", "", "", "", "+9cd +8", "-9cd -8", "Iz9", "H8; H6; G; C -4 -5 -8 -9cd; B -8 -9cd; A -1 -2 -8 -9cd; A +1 +2", "8"},
    {"9abknp", "9abknm", "", "9abp", "", "+9ab", "-9ab", "Iz9", "H8; H6; G; C -4 -5 -8 -9cd; B -8 -9cd; A +1 +2; A -1 -2 -8 -9cd", "9ab"},
    {"10knp", "10knm", "10w", "10p", "", "+10", "-10", "Iz10", "H8; H6; C -4 -5 -8 -9cd -9ab; B -8 -9cd -9ab; A +1 +2 -9ab; A -1 -2 -8 -9cd -9ab", "10"},
    {"11knp", "11knm", "11w", "11p", "", "+11 +wk2", "-11 -wk2", "Iz11", "H8; C -4 -5 -8 -9cd -9ab -10; B -8 -9cd -9ab -10; A +1 +2 -9ab -10; A -1 -2 -8 -9cd -9ab -10", "11"},
    {"21knp", "21knm", "21w", "21p", "wk11w", "+21 +wk11", "-21 -wk11", "Iz21", "P -28ab -30 -28cd; J8", "21"},
    {"22abknp", "22abknm", "", "", "", "+22ab +26cd", "-22ab -26cd", "Iz22", "P +28ab +30 -22ab -26cd; P -28ab -30 +28cd; K; J6", "22ab"},
    {"22cdknp", "22cdknm", "", "22cdp", "22cdm", "+22cd", "-22cd", "Iz22", "P +28ab +30 -22ab -26cd; P -28ab -30 +28cd; K; J6", "22cd"},
    {"23abknp", "23abknm", "", "", "", "+23ab +24", "-23ab -24", "Iz23", "N3; M", "23ab"},
    {"23cdknp", "23cdknm", "", "23cdp", "23cdm", "+23cd", "-23cd", "Iz23", "N3; M", "23cd"},
    {"24knp", "24knm", "", "24p", "", "+24 +23ab", "-24 -23ab", "Iz24", "P +28ab +30; L; M -23ab -24; N3 -23ab -24", "23ab"},
    {"25knp", "25knm", "25w", "", "wk12w", "+25 +wk12", "-25 -wk12", "Iz25", "P -28ab -30 -28cd; J8", "25"},
    {"26abknp", "26abknm", "", "", "", "+26ab +27cd", "-26ab -27cd", "Iz26", "P +28ab +30; J6 -22ab -26cd; K -22ab -26cd; L; M -23ab -24; N3 -23ab -24", "26ab"},
    {"26cdknp", "26cdknm", "", "", "", "+26cd +22ab", "-26cd -22ab", "Iz26", "P +28ab +30; J6 -22ab -26cd; K -22ab -26cd; L; M -23ab -24; N3 -23ab -24", "22ab"},
    {"27abknp", "27abknm", "", "27abp", "", "+27ab +29cd", "-27ab -29cd", "Iz27", "J6 -26ab -27cd -22ab -26cd; K -26ab -27cd -22ab -26cd; L -26ab -27cd; M +23ab +24; N3 +23ab +24", "27ab"},
    {"27cdknp", "27cdknm", "", "27cdp", "", "+27cd +26ab", "-27cd -26ab", "Iz27", "J6 -26ab -27cd -22ab -26cd; K -26ab -27cd -22ab -26cd; L -26ab -27cd; M +23ab +24; N3 +23ab +24", "26ab"},
    {"28abknp", "28abknm", "", "28abp", "", "+28ab +30", "-28ab -30", "Iz28", "P -28ab -30; J6 +22ab +26cd; K +22ab +26cd; J8", "28ab"},
    {"28cdknp", "28cdknm", "", "", "", "+28cd", "-28cd", "Iz28", "P -28ab -30; J6 +22ab +26cd; K +22ab +26cd; J8", "28cd"},
    {"29abknp", "29abknm", "", "29abp", "29abm", "+29ab", "-29ab", "Iz29", "never", "29ab"},
    {"29cdknp", "29cdknm", "", "", "", "+29cd +27ab", "-29cd -27ab", "Iz29", "never", "27ab"},
    {"30knp", "30knm", "30w", "", "", "+30 +28ab", "-30 -28ab", "Iz30", "P; J6 +22ab +26cd; K +22ab +26cd; J8; J6 +26ab +27cd; K +26ab +27cd; N3 -23ab -24; M -23ab -24; L +26ab +26cd", "28ab"},
    {"", "Wk1knp", "", "", "", "+wk1 +3", "-wk1 -3", "Iz3", "never", "3", true},
    {"", "wk2knp", "", "", "", "+wk2 +11", "-wk2 -11", "Iz11", "never", "11", true},
    {"wk11knp", "wk11knm", "", "", "", "+wk11 +21", "-wk11 -21", "Iz21", "never", "21"},
    {"wk12knp", "wk12knm", "", "", "", "+wk12 +25", "-wk12 -25", "Iz25", "never", "25"},
    {"", "wk13knp", "", "", "", "+wk13", "-wk13", "Iz28", "never", "wk13", true},
};

// The track-circuit lamp groups and the routes that lock them.
struct TKontrolaObwodu {
  // Grupa and Obwod are the same name in two spellings, ITA for the lamps and ItA for the circuit,
  // so letter case matters. Zamkniecie is written as in TKontrolaZwrotnicy, including "never".
  std::string_view Grupa, Obwod, Zamkniecie;
};

// Positions pick which track a route locks. With A locked and 1 and 2 at plus, 9ab at plus locks
// IT4b; 9ab at minus locks IT6 when 10 is at plus and IT8 when 10 is at minus. ITA and IT4a are
// locked in all three cases. In the same way IT1a and IT3 differ only in the sign of 51, so those
// signs must stay opposite.
inline constexpr TKontrolaObwodu KontroleObwodow[] = {
    {"ITA", "ItA", "H8 -1 -2; H6 -1 -2; G -1 -2; H8 +8 +9cd; H6 +8 +9cd; G +8 +9cd; F -1 -2; E -6 -7 -1 -2; D3 -6 -7 -1 -2; A"},
    {"ITB", "ItB", "H8 +1 +2 +4 +5 -8 -9cd; H6 +1 +2 +4 +5 -8 -9cd; G +1 +2 +4 +5 -8 -9cd; F +1 +2 +4 +5; E -6 -7 +1 +2; D3 -6 -7 +1 +2; B"},
    {"ITC", "ItC", "H8 -8 -9cd -4 -5; H6 -8 -9cd -4 -5; G -8 -9cd -4 -5; F -4 -5; E +6 +7; D3 +6 +7; C"},
    {"ITT", "ItT", "T; S"},
    {"ITW", "ItW", "W; R"},
    {"IT1Z", "It1Z", "never"},
    {"IT2Z", "It2Z", "never"},
    {"IT1L", "It1L", "S"},
    {"IT2L", "It2L", "R"},
    {"IT1a", "It1a", "C +4 +5 +51; B -6 -7 +51; A -1 -2 -6 -7 +51"},
    {"IT1b", "It1b", "J6 -26ab -27cd -22ab -26cd; K -26ab -27cd -22ab -26cd; L -26ab -27cd; T; N3 +23ab +24; M +23ab +24"},
    {"IT1c", "It1c", "T; S"},
    {"IT2a", "It2a", "P +28ab +30 +22ab +26cd +24; C -4 -5 +6 +7 +8 +9cd; B +1 +2 +6 +7 +8 +9cd; A -1 -2 +6 +7 +8 +9cd"},
    {"IT2b", "It2b", "J8; J6 +26ab +27cd; K +26ab +27cd; N3 -23ab -24; M -23ab -24; L +26ab +26cd; W"},
    {"IT2c", "It2c", "W; R"},
    {"IT3", "It3", "C +4 +5 -51; B -6 -7 -51; A -1 -2 -6 -7 -51"},
    {"IT4a", "It4a", "H8 +8 +9cd; H6 +8 +9cd; G +8 +9cd; A +1 +2"},
    {"IT4b", "It4b", "P -28ab -30 +28cd +22cd; P +28ab +30 -22ab -26cd +22cd; C -4 -5 -8 -9cd +9ab; B -8 -9cd +9ab; A +1 +2 +9ab; A -1 -2 -8 -9cd +9ab"},
    {"IT6", "It6", "P +28ab +30 -22ab -26cd -22cd; P -28ab -30 +28cd -22cd; C -4 -5 -8 -9cd -9ab +10; B -8 -9cd -9ab +10; A +1 +2 -9ab +10; A -1 -2 -8 -9cd -9ab +10"},
    {"IT8", "It8", "P -28ab -30 -28cd; C -4 -5 -8 -9cd -9ab -10; B -8 -9cd -9ab -10; A +1 +2 -9ab -10; A -1 -2 -8 -9cd -9ab -10"},
    {"IT22", "It22", "never"},
};

// Trailing detection: the groups of elements a train may force open, with their circuits, their
// pair and auxiliary buttons, the element marked trailed and the lamp.
struct TGrupaRozprucia {
  // Both are lists separated by spaces. Groups can share a circuit, as 23ab 24 and 23cd share
  // Iz23, so the circuit alone does not tell which group is concerned; the positions of the
  // elements are needed too.
  std::string_view Elementy, Obwody;
  // Numbers of the same main and piz buttons as in PrzyciskiZwrotnic.
  int Przycisk, Pomocniczy;
  // A single name for the group, even when it has two elements. The indications of both elements
  // refer to this name, so changing it means changing Rozpruta in their rows as well.
  std::string_view Rozpruty;
  // A lamp number from LampaS, not a button number, although its kr name is also that of the reset
  // button.
  int Lampa;
};

// Each button of PrzyciskiZwrotnic has one row here, in the same order. New points need a row in
// both tables, or they could be moved from the desk without their trailing being covered here.
inline constexpr TGrupaRozprucia GrupyRozprucia[] = {
    {"1 2", "Iz1 Iz2", Przycisk("1_2"), Przycisk("piz1_2"), "1", LampaS("kr1_2")},
    {"3 wk1", "Iz3", Przycisk("3_wk1"), Przycisk("piz3_wk1"), "3", LampaS("kr3_wk1")},
    {"4 5", "Iz4 Iz5", Przycisk("4_5"), Przycisk("piz4_5"), "4", LampaS("kr4_5")},
    {"6 7", "Iz6 Iz7", Przycisk("6_7"), Przycisk("piz6_7"), "6", LampaS("kr6_7")},
    {"51", "Iz51", Przycisk("51"), Przycisk("piz51"), "51", LampaS("kr51")},
    {"8 9cd", "Iz8 Iz9", Przycisk("8_9cd"), Przycisk("piz8_9cd"), "8", LampaS("kr8_9cd")},
    {"9ab", "Iz9", Przycisk("9ab"), Przycisk("piz9ab"), "9ab", LampaS("kr9ab")},
    {"10", "Iz10", Przycisk("10"), Przycisk("piz10"), "10", LampaS("kr10")},
    {"11 wk2", "Iz11", Przycisk("11_wk2"), Przycisk("piz11_wk2"), "11", LampaS("kr11_wk2")},
    {"21 wk11", "Iz21", Przycisk("21_wk11"), Przycisk("piz21_wk11"), "21", LampaS("kr21_wk11")},
    {"22ab 26cd", "Iz22 Iz26", Przycisk("22ab_26cd"), Przycisk("piz22ab_26cd"), "22ab", LampaS("kr22ab_26cd")},
    {"22cd", "Iz22", Przycisk("22cd"), Przycisk("piz22cd"), "22cd", LampaS("kr22cd")},
    {"23ab 24", "Iz23 Iz24", Przycisk("23ab_24"), Przycisk("piz23ab_24"), "23ab", LampaS("kr23ab_24")},
    {"23cd", "Iz23", Przycisk("23cd"), Przycisk("piz23cd"), "23cd", LampaS("kr23cd")},
    {"25 wk12", "Iz25", Przycisk("25_wk12"), Przycisk("piz25_wk12"), "25", LampaS("kr25_wk12")},
    {"26ab 27cd", "Iz26 Iz27", Przycisk("26ab_27cd"), Przycisk("piz26ab_27cd"), "26ab", LampaS("kr26ab_27cd")},
    {"27ab 29cd", "Iz27 Iz29", Przycisk("27ab_29cd"), Przycisk("piz27ab_29cd"), "27ab", LampaS("kr27ab_29cd")},
    {"28ab 30", "Iz28 Iz30", Przycisk("28ab_30"), Przycisk("piz28ab_30"), "28ab", LampaS("kr28ab_30")},
    {"28cd", "Iz28", Przycisk("28cd"), Przycisk("piz28cd"), "28cd", LampaS("kr28cd")},
    {"29ab", "Iz29", Przycisk("29ab"), Przycisk("piz29ab"), "29ab", LampaS("kr29ab")},
    {"wk13", "Iz28", Przycisk("wk13"), Przycisk("pizwk13"), "wk13", LampaS("krwk13")},
};

// The partner that follows a switch's drive: to plus on pl, to minus on mi ("" none).
struct TNastepstwo {
  // Zwrotnica leads and Partner follows, so swapping the two names changes which drive starts the
  // other.
  std::string_view Zwrotnica, Partner;
  // True in the rows whose partner is a wk element: wk1, wk2, wk11 and wk12.
  bool Wk;
  // False in just the rows where Wk is true: wk1 follows 3 to plus but not to minus, while 2
  // follows 1 both ways. The minus indication of 3 still asks for wk1 at minus, so false does not
  // mean that wk1 stays at plus.
  bool TakzeMinus;
};
// No partner here leads a row of its own, so one drive causes at most one follow-up: 22ab takes
// 26cd along, and that does not go on to 26ab. Single elements have no row.
inline constexpr TNastepstwo Nastepstwa[] = {
    {"1", "2", false, true},     {"3", "wk1", true, false},   {"4", "5", false, true},
    {"6", "7", false, true},     {"8", "9cd", false, true},   {"11", "wk2", true, false},
    {"21", "wk11", true, false}, {"22ab", "26cd", false, true}, {"23ab", "24", false, true},
    {"25", "wk12", true, false}, {"26ab", "27cd", false, true}, {"27ab", "29cd", false, true},
    {"28ab", "30", false, true},
};

}  // namespace lumo::tablice
