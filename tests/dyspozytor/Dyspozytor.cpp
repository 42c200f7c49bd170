#include "Dyspozytor.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

#include "Obserwator.h"
#include "Trasy.h"
#include "app/core/Autozapis.h"
#include "app/core/TStacja.h"
#include "comms/SkrzynkaTel.h"
#include "comms/Telefon.h"
#include "engine/TSRK.h"
#include "interlocking/Rejestr.h"
#include "interlocking/TZaleznosci.h"
#include "interlocking/TablicePrzebiegow.h"
#include "interlocking/TabliceZwrotnic.h"
#include "panel/Pulpit.h"

namespace lumo {

namespace {

// A station track: the circuit a train stands on there, and its exit signals west and east.
struct TTorStacji {
  const char* Tor;
  const char* Obwod;
  const char* Zachod;
  const char* Wschod;
};
constexpr std::array<TTorStacji, 6> ToryStacji = {{
    {"1a", "It1a", "E", "M"},
    {"2a", "It2a", "F", "L"},
    {"3", "It3", "D3", "N3"},
    {"4", "It4b", "G", "K"},
    {"6", "It6", "H6", "J6"},
    {"8", "It8", "H8", "J8"},
}};

const TTorStacji* TorStacji(const std::string& tor) {
  for (const TTorStacji& t : ToryStacji)
    if (tor == t.Tor) return &t;
  return nullptr;
}

// Seconds as minutes.
constexpr double Sek(double s) { return s / 60.0; }

// The line-block buttons a route calls for: the end block once an entry has run in, the start
// block once a departure has run out onto the line (by the line circuit the route covers).
struct TBlokPoPrzebiegu {
  const char* Trasa;    // "" any route covering the circuit
  const char* Obwod;
  const char* Przycisk;
};
constexpr std::array<TBlokPoPrzebiegu, 4> BlokiPoPrzebiegu = {{
    {"C", "", "BLC1Z_ko"},
    {"T", "", "BLCO1L_ko"},
    {"", "ItB", "BLC2Z_po"},
    {"S", "", "BLCO1L_po"},
}};

}  // namespace

TDyspozytor::TDyspozytor(TStacja& s) : s_(s) {
  zamkniete_.assign(tablice::Trasy.size(), 0);
}

double TDyspozytor::Teraz() const { return s_.SRK1->Czas() * 1440.0; }

void TDyspozytor::Zapisz(const std::string& tekst) {
  // A try repeated while the station refuses it is written once.
  if (tekst == ostatniWpis_) return;
  ostatniWpis_ = tekst;
  Dziennik.push_back(MinutyTekst(Teraz()) + " " + tekst);
}

void TDyspozytor::Krok() {
  // The dispatcher keeps the speed up: every call and every spoken sentence brings it down. In
  // the last minute before the moment of a start file the start-file mode has the slider.
  const bool celBlisko = s_.CzasZapisuStartowego != -1.0 &&
                         CelBlisko(s_.SRK1->Czas(), s_.CzasZapisuStartowego, 61.0 / 86400.0);
  if (s_.TrackBar1.Pozycja() != 9 && !celBlisko) s_.TrackBar1.UstawPozycje(9);
  s_.KolejkaKomunikatow.clear();
  Mysz();
  Telefon();
  Blokady();
  if (Teraz() >= nastepnyPrzeglad_ || Teraz() < nastepnyPrzeglad_ - 60) {
    nastepnyPrzeglad_ = Teraz() + Sek(2);
    Pociagi();
  }
}

void TDyspozytor::Mysz() {
  TPulpit& p = *s_.Pulpit;
  if (trzymany_ >= 0) {
    if (Teraz() < puscO_) return;
    const TPrzycisk& b = p.Przyciski().at(trzymany_);
    const auto c = TPulpit::PozycjaSiatki(b.x, b.y);
    p.MouseUp(wyciagniety_ ? TPrzyciskMyszy::Prawy : TPrzyciskMyszy::Lewy, c.x, c.y);
    trzymany_ = -1;
    return;
  }
  if (mysz_.empty()) return;
  const TRuchMyszy r = mysz_.front();
  mysz_.pop_front();
  const TPrzycisk& b = p.Przyciski().at(r.Przycisk);
  const auto c = TPulpit::PozycjaSiatki(b.x, b.y);
  p.MouseDown(r.Wyciagnij ? TPrzyciskMyszy::Prawy : TPrzyciskMyszy::Lewy, c.x, c.y);
  trzymany_ = r.Przycisk;
  wyciagniety_ = r.Wyciagnij;
  puscO_ = Teraz() + Sek(r.Ms / 1000.0);
}

// ---- Trains ---------------------------------------------------------------------------------

TDyspozytor::TPlan TDyspozytor::Zaplanuj(const std::string& numer) const {
  TPlan p;
  p.Numer = numer;
  const TPociagRozkladu* r = nullptr;
  for (const TPociagRozkladu& q : s_.PociagiRozkladu)
    if (q.Numer == numer) r = &q;
  // A number taken on here has only its index line: its way on is the train's it was before.
  bool przemianowany = false;
  if (!r)
    for (const TIndeksRozkladu& w : s_.IndeksRozkladu)
      if (w.Minus && w.NowyNumer == numer)
        for (const TPociagRozkladu& q : s_.PociagiRozkladu)
          if (q.Numer == w.Numer) r = &q, przemianowany = true;
  if (!r) return p;
  float odjazdIndeksu = -1;
  for (const TIndeksRozkladu& w : s_.IndeksRozkladu)
    if (w.Numer == numer) {
      if (w.Postoje.find('1') != std::string::npos) p.Postoj = true;
      if (w.Odjazd >= 0) odjazdIndeksu = w.Odjazd;
    }
  const TTorStacji* t = TorStacji(r->Tor);
  if (!t) return p;
  if (r->KodOd == "tz") p.Wjazd = {{"C", t->Obwod}};
  if (r->KodOd == "tw") p.Wjazd = {{"A", t->Obwod}};
  if (r->KodOd == "wi") p.Wjazd = {{"W", "It2b"}, {"P", t->Obwod}};
  p.Konczy = r->Konczy;
  if (przemianowany) {
    // It is already in; only its way out is left.
    p.Wjazd.clear();
    p.NaStacji = true;
  }
  if (r->KodDo == "tz") p.Wyjazd = {{t->Zachod, "ItB"}};
  if (r->KodDo == "tw") p.Wyjazd = {{t->Zachod, "ItA"}};
  if (r->KodDo == "wi") {
    if (std::string(t->Wschod) == "J8")
      p.Wyjazd = {{t->Wschod, "It2b"}, {"R", "ItW"}};
    else
      p.Wyjazd = {{t->Wschod, "It1b"}, {"S", "ItT"}};
  }
  if (p.Postoj) p.Odjazd = TObserwator::MinutyOdjazdu(*r, Teraz());
  if (p.Postoj && przemianowany && odjazdIndeksu >= 0) {
    p.Odjazd = std::floor(Teraz() / 1440.0) * 1440.0 + odjazdIndeksu * 1440.0;
    if (p.Odjazd - Teraz() > 720) p.Odjazd -= 1440;
    if (Teraz() - p.Odjazd > 720) p.Odjazd += 1440;
  }
  return p;
}

bool TDyspozytor::TorWolny(const std::string& obwod) const {
  const int o = IndeksElementu(ElObwod, obwod);
  return o >= 0 && s_.SRK1->ItWolna(o);
}

bool TDyspozytor::Ustaw(const std::string& trasa, const std::string& cel) {
  const TZaleznosci& z = *s_.Zaleznosci;
  const int r = tablice::Trasa(trasa);
  if (r < 0) return false;
  if (z.FlagiPrzebiegow[r][TZaleznosci::Ustawiony] || z.FlagiPrzebiegow[r][TZaleznosci::Zamkniety]) return true;
  auto it = proby_.find(trasa);
  if (it != proby_.end() && Teraz() < it->second) return false;
  if (!MyszWolna()) return false;
  const TSRK& e = *s_.SRK1;
  const TWariantTrasy* najlepszy = nullptr;
  size_t brak = 0;
  for (const TWariantTrasy& w : WariantyTrasy()) {
    if (w.Trasa != r || !w.Obejmuje(cel)) continue;
    size_t n = 0;
    for (const TPolozenieWariantu& p : w.Polozenia) n += !p.Lezy(e);
    if (!najlepszy || n < brak) najlepszy = &w, brak = n;
  }
  if (!najlepszy) return false;
  for (const TPolozenieWariantu& p : najlepszy->Polozenia) {
    if (p.Lezy(e)) continue;
    for (const tablice::TPrzyciskZwrotnicy& b : tablice::PrzyciskiZwrotnic)
      if (b.A == p.Nazwa || b.B == p.Nazwa) {
        if (p.Plus) Nacisnij(b.Przycisk, 600);
        else Pociagnij(b.Przycisk, 600);
        proby_[trasa] = Teraz() + Sek(3);
        return false;
      }
    return false;  // a point no button throws
  }
  Nacisnij(tablice::Trasy[r].Start, 400);
  Zapisz("przebieg " + trasa + " do " + cel);
  proby_[trasa] = Teraz() + Sek(5);
  return false;
}

void TDyspozytor::Pociagi() {
  const TSRK& e = *s_.SRK1;
  const TZaleznosci& z = *s_.Zaleznosci;
  std::set<std::string> obecne;
  for (int32_t i = 0; i < e.LiczbaSkladow(); ++i) {
    const TTrain& t = e.FSklady[i];
    if (t.Osie.empty()) continue;
    obecne.insert(t.Nazwa);
    auto it = plany_.find(t.Nazwa);
    if (it == plany_.end()) {
      it = plany_.emplace(t.Nazwa, Zaplanuj(t.Nazwa)).first;
      const TPlan& n = it->second;
      // An arrival from Wilamowice passes the keeper's crossing: he is told it will come in.
      if (!n.Wjazd.empty() && n.Wjazd.front().first == "W")
        Zadzwon({3, true, 7, t.Nazwa, MinutyTekst(Teraz() + 2).substr(2), "2"});
    }
    TPlan& p = it->second;
    for (const TOs& o : t.Osie) {
      int obwod = -1;
      if (o.Rodzaj == 1) obwod = e.FTory[o.Element].Izolacja;
      else if (o.Rodzaj == 2 || o.Rodzaj == 3) obwod = e.FZwrotnice[o.Element].Izolacja;
      for (const TTorStacji& s : ToryStacji)
        if (obwod >= 0 && obwod == IndeksElementu(ElObwod, s.Obwod)) p.NaStacji = true;
    }
    auto ustawiony = [&](const std::string& trasa) {
      const int r = tablice::Trasa(trasa);
      return r >= 0 && (z.FlagiPrzebiegow[r][TZaleznosci::Ustawiony] || z.FlagiPrzebiegow[r][TZaleznosci::Zamkniety]);
    };
    bool wjazdGotowy = true;
    if (!p.NaStacji) {
      while (p.EtapWjazdu < p.Wjazd.size() && ustawiony(p.Wjazd[p.EtapWjazdu].first)) ++p.EtapWjazdu;
      if (p.EtapWjazdu < p.Wjazd.size()) {
        wjazdGotowy = false;
        // Into a station track only while it is free.
        const auto& [trasa, cel] = p.Wjazd[p.EtapWjazdu];
        bool stacyjny = false;
        for (const TTorStacji& s : ToryStacji) stacyjny = stacyjny || cel == s.Obwod;
        if (!stacyjny || TorWolny(cel)) Ustaw(trasa, cel);
      }
    }
    if (p.Wyjazd.empty() || p.Konczy) continue;
    // A train that stops leaves at its time from a stand; one that runs through has its way out
    // set as soon as its way in is.
    bool pora;
    if (p.Odjazd >= 0)
      pora = p.NaStacji && t.Predkosc == 0.0f && Teraz() >= p.Odjazd - Sek(30);
    else
      pora = p.NaStacji || (wjazdGotowy && !p.Wjazd.empty());
    if (!pora) continue;
    if (!p.Zapowiedziany && (p.Wyjazd.back().first == "S" || p.Wyjazd.back().first == "R")) {
      p.Zapowiedziany = true;
      Zadzwon({3, true, 6, t.Nazwa, MinutyTekst(Teraz() + 2).substr(2), p.Wyjazd.back().first == "S" ? "1" : "2"});
    }
    if (!p.Zgloszony) {
      // The next station hears of the departure, on the line's track.
      p.Zgloszony = true;
      const std::string& ostatnia = p.Wyjazd.back().first;
      const int linia = ostatnia == "S" || ostatnia == "R" ? 9 : p.Wyjazd.back().second == "ItA" ? 5 : 6;
      const std::string tor = ostatnia == "R" ? "2" : ostatnia == "S" ? "1" : linia == 6 ? "2" : "";
      TRozmowa r{linia, true, 6, t.Nazwa, MinutyTekst(Teraz() + 1).substr(2), tor};
      wyprawione_[linia] = r;
      Zadzwon(r);
    }
    while (p.EtapWyjazdu < p.Wyjazd.size() && ustawiony(p.Wyjazd[p.EtapWyjazdu].first)) ++p.EtapWyjazdu;
    if (p.EtapWyjazdu < p.Wyjazd.size()) Ustaw(p.Wyjazd[p.EtapWyjazdu].first, p.Wyjazd[p.EtapWyjazdu].second);
  }
  for (auto it = plany_.begin(); it != plany_.end();)
    it = obecne.count(it->first) ? std::next(it) : plany_.erase(it);
}

// ---- Line blocks ----------------------------------------------------------------------------

void TDyspozytor::Blokady() {
  const TZaleznosci& z = *s_.Zaleznosci;
  const TSRK& e = *s_.SRK1;
  for (size_t r = 0; r < tablice::Trasy.size(); ++r) {
    const uint8_t teraz = z.FlagiPrzebiegow[r][TZaleznosci::Zamkniety];
    if (zamkniete_[r] && !teraz) {
      const std::string trasa(tablice::Trasy[r].Nazwa);
      for (const TBlokPoPrzebiegu& b : BlokiPoPrzebiegu) {
        bool pasuje = trasa == b.Trasa;
        if (std::string(b.Trasa).empty())
          for (const TWariantTrasy& w : WariantyTrasy())
            if (w.Trasa == static_cast<int>(r) && w.Obejmuje(b.Obwod) && w.Polozone(e)) pasuje = true;
        if (pasuje) opoznione_.push_back({Teraz() + Sek(15), pulpit::Indeks(pulpit::Przyciski, b.Przycisk)});
      }
    }
    zamkniete_[r] = teraz;
  }
  for (auto it = opoznione_.begin(); it != opoznione_.end();) {
    if (Teraz() >= it->first) {
      Nacisnij(it->second, 300);
      Zapisz(fmt::format("blokada: przycisk {}", it->second));
      it = opoznione_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- Telephone ------------------------------------------------------------------------------

void TDyspozytor::Telefon() {
  TTelefon& tel = *s_.Telefon;
  TSkrzynkaTel& box = *s_.SkrzynkaTel;
  const double teraz = Teraz();
  switch (etap_) {
    case 0: {
      for (int l = 0; l < LiczbaLiniiTel; ++l)
        if (tel.LinieTel[l].Wywolanie && !tel.LinieTel[l].Nazwa.empty()) {
          biezaca_ = TRozmowa{};
          biezaca_.Linia = l;
          tel.PulpitTelWcisn(PierwszyKlawiszLinii + l);
          logOd_ = tel.Rozmowy.size();
          box.PrzyciskTel(0);  // "Słucham"
          etap_ = 2;
          etapOd_ = teraz;
          return;
        }
      if (rozmowy_.empty()) return;
      biezaca_ = rozmowy_.front();
      rozmowy_.pop_front();
      tel.PulpitTelWcisn(PierwszyKlawiszLinii + biezaca_.Linia);
      tel.PulpitTelWcisn(PrzyciskDzwonienia1);
      tel.PulpitTelZwoln(PrzyciskDzwonienia1);
      logOd_ = tel.Rozmowy.size();
      etap_ = 1;
      etapOd_ = teraz;
      return;
    }
    case 1: {
      const TLiniaTel& l = tel.LinieTel[biezaca_.Linia];
      if (l.Rozmowa || l.Kolejka() > 0) {
        if (!l.Rozmowa) box.PrzyciskTel(0);  // takes the line
        etap_ = 2;
        etapOd_ = teraz;
      } else if (teraz - etapOd_ > 2) {
        // Nobody answers: put it down and try again later.
        tel.PulpitTelWcisn(PierwszyKlawiszLinii + biezaca_.Linia);
        rozmowy_.push_back(biezaca_);
        etap_ = 0;
      }
      return;
    }
    case 2: {
      const TLiniaTel& l = tel.LinieTel[biezaca_.Linia];
      if (l.Kolejka() > 0) {
        etapOd_ = teraz;
        return;
      }
      if (teraz - etapOd_ < Sek(6)) return;
      Odpowiedz();
      etap_ = 3;
      etapOd_ = teraz;
      return;
    }
    case 3: {
      const TLiniaTel& l = tel.LinieTel[biezaca_.Linia];
      if (l.Kolejka() > 0) {
        etapOd_ = teraz;
        return;
      }
      if (teraz - etapOd_ < Sek(8)) return;
      if (tel.PrzyciskKoniec) box.PrzyciskTel(0);  // "Koniec"
      if (l.Wlaczona) tel.PulpitTelWcisn(PierwszyKlawiszLinii + biezaca_.Linia);
      etap_ = 0;
      return;
    }
  }
}

void TDyspozytor::Odpowiedz() {
  TTelefon& tel = *s_.Telefon;
  TSkrzynkaTel& box = *s_.SkrzynkaTel;
  if (biezaca_.Wychodzaca) {
    tel.Edit1.Tekst = biezaca_.Numer;
    box.Edit2 = biezaca_.Godz;
    box.Edit2Zmieniony = true;
    box.Edit4 = biezaca_.Tor;
    box.PrzyciskTel(biezaca_.Kod);
    Zapisz(fmt::format("telefon {}: {} {}", biezaca_.Linia, biezaca_.Kod, biezaca_.Numer));
    return;
  }
  std::string ostatnie;
  for (size_t i = logOd_; i < tel.Rozmowy.size(); ++i)
    if (!tel.Rozmowy[i].Tekst.empty()) ostatnie = tel.Rozmowy[i].Tekst;
  if (ostatnie.find("Co wyjechało") != std::string::npos) {
    auto it = wyprawione_.find(biezaca_.Linia);
    if (it != wyprawione_.end()) {
      tel.Edit1.Tekst = it->second.Numer;
      box.Edit2 = it->second.Godz;
      box.Edit2Zmieniony = true;
      box.Edit4 = it->second.Tor;
      box.PrzyciskTel(6);  // "Odjazd"
      Zapisz(fmt::format("telefon {}: wyjechał {}", biezaca_.Linia, it->second.Numer));
      return;
    }
  }
  if (ostatnie.find("Co z pociągiem") != std::string::npos) {
    box.PrzyciskTel(7);  // "Przyjazd"
    Zapisz(fmt::format("telefon {}: przyjazd {}", biezaca_.Linia, tel.Edit1.Tekst));
    return;
  }
  if (ostatnie.find("Czy droga") != std::string::npos) {
    box.PrzyciskTel(4);  // "Danie poz."
    // The line block's permission goes with the telephone's.
    if (biezaca_.Linia == 9) Nacisnij(pulpit::Przycisk("EAPO2L_poz"), 300);
    if (biezaca_.Linia == 5) Nacisnij(pulpit::Przycisk("BLC1W_poz"), 300);
    Zapisz(fmt::format("telefon {}: zezwolenie dla {}", biezaca_.Linia, tel.Edit1.Tekst));
  } else {
    box.PrzyciskTel(1);  // "Przyjąłem"
    Zapisz(fmt::format("telefon {}: przyjąłem ({})", biezaca_.Linia, ostatnie));
  }
}

}  // namespace lumo
