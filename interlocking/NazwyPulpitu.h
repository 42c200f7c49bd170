#pragma once
// The desk "PULPIT" by name: its buttons, small lamps, counters, lamps and lamp groups in the
// order of the layout text, so that the interlocking's tables name the desk's elements as the
// desk shows them and the index is found when the program is built.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace lumo::pulpit {

inline constexpr std::string_view Przyciski =
    "Tm3 Tm4 Tm6 Tm7 Tm8 Tm9 Z szh8 szh6 10 11_wk2 za zb zc zd3 ze zf zg zh6 zh8 sza A "
    "B C D3 E F G H6 H8 J8 J6 K L M N3 P O R S T W piz1_2 piz3_wk1 piz4_5 piz6_7 piz51 "
    "piz8_9cd piz9ab piz10 piz11_wk2 kr1_2 kr3_wk1 kr4_5 kr6_7 kr8_9cd kr51 kr9ab kr10 "
    "kr11_wk2 BLC2Z_po BLC2Z_dpo BLC1Z_ko BLC1Z_dko BLC1Z_no BLC2Z_np BLC1W_poz "
    "piz21_wk11 kr21_wk11 piz22cd kr22cd piz22ab_26cd kr22ab_26cd piz23ab_24 kr23ab_24 "
    "piz23cd kr23cd piz25_wk12 kr25_wk12 piz26ab_27cd krwk13 piz27ab_29cd kr27ab_29cd "
    "piz28ab_30 kr28ab_30 piz28cd kr28cd piz29ab kr29ab pizwk13 kr26ab_27cd Om Tm24 "
    "Tm23 J8m J6m Lm Mm N3m BLCO1L_dpo BLCO1L_np Km BLC1W_lpwl szb BLCO1L_dskp Tm2 "
    "BLCO1L_dko Tm5 szc 8_9cd szd3 sze szf D3m Em Fm Gm H6m H8m Tm11 Tm22 szg Tm21 Tm26 "
    "Tm25 Pm EAPO2L_wbl EAPO2L_poz EAPO2L_ko EAPO2L_dko EAPO2L_dpo EAPO2L_dskp "
    "EAPO2L_no BLCO1L_po BLCO1L_poz BLCO1L_ko 1_2 4_5 6_7 3_wk1 51 9ab szj8 szj6 szk szl "
    "szm szn3 szo szp szr szs szt szw 21_wk11 25_wk12 22cd 28cd 23cd 23ab_24 22ab_26cd "
    "26ab_27cd 27ab_29cd 29ab 28ab_30 zj8 zj6 zk zl zm zn3 zo zp zr zs zt zw wk13";

inline constexpr std::string_view LampyS =
    "Tm8n Ac Bc Cc D3c Ec Fc Gc H6c H8c wk2knp J8c J6c Kc Lc Mc N3c Pc Oc Rc Sc Tc Wc "
    "ToAp ISpAp ToBp ISpBp IISpBp ToCp ISpcp IISpcp IIISpcp ToWp ToTp Az Bz Cz D3z Ez Fz "
    "Gz H6z H8z J8z J6z Kz Lz Mz N3z Oz Pz Rz Sz Tz Wz ISpAz ToAz ISpBz IISpBz ToBz "
    "ISpCz IISpCz IIISpCz ToCz ToTz ToWz Tm5n Tm11n Tm21n Tm22n Tm23n Tm24n Tm25n Tm26n "
    "Ab Bb Cb Zc Tm5b Tm11b D3b Eb Fb Gb H6b H8b Tm21b J8b J6b Kb Lb Mb N3b Tm22b Tm26b "
    "Tm25b Tm24b Tm23b Pb Ob Rb Sb Tb Wb kr1_2 kr4_5 kr6_7 kr51 kr8_9cd kr9ab kr10 "
    "kr3_wk1 kr11_wk2 BLC1Z_dko BLC1Z_no BLC2Z_np tw_wyj tw_wj kr21_wk11 kr22cd "
    "kr22ab_26cd kr23ab_24 kr23cd kr25_wk12 kr26ab_27cd kr27ab_29cd kr28ab_30 kr28cd "
    "kr29ab krwk13 wk13knp przetw1 Tm7n EAPO2L_dko EAPO2L_ko EAPO2L_dskp EAPO2L_no "
    "BLCO1L_np BLCO1L_dskp BLCO1L_dko skp_rg1_z skp_rg2_z skp_rg3_z skp_rg4_z skp_rg4_u "
    "skp_rg2_u skp_rg1_u skp_rg3_u Tm9n Tm2b Tm3b Tm4b Tm6b Tm7b Tm8b Tm9b Zb Wk1knp "
    "Tm2n Tm3n Tm4n Tm6n ong1";

inline constexpr std::string_view Liczniki =
    "BLCO1L_dpo BLCO1L_dskp BLCO1L_np SzD3 SzE SzF SzG SzH6 SzH8 EAPO2L_dskp "
    "EAPO2L_dpo BLCO1L_dko sza szb szc SzO SzP SzR SzS SzT SzW BLC1Z_dko BLC2Z_dpo "
    "BLC2Z_np BLC1Z_no EAPO2L_dko BLC1W_lpwl EAPO2L_no szj8 szj6 szk szl szm szn3";

inline constexpr std::string_view LampyD =
    "BLC1Z_ko BLC2Z_po BLC2Z_pwl BLC1W_poz BLC1W_pwl 28abknm 29cdknm 29abknm 30knm "
    "wk12knm wk11knm 1knm 5knp EAPO2L_prz EAPO2L_odj BLCO1L_po BLCO1L_poz BLCO1L_ko 6knp "
    "7knp 8knp 9cdknp 9abknp 10knp 11knp 51knp BLCO1L_pwl 5knm 4knm 2knm 3knm 6knm 7knm "
    "8knm 9abknm 9cdknm 10knm 11knm 51knm 21knp 22cdknp 22abknp 23cdknp 23abknp 24knp "
    "25knp 26cdknp 26abknp 27cdknp 27abknp 28cdknp 28abknp 29cdknp 29abknp 30knp "
    "wk11knp wk12knp 21knm 22cdknm 22abknm 23cdknm 23abknm 24knm 25knm 26cdknm 26abknm "
    "27cdknm 27abknm 28cdknm EAPO2L_pwl 1knp 2knp 3knp 4knp";

inline constexpr std::string_view GrupyLamp =
    "IT1a IT3 IT2a IT4b 23cdm IT6 IT8 27cdp 29abp 29abm IT2b IT1b IT2c IT1c ITW ITT IT22 "
    "IT1WA IT1WB IT2Z IT1Z IT1L IT2L 27abp 30w 25w 28abp wk11w 51w 51p 51m 8p 9abp 10w "
    "10p 11w 11p wk12w 21p 21w 22cdp 22cdm 24p 23cdp ITA ITB ITC 1w 4w 6w 5w IT4a 3w 3m "
    "4p 7p";

// The labels the desk shows by its point buttons and over their auxiliary buttons. A button that
// moves a pair or a derailer with its points shows the first points alone ("23ab" moves 23ab and
// 24, "3" moves 3 and wk1), but for the crossovers of the west throat, which show both ("1/2").
struct TNapisZwrotnicy {
  std::string_view Przycisk, Napis;
};
inline constexpr TNapisZwrotnicy NapisyZwrotnic[] = {
    {"1_2", "1/2"},       {"3_wk1", "3"},       {"4_5", "4/5"},         {"6_7", "6/7"},
    {"51", "51"},         {"8_9cd", "8/9cd"},   {"9ab", "9ab"},         {"10", "10"},
    {"11_wk2", "11"},     {"21_wk11", "21"},    {"22ab_26cd", "22ab"},  {"22cd", "22cd"},
    {"23ab_24", "23ab"},  {"23cd", "23cd"},     {"25_wk12", "25"},      {"26ab_27cd", "26ab"},
    {"27ab_29cd", "27ab"}, {"28ab_30", "28ab"}, {"28cd", "28cd"},       {"29ab", "29ab"},
    {"wk13", "wk13"},
};

// The label of a point button; empty for a button that is none.
constexpr std::string_view NapisZwrotnicy(std::string_view przycisk) {
  for (const TNapisZwrotnicy& n : NapisyZwrotnic)
    if (n.Przycisk == przycisk) return n.Napis;
  return {};
}

// The rank of `nazwa` among the space-separated names of `lista`; -1 when it is not there.
constexpr int Indeks(std::string_view lista, std::string_view nazwa) {
  int i = 0;
  size_t p = 0;
  while (p < lista.size()) {
    while (p < lista.size() && lista[p] == ' ') ++p;
    if (p >= lista.size()) break;
    size_t k = p;
    while (k < lista.size() && lista[k] != ' ') ++k;
    if (lista.substr(p, k - p) == nazwa) return i;
    ++i;
    p = k;
  }
  return -1;
}

// A list's names in order, each with its rank, for a search in halves when the interlocking's
// tables are read: walking the text compared each of some hundreds of names looked up with every
// name before it. Of two names alike the one the list gives first stays first (the sort is
// stable) and a search finds it, as `Indeks` does.
struct TNazwaNaLiscie {
  std::string_view Nazwa;
  int Ranga = -1;
};

constexpr size_t LiczbaNazw(std::string_view lista) {
  size_t n = 0;
  for (size_t p = 0; p < lista.size(); ++p)
    if (lista[p] != ' ' && (p == 0 || lista[p - 1] == ' ')) ++n;
  return n;
}

template <size_t N>
constexpr std::array<TNazwaNaLiscie, N> Posortuj(std::string_view lista) {
  std::array<TNazwaNaLiscie, N> t{};
  size_t n = 0, p = 0;
  while (p < lista.size()) {
    while (p < lista.size() && lista[p] == ' ') ++p;
    if (p >= lista.size()) break;
    size_t k = p;
    while (k < lista.size() && lista[k] != ' ') ++k;
    const TNazwaNaLiscie e{lista.substr(p, k - p), static_cast<int>(n)};
    size_t j = n;
    for (; j > 0 && e.Nazwa < t[j - 1].Nazwa; --j) t[j] = t[j - 1];
    t[j] = e;
    ++n;
    p = k;
  }
  return t;
}

// The rank of `nazwa` in a sorted list; -1 when it is not there.
constexpr int Szukaj(std::span<const TNazwaNaLiscie> t, std::string_view nazwa) {
  size_t od = 0, do_ = t.size();
  while (od < do_) {
    const size_t s = od + (do_ - od) / 2;
    if (t[s].Nazwa < nazwa) od = s + 1;
    else do_ = s;
  }
  return od < t.size() && t[od].Nazwa == nazwa ? t[od].Ranga : -1;
}

inline constexpr auto PosortowaneLampyS = Posortuj<LiczbaNazw(LampyS)>(LampyS);
inline constexpr auto PosortowaneLampyD = Posortuj<LiczbaNazw(LampyD)>(LampyD);
inline constexpr auto PosortowaneGrupyLamp = Posortuj<LiczbaNazw(GrupyLamp)>(GrupyLamp);

// Names that must be on the desk: a misspelt one stops the build.
consteval int Przycisk(std::string_view n) {
  const int i = Indeks(Przyciski, n);
  if (i < 0) throw "nieznany przycisk";
  return i;
}
consteval int LampaS(std::string_view n) {
  const int i = Indeks(LampyS, n);
  if (i < 0) throw "nieznana lampka";
  return i;
}
consteval int Licznik(std::string_view n) {
  const int i = Indeks(Liczniki, n);
  if (i < 0) throw "nieznany licznik";
  return i;
}
consteval int LampaD(std::string_view n) {
  const int i = Indeks(LampyD, n);
  if (i < 0) throw "nieznana lampa";
  return i;
}
consteval int Grupa(std::string_view n) {
  const int i = Indeks(GrupyLamp, n);
  if (i < 0) throw "nieznana grupa lamp";
  return i;
}

}  // namespace lumo::pulpit
