#pragma once
// What is said on the train radio, as tables: the drivers' requests at a signal at stop and their
// radio checks, the drivers' answers and reports, and the dispatcher's twelve command buttons.
// In a pattern "$T" stands for the train's name, "$S" for the signal's name; nothing else is
// replaced, and a name is put in as it stands.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumo {

// The pattern with $T and $S replaced.
std::string WypelnijFraze(std::string_view wzor, const std::string& pociag, const std::string& sygnal = {});

// A driver who waits at a signal at stop asks for it (one drawn of eighteen).
inline constexpr std::array<std::string_view, 18> ProsbyOWjazd = {
    "Davorov Evuzadove, wjazdowy na stój, $S.",
    "Davorov Evuzadove, wjazdowy na stój, $T.",
    "Davorov Evuzadove, wjazdowy na stój, $S, $T.",
    "Davorov Evuzadove, proszę o wjazd dla $T.",
    "Davorov Evuzadove, proszę $T.",
    "Davorov Evuzadove, wjazd dla $T proszę.",
    "Davorov Evuzadove, wjazd dla $T.",
    "Davorov Evuzadove, wjazd $S proszę, $T.",
    "Davorov Evuzadove, wjazd $S, $T.",
    "Davorov Evuzadove, $S proszę, $T.",
    "Davorov Evuzadove, $S, $T.",
    "Davorov Evuzadove, wjazd $S proszę.",
    "Davorov Evuzadove, wjazd $S.",
    "Davorov Evuzadove, będzie wjazd $S.",
    "Davorov Evuzadove, będzie wjazd $S?",
    "Davorov Evuzadove, $S proszę.",
    "Davorov Evuzadove, $S.",
    "Davorov Evuzadove, $T.",
};

// A driver of a point that always calls asks for a radio check (one drawn of five) ...
inline constexpr std::array<std::string_view, 5> ProbyLacznosci = {
    "Davorov Evuzadove, $T zgłasza się do próby łączności.",
    "Davorov Evuzadove, $T, próba łączności.",
    "Davorov Evuzadove, $T zgłasza się do próby radia.",
    "Davorov Evuzadove, $T, jak mnie słychać?",
    "Davorov Evuzadove, $T, jak słychać?",
};
// ... and, while his signal is still at stop, adds one of these.
inline constexpr std::array<std::string_view, 3> DopiskiDoProby = {" Proszę o wjazd.", " Wjazdowy na stój.", ""};

// ---- The drivers' answers and reports, by the engine's event ($T: the train's name).
inline constexpr std::array<std::string_view, 2> ZglosRadio = {"Zgłasza się $T.", "$T słucham."};
inline constexpr std::array<std::string_view, 2> PotwRadio = {"Przyjąłem.", "Zrozumiałem."};
inline constexpr std::string_view PowtorzRadio = "Przyjąłem, ";
inline constexpr std::string_view MoznaDyktowac = "Davorov Evuzadove można dyktować rozkaz dla $T.";
inline constexpr std::string_view MoznaPodawacSz =
    "Davorov Evuzadove można podawać sygnał zastępczy dla $T.";
inline constexpr std::string_view KoniecSieci = "Davorov Evuzadove do $T, wpuściłeś mnie na tor bez sieci.";
inline constexpr std::array<std::string_view, 3> ZglosWykol = {
    "Davorov Evuzadove do $T, doszło do wykolejenia.",
    "Davorov Evuzadove do $T, mamy wykolejenie.",
    "$T wykolejony.",
};
// Stopped by ALARM: one of each of the three parts, joined.
inline constexpr std::array<std::string_view, 2> RadioStopKto = {"Davorov Evuzadove do $T, skład zatrzymany",
                                                                 "$T zatrzymany"};
inline constexpr std::array<std::string_view, 6> RadioStopCzym = {
    " sygnałem ALARM.", " przez sygnał ALARM.", " z powodu zadziałania Radiostopu.", " Radiostopem.", ".", "."};
inline constexpr std::array<std::string_view, 3> RadioStopProsba = {" Czekam na dyspozycje.", " Proszę o dyspozycje.", ""};
// A dark signal: a disc ("to..."), a repeater ("sp..."), any other by its name.
inline constexpr std::string_view CiemnaTarcza = "Davorov Evuzadove do $T, tarcza ciemna.";
inline constexpr std::string_view CiemnyPowtarzacz = "Davorov Evuzadove do $T, powtarzacz ciemny.";
inline constexpr std::string_view CiemnySemafor = "Davorov Evuzadove do $T, semafor $S ciemny.";
inline constexpr std::array<std::string_view, 3> Wygasl = {
    "Davorov Evuzadove do $T, semafor wygasł.",
    "Davorov Evuzadove do $T, sygnał wygasł.",
    "Davorov Evuzadove do $T, sygnał na semaforze wygasł.",
};
inline constexpr std::string_view GotowZWagonami = "$T odjazd.";
inline constexpr std::string_view GotowBezWagonow = "$T gotów do odjazdu.";
inline constexpr std::array<std::string_view, 2> Defekt = {
    "Davorov Evuzadove do $T, mam problemy techniczne",
    "Davorov Evuzadove do $T, mam defekt pojazdu trakcyjnego",
};
inline constexpr std::string_view DefektSprawny = ".";
inline constexpr std::array<std::string_view, 2> DefektNiesprawny = {", nie mogę dalej jechać.", ", dalej nie pojadę."};

// ---- The dispatcher's command buttons on the page "Łączność".

// The engine's order that goes with a button.
enum class TRozkazRadia : uint8_t {
  Brak, Wywolaj, WjazdPodany, JazdaNaSz, NakazJazdy, ManewrZaS1Ms1, ManewrZaW5, Rm1DoMnie,
  Rm2OdeMnie, D2Stoj, OdwolajPolecenia
};

struct TPrzyciskRadia {
  std::string_view Podpis;
  TRozkazRadia Rozkaz;
  std::string_view Fraza;  // appended to the train's number; $S: the signal the dialog asked for
};

enum TPolecenieRadia : int {
  prWywolaj, prSlychacDobrze, prWjazdPodany, prCzekaj, prJazdaNaSz, prNakazJazdy, prManewrZaS1,
  prManewrZaW5, prDoMnie, prOdeMnie, prStoj, prOdwolaj, LiczbaPolecenRadia
};

inline constexpr std::array<TPrzyciskRadia, LiczbaPolecenRadia> PrzyciskiRadia = {{
    {"Wywołaj", TRozkazRadia::Wywolaj, " do Davorov Evuzadove."},
    {"Słychać dobrze", TRozkazRadia::Brak, " słychać dobrze."},
    {"Wjazd podany", TRozkazRadia::WjazdPodany, " wjazd podany."},
    // "Czekaj" gives the engine the same order as "Wjazd podany": the driver only confirms.
    {"Czekaj", TRozkazRadia::WjazdPodany, " narazie stoimy."},
    {"Jazda na Sz", TRozkazRadia::JazdaNaSz, " jazda odbędzie się na sygnał zastępczy."},
    {"Nakaz jazdy", TRozkazRadia::NakazJazdy, " można jechać."},
    {"Manewr za S1/Ms1...", TRozkazRadia::ManewrZaS1Ms1,
     " zezwalam na manewr za sygnał zabraniający na sygnalizatorze $S."},
    {"Manewr za W5", TRozkazRadia::ManewrZaW5, " zezwalam na manewr za wskaźnik W5."},
    {"Do mnie", TRozkazRadia::Rm1DoMnie, " jazda do mnie."},
    {"Ode mnie", TRozkazRadia::Rm2OdeMnie, " jazda ode mnie."},
    {"Stój", TRozkazRadia::D2Stoj, " stój."},
    {"Odwołaj polecenia", TRozkazRadia::OdwolajPolecenia, " odwołuję polecenia."},
}};

// The point of the plan that "Do mnie" and "Ode mnie" run towards or away from: the dispatcher's
// box, the centre of the plan view's first picture.
inline constexpr float RadioPunktX = -37.5f, RadioPunktY = -24.8f;
// The speed "Nakaz jazdy" gives.
inline constexpr float RadioNakazV = 40.0f;

}  // namespace lumo
