// Pictures of the four panels as the panel component composes them, saved for a look: each as it
// stands after loading, and each in a working state (lamps lit and blinking phases shown, counters
// moved, the gauge needle up, a plate and a cap hung on the desk). They go to
// <temp>/lumo_panel_data/.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "NazwyElementow.h"
#include "PanelePulpitu.h"
#include "platform/qt/ObrazyQt.h"

namespace lumo::test {
namespace {

int Indeks(const std::vector<std::string>& nazwy, const std::string& n) {
  for (size_t i = 0; i < nazwy.size(); ++i)
    if (nazwy[i] == n) return int(i);
  ADD_FAILURE() << "no element " << n;
  return -1;
}

struct TKlawiszeTestowe : IKlawisze {
  bool ctrl = false, shift = false;
  bool Ctrl() override { return ctrl; }
  bool Shift() override { return shift; }
  bool K() override { return false; }
};

std::filesystem::path KatalogArtefaktow() {
  const auto k = std::filesystem::temp_directory_path() / "lumo_panel_data";
  std::filesystem::create_directories(k);
  return k;
}

void Zapisz(TPulpit& p, const std::string& nazwa) {
  const auto sciezka = KatalogArtefaktow() / (nazwa + ".png");
  ASSERT_TRUE(ZapiszObraz(p.Obraz(), sciezka.string())) << sciezka;
  ASSERT_TRUE(std::filesystem::file_size(sciezka) > 0);
  std::cout << "[ artefakt ] " << sciezka.string() << "\n";
}

// Ticks until the lamps' colour delays and the needles have settled.
void Odczekaj(TPulpit& p) {
  for (int i = 0; i < 40; ++i) p.Odswiez(50, 0.25 + i * 50.0 / 86400000.0);
}

TEST(ObrazyPaneli, ZapisujeObrazyDoObejrzenia) {
  for (const TOpisPanelu& opis : OpisyPaneli()) {
    auto p = ZbudujPanel(opis);
    p->PrUst = 0;
    Odczekaj(*p);
    Zapisz(*p, opis.tekst);
  }

  // The desk at work: the route from A onto track 4 locked (switches 1, 3 and 9ab in plus, lit
  // white), a train on track 3 and on the line to Wilamowice, every other switch shown in its
  // position, the stop lamps of the signals, A showing proceed, block lamps, counters and plates.
  {
    auto p = ZbudujPanel(OpisyPaneli()[0]);
    p->PrUst = 0;
    const auto& n = NazwyPaneli().at("PULPIT");
    auto s = [&](const std::string& x) { return Indeks(n.slight, x); };
    auto d = [&](const std::string& x) { return Indeks(n.dlight, x); };
    auto g = [&](const std::string& x) { return Indeks(n.dlightgroup, x); };
    for (const std::string& l : n.slight)
      if ((l.size() >= 2 && l.back() == 'c' && l != "Ac") || (l.rfind("Tm", 0) == 0 && l.back() == 'n'))
        p->ZapalSLight(s(l));
    p->ZapalSLight(s("Az"));
    p->ZapalSLight(s("ToAz"));
    p->ZapalSLight(s("ISpAz"));
    p->ZapalSLight(s("ToBp"));
    p->MigajSLight(s("Bb"), -1);
    p->ZapalSLight(s("kr23cd"));
    p->ZapalSLight(s("przetw1"));
    p->ZapalSLight(s("skp_rg1_z"));
    p->ZapalSLight(s("skp_rg2_z"));
    p->ZapalSLight(s("BLC2Z_np"));
    p->ZapalSLight(s("tw_wyj"));
    for (const std::string& l : n.dlight) {
      if (l.size() > 3 && l.substr(l.size() - 3) == "knp") p->ZapalDLight(d(l), 4);
      if (l.rfind("BLC", 0) == 0 || l.rfind("EAP", 0) == 0) p->ZapalDLight(d(l), 1);
    }
    p->ZapalDLight(d("BLC2Z_po"), 2);
    for (const char* x : {"1knp", "3knp", "9abknp"}) p->ZapalDLight(d(x), 1);
    p->ZgasDLight(d("23cdknp"));
    p->MigajDLight(d("23cdknm"), 2, 0);
    for (const char* x : {"ITA", "1w", "3w", "IT4a", "9abp", "IT4b"}) p->ZapalDLightGroup(g(x), 1);
    for (const char* x : {"IT3", "IT1L", "IT1c"}) p->ZapalDLightGroup(g(x), 2);
    p->ZapalDLightGroup(g("IT1WA"), 2);
    for (int i = 0; i < 7; ++i) {
      p->NapnijLicznik(Indeks(n.counter, "sza"));
      p->ZliczLicznik(Indeks(n.counter, "sza"));
    }
    p->NapnijLicznik(Indeks(n.counter, "szb"));
    p->UstawMiernik(1, 0.26f);
    // a plate hung where a click under the button 'F' puts it, a cap on the button 'D3'
    auto srodek = [&](const std::string& x) {
      const TPrzycisk& b = p->Przyciski()[Indeks(n.button, x)];
      return TPulpit::PozycjaSiatki(b.x, b.y);
    };
    const auto f = srodek("F"), d3 = srodek("D3");
    p->DodajTabliczke(f.x - 48, f.y + 45 - 26, 95, 52, 0, 0, 12, 8);
    p->DodajTabliczke(d3.x - 6, d3.y - 6, 11, 11, 855, 0, 0, 0);
    // 'A' kept pressed with Shift (the hand on it), the seal of 'zb' broken with Ctrl
    TKlawiszeTestowe klawisze;
    p->UstawKlawisze(&klawisze);
    const auto a = srodek("A"), zb = srodek("zb");
    klawisze.shift = true;
    p->MouseDown(TPrzyciskMyszy::Lewy, a.x - 1, a.y - 1);
    p->MouseUp(TPrzyciskMyszy::Lewy, a.x - 1, a.y - 1);
    klawisze.shift = false;
    klawisze.ctrl = true;
    p->MouseDown(TPrzyciskMyszy::Prawy, zb.x - 1, zb.y - 1);
    klawisze.ctrl = false;
    EXPECT_TRUE(p->Przyciski()[Indeks(n.button, "A")].trzymany);
    EXPECT_FALSE(p->Przyciski()[Indeks(n.button, "zb")].zaplombowany);
    Odczekaj(*p);
    Zapisz(*p, "PULPIT_praca");
  }
  {
    auto p = ZbudujPanel(OpisyPaneli()[1]);
    p->ZapalAnimacje(0);
    p->ZapalAnimacje(3);
    Odczekaj(*p);
    Zapisz(*p, "KTE_praca");
  }
  {
    auto p = ZbudujPanel(OpisyPaneli()[2]);
    p->UstawKlatke(0, 2);
    p->UstawKlatke(1, 2);
    p->UstawKlatke(2, 1);
    p->UstawKlatke(3, 2);
    Odczekaj(*p);
    Zapisz(*p, "RADIO_praca");
  }
  {
    auto p = ZbudujPanel(OpisyPaneli()[3]);
    for (int i = 0; i < 3; ++i) p->ZapalSLight(i);
    p->UstawKlatke(0, 1);
    p->UstawKlatke(1, 1);
    p->NapnijLicznik(1);
    Odczekaj(*p);
    Zapisz(*p, "ERP5_praca");
  }
}

}  // namespace
}  // namespace lumo::test
