#pragma once
// What each built-in layout text must hold, element by element: the quoted names in index order
// (the numbers the interlocking, the telephone, the radio and the crossing panel use) and the
// button types of the control desk.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "interlocking/NazwyPulpitu.h"

namespace lumo::test {

inline std::vector<std::string> Slowa(const std::string& s) {
  std::vector<std::string> w;
  std::istringstream we(s);
  std::string x;
  while (we >> x) w.push_back(x == "-" ? "" : x);
  return w;
}

// Per keyword of the text: the names in order ("-" stands for an unnamed element).
struct TNazwyPanelu {
  std::vector<std::string> button, slight, counter, dlight, dlightgroup, gauge, animation;
};

inline const std::map<std::string, TNazwyPanelu>& NazwyPaneli() {
  static const std::map<std::string, TNazwyPanelu> nazwy = {
      // The desk's names are the interlocking's own register, read here rather than copied: the
      // test holds the layout text to the names the program addresses by index.
      {"PULPIT",
       {Slowa(std::string(pulpit::Przyciski)), Slowa(std::string(pulpit::LampyS)),
        Slowa(std::string(pulpit::Liczniki)), Slowa(std::string(pulpit::LampyD)),
        Slowa(std::string(pulpit::GrupyLamp)),
        Slowa("V A"), {}}},
      {"KTE",
       {Slowa("PMT PRP PN PO PD - - - - - - - - - -"), {}, {}, {}, {}, {},
        Slowa("- - - - - - - - - -")}},
      {"RADIO", {Slowa("ALARM ZEW1 ZEW3"), {}, {}, {}, {}, {}, Slowa("LED1 NAD/ODB ALARM ZEW")}},
      {"ERP5", {Slowa("W U wD oD"), Slowa("K U S"), Slowa("LW LU"), {}, {}, {}, Slowa("D W U")}},
  };
  return nazwy;
}

// Button types of "PULPIT" other than 0.
inline const std::map<std::string, int>& TypyPrzyciskowPulpitu() {
  static const std::map<std::string, int> typy = [] {
    std::map<std::string, int> t;
    for (const std::string& n : Slowa("za zb zc zd3 ze zf zg zh6 zh8 zj8 zj6 zk zl zm zn3 zo zp zr "
                                      "zs zt zw"))
      t[n] = 5;
    for (const std::string& n :
         Slowa("piz1_2 piz3_wk1 piz4_5 piz6_7 piz51 piz8_9cd piz9ab piz10 piz11_wk2 piz21_wk11 "
               "piz22cd piz22ab_26cd piz23ab_24 piz23cd piz25_wk12 piz26ab_27cd piz27ab_29cd "
               "piz28ab_30 piz28cd piz29ab pizwk13 kr1_2 kr3_wk1 kr4_5 kr6_7 kr8_9cd kr51 kr9ab "
               "kr10 kr11_wk2 kr21_wk11 kr22cd kr22ab_26cd kr23ab_24 kr23cd kr25_wk12 krwk13 "
               "kr27ab_29cd kr28ab_30 kr28cd kr29ab kr26ab_27cd"))
      t[n] = 5;
    for (const std::string& n : Slowa("BLC2Z_po BLC1Z_ko BLC1W_poz EAPO2L_poz EAPO2L_ko EAPO2L_no "
                                      "BLCO1L_po BLCO1L_poz BLCO1L_ko"))
      t[n] = 1;
    for (const std::string& n : Slowa("BLC2Z_dpo BLC1Z_dko BLC2Z_np BLCO1L_dpo BLCO1L_np "
                                      "BLC1W_lpwl BLCO1L_dskp EAPO2L_dpo EAPO2L_dskp"))
      t[n] = 2;
    return t;
  }();
  return typy;
}

}  // namespace lumo::test
