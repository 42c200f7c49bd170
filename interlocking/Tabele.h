#pragma once
// The interlocking's tables turned from their texts into engine indexes, once, when the
// interlocking is made (a name that is not in the register stops it at once).
#include <array>
#include <string_view>
#include <vector>

#include "interlocking/TZaleznosci.h"

namespace lumo {

namespace tablice {
struct TSemaforGlowny;
}

// A route locked (its +1 set) while the positions hold and not while all of the "unless" ones do.
struct TZamkniecieTrasy {
  int Trasa = -1;
  TPolozenia Przy, Chyba;
};
using TZamkniecia = std::vector<TZamkniecieTrasy>;

struct TZaleznosci::TTabele {
  struct TWariant {
    int Trasa = -1;
    TPolozenia Polozenia;
    std::vector<int> Obwody;
    int Podejscie = -1;  // circuit free, or the route already set
    std::vector<TUrzadzenieBlokowe> MO1, MP1;
    int Znacznik = -1;
    bool ZnacznikLubUstawiony = false;
    bool Rogatki = false;
    bool Bez28cdWMinusie = false;
  };
  struct TTrasaPolozenia {
    int Trasa = -1;
    TPolozenia Polozenia;
  };
  struct TSciezka {
    TPolozenia Polozenia;
    int Pierwszy = -1, Nastepny = -1;
  };
  struct TPrzyciskZwrotnicy {
    int Przycisk = -1;
    TPolozenie A, B;
    bool MaB = false;
    TZamkniecia Blokuja;
    std::vector<int> Obwody;
    int Pomocniczy = -1, Reset = -1;
    TPolozenie Resetuje;
    std::vector<int> ObwodyResetu;
    int LampaResetu = -1;
  };
  struct TKontrola {
    int G1 = -1, G2 = -1, G3 = -1, L1 = -1, L2 = -1;
    TPolozenia Plus, Minus;
    int Obwod = -1;
    TZamkniecia Zamkniecie;
    TPolozenie Rozpruta;
    bool Slight = false;
  };
  struct TKontrolaObwodu {
    int Grupa = -1, Obwod = -1;
    TZamkniecia Zamkniecie;
  };
  struct TGrupaRozprucia {
    TPolozenia Elementy;
    std::vector<int> Obwody;
    int Przycisk = -1, Pomocniczy = -1;
    TPolozenie Rozpruty;
    int Lampa = -1;
  };
  struct TNastepca {
    TPolozenie Partner;
    bool TakzeMinus = false;
    bool Jest = false;
  };
  struct TKlasa {
    int Klasa;  // -1 full, 10, 6, 4
    TPolozenia Polozenia;
  };
  struct TNastepny {
    int Sygnal;
    TPolozenia Polozenia;
  };
  // One signal of the pass: a main signal with a route, a repeater, or a shunting-only signal.
  struct TSemafor {
    int Sygnal = -1;
    int Trasa = -1;
    std::vector<TKlasa> Predkosc;
    std::vector<TNastepny> Nastepne;
    bool Staly = false;
    int StalaKlasa = 0;
    bool MaW = false;
    TPolozenia W;
    int Manewrowy = -1;  // shunting record
    int Glowny = -1;     // repeater: the main signal's engine index
    int Opoznienie = 0;  // repeater's delay
  };
  struct TLampy {
    int S1 = -1, S2 = -1, S3 = -1;
    int Rodzaj = -1;  // tablice::TRodzajLamp; -1: no lamps
  };

  std::vector<TWariant> Warianty;
  std::array<std::vector<int>, TZaleznosci::LiczbaPrzebiegow> WariantyTrasy;
  std::vector<int> Kolejnosc;
  std::vector<TTrasaPolozenia> DoC, NaB, NaA;
  std::array<std::vector<TSciezka>, TZaleznosci::LiczbaPrzebiegow> Sciezki;
  std::vector<TPrzyciskZwrotnicy> Zwrotnice;
  std::vector<int> PrzyciskZwrotnicy;  // desk button -> row of Zwrotnice, -1
  std::vector<int> ResetZwrotnicy;     // 'kr…' button -> row, -1
  std::vector<int> PomocniczyZwrotnicy;  // 'piz…' button -> row, -1
  std::vector<TKontrola> Kontrole;
  std::vector<TKontrolaObwodu> KontroleObwodow;
  std::vector<TGrupaRozprucia> Rozprucia;
  std::vector<TNastepca> NastepcyZw;  // by switch engine index
  std::vector<TSemafor> Semafory;
  std::vector<TLampy> Lampy;  // by signal engine index
  std::vector<int> TrasaPrzycisku, TrasaZwolnienia, TrasaSz;  // desk button -> route, -1

  // Read whole when the interlocking is made, table by table.
  TTabele();

 private:
  void CzytajWarianty();
  // One further condition of a route variant.
  static void CzytajWarunek(TWariant& c, std::string_view warunek);
  void CzytajKolejnoscISciezki();
  void CzytajPrzyciskiZwrotnic();
  // The points' and circuits' indications, the trailed points' groups and the points that move
  // with another.
  void CzytajKontrole();
  void CzytajSemafory();
  static void CzytajSemaforGlowny(TSemafor& c, const tablice::TSemaforGlowny& g);
  void CzytajLampy();
  void CzytajPrzyciskiTras();
};

}  // namespace lumo
