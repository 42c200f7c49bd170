#pragma once
// The records of the engine's element tables and of its trains.
//
// Every element is a plain record in a growable table of its kind, referred to by its index
// (counted from 0, the order of its lines in the layout text). "static" fields come from the layout
// text and never change while the simulation runs (turntables and traversers excepted, which move
// their bridge track); "run-time" fields are the state the step changes and the state file keeps.
// Names hold at most 16 characters (64 where noted); a 16-bit element reference holds -1 (65535)
// for "none". Coordinates are metres in the layout's plane (x right, y up); angles are radians;
// a position along a track is the curve parameter t, 0 at its start and 1 at its end.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lumo {

// A point of a decoration's outline.
struct TPunktUkladu {
  float X = 0.0f;
  float Y = 0.0f;
};

// Track segment ("track"): a cubic Bezier curve P0, C1, C2, P3.
struct TOdcinek {
  float X0 = 0, Y0 = 0;  // start point P0
  float X1 = 0, Y1 = 0;  // first control point C1
  float X2 = 0, Y2 = 0;  // second control point C2
  float X3 = 0, Y3 = 0;  // end point P3
  float Dlugosc = 0;     // length, the sum of 100 chords
  float Promien = 0;     // arc radius, 0 = straight
  // What is attached to the track: 0 none, 1 boundary, 2 slope, 3 retarder, 4 occupancy detector,
  // 5 turntable, 6 traverser, 7 radar, 8 EON zone.
  uint8_t Dodatek = 0;
  int16_t Izolacja = -1;        // track-circuit number, -1 none
  int16_t IndeksWartosci = -1;  // index into FWartosciTorow, -1 none
  int8_t Warstwa = 0;           // drawing layer; negative layers are hidden tracks
  bool Czarny = false;          // drawn black; electrified for the traction of driving vehicles
  float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;  // bounding box
};

// Switch ("switch"): the common point P0 with a shared first control point C1, and two branches
// A and B, each a cubic Bezier from the common point.
struct TZwrotnica {
  std::string Nazwa;
  float X0 = 0, Y0 = 0;  // common point
  float X1 = 0, Y1 = 0;  // shared first control point
  float XA2 = 0, YA2 = 0, XA3 = 0, YA3 = 0;  // branch A: second control point, end point
  float XB2 = 0, YB2 = 0, XB3 = 0, YB3 = 0;  // branch B: second control point, end point
  float Dlugosc = 0;                          // length (measured on branch A)
  float PromienA = 0, PromienB = 0;           // arc radius of each branch
  int16_t Izolacja = -1;                      // track-circuit number
  int16_t Para = -1;                          // coupled partner switch, -1 none
  uint16_t CzasPrzestawienia = 0;             // throw time, ms
  int16_t Naped = -1;                         // drive group: -2, -1 or a group number >= 0
  // Drive timers, ms (run-time, start 0).
  uint16_t LicznikPrzeciazenia = 0;  // thermal counter of a drive pushing against an obstacle
  uint16_t CzasBezKontroli = 0;      // time without detection of either end
  uint16_t CzasUstalania = 0;        // time left before an end position counts as detected
  uint8_t OpoznienieStartu = 0;      // inrush time left of a drive start, ms
  int8_t Warstwa = 0;
  float Polozenie = 0.0f;  // blade position: 0.0 plus (branch A) .. 1.0 minus (branch B)
  float ZasiegA = 1.0f, ZasiegB = 1.0f;                // how far the blade may travel this sub-step
  float PrzekorbowanieA = 1.0f, PrzekorbowanieB = 1.0f;  // the reach limits left by over-cranking
  uint8_t Kierunek = 255;  // drive direction: 0 towards plus, 1 towards minus, 255 none
  bool StronaB = false;    // branch B lies on the clockwise side of branch A
  bool NaSpadku = false;   // a slope of kind 2 lies on this switch
  bool Czarny = false;
  bool Korbowanie = false;     // worked by crank
  bool Zablokowana = false;    // the drive pushed against an obstacle in this sub-step
  bool NapedPracowal = false;  // the drive has run
  bool Rozpruta = false;       // trailed
  bool Spona = false;          // clamp on
  bool Kontrola = true;        // end-position control present
  bool ZadanyPlus = true, ZadanyMinus = false;  // commanded position
  // The last reported values of OnKnZw (pl, mi, bkn) and OnKnZwM (pl, mi).
  bool WykrytyPlus = false, WykrytyMinus = false, NieWykryty = false;
  bool DokladniePlus = false, DokladnieMinus = false;
  bool CzasUjemny = false;  // the layout's throw time was negative
  bool Usterka1 = false, Usterka2 = false, Usterka3 = false;  // drive, detection, damaged blade
};

// Derailer on a track ("derailer").
struct TWykolejnica {
  std::string Nazwa;
  uint16_t Tor = 0;
  float T = 0;
  bool Odwrotnie = false;
  bool NaTorze = true;
  uint8_t Typ = 0;
  uint8_t OpoznienieStartu = 0;  // run-time, ms
  float Polozenie = 0.0f;        // run-time: 0.0 on the rail .. 1.0 off
  uint8_t Kierunek = 255;        // drive direction as for switches
  int16_t Para = -1;             // coupled partner, -1 none
  uint16_t CzasPrzestawienia = 0;
  int16_t Naped = -1;
  uint16_t CzasBezKontroli = 0, CzasUstalania = 0;  // run-time, ms
  bool Zamienione = false;  // end positions swapped: the first end position is 1.0
  bool Korbowanie = false, NapedPracowal = false, Rozpruta = false;
  bool Kontrola = true;
  bool ZadanyPlus = true, ZadanyMinus = false;
  // The last reported values of OnKnWk (pl, mi, bkn) and OnKnWkM (pl, mi).
  bool WykrytyPierwszy = false, WykrytyDrugi = false;
  bool DokladniePierwszy = false, DokladnieDrugi = false;
  bool NieWykryty = false;
  bool Usterka1 = false, Usterka2 = false, Usterka3 = false;
};

// Fixed sign ("sign"); run-time signs D1 are appended at the end of the table.
struct TWskaznik {
  std::string Nazwa;  // "wW4", "wW5", "wD1" or empty
  uint16_t Tor = 0;
  float T = 0;
  bool Odwrotnie = false;
  bool NaTorze = true;
  float Przesuniecie = 0;  // lateral offset
  uint8_t Rodzaj = 0;      // 0..9
  float Wartosc = 0;
  float Wartosc2 = 0;
  uint16_t Kod = 65535;  // code on the drivers' scale of sign and signal codes
};

// Light signal ("signall").
struct TSygnalSw {
  std::string Nazwa;
  std::string Lampy;  // lamp layout (types 0-59, 100-159)
  uint16_t Tor = 0;
  float T = 0;
  bool Odwrotnie = false;
  bool NaTorze = true;
  float Przesuniecie = 0;
  uint8_t Typ = 0;
  float Wysokosc = 0;  // height value
  float Predkosc = 0;  // the line's speed value
  // Run-time state of the lamps and the indication (lamp codes: see TSRK's light signals).
  std::array<uint8_t, 9> FlagiLamp{};                 // configured codes: what the indication asks
  std::array<uint8_t, 9> KodyLamp{255, 255, 255, 255, 255, 255, 255, 255, 255};  // shown codes
  std::array<bool, 9> Przepalone{};                   // burnt bulbs
  std::array<uint16_t, 9> CzasyLamp{};                // 500 ms after a lamp's code changed, ms
  int32_t Opoznienie = 0;                             // delay of the pending indication, ms
  // [0] pending: red and blue lamps lit; [1..8] pending f1..f8; [9] pending W24 indicator;
  // [10..16] stored checks kpz, kp, kz, kvm, kv100, kv60, kv40; [17] a substitute lamp shows;
  // [18] substitute-signal permission (f9); [19] the W24 permission that goes with it.
  std::array<bool, 20> Flagi{true};
  uint16_t PredkoscObrazu = 0;                        // aspect speed read by the drivers
  std::array<int16_t, 2> Powiazania{-1, -1};          // flash-phase sources 1, 2; -1 none
  // [0], [1] flash phases (ms in the simulated second) of codes 2/4/6 and of code 9;
  // [2..8] hold counters (ms) of the stored checks [10..16] of Flagi.
  std::array<uint16_t, 9> Liczniki{};
  uint16_t Bramka = 0;                                // gantry, or the parent signal
};

// Arm or disc signal ("signalm").
struct TSygnalKs {
  std::string Nazwa;
  uint16_t Tor = 0;
  float T = 0;
  bool Odwrotnie = false;
  bool NaTorze = true;
  float Przesuniecie = 0;
  uint8_t Typ = 0;  // 0..13, +100 mirrored
  float P1 = 0;     // the line's field 8 (lamp variant)
  float P2 = 0;     // the line's field 9
  // Run-time state (lamp codes: see TSRK's arm signals).
  // [0..2] configured lamp codes, [3..5] shown codes, [6..8] burnt bulbs.
  std::array<uint8_t, 9> Bajty{0, 0, 0, 1, 1, 1, 0, 0, 0};
  std::array<uint16_t, 3> CzasyLamp{};  // 500 ms after a lamp's code changed, ms
  uint16_t SlowoA = 0;        // delay of the pending indication, ms
  uint16_t CzasRuchu = 1500;  // travel time, ms per unit of arm position; 0 the built-in paces
  // [0] pending indication code, [1..5] its flags f1..f5; [6] a substitute lamp (code 9) shows.
  std::array<uint8_t, 7> Bajty2{};
  float Polozenie = 0;  // arm position
  int8_t Cel = -2;      // target position, -2 idle
  uint16_t SlowoB = 0;  // aspect speed read by the drivers, 65535 none
  std::array<int16_t, 2> Powiazania{-1, -1};  // flash-phase sources 1, 2; -1 none
  std::array<uint16_t, 2> Fazy{};             // flash phases of codes 4/6 and of code 9
  uint16_t Bramka = 0;  // gantry (static)
};

// Signal gantry ("gantry").
struct TBramka {
  float X = 0, Y = 0;    // the gantry's foot
  float Kat = 0;         // heading
  float Szerokosc = 0;   // beam from the mast at q = 0 to q = -Szerokosc
  float Dlugosc = 0;     // distance along the heading from the foot to the beam
  bool Druga = false;    // second mast at the beam's far end
  int8_t Warstwa = 0;
};

// Sensor ("sensor").
struct TCzujnik {
  uint16_t Tor = 0;
  float T = 0;
  bool Odwrotnie = false;
  bool NaTorze = true;
  bool Widoczny = false;         // the line's last flag
  uint8_t OstatniKierunek = 0;   // run-time: last direction flag
  std::string OstatniSklad;      // run-time: last train name (64 characters)
};

// Line boundary ("boundary").
struct TGranica {
  uint16_t Tor = 0;
  int16_t Polaczenie = -1;  // -1: the train leaves with OnPrzyjazd; else with OnPrzyjazdMulti
  float Wartosc = 0;
};

// Slope ("slope").
struct TSpadek {
  uint16_t Tor = 0;       // track or switch
  uint8_t Rodzaj = 0;     // 1 track, 2 switch
  float Przyspieszenie = 0;  // m/s^2 along the track, from the gradient
};

// Retarder ("brake").
struct THamulec {
  uint16_t Tor = 0;
  float Sila = 0;            // braking value, not negative
  float Zastosowanie = 0;    // run-time application factor
  float Przyspieszenie = 0;  // from the gradient
  float OstatniaPredkosc = 0;  // run-time: recorded speed, 0 = nothing to report
};

// Speed radar ("radar").
struct TRadar {
  uint16_t Tor = 0;
  float Przyspieszenie = 0;    // from the gradient
  float OstatniaPredkosc = 0;  // run-time
};

// Occupancy detector ("occdetector").
struct TDetektor {
  uint16_t Tor = 0;
  float Zajetosc = 0;  // run-time: occupied fraction z, 1.0 = free
};

// Turntable ("turntable").
struct TObrotnica {
  uint16_t Tor = 0;
  float Kat = 0;       // run-time, degrees
  float KatCel = 0;    // run-time target, degrees
  float Predkosc = 0;  // run-time, radians per ms
};

// Traverser ("traverser").
struct TPrzesuwnica {
  uint16_t Tor = 0;
  float Polozenie = 0;   // run-time, m
  float Cel = 0;         // run-time target, m
  float Wartosc1 = 0;    // the line's field 2
  float Wartosc2 = 0;    // the line's field 3
  float Predkosc = 0;    // run-time, m per ms
};

// Track circuit (derived: one per circuit number used by tracks and switches).
struct TIzolacjaTorowa {
  uint16_t Osie = 0;       // axles on the circuit, +10000 while held occupied; free when 0
  uint16_t Migotanie = 0;  // flicker timer of an intermittent false occupancy, ms
  bool Symulowana = false;
  bool Usterka = false;
  bool KoniecPoZwolnieniu = false;
  bool Wolny = false;  // the state last reported by OnZmianaIt
};

// Track-worker warning zone ("eon").
struct TEon {
  uint16_t Tor = 0;
  bool W1 = false, W2 = false;              // first and second half free
  bool Usterka1 = false, Usterka2 = false;  // faults that hold a half occupied
  std::string Zajmujacy;                    // name of the occupying train (64 characters)
};

// Drive group (derived: one per drive-group number of switches and derailers).
struct TNaped {
  bool Flaga = false;
  int32_t Prad = 0;           // the group's summed drive value
  int32_t PoprzedniPrad = 0;  // the value last reported by OnZmianaPN
};

// Decorations of the plan view.
struct TBezier {
  float X0 = 0, Y0 = 0, X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, X3 = 0, Y3 = 0;
  int32_t Kolor = 0;
  float Szerokosc = 0;      // negative: shown only from a minimum scale
  float Faza = 0;           // dash phase
  float DlugoscKreski = 0;  // dash length, 0 solid
  float Dlugosc = 0;        // curve length
  int8_t Warstwa = 0;
  float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
};

struct TPolygon {
  std::vector<TPunktUkladu> Punkty;
  int32_t KolorPiora = 0;
  int32_t KolorPedzla = 0;
  float Szerokosc = 0;
  int8_t Warstwa = 0;
  float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
};

struct TPolyline {
  std::vector<TPunktUkladu> Punkty;
  int32_t Kolor = 0;
  float Szerokosc = 0;
  float Faza = 0;
  float DlugoscKreski = 0;
  int8_t Warstwa = 0;
  float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
};

struct TCircle {
  float X = 0, Y = 0, Promien = 0;
  int32_t KolorPiora = 0;
  int32_t KolorPedzla = 0;
  float Szerokosc = 0;
  int8_t Warstwa = 0;
};

struct TText {
  std::string Tekst;  // at most 64 characters
  float X = 0, Y = 0;
  std::string Czcionka;  // font name, at most 64 characters
  float Rozmiar = 0;
  uint8_t Styl = 0;  // 1 bold, 2 italic, 4 underline, 8 strike-out
  int32_t Kolor = 0;
  int8_t Warstwa = 0;
  int8_t Kotwica = 0;  // anchor: -1, 0, 1
};

// Barrier of a level crossing ("barrier").
struct TRogatka {
  std::string Nazwa;
  float X = 0, Y = 0, Kat = 0;
  int8_t Warstwa = 0;
  float Dlugosc = 0;  // boom length
  uint16_t Czas = 0;  // travel time, ms
  // Run-time.
  float Polozenie = 0;        // boom: 0.0 raised (open) .. 1.0 lowered (closed)
  uint8_t Sterowanie = 255;   // drive: 0 raising, 1 lowering, 255 idle
  bool Usterka1 = false, Usterka2 = false;
  bool Zamknieta = false, Otwarta = false;  // last reported end positions
};

// Road signal of a level crossing ("signalr").
struct TSygnalizacjaDrogowa {
  std::string Nazwa;
  float X = 0, Y = 0, Kat = 0;
  int8_t Warstwa = 0;
  uint8_t Typ = 0;
  int32_t Czestotliwosc = 60;  // flashes per minute
  // Run-time.
  uint16_t FazaA = 0, FazaB = 0;
  bool ZalA = false, ZalB = false;
  bool UsterkaA = false, UsterkaB = false;
  bool SwiatloA = false, SwiatloB = false;
  bool PoprzednieA = true, PoprzednieB = true;  // previous lights, for the change events
};

// One axle: a position on the track network.
struct TOs {
  uint16_t Element = 0;    // index of the track or switch under the axle
  float T = 0;             // position on that element's curve, 0..1
  bool Odwrotnie = false;  // the axle's direction runs against the element's t
  uint8_t Rodzaj = 0;      // 0 off the track, 1 track, 2 switch branch A, 3 switch branch B
  float X = 0, Y = 0;
  float Kat = 0;         // heading
  float KatRysunku = 0;  // heading brought into one turn, for drawing
  int8_t Warstwa = 0;    // drawing layer of the element under the axle
  // A train's move in several pieces places its axles on the network piece by piece but works
  // out X, Y, the headings and the layer only once, at the end: till then they are those of the
  // place given here, where the last piece left the axle. Never saved: nothing outside the move
  // sees an axle pending.
  bool PolozenieOdlozone = false;
  uint8_t RodzajOdlozony = 0;
  bool OdwrotnieOdlozone = false;
  uint16_t ElementOdlozony = 0;
  float TOdlozone = 0;
};

// A speed restriction of a written order.
struct TOgraniczenie {
  float Od = 0, Do = 0;  // km
  float Predkosc = 0;    // km/h
  uint8_t CzoloTylko = 0;  // ends when the head passes Do (else when the rear passes)
  uint8_t Napotkane = 0;   // ever limited the train
  uint8_t Aktywne = 0;     // limited the train in this sub-step
};

// A timed stop of a radio command.
struct TPolecenie {
  float Znacznik = 0;  // km; -100.0 spent
  float Minuty = 0;
  float Wartosc = 0;
};

// Axles of a train stand this far apart (m), so a train is this long per axle.
constexpr float RozstawOsi = 5.0f;

// A train: any cut of vehicles on the layout.
struct TTrain {
  int8_t KierunekJazdy = 0;  // sign of the last sub-step's distance
  std::string Nazwa;         // the train's name (its number): unique, case ignored
  std::string Postoje;       // stopping-point values handed over with an arriving train
  std::string Oczekiwanie;   // departure signal names handed over with an arriving train
  std::string Opis3;         // the signal the driver waits at
  std::string Opis4;         // the dark signal last reported
  std::vector<TOs> Osie;     // the axles, in order from one end
  float Predkosc = 0;        // signed speed, km/h, positive towards the first axle
  float PredkoscZadana = 0;
  float PredkoscOdroczona = 0;
  float PredkoscPoCzasie = 0;
  float PredkoscWarunkowa = 0;
  float LimitToru1 = -1.0f, LimitToru2 = -1.0f;
  float LimitPredkosci = 0;
  float Vmax = 0;
  float CzasOdjazdu = 0;  // days on the clock's scale, negative none
  float Kilometr = -100.0f;
  float Przesuniecie = 0, Przyspieszenie = 0, Opoznienie = 0;
  bool Wykolejony = false;
  bool Manewr = false;
  bool HamujDoZadanej = false;
  uint8_t FlagaDocisnij = 0, FlagaOdrzuc = 0;
  uint8_t NaSygnaleRozkazu = 0, NaSygnaleRozkazuTyl = 0, Minal40 = 0, StojPrzedW4 = 0,
          UwagaW5 = 0, RuszManewr = 0, RuszSygnal = 0, CzekaPrzedSBL = 0, PoRozkazie = 0,
          Pomin390 = 0, MinalSBL = 0, StojPrzedW5 = 0, Ogr20W5 = 0, KilometrMaleje = 0,
          GotowDoOdjazdu = 0;
  bool WRozruchu = false;
  // 0 loose unbraked wagons, 1 braked wagons, 2 a locomotive with driver among the vehicles,
  // 3 only other driving vehicles.
  uint8_t Stan = 0;
  uint8_t Czuwanie = 20;
  uint16_t Granica = 65535;  // boundary the train has reached, 65535 none
  float OdlegloscWGranicy = 0;
  uint16_t OdlHamowania = 0, OdlZglosStop = 0, BlokadaManewrowa = 0, BlokadaSygnalowa = 0,
           OdlZglosRadio = 0, OdlPotwRadio = 0, OdlPowtorzRadio = 0, OdlKoniecSieci = 0,
           OdlZglosWykol = 0, OdlDefekt = 0, CzasPostoju = 30000, OdlJazdyNaSz = 0,
           OdlPoOdprzegu = 0, OdlWygasl = 0;
  int32_t CzasOdroczenia = -1, CzasPredkosci = -1;
  int32_t CzasKary = 0, OdlDyktowania = 0, OdlRozkazu = 0, OdlNakazu = 0, Odstep = 0;
  int32_t MaskaSygnalow = 0;
  std::string TrescPowtorzenia;
  std::string Dozwolone, DozwoloneNowe;
  std::string SygnalManewru;
  std::vector<TOgraniczenie> Ograniczenia;
  std::vector<TPolecenie> Polecenia;
  std::vector<std::string> Pojazdy;        // vehicle names (64 characters)
  std::vector<uint8_t> OsiePojazdow;       // axles of each vehicle, at least 2
  std::vector<uint8_t> RodzajePojazdow;    // 0 wagon, 1 locomotive with driver, 2 other driving
  std::vector<int16_t> CzasyOdprzegu;      // uncoupling countdown per coupling, ms
  std::vector<std::string> LinieDebug;
  uint8_t Ogr20 = 0, Ogr30 = 0, ZwolnienieOgr30 = 0, BezUwagiW5 = 0;
  int16_t RampaGotowosci = -3000;
  int16_t RampaKierunku = 3000;
  int32_t CzasAktywnosci = 0;
};

}  // namespace lumo
