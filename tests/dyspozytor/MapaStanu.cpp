/*
 * Writes a station's state to bytes and builds a map of them: which section, group and record a
 * reported field belongs to, and a readable name for it. Obszary first gathers the memory
 * stretches of tables, components and panels, with the offsets of their members. The stream writer
 * then reports fields and lists to TZapisMapy, which matches a field's address against those
 * stretches and otherwise names the field by its place in the section and its lists. The stretches
 * are raw addresses, so the tables must not be resized between the gathering and the last write.
 */
#include "MapaStanu.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <stdexcept>

#include "app/core/StanSymulacji.h"
#include "app/core/TStacja.h"
#include "engine/TSRK.h"
#include "interlocking/TZaleznosci.h"
#include "interlocking/TablicePrzebiegow.h"
#include "panel/Pulpit.h"
#include "posts/TBLC.h"
#include "posts/TEap.h"
#include "posts/TPostD.h"
#include "posts/TPostR.h"
#include "posts/TSSP.h"

namespace lumo {

namespace {

// ---- Names of the members of the records the blocks are written from

template <class T>
struct TKsztalt {
  // Whatever is not a std::array counts as a single leaf, so a struct held as a member gets no
  // finer name than the member's own.
  static constexpr int Wymiary = 0;
  static constexpr size_t Lisc = sizeof(T);
  static constexpr size_t Wiersz = 0;
};
// Peels one array level a step until the element is no array. For array<array<uint8_t, 4>, 10>
// this gives Wymiary 2, Lisc 1 and Wiersz 4, the bytes of one inner array.
template <class E, size_t N>
struct TKsztalt<std::array<E, N>> {
  static constexpr int Wymiary = 1 + TKsztalt<E>::Wymiary;
  static constexpr size_t Lisc = TKsztalt<E>::Lisc;
  // Stays 0 when the element is no array: there is no row to divide by, and NazwaWCzlonie uses
  // Lisc alone.
  static constexpr size_t Wiersz = TKsztalt<E>::Wymiary > 0 ? sizeof(E) : 0;
};

// A member of a record: where it lies in the record, its shape, and how an index of it is named.
struct TCzlon {
  // Od and Rozmiar are bytes within the record; Lisc and Wiersz are the divisors that turn a byte
  // offset into indices. Wiersz is 0 below two dimensions, so Wymiary must be checked before
  // dividing by it.
  size_t Od = 0, Rozmiar = 0, Lisc = 0, Wiersz = 0;
  int Wymiary = 0;
  std::string Nazwa;
  std::function<std::string(size_t)> Indeks;  // a one-dimensional member's index, by name
  // For two dimensions. Its text must carry the "][" between the two indices itself, as
  // NazwaWCzlonie adds just the outer brackets.
  std::function<std::string(size_t, size_t)> Indeksy;
};

// Measures the offset on a real object, as the distance between the member's address and the
// record's. The values in r do not matter, so one object of the type serves for every record of
// it.
template <class R, class M>
TCzlon Czlon(const R& r, M R::*m, std::string nazwa) {
  TCzlon c;
  c.Od = static_cast<size_t>(reinterpret_cast<const char*>(&(r.*m)) - reinterpret_cast<const char*>(&r));
  c.Rozmiar = sizeof(M);
  c.Lisc = TKsztalt<M>::Lisc;
  c.Wiersz = TKsztalt<M>::Wiersz;
  c.Wymiary = TKsztalt<M>::Wymiary;
  c.Nazwa = std::move(nazwa);
  return c;
}

// The name of the place `wzgl` bytes into the member.
std::string NazwaWCzlonie(const TCzlon& c, size_t wzgl) {
  if (c.Wymiary == 0) return c.Nazwa;
  if (c.Wymiary == 1) {
    // An offset inside a leaf rounds down to that leaf: with Lisc 4, bytes 8 to 11 give index 2.
    const size_t i = wzgl / c.Lisc;
    return c.Nazwa + "[" + (c.Indeks ? c.Indeks(i) : std::to_string(i)) + "]";
  }
  // With Wiersz 4 and Lisc 1, byte 9 gives i = 2 and j = 1, so the name ends in "[2][1]". With
  // more than two dimensions j runs flat over all the leaves of a row.
  const size_t i = wzgl / c.Wiersz, j = (wzgl % c.Wiersz) / c.Lisc;
  return c.Nazwa + "[" + (c.Indeksy ? c.Indeksy(i, j) : std::to_string(i) + "][" + std::to_string(j)) + "]";
}

// A stretch of memory the blocks are written from: an engine table, a component's object.
struct TObszar {
  // The stretch is half-open: Do is the first byte past it, so an empty table holds no address.
  // Both pointers are borrowed and hold good only while the object lives and the table keeps its
  // buffer.
  const char* Od = nullptr;
  const char* Do = nullptr;
  size_t Element = 0;  // the size of a record; the object's own for an object
  // Set for a table: its fields' names then show the element's index, and Obszary sorts it ahead
  // of the objects.
  bool Tablica = false;
  std::string Nazwa;
  std::vector<TCzlon> Czlony;
  std::function<std::string(size_t)> NazwaRekordu;
};

// The name is the member's own spelling, so renaming the member forces the lists below to follow,
// and the names in the map change with it.
#define LUMO_CZLON(r, T, m) Czlon(r, &T::m, #m)

// One default-made record a type, kept to measure offsets on. A table's own first record would not
// do, as the table may be empty.
template <class T>
const T& Wzor() {
  static const T t{};
  return t;
}

// A member left out of such a list is still mapped, but Rozpoznaj can name it only by its byte
// offset, as "+12". The order of entries is free, since each carries its own offset and size.
std::vector<TCzlon> CzlonySygnaluSw() {
  const TSygnalSw& r = Wzor<TSygnalSw>();
  return {LUMO_CZLON(r, TSygnalSw, FlagiLamp), LUMO_CZLON(r, TSygnalSw, KodyLamp),
          LUMO_CZLON(r, TSygnalSw, Przepalone), LUMO_CZLON(r, TSygnalSw, CzasyLamp),
          LUMO_CZLON(r, TSygnalSw, Opoznienie), LUMO_CZLON(r, TSygnalSw, Flagi),
          LUMO_CZLON(r, TSygnalSw, PredkoscObrazu), LUMO_CZLON(r, TSygnalSw, Powiazania),
          LUMO_CZLON(r, TSygnalSw, Liczniki)};
}

std::vector<TCzlon> CzlonySygnaluKs() {
  const TSygnalKs& r = Wzor<TSygnalKs>();
  return {LUMO_CZLON(r, TSygnalKs, Bajty),   LUMO_CZLON(r, TSygnalKs, CzasyLamp), LUMO_CZLON(r, TSygnalKs, SlowoA),
          LUMO_CZLON(r, TSygnalKs, CzasRuchu), LUMO_CZLON(r, TSygnalKs, Bajty2),  LUMO_CZLON(r, TSygnalKs, Polozenie),
          LUMO_CZLON(r, TSygnalKs, Cel),     LUMO_CZLON(r, TSygnalKs, SlowoB),    LUMO_CZLON(r, TSygnalKs, Fazy),
          LUMO_CZLON(r, TSygnalKs, Powiazania)};
}

std::vector<TCzlon> CzlonyZwrotnicy() {
  const TZwrotnica& r = Wzor<TZwrotnica>();
  return {LUMO_CZLON(r, TZwrotnica, LicznikPrzeciazenia), LUMO_CZLON(r, TZwrotnica, OpoznienieStartu),
          LUMO_CZLON(r, TZwrotnica, Polozenie),           LUMO_CZLON(r, TZwrotnica, ZasiegA),
          LUMO_CZLON(r, TZwrotnica, ZasiegB),             LUMO_CZLON(r, TZwrotnica, PrzekorbowanieA),
          LUMO_CZLON(r, TZwrotnica, PrzekorbowanieB),     LUMO_CZLON(r, TZwrotnica, Kierunek),
          LUMO_CZLON(r, TZwrotnica, Korbowanie),          LUMO_CZLON(r, TZwrotnica, Zablokowana),
          LUMO_CZLON(r, TZwrotnica, NapedPracowal),       LUMO_CZLON(r, TZwrotnica, Rozpruta),
          LUMO_CZLON(r, TZwrotnica, Spona),               LUMO_CZLON(r, TZwrotnica, Kontrola),
          LUMO_CZLON(r, TZwrotnica, ZadanyPlus),          LUMO_CZLON(r, TZwrotnica, ZadanyMinus),
          LUMO_CZLON(r, TZwrotnica, CzasBezKontroli),     LUMO_CZLON(r, TZwrotnica, WykrytyPlus),
          LUMO_CZLON(r, TZwrotnica, WykrytyMinus),        LUMO_CZLON(r, TZwrotnica, NieWykryty),
          LUMO_CZLON(r, TZwrotnica, DokladniePlus),       LUMO_CZLON(r, TZwrotnica, DokladnieMinus),
          LUMO_CZLON(r, TZwrotnica, Usterka1),            LUMO_CZLON(r, TZwrotnica, Usterka2),
          LUMO_CZLON(r, TZwrotnica, Usterka3),            LUMO_CZLON(r, TZwrotnica, CzasUstalania)};
}

std::vector<TCzlon> CzlonyWykolejnicy() {
  const TWykolejnica& r = Wzor<TWykolejnica>();
  return {LUMO_CZLON(r, TWykolejnica, OpoznienieStartu), LUMO_CZLON(r, TWykolejnica, Polozenie),
          LUMO_CZLON(r, TWykolejnica, Kierunek),         LUMO_CZLON(r, TWykolejnica, Korbowanie),
          LUMO_CZLON(r, TWykolejnica, NapedPracowal),    LUMO_CZLON(r, TWykolejnica, Rozpruta),
          LUMO_CZLON(r, TWykolejnica, Kontrola),         LUMO_CZLON(r, TWykolejnica, ZadanyPlus),
          LUMO_CZLON(r, TWykolejnica, ZadanyMinus),      LUMO_CZLON(r, TWykolejnica, CzasBezKontroli),
          LUMO_CZLON(r, TWykolejnica, WykrytyPierwszy),  LUMO_CZLON(r, TWykolejnica, WykrytyDrugi),
          LUMO_CZLON(r, TWykolejnica, NieWykryty),       LUMO_CZLON(r, TWykolejnica, DokladniePierwszy),
          LUMO_CZLON(r, TWykolejnica, DokladnieDrugi),   LUMO_CZLON(r, TWykolejnica, Usterka1),
          LUMO_CZLON(r, TWykolejnica, Usterka2),         LUMO_CZLON(r, TWykolejnica, Usterka3),
          LUMO_CZLON(r, TWykolejnica, CzasUstalania)};
}

// These names enter the group keys as well as the field names, so an entry added or dropped here
// changes how the trains' fields are labelled in both.
std::vector<TCzlon> CzlonySkladu() {
  const TTrain& r = Wzor<TTrain>();
  return {LUMO_CZLON(r, TTrain, KierunekJazdy),  LUMO_CZLON(r, TTrain, Nazwa),          LUMO_CZLON(r, TTrain, Postoje),
          LUMO_CZLON(r, TTrain, Oczekiwanie),    LUMO_CZLON(r, TTrain, Opis3),          LUMO_CZLON(r, TTrain, Opis4),
          LUMO_CZLON(r, TTrain, OdlWygasl),      LUMO_CZLON(r, TTrain, Predkosc),       LUMO_CZLON(r, TTrain, PredkoscZadana),
          LUMO_CZLON(r, TTrain, PredkoscOdroczona), LUMO_CZLON(r, TTrain, LimitToru1),  LUMO_CZLON(r, TTrain, LimitToru2),
          LUMO_CZLON(r, TTrain, LimitPredkosci), LUMO_CZLON(r, TTrain, Vmax),           LUMO_CZLON(r, TTrain, CzasOdjazdu),
          LUMO_CZLON(r, TTrain, Kilometr),       LUMO_CZLON(r, TTrain, Przesuniecie),   LUMO_CZLON(r, TTrain, Przyspieszenie),
          LUMO_CZLON(r, TTrain, Opoznienie),     LUMO_CZLON(r, TTrain, Wykolejony),     LUMO_CZLON(r, TTrain, Manewr),
          LUMO_CZLON(r, TTrain, HamujDoZadanej), LUMO_CZLON(r, TTrain, FlagaDocisnij),  LUMO_CZLON(r, TTrain, FlagaOdrzuc),
          LUMO_CZLON(r, TTrain, SygnalManewru),  LUMO_CZLON(r, TTrain, NaSygnaleRozkazu), LUMO_CZLON(r, TTrain, NaSygnaleRozkazuTyl),
          LUMO_CZLON(r, TTrain, Minal40),        LUMO_CZLON(r, TTrain, StojPrzedW4),    LUMO_CZLON(r, TTrain, GotowDoOdjazdu),
          LUMO_CZLON(r, TTrain, WRozruchu),      LUMO_CZLON(r, TTrain, UwagaW5),        LUMO_CZLON(r, TTrain, RuszManewr),
          LUMO_CZLON(r, TTrain, RuszSygnal),     LUMO_CZLON(r, TTrain, CzekaPrzedSBL),  LUMO_CZLON(r, TTrain, PoRozkazie),
          LUMO_CZLON(r, TTrain, Pomin390),       LUMO_CZLON(r, TTrain, MinalSBL),       LUMO_CZLON(r, TTrain, StojPrzedW5),
          LUMO_CZLON(r, TTrain, Ogr20W5),        LUMO_CZLON(r, TTrain, KilometrMaleje), LUMO_CZLON(r, TTrain, Stan),
          LUMO_CZLON(r, TTrain, Czuwanie),       LUMO_CZLON(r, TTrain, Granica),        LUMO_CZLON(r, TTrain, OdlegloscWGranicy),
          LUMO_CZLON(r, TTrain, OdlHamowania),   LUMO_CZLON(r, TTrain, OdlPoOdprzegu),  LUMO_CZLON(r, TTrain, BlokadaManewrowa),
          LUMO_CZLON(r, TTrain, BlokadaSygnalowa), LUMO_CZLON(r, TTrain, OdlZglosRadio), LUMO_CZLON(r, TTrain, OdlPotwRadio),
          LUMO_CZLON(r, TTrain, OdlPowtorzRadio), LUMO_CZLON(r, TTrain, TrescPowtorzenia), LUMO_CZLON(r, TTrain, OdlKoniecSieci),
          LUMO_CZLON(r, TTrain, OdlZglosWykol),  LUMO_CZLON(r, TTrain, OdlDefekt),      LUMO_CZLON(r, TTrain, OdlZglosStop),
          LUMO_CZLON(r, TTrain, CzasKary),       LUMO_CZLON(r, TTrain, CzasPostoju),    LUMO_CZLON(r, TTrain, CzasOdroczenia),
          LUMO_CZLON(r, TTrain, MaskaSygnalow),  LUMO_CZLON(r, TTrain, Dozwolone),      LUMO_CZLON(r, TTrain, DozwoloneNowe),
          LUMO_CZLON(r, TTrain, OdlRozkazu),     LUMO_CZLON(r, TTrain, OdlNakazu),      LUMO_CZLON(r, TTrain, Odstep),
          LUMO_CZLON(r, TTrain, OdlDyktowania),  LUMO_CZLON(r, TTrain, OdlJazdyNaSz),   LUMO_CZLON(r, TTrain, CzasPredkosci),
          LUMO_CZLON(r, TTrain, PredkoscPoCzasie), LUMO_CZLON(r, TTrain, PredkoscWarunkowa), LUMO_CZLON(r, TTrain, Ogr20),
          LUMO_CZLON(r, TTrain, Ogr30),          LUMO_CZLON(r, TTrain, ZwolnienieOgr30), LUMO_CZLON(r, TTrain, BezUwagiW5),
          LUMO_CZLON(r, TTrain, RampaGotowosci), LUMO_CZLON(r, TTrain, RampaKierunku),  LUMO_CZLON(r, TTrain, CzasAktywnosci)};
}

std::vector<TCzlon> CzlonyRogatki() {
  const TRogatka& r = Wzor<TRogatka>();
  return {LUMO_CZLON(r, TRogatka, Polozenie), LUMO_CZLON(r, TRogatka, Sterowanie), LUMO_CZLON(r, TRogatka, Usterka1),
          LUMO_CZLON(r, TRogatka, Usterka2),  LUMO_CZLON(r, TRogatka, Zamknieta),  LUMO_CZLON(r, TRogatka, Otwarta)};
}

// Obszary passes this list without a record namer, so these fields show the element's index and no
// name in parentheses.
std::vector<TCzlon> CzlonyIzolacji() {
  const TIzolacjaTorowa& r = Wzor<TIzolacjaTorowa>();
  return {LUMO_CZLON(r, TIzolacjaTorowa, Osie),     LUMO_CZLON(r, TIzolacjaTorowa, Migotanie),
          LUMO_CZLON(r, TIzolacjaTorowa, Symulowana), LUMO_CZLON(r, TIzolacjaTorowa, Usterka),
          LUMO_CZLON(r, TIzolacjaTorowa, KoniecPoZwolnieniu), LUMO_CZLON(r, TIzolacjaTorowa, Wolny)};
}

std::vector<TCzlon> CzlonySygnalizacji() {
  const TSygnalizacjaDrogowa& r = Wzor<TSygnalizacjaDrogowa>();
  return {LUMO_CZLON(r, TSygnalizacjaDrogowa, FazaA),   LUMO_CZLON(r, TSygnalizacjaDrogowa, FazaB),
          LUMO_CZLON(r, TSygnalizacjaDrogowa, ZalA),    LUMO_CZLON(r, TSygnalizacjaDrogowa, ZalB),
          LUMO_CZLON(r, TSygnalizacjaDrogowa, UsterkaA), LUMO_CZLON(r, TSygnalizacjaDrogowa, UsterkaB),
          LUMO_CZLON(r, TSygnalizacjaDrogowa, SwiatloA), LUMO_CZLON(r, TSygnalizacjaDrogowa, SwiatloB),
          LUMO_CZLON(r, TSygnalizacjaDrogowa, PoprzednieA), LUMO_CZLON(r, TSygnalizacjaDrogowa, PoprzednieB)};
}

// Measured on the station's own object instead of a default-made one. The entries at positions 0
// and 2 get their index namers below by position, so a change of order here must be carried over
// there.
std::vector<TCzlon> CzlonyZaleznosci(const TZaleznosci& z) {
  std::vector<TCzlon> c = {LUMO_CZLON(z, TZaleznosci, FlagiPrzebiegow), LUMO_CZLON(z, TZaleznosci, FlagiManewrowe),
                           LUMO_CZLON(z, TZaleznosci, CzasySz),         LUMO_CZLON(z, TZaleznosci, ZnacznikiBlokad),
                           LUMO_CZLON(z, TZaleznosci, ZadaniaDzwonka),  LUMO_CZLON(z, TZaleznosci, ZadaniaLampki),
                           LUMO_CZLON(z, TZaleznosci, StanDzwonka),     LUMO_CZLON(z, TZaleznosci, StanLampki),
                           LUMO_CZLON(z, TZaleznosci, RogatkiZamkniete)};
  // Names for the second index of FlagiPrzebiegow. The lambda copies the array, because it is
  // called long after this function has returned.
  constexpr const char* flagi[] = {"Ustawiony", "Zamkniety", "Wjechal", "Zwolnienie"};
  // Joins both indices with "][", so flag 1 of a route reads "FlagiPrzebiegow[route's
  // name][Zamkniety]". A flag index of 4 or more falls back to its number; the route index must
  // lie within tablice::Trasy.
  c[0].Indeksy = [flagi](size_t r, size_t f) {
    return std::string(tablice::Trasy[r].Nazwa) + "][" + (f < 4 ? flagi[f] : std::to_string(f));
  };
  c[2].Indeks = [](size_t r) { return std::string(tablice::Trasy[r].Nazwa); };
  return c;
}

std::vector<TCzlon> CzlonyBlokady(const TBLC& b) {
  return {LUMO_CZLON(b, TBLC, TBlok),         LUMO_CZLON(b, TBLC, Odwr),           LUMO_CZLON(b, TBLC, Dziala),
          LUMO_CZLON(b, TBLC, Po),            LUMO_CZLON(b, TBLC, Poz),            LUMO_CZLON(b, TBLC, Ko),
          LUMO_CZLON(b, TBLC, OpoznieniePoz), LUMO_CZLON(b, TBLC, Pwl),            LUMO_CZLON(b, TBLC, Przesuw),
          LUMO_CZLON(b, TBLC, TrzymaniePwl),  LUMO_CZLON(b, TBLC, W),              LUMO_CZLON(b, TBLC, Z),
          LUMO_CZLON(b, TBLC, SKP),           LUMO_CZLON(b, TBLC, dKo),            LUMO_CZLON(b, TBLC, Pml),
          LUMO_CZLON(b, TBLC, StanObwS),      LUMO_CZLON(b, TBLC, PotwierdzenieKo), LUMO_CZLON(b, TBLC, WcisnietyKo)};
}

// Covers the vector's records, not the vector object. The pointers come from data(), so anything
// that reallocates the vector leaves the stretch pointing at freed memory.
template <class T>
TObszar Tabela(const std::vector<T>& v, std::string nazwa, std::vector<TCzlon> czlony = {},
               std::function<std::string(size_t)> nazwaRekordu = {}) {
  TObszar o;
  o.Od = reinterpret_cast<const char*>(v.data());
  o.Do = o.Od + v.size() * sizeof(T);
  o.Element = sizeof(T);
  o.Tablica = true;
  o.Nazwa = std::move(nazwa);
  o.Czlony = std::move(czlony);
  o.NazwaRekordu = std::move(nazwaRekordu);
  return o;
}

// A stretch of one element, the whole object, so the element number computed in Rozpoznaj is 0 and
// is left out of the name.
template <class T>
TObszar Obiekt(const T& t, std::string nazwa, std::vector<TCzlon> czlony = {}) {
  TObszar o;
  o.Od = reinterpret_cast<const char*>(&t);
  o.Do = o.Od + sizeof(T);
  // The size is that of the static type T, and memory the object merely points to lies outside the
  // stretch.
  o.Element = sizeof(T);
  o.Nazwa = std::move(nazwa);
  o.Czlony = std::move(czlony);
  return o;
}

// Holds the vector by reference and looks the name up only when a field is met, so the vector must
// outlive the namer. An index past the end yields an empty name.
template <class T>
std::function<std::string(size_t)> PoNazwie(const std::vector<T>& v) {
  return [&v](size_t i) { return i < v.size() ? v[i].Nazwa : std::string(); };
}

// Every stretch of memory the blocks are written from that this map names.
std::vector<TObszar> Obszary(const TStacja& s) {
  const TSRK& e = *s.SRK1;
  std::vector<TObszar> o = {
      Tabela(e.FZwrotnice, "FZwrotnice", CzlonyZwrotnicy(), PoNazwie(e.FZwrotnice)),
      Tabela(e.FWykolejnice, "FWykolejnice", CzlonyWykolejnicy(), PoNazwie(e.FWykolejnice)),
      Tabela(e.FSygnalySw, "FSygnalySw", CzlonySygnaluSw(), PoNazwie(e.FSygnalySw)),
      Tabela(e.FSygnalyKs, "FSygnalyKs", CzlonySygnaluKs(), PoNazwie(e.FSygnalyKs)),
      Tabela(e.FWskazniki, "FWskazniki"),
      Tabela(e.FCzujniki, "FCzujniki"),
      Tabela(e.FHamulce, "FHamulce"),
      Tabela(e.FRadary, "FRadary"),
      Tabela(e.FDetektory, "FDetektory"),
      Tabela(e.FObrotnice, "FObrotnice"),
      Tabela(e.FPrzesuwnice, "FPrzesuwnice"),
      Tabela(e.FIzolacje, "FIzolacje", CzlonyIzolacji()),
      Tabela(e.FEony, "FEony"),
      Tabela(e.FWartosciTorow, "FWartosciTorow"),
      Tabela(e.FRogatki, "FRogatki", CzlonyRogatki(), PoNazwie(e.FRogatki)),
      Tabela(e.FSygnalizacjeDrogowe, "FSygnalizacjeDrogowe", CzlonySygnalizacji(), PoNazwie(e.FSygnalizacjeDrogowe)),
      Tabela(e.FNapedy, "FNapedy"),
      Tabela(e.FSklady, "FSklady", CzlonySkladu(), PoNazwie(e.FSklady)),
      Obiekt(e, "TSRK"),
      Obiekt(*s.Zaleznosci, "Zaleznosci", CzlonyZaleznosci(*s.Zaleznosci)),
      Obiekt(*s.BLC1Z, "BLC1Z", CzlonyBlokady(*s.BLC1Z)),
      Obiekt(*s.BLC1W, "BLC1W", CzlonyBlokady(*s.BLC1W)),
      Obiekt(*s.BLC2Z, "BLC2Z", CzlonyBlokady(*s.BLC2Z)),
      Obiekt(*s.BLC1L, "BLC1L", CzlonyBlokady(*s.BLC1L)),
      Obiekt(*s.EAP2L, "EAP2L"),
      Obiekt(*s.PostSKPTW, "PostSKPTW"),
      Obiekt(*s.KM_69_708, "KM_69_708"),
      Obiekt(*s.Wilamowice, "Wilamowice"),
      Obiekt(*s.VEZUZU, "VEZUZU"),
      Obiekt(*s.TestowoW, "TestowoW"),
      Obiekt(*s.TestowoZ, "TestowoZ"),
      Obiekt(*s.StanUZK, "StanUZK"),
      Obiekt(s, "TStacja"),
  };
  // The three panels share the type TPulpit, so the panel's name is put before each table's to
  // keep their groups apart.
  const std::pair<const TPulpit*, const char*> pulpity[] = {
      {s.Pulpit.get(), "Pulpit"}, {s.PulpitTel.get(), "PulpitTel"}, {s.PulpitRadio.get(), "PulpitRadio"}};
  for (const auto& [p, nazwa] : pulpity) {
    const std::string n = nazwa;
    o.push_back(Tabela(p->Przyciski(), n + ".Przyciski"));
    o.push_back(Tabela(p->LampyS(), n + ".LampyS"));
    o.push_back(Tabela(p->Liczniki(), n + ".Liczniki"));
    o.push_back(Tabela(p->LampyD(), n + ".LampyD"));
    o.push_back(Tabela(p->GrupyLamp(), n + ".Grupy"));
    o.push_back(Tabela(p->Mierniki(), n + ".Mierniki"));
    o.push_back(Tabela(p->Animacje(), n + ".Animacje"));
    o.push_back(Obiekt(*p, n));
  }
  // The tables first: an object holds the vectors, not their records.
  std::stable_sort(o.begin(), o.end(), [](const TObszar& a, const TObszar& b) { return a.Tablica > b.Tablica; });
  // Rozpoznaj takes the first stretch that holds an address, so this order decides the name
  // wherever two stretches overlap.
  return o;
}

// ---- The writers' account, kept

class TZapisMapy final : public IMapaPol {
 public:
  TZapisMapy(TMapaStanu& m, const TZapisStrumienia& z, std::vector<TObszar> obszary)
      : m_(m), z_(z), obszary_(std::move(obszary)) {}

  // Starts a section: places count from 0 again and no list is open or awaited. Groups and the
  // record counter carry on, so record numbers stay unique over the whole map.
  void Odcinek(int n) {
    odcinek_ = n;
    poziomy_.clear();
    porzadek_ = 0;
    oczekujaca_ = -1;
    ostatniObszar_ = -1;
  }

  // Files one written field under a group and a record. The address decides both when a stretch
  // holds it; otherwise the field's place does.
  void Pole(const TPole& p) override {
    TMapaStanu::TPole f;
    static_cast<IMapaPol::TPole&>(f) = p;
    // The kept copy drops the address, so the map holds no pointer into the station; the matching
    // below reads it from p.
    f.Adres = nullptr;
    f.Odcinek = odcinek_;
    const std::string& odc = m_.Odcinki[static_cast<size_t>(odcinek_)];
    // The counter of the innermost open record, or the section's own outside lists. It refers into
    // poziomy_, so it must not be used after the push_back below.
    int& nastepny = poziomy_.empty() ? porzadek_ : poziomy_.back().Porzadek;
    // The third field of a section is "#2". If that field is a list's count, the first field of
    // each of its records is "L2#0", the same for every record.
    const std::string miejsce = Miejsce() + "#" + std::to_string(nastepny);
    const int porzadek = ++nastepny;
    std::string klucz, nazwa;
    if (Rozpoznaj(p.Adres, klucz, nazwa, f.Rekord)) {
      // The key has no element index, so the same member of all the records of a table falls into
      // one group, while the name tells the records apart.
      f.Grupa = Grupa(odc + " " + klucz);
      f.Nazwa = odc + " " + nazwa;
    } else {
      // A field outside the stretches breaks the run, so the next recognised field opens a new
      // record even in the element seen before.
      ostatniObszar_ = -1;
      f.Grupa = Grupa(odc + " " + miejsce);
      f.Rekord = poziomy_.empty() ? -1 : poziomy_.back().Rekord;
      // Outside any list there is no record to belong to: Rekord is -1 and the field is marked as
      // standing alone.
      f.Pojedyncze = poziomy_.empty();
      f.Nazwa = odc + " " + miejsce;
    }
    m_.Pola.push_back(std::move(f));
    // The count of a list is a field of the record the list lies in; its records come after.
    if (p.Rodzaj == IMapaPol::TRodzaj::Licznik && oczekujaca_ >= 0) {
      // Only a count that follows PoczatekListy opens a list; another count is a field like the
      // rest.
      TMapaStanu::TLista& l = m_.Listy[static_cast<size_t>(oczekujaca_)];
      l.Licznik = p.Od;
      l.Grupa = Grupa(odc + " lista " + miejsce);
      // porzadek was taken after the increment, so porzadek - 1 is the count's own place. The
      // record stays -1 until Rekord is called.
      poziomy_.push_back({oczekujaca_, porzadek - 1, -1, 0});
      oczekujaca_ = -1;
    }
  }

  void PoczatekListy() override {
    TMapaStanu::TLista l;
    l.Odcinek = odcinek_;
    m_.Listy.push_back(l);
    // Kept as an index, not a pointer, since m_.Listy grows when inner lists are added. The list
    // becomes a level only once its count arrives in Pole.
    oczekujaca_ = static_cast<int>(m_.Listy.size()) - 1;
  }

  // Must be called before the record's fields are written, as the stream's size at this moment is
  // stored as the record's start. It needs an open list, so the count has to come first.
  void Rekord() override {
    TPoziom& p = poziomy_.back();
    m_.Listy[static_cast<size_t>(p.Lista)].Rekordy.push_back(z_.Rozmiar());
    // Counting afresh gives the same place in every record the same name, which is what groups
    // them.
    p.Porzadek = 0;
    p.Rekord = nastepnyRekord_++;
    ostatniObszar_ = -1;
  }

  void KoniecListy() override {
    // An empty list arrives here with no entries in Rekordy; its end is still recorded and its
    // level removed.
    m_.Listy[static_cast<size_t>(poziomy_.back().Lista)].Koniec = z_.Rozmiar();
    poziomy_.pop_back();
    ostatniObszar_ = -1;
  }

 private:
  struct TPoziom {
    int Lista;
    int Miejsce;   // the list's place among the fields of the record it lies in
    int Rekord;    // the record being written
    int Porzadek;  // the next field's place in that record
  };

  // The place of a field that no named stretch holds: its lists' places and its own.
  std::string Miejsce() const {
    std::string w;
    // A list at place 2 holding a list at place 1 gives "L2/L1"; outside lists the text is empty.
    for (size_t i = 0; i < poziomy_.size(); ++i) w += "L" + std::to_string(poziomy_[i].Miejsce) + (i + 1 < poziomy_.size() ? "/" : "");
    return w;
  }

  // Returns the key's number, which is also its index in m_.Grupy: a new key takes the current
  // size and is appended at once, so the two must grow together.
  int Grupa(const std::string& klucz) {
    auto [it, nowa] = grupy_.try_emplace(klucz, static_cast<int>(m_.Grupy.size()));
    if (nowa) m_.Grupy.push_back(klucz);
    return it->second;
  }

  // Finds the stretch that holds the address and fills in the group key, the full name and the
  // record number. On false the outputs are untouched and Pole falls back to the place.
  bool Rozpoznaj(const void* adres, std::string& klucz, std::string& nazwa, int& rekord) {
    if (!adres) return false;
    const char* a = static_cast<const char*>(adres);
    for (size_t i = 0; i < obszary_.size(); ++i) {
      const TObszar& o = obszary_[i];
      if (a < o.Od || a >= o.Do) continue;
      const size_t wzgl = static_cast<size_t>(a - o.Od);
      // With 40-byte records, offset 90 gives element n = 2 and byte w = 10 within it.
      const size_t n = wzgl / o.Element, w = wzgl % o.Element;
      // Stands when no listed member covers the byte.
      std::string czlon = "+" + std::to_string(w);
      for (const TCzlon& c : o.Czlony)
        if (w >= c.Od && w < c.Od + c.Rozmiar) czlon = NazwaWCzlonie(c, w - c.Od);
      klucz = o.Nazwa + "." + czlon;
      nazwa = o.Nazwa;
      if (o.Tablica) {
        nazwa += "[" + std::to_string(n) + "]";
        if (o.NazwaRekordu) nazwa += "(" + o.NazwaRekordu(n) + ")";
      }
      nazwa += "." + czlon;
      // A record is its consecutive fields in one element.
      const int64_t id = static_cast<int64_t>(i) << 32 | static_cast<int64_t>(n);
      // The id packs the stretch's index above the element's number and is never negative, so -1
      // matches no element. Coming back to an element after another one opens a new record.
      if (id != ostatniObszar_) {
        ostatniObszar_ = id;
        rekordObszaru_ = nastepnyRekord_++;
      }
      rekord = rekordObszaru_;
      return true;
    }
    return false;
  }

  TMapaStanu& m_;
  const TZapisStrumienia& z_;
  std::vector<TObszar> obszary_;
  std::map<std::string, int> grupy_;
  std::vector<TPoziom> poziomy_;
  int odcinek_ = -1;
  int porzadek_ = 0;
  int oczekujaca_ = -1;
  // Shared by list records and by runs within a stretch, so a number never means two records.
  // Numbers may be skipped, as a list record takes one even if all its fields are recognised by
  // address.
  int nastepnyRekord_ = 0;
  int64_t ostatniObszar_ = -1;
  int rekordObszaru_ = -1;
};

}  // namespace

// Returns the map and puts the bytes it describes into plik, replacing what was there.
TMapaStanu TMapaStanu::Zapisz(TStacja& s, std::vector<uint8_t>& plik) {
  TMapaStanu m;
  // Filled in the same order as the writing loop below, so a section's running number is its index
  // here.
  for (const TOdcinekStanu& o : OdcinkiStanu()) m.Odcinki.push_back(o.Nazwa);
  TZapisStrumienia z;
  // The stretches are taken now, from the station as it stands; mapa also refers to m and z, which
  // must be declared before it.
  TZapisMapy mapa(m, z, Obszary(s));
  z.UstawMape(&mapa);
  z.String(ZnacznikStanu);
  int n = 0;
  for (const TOdcinekStanu& o : OdcinkiStanu()) {
    // Has to precede the section's writer, or its fields would be filed under the section before.
    mapa.Odcinek(n++);
    o.Zapisz(s, z);
  }
  z.String(ZnacznikStanu);
  // Detaches the map while it still exists: mapa is destroyed before z, which would otherwise be
  // left with a dangling pointer.
  z.UstawMape(nullptr);
  plik = z.Zabierz();
  return m;
}

}  // namespace lumo
