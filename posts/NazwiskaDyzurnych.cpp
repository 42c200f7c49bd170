// Surnames of the stations' operators on duty: common Polish forms, none standing for a real
// person; tests/posts checks that each is one a Polish surname can have.
#include "posts/NazwiskaDyzurnych.h"

namespace lumo {

// The length comes from TPostR::LiczbaDyzurnych, so the list and that constant change together: a
// surplus name does not compile, while a missing one compiles and leaves an empty string_view at
// the end that a draw could pick. The views point at string literals, which live as long as the
// program, so a name may be kept without copying it. Everything here is constant-initialised,
// hence ready before any dynamic initialiser runs. The header must stay included above: its extern
// declaration gives this const array external linkage, without which other units could not link to
// it.
const std::array<std::string_view, TPostR::LiczbaDyzurnych> NazwiskaDyzurnych = {{
    "Bukowski", "Kłosiak", "Gancarowicz", "Gąsiorowski", "Krzewiński", "Walewski", "Tomaszewski",
    "Rymarowski", "Chmielski", "Stefanowicz", "Chłopski", "Adamowicz", "Kaczmarek", "Skrobski",
    "Kawczyk", "Żłobczyk", "Walczyk", "Wróblik", "Kubicki", "Strupowski", "Kozłowski", "Skrobik",
    "Stawski", "Ziębczyk", "Piołunowicz", "Bukinowski", "Obarczyk", "Sępek", "Nowiński", "Pawlik",
    "Rymarczyk", "Cebulak", "Sowski", "Andrzejak", "Młynarowski", "Krzaczyński", "Kaminowski",
    "Chmielik", "Nowicki", "Skrobczyk", "Sowczyk", "Kosarczyk", "Jarzębski", "Koralski", "Kulicki",
    "Skrobowicz", "Nowaczyk", "Kamiński", "Grodowski", "Kawiński", "Zawadzki", "Grodziak",
    "Zawadek", "Wilczek", "Cebuliński", "Kretek", "Garbarski", "Kopowicz", "Jarzębowski",
    "Modrzewczyk", "Sępowski", "Chmielak", "Trzciński", "Chodziak", "Dębek", "Kocki", "Dzwonowski",
    "Bącki", "Chodzki", "Karpiński", "Kowalewski", "Szymalski", "Malinek", "Ogrodek", "Szczepański",
    "Rakowski", "Żegarowicz", "Stefanowski", "Rosowicz", "Piekarowicz", "Dzwonowicz", "Marciński",
    "Tropski", "Lisiecki", "Sowiński", "Lisowicz", "Jakubowski", "Chodowicz", "Jarzębiński",
    "Koralik", "Karpczyk", "Pławowicz", "Ptakowicz", "Maciejczyk", "Olszynowicz", "Koralewicz",
    "Goncki", "Lasowicz", "Piotrowski", "Bukowicz", "Jakubiak", "Brodowski", "Mazurek",
    "Bartosiński", "Bączek", "Pławiński", "Adamczyk", "Józefczyk", "Kosarowski", "Chłopek",
    "Krzaczek", "Kawowski", "Żegarczyk", "Kopczyk", "Bednarczyk", "Sikorski", "Szafarczyk",
    "Kołodziejczyk", "Sitarek", "Andrzejewski", "Trawowicz", "Turzynowicz", "Folwarek",
    "Bursztyński", "Bukiński", "Złotek", "Ziębiński", "Marcinek", "Snopek", "Chlebowicz", "Kłosek",
    "Jasiniak", "Maczek", "Wierzbinowski", "Chlebik", "Stawek", "Jastrzębczyk", "Racki",
    "Grabiński", "Zieliński", "Rzewiński", "Kalinowski", "Ptakowski", "Malinowski", "Ogrodnik",
    "Wąsowski", "Grodzki", "Władek", "Mazurowski", "Józefowicz", "Kosarowicz", "Piotrowicz",
    "Jakubowicz", "Szczepanowski", "Bucki", "Dudzik", "Karpek", "Tropowski", "Żłobek", "Żurawowski",
    "Olszynek", "Kowalik", "Macki", "Brodziak", "Kowalski", "Grodowicz", "Młynarek", "Chmielczyk",
    "Wawrzyniak", "Wierzbiński", "Piołunek", "Gołębowicz", "Błażejczyk", "Chłopczyk", "Dębczyk",
    "Stanisławski", "Ostrowiński", "Wierzbczyk", "Chodowski", "Sadzki", "Koparczyk", "Cebulik",
    "Kołodziejski", "Kaliński", "Nowacki", "Jastrzębski", "Pawliński", "Adamiak", "Marcinowicz",
    "Pasek", "Olszyniak", "Błażejak", "Strupczyk", "Lasek", "Wojciechowski", "Jarzębik",
    "Chmielewicz", "Topolczyk", "Buczek", "Piołuński", "Pawlewski", "Pasowski", "Szymaliński",
    "Garbarowicz", "Żłobiński", "Kotowski", "Grodziński", "Piołunowski", "Jastrzębiński",
    "Jaworowski", "Raczek", "Rymarek", "Rakowicz", "Lipowicz", "Witowski", "Gołębiński",
    "Ogrodowski", "Brodzki", "Bursztyniak", "Tomasik", "Strupiński", "Chmielewski", "Jastrzębowicz",
    "Skrobek", "Lisiak", "Ziębowski", "Żurawiński", "Krzewowski", "Grodek", "Gołębczyk",
    "Jarzębczyk", "Kosarek", "Kowaliński", "Żurawowicz", "Gontowski", "Mazurowicz", "Dawidowski",
    "Józefiak", "Stefanek", "Dziubakowski", "Gąsiorski", "Ptaczek", "Michalczyk", "Garbarowski",
    "Jaworski", "Adamek", "Modrzewiński", "Chlebczyk", "Dębowicz", "Trzcinowski", "Gąsiorek",
    "Smolarowski", "Kosiak", "Kopiński", "Michalik", "Kalinek", "Strupowicz", "Olszyński",
    "Tomaszek", "Kotek", "Dawidziak", "Koparowski", "Bursztynek", "Żegarski", "Kowalczyk",
    "Buczyński", "Chodek", "Sępiński", "Szymalik", "Folwarowicz", "Smolarowicz", "Topolewski",
    "Szafarowicz", "Wróbliński", "Topolski", "Błażejewski", "Płotek", "Żegarowski", "Garbarek",
    "Snopczyk", "Brzeziniak", "Lesiński", "Tropowicz", "Ostrowski", "Wąsowicz", "Strupski",
    "Złocki", "Wawrzyński", "Ptaczyński", "Snopski", "Kazimierczak", "Jastrzębowski", "Wierzbowski",
    "Kawski", "Sitarowicz", "Żłobowski",
}};

}  // namespace lumo
