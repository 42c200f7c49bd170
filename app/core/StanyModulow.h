#pragma once
// The debug window's pictures of the neighbouring modules: for each choice, the picture's size
// and the device panels drawn into it, whole or as a half.
#include <array>
#include <cstdint>
#include <vector>

namespace lumo {

// The devices that draw a state panel.
enum class TUrzadzenieStanu : uint8_t {
  Brak, TestowoW, TestowoZ, Wilamowice, VEZUZU, PostSKPTW, BLC1W, BLC1Z, BLC2Z, BLC1L, EAP2L,
  KM_69_708
};

// Where a panel goes in the picture: the whole of it, or its upper or left half (the first part,
// w/2 or h/2 truncated) or the lower or right one (the rest).
enum class TCzescStanu : uint8_t { Calosc, Gora, Dol, Lewa };

struct TPanelStanu {
  TUrzadzenieStanu Urzadzenie = TUrzadzenieStanu::Brak;
  TCzescStanu Czesc = TCzescStanu::Calosc;
  const char* Napis1 = "";
  const char* Napis2 = "";
  const char* Napis3 = "";
};

struct TOpisStanu {
  const char* Podpis;  // the choice's caption in the debug window
  int32_t W, H;        // the picture's size
  std::array<TPanelStanu, 2> Panele;
};

// The choices in the order of the debug window's radio buttons.
inline constexpr std::array<TOpisStanu, 10> StanyModulow = {{
    {"Testowo W.", 768, 260, {{{TUrzadzenieStanu::TestowoW, TCzescStanu::Calosc, "Testowo W."}}}},
    {"Testowo Z.", 640, 260, {{{TUrzadzenieStanu::TestowoZ, TCzescStanu::Calosc, "Testowo Z."}}}},
    {"Wilamowice", 640, 260, {{{TUrzadzenieStanu::Wilamowice, TCzescStanu::Calosc, "Wilamowice"}}}},
    {"Przejazdy, SKP", 640, 260, {{{TUrzadzenieStanu::PostSKPTW, TCzescStanu::Calosc, "Post. SKP"}}}},
    {"Blokady Wm", 400, 240,
     {{{TUrzadzenieStanu::BLC1L, TCzescStanu::Gora, "TF", "1L", "Wi"},
       {TUrzadzenieStanu::EAP2L, TCzescStanu::Dol, "TF", "2L", "Wi"}}}},
    {"Blokady TZ", 400, 240,
     {{{TUrzadzenieStanu::BLC1Z, TCzescStanu::Gora, "TF", "1Z", "TZ"},
       {TUrzadzenieStanu::BLC2Z, TCzescStanu::Dol, "TF", "2Z", "TZ"}}}},
    {"SSP", 400, 120, {{{TUrzadzenieStanu::KM_69_708, TCzescStanu::Lewa, "69.708"}}}},
    {"Blokada TW", 400, 120, {{{TUrzadzenieStanu::BLC1W, TCzescStanu::Lewa, "TF", "1W", "TW"}}}},
    {"Tęcza odst", 400, 120, {}},
    {"VEZUZU", 640, 260, {{{TUrzadzenieStanu::VEZUZU, TCzescStanu::Calosc, "VEZUZU"}}}},
}};

// A panel's place in the picture.
struct TMiejscePanelu {
  int32_t Panel;  // index in the choice's Panele
  int32_t X, Y, W, H;
};

// The picture's size for a scroll box of the given client size (each dimension raised to it),
// and the panels' places in it. A whole panel fills the picture; halves keep the table's size.
struct TUlozenieStanu {
  int32_t W = 0, H = 0;
  std::vector<TMiejscePanelu> Panele;
};
TUlozenieStanu UlozStan(int32_t wybor, int32_t szerokoscPola, int32_t wysokoscPola);

}  // namespace lumo
