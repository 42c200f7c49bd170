// The phone box's presses: the fields read and checked, and the telephonogram of each reply
// button worded, confirmed, written, handed to the post and registered for its repeat-back.
#include "comms/SkrzynkaTel.h"

#include <algorithm>

#include "comms/ObslugaPosterunkuD.h"
#include "comms/Telefon.h"
#include "comms/TelefonogramyPostD.h"
#include "comms/WzorTel.h"
#include "platform/Czas.h"
#include "platform/Liczby.h"
#include "platform/Tekst.h"
#include "posts/TPostD.h"
#include "posts/TPostR.h"

namespace lumo {

namespace {

constexpr int32_t CzasKmPowrotu = 43200000;     // 12 h after the request
constexpr int32_t CzasKmPoOdjezdzie = 10800000;  // 3 h after the departure report
constexpr const char* PropozycjaJazdyDo = "kilometra ... i z powrotem";

std::vector<std::string> Podziel(const std::string& s, char c) {
  std::vector<std::string> w;
  size_t i = 0;
  for (size_t j; (j = s.find(c, i)) != std::string::npos; i = j + 1) w.push_back(s.substr(i, j - i));
  w.push_back(s.substr(i));
  return w;
}

bool ZawieraManewr(const std::string& s) { return PozycjaZnakow("manewr", NaMale(s)) > 0; }

// Codes whose track field is cleared only for shunting runs; codes whose reason field is cleared.
bool TorTylkoManewr(int kod) { return kod == 4 || kod == 5 || kod == 7 || kod == 8 || kod == 9; }
bool CzyscPowod(int kod) { return kod == 10 || kod == 12 || kod == 18; }

}  // namespace

bool TSkrzynkaTel::ParsujNumerTel(const std::string& tekst, bool tor) {
  std::string klasy = "-";
  for (size_t i = 0; i < tekst.size();) {
    const char32_t c = CzytajZnak(tekst, i);
    const char k = (c >= U'0' && c <= U'9') ? 'c' : c == U' ' ? '_' : 'l';
    if (klasy.back() != k) klasy += k;
  }
  if (tor) return klasy == "-c" || klasy == "-cl";
  return klasy == "-c" || klasy == "-lc" || (klasy == "-l_c" && JestManewr(tekst));
}

void TSkrzynkaTel::OdswiezGodzine() {
  const std::string zegar = CzasKrotki(stacja_.Czas());
  if (Edit2 != zegar && !Edit2Zmieniony && !Edit2Fokus) {
    Edit2 = zegar;
    Edit2Zmieniony = false;
  }
}

void TSkrzynkaTel::KrokKmPowrotu(int32_t dt) {
  for (size_t i = 0; i < KmPowrotu.size();) {
    KmPowrotu[i].Czas = std::max(0, KmPowrotu[i].Czas - dt);
    if (KmPowrotu[i].Czas == 0) {
      KmPowrotu[i] = KmPowrotu.back();
      KmPowrotu.pop_back();
    } else {
      ++i;
    }
  }
}

std::string TSkrzynkaTel::UstalKierunek(TNacisk& n, const std::string& stacje, const std::string& pary) const {
  const auto nazwy = Podziel(stacje, ';');
  const auto tory = pary.empty() ? std::vector<std::string>{} : Podziel(pary, ',');
  std::string inny;
  if (!tory.empty() && tory.size() % 2 == 0)
    for (size_t i = 0; i + 1 < tory.size(); i += 2) {
      if (RowneBezWielkosci(n.Tor, tory[i])) inny = tory[i + 1];
      else if (RowneBezWielkosci(n.Tor, tory[i + 1])) {
        inny = tory[i];
        n.Zamiana = true;
      }
    }
  if (nazwy.size() == 2) {
    n.Od = nazwy[n.Zamiana ? 1 : 0];
    n.Do = nazwy[n.Zamiana ? 0 : 1];
  } else if (nazwy.size() % 3 == 0) {
    for (size_t i = 0; i < nazwy.size(); i += 3) {
      const auto lista = Podziel(nazwy[i], ',');
      if (std::none_of(lista.begin(), lista.end(), [&](const std::string& t) { return RowneBezWielkosci(t, n.Tor); }))
        continue;
      n.Od = nazwy[i + (n.Zamiana ? 2 : 1)];
      n.Do = nazwy[i + (n.Zamiana ? 1 : 2)];
      break;
    }
  }
  return inny;
}

bool TSkrzynkaTel::Potwierdz(TNacisk& n, const std::string& tekst, bool zawsze) {
  if ((zawsze || stacja_.PotwTel()) && OnPotwierdz && !OnPotwierdz(tekst)) {
    n.Anulowany = true;
    return false;
  }
  if (!n.Tor.empty() && (!TorTylkoManewr(n.Kod) || JestManewr(n.Numer))) Edit4.clear();
  if (CzyscPowod(n.Kod) && !n.Powod.empty()) Edit3.clear();
  return true;
}

void TSkrzynkaTel::Mow(const std::string& tekst) { tel_.DodajWypowiedz(MowcaDyzurnego, tekst); }

void TSkrzynkaTel::PowtorzeniePosterunku(TPostR& post, const std::string& zdanie, const std::string& kod,
                                         const std::string& numer) {
  if (!stacja_.BezPowtTel())
    post.DodajPowtTel(zdanie, kod.empty() ? std::string() : kod + NaMale(numer));
  else if (!numer.empty() && TekstJestCalkowita(numer) && !kod.empty())
    post.DodajPowtTel(numer, "");
}

void TSkrzynkaTel::MowiDoPostR(TNacisk& n, TPostR& post, const TArgumentyLinii& a) {
  TLiniaTel& linia = tel_.LinieTel[n.Linia];
  const std::string stacje = a.Stacje, pary = a.ParyTorow;
  std::string km = a.Km;
  auto pola = [&](const char* kod) {
    TPolaTel p;
    p.Kod = kod;
    return p;
  };
  auto manewr = [&] {
    if (ZawieraManewr(n.Numer)) n.Numer = "manewr" + n.Tor;
  };
  if (n.Kod == 0) {
    TPolaTel p = pola("koniec");
    if (tel_.PrzyciskKoniec) {
      post.TelKoniec();
      Mow(tel_.WzorTel(p));
    } else if (linia.Rozmowa || linia.Kolejka() > 0) {
      p.Kod = linia.Rozmowa ? "przedst" : "sluch";
      p.Nazwa = NazwaStacji;
      p.Nazwa2 = stacja_.Nazwisko();
      if (!linia.Rozmowa) tel_.OtworzRozmowe(n.Linia);
      Mow(tel_.WzorTel(p));
    }
    return;
  }
  if (!linia.Rozmowa) return;
  const bool potrzebaNumeru = n.Kod >= 2 && n.Kod <= 9;
  if (potrzebaNumeru && n.Numer.empty()) return;
  if ((n.Kod == 14 || n.Kod == 15) && pary.empty()) return;
  if ((n.Kod == 16 || n.Kod == 17) && km.empty()) return;

  TPolaTel p;
  switch (n.Kod) {
    case 1: {
      Mow(tel_.Powtorzenie(tel_.ZbierzPary()));
      post.TelPrzyjalem();
      tel_.WyczyscListe();
      return;
    }
    case 2: case 3: {
      // A request for a run to a kilometre and back asks the destination first.
      const bool dokm = n.Kod == 3;
      std::string cel;
      if (dokm) {
        cel = OnJazdaDo ? OnJazdaDo(PropozycjaJazdyDo) : std::string(PropozycjaJazdyDo);
        if (cel == PropozycjaJazdyDo)
          cel = "kilometra i z powrotem";
        else if (TekstNaLiczbeDef(cel, -100) != -100)
          cel = "kilometra " + cel + " i z powrotem";
      }
      p = pola(dokm ? "zpozkm" : "zpoz");
      p.Km = cel;
      const bool szunt = ZawieraManewr(n.Numer);
      if (szunt) {
        manewr();
        p.Numer = n.Numer;
      } else {
        p.Numer = n.Numer;
        p.Tor = n.Tor;
        p.Zamkniety = post.ZnajdzTor(n.Tor);
      }
      const std::string s = tel_.WzorTel(p);
      if (!Potwierdz(n, s, dokm)) return;
      Mow(s);
      post.TelZPoz(n.Numer, n.Tor, dokm);
      if (dokm && !szunt) KmPowrotu.push_back({n.Numer, cel, CzasKmPowrotu});
      return;
    }
    case 4: case 5: case 7: case 8: case 9: {
      static constexpr const char* kody[] = {"", "", "", "", "dpoz", "stoj", "", "przyj", "zatrzmc", "zatrz"};
      manewr();
      p = pola(kody[n.Kod]);
      p.Numer = n.Numer;
      if (n.Kod == 7) p.Godz = n.Godz;
      const std::string s = tel_.WzorTel(p);
      if (!Potwierdz(n, s, false)) return;
      Mow(s);
      if (n.Kod == 4) {
        post.TelDPoz(n.Numer, true);
        if (!stacja_.BezPowtTel()) post.DodajPowtTel(s, "dpoz" + NaMale(n.Numer));
      } else if (n.Kod == 5) {
        post.TelStoj(n.Numer);
      } else if (n.Kod == 7) {
        post.TelPrzyjazd(n.Numer, true);
        if (!stacja_.BezPowtTel())
          post.DodajPowtTel(s, "");
        else if (TekstJestCalkowita(n.Numer))
          post.DodajPowtTel(n.Numer, "");
      } else if (n.Kod == 8) {
        post.TelZatrzymac(n.Numer);
      } else {
        post.TelZatrzymany(n.Numer);
        KmPowrotu.erase(std::remove_if(KmPowrotu.begin(), KmPowrotu.end(),
                                       [&](const TKmPowrotu& k) { return k.Numer == n.Numer; }),
                        KmPowrotu.end());
        if (!stacja_.BezPowtTel()) post.DodajPowtTel(s, "");
        post.UsunPowtTel("dpoz" + NaMale(n.Numer));
        post.UsunPowtTel("odj" + NaMale(n.Numer));
      }
      return;
    }
    case 6: {
      p = pola("odj");
      if (ZawieraManewr(n.Numer)) {
        manewr();
        p.Numer = n.Numer;
        p.Godz = n.Godz;
      } else {
        for (TKmPowrotu& k : KmPowrotu)
          if (k.Numer == n.Numer) {
            p.Km = k.Km;
            k.Czas = CzasKmPoOdjezdzie;
          }
        p.Numer = n.Numer;
        p.Tor = n.Tor;
        p.Godz = n.Godz;
        p.Zamkniety = post.ZnajdzTor(n.Tor);
      }
      const std::string s = tel_.WzorTel(p);
      if (!Potwierdz(n, s, false)) return;
      Mow(s);
      post.TelOdjazd(n.Numer, n.Tor, true);
      if (!stacja_.BezPowtTel())
        post.DodajPowtTel(s, "odj" + NaMale(n.Numer));
      else if (TekstJestCalkowita(n.Numer))
        post.DodajPowtTel(n.Numer, "");
      return;
    }
    case 10: case 11: {
      p = pola(n.Kod == 10 ? "wwp" : "owwp");
      p.Tor = n.Tor;
      p.Godz = n.Godz;
      if (n.Kod == 10) p.Powod = n.Powod;
      const std::string s = tel_.WzorTel(p);
      if (!Potwierdz(n, s, false)) return;
      Mow(s);
      post.TelWWP(n.Tor, n.Kod == 10, n.Minuty);
      PowtorzeniePosterunku(post, s, "", "");
      return;
    }
    case 12: case 13: case 18: case 19: {
      static constexpr const char* kody[] = {"wtzp", "otzp", "", "", "", "", "zmk", "ozmk"};
      UstalKierunek(n, stacje, pary);
      p = pola(kody[n.Kod - 12]);
      p.Tor = n.Tor;
      p.Godz = n.Godz;
      p.Od = n.Od;
      p.Do = n.Do;
      if (n.Kod == 12 || n.Kod == 18) p.Powod = n.Powod;
      const std::string s = tel_.WzorTel(p);
      if (!Potwierdz(n, s, false)) return;
      Mow(s);
      if (n.Kod <= 13)
        post.TelTZP(n.Tor, n.Kod == 12, n.Minuty);
      else
        post.TelZMK(n.Tor, n.Kod == 18, n.Minuty);
      PowtorzeniePosterunku(post, s, "", "");
      return;
    }
    case 14: {
      const std::string inny = UstalKierunek(n, stacje, pary);
      const bool zamkniety = post.ZnajdzTor(inny);
      p = pola(zamkniety ? (n.Zamiana ? "pwr2k1" : "wr2k1") : (n.Zamiana ? "pwr2k2" : "wr2k2"));
      p.Tor = n.Tor;
      p.Od = n.Od;
      p.Do = n.Do;
      if (!n.Zamiana) {
        p.Numer = n.Numer;
        p.Godz = n.Godz;
      }
      const std::string s = tel_.WzorTel(p);
      if (!Potwierdz(n, s, false)) return;
      Mow(s);
      post.TelR2K(n.Tor, true, 0, n.Zamiana, !zamkniety);
      if (!n.Zamiana) PowtorzeniePosterunku(post, s, "", "");
      return;
    }
    case 15: {
      const bool wpisany = !n.Tor.empty();
      if (!wpisany && std::count(pary.begin(), pary.end(), ',') == 1) {
        const auto dwa = Podziel(pary, ',');
        n.Tor = post.ZnajdzTorR2K(dwa[0]) ? dwa[0] : dwa[1];
      }
      const std::string inny = UstalKierunek(n, stacje, pary);
      p = pola(n.Zamiana ? "por2k" : "or2k");
      p.Tor = wpisany ? n.Tor + ", " + inny : std::string();
      p.Od = n.Od;
      p.Do = n.Do;
      if (!n.Zamiana) p.Godz = n.Godz;
      const std::string s = tel_.WzorTel(p);
      if (!Potwierdz(n, s, false)) return;
      Mow(s);
      post.TelR2K(n.Tor, false, n.Minuty, n.Zamiana, false);
      if (!n.Zamiana) PowtorzeniePosterunku(post, s, "", "");
      return;
    }
    case 16: case 17: {
      // A line with several crossings asks which one; the choice is then always confirmed.
      const bool wybor = km.find(';') != std::string::npos;
      if (wybor) {
        const auto kilometry = Podziel(km, ';');
        const int i = OnWyborKmSSP ? OnWyborKmSSP(kilometry) : -1;
        if (i < 0 || i >= static_cast<int>(kilometry.size()) || kilometry[i].empty()) return;
        km = kilometry[i];
      }
      p = pola(n.Kod == 16 ? "wogrssp" : "oogrssp");
      p.Tor = n.Tor;
      p.Km = km;
      const std::string s = tel_.WzorTel(p);
      if (!Potwierdz(n, s, wybor)) return;
      Mow(s);
      const std::string tekst = km + " " + km + " -20";
      if (n.Kod == 16)
        post.TelWOgrSSP(tekst, n.Tor);
      else
        post.TelOOgrSSP(tekst, n.Tor);
      return;
    }
    default: return;
  }
}

void TSkrzynkaTel::MowiDoPostD(TNacisk& n, TPostD& post) {
  const TArgumentyPostD& a = ArgumentyPosterunkuSKP;
  TLiniaTel& linia = tel_.LinieTel[n.Linia];
  if (n.Kod == 0) {
    TPolaTel p;
    p.Kod = "koniec";
    if (tel_.PrzyciskKoniec) {
      post.TelKoniec();
      if (a.Mow) Mow(tel_.WzorTel(p));
    } else if (linia.Rozmowa || linia.Kolejka() > 0) {
      p.Kod = linia.Rozmowa ? "przedst" : "sluch";
      p.Nazwa = NazwaStacji;
      p.Nazwa2 = stacja_.Nazwisko();
      if (!linia.Rozmowa) tel_.OtworzRozmowe(n.Linia);
      if (a.Mow) Mow(tel_.WzorTel(p));
    }
    return;
  }
  if (!linia.Rozmowa) return;
  if (n.Kod == 1) {
    // The keeper takes the dispatcher's repeat-back as it is; nothing of his changes.
    Mow(tel_.Powtorzenie(tel_.ZbierzPary()));
    tel_.WyczyscListe();
    return;
  }
  TPolaPrzyciskuD pp;
  pp.Kod = n.Kod;
  pp.Numer = n.Numer;
  pp.Czas = n.Godz;
  pp.Powod = n.Powod;
  pp.Tor = n.Tor;
  pp.MinutyNaprzod = n.Minuty;
  if (n.Kod == 6)
    for (TKmPowrotu& k : KmPowrotu)
      if (k.Numer == n.Numer) {
        pp.Cel = k.Km;
        k.Czas = CzasKmPoOdjezdzie;
      }
  const TTelefonogramD t = TelefonogramDlaPostD(a, pp);
  if (!t.Dziala) return;
  std::string zdanie;
  if (a.Mow) {
    TPolaTel p;
    p.Kod = t.Kod;
    p.Numer = t.Numer;
    p.Tor = t.Tor;
    p.Godz = t.Czas;
    p.Powod = t.Powod;
    p.Km = t.Cel;
    if (t.Kierunek) {
      UstalKierunek(n, a.NazwyStacji, a.ParyTorow);
      p.Od = n.Od;
      p.Do = n.Do;
    }
    zdanie = tel_.WzorTel(p);
    if (!Potwierdz(n, zdanie, false)) return;
    Mow(zdanie);
  }
  PrzyjmijTelefonogramD(post, a, pp, t, zdanie, stacja_.BezPowtTel());
}

void TSkrzynkaTel::PrzyciskTel(int kod) {
  tel_.DyzurnyMowil = false;
  const int linia = tel_.WlaczonaLinia();
  if (linia >= 0) {
    TNacisk n;
    n.Kod = kod;
    n.Linia = linia;
    n.Numer = ObetnijBiale(tel_.Edit1.Tekst);
    if (!ParsujNumerTel(n.Numer, false) && !RowneBezWielkosci(n.Numer, "manewr")) n.Numer.clear();
    if (ZawieraManewr(n.Numer) && kod != 18) n.Numer = "manewr";
    n.Godz = ObetnijBiale(Edit2);
    n.Powod = ObetnijBiale(Edit3);
    n.Tor = ObetnijBiale(Edit4);
    if (!ParsujNumerTel(n.Tor, true)) n.Tor.clear();
    if (RowneBezWielkosci(ObetnijZnaki(n.Numer, 7), "manewr ")) n.Numer = UsunZnaki(n.Numer, 1, 7);
    const int32_t ms = MsGodziny(n.Godz);
    if (ms < 0) {
      n.Godz.clear();
    } else {
      int32_t d = ms - MsDoby(stacja_.Czas()) / 60000 * 60000;
      if (d > 43200000) d -= 86400000;
      if (d < -43200000) d += 86400000;
      n.Minuty = d < 0 ? 0.0f : static_cast<float>(d) / 60000.0f;
    }
    if (n.Kod == 2 && RowneBezWielkosci(n.Numer, "manewr")) n.Kod = 3;
    if (const TArgumentyLinii* a = stacja_.Argumenty(linia))
      if (TPostR* post = stacja_.PostLinii(linia)) MowiDoPostR(n, *post, *a);
    if (linia == LiniaPosterunkuD)
      if (TPostD* post = stacja_.PostDLinii(linia)) MowiDoPostD(n, *post);
    tel_.Edit1.Zmieniony = false;
  }
  if (tel_.DyzurnyMowil && !tel_.PrzyciskKoniec) tel_.PrzyciskKoniec = true;
  tel_.DyzurnyMowil = false;
}

}  // namespace lumo
