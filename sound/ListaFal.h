#pragma once
// The main window's wave list, in the order every part of the program numbers its clips: a clip
// is played and stopped by its place here. Each clip is the resource of its name (a WAV file in
// data/, made by tools/dzwieki/generuj.py).
#include <array>

namespace lumo {

struct TFala {
  const char* Nazwa;
  bool Petla;  // looped: sounds until stopped; otherwise played once per call
};

inline constexpr std::array<TFala, 15> ListaFal = {{
    {"zew1", true},         // 0: radio call tone ZEW1
    {"zew2", true},         // 1: radio call tone ZEW2
    {"zew3", true},         // 2: radio call tone ZEW3, the drivers' calls
    {"alarm", true},        // 3: radio ALARM
    {"trzask", false},      // 4: click at the end of a driver's call
    {"kte1", true},         // 5: the telephone's bell
    {"kte2", true},         // 6: two or more telephone lines switched in
    {"dzw", true},          // 7: the line block's trailing bell
    {"przerywacz", true},   // 8: ringing generator while a ringing key is held
    {"erp1", false},        // 9: crossing panel blinking, one phase
    {"erp2", false},        // 10: crossing panel blinking, the other phase
    {"erpdzw", true},       // 11: crossing panel bell
    {"rasp1", true},        // 12: crossing monitor's warning
    {"rasp2", true},        // 13: crossing monitor's double warning
    {"rasp3", false},       // 14: crossing monitor's key tick
}};

}  // namespace lumo
