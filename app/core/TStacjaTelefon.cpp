// The host's telephone: the twenty lines over the telephone set, the phone box, and the
// handlers of the neighbouring posts wired to the engine, the desk, the line blocks and the
// timetable; the section "łączność telefoniczna" of the main procedure.
#include "app/core/TStacja.h"
#include "app/core/Ewidencja.h"
#include "comms/ObslugaPosterunkow.h"
#include "comms/SkrzynkaTel.h"
#include "comms/Telefon.h"
#include "engine/TSRK.h"
#include "panel/Pulpit.h"
#include "posts/TBLC.h"
#include "posts/TEap.h"
#include "posts/TPostD.h"
#include "posts/TPostR.h"

namespace lumo {

namespace {

// One object serves both the telephone and the phone box and keeps no state of its own. Settings
// are read from the host at each call, so a change made while the program runs is seen at the next
// question.
class TStacjaDlaTelefonu : public IStacjaTelefonu, public IStacjaSkrzynki {
 public:
  explicit TStacjaDlaTelefonu(TStacja& s) : s_(s) {}
  double Czas() override { return s_.SRK1->Czas(); }
  void ObnizTempo() override { s_.ObnizTempoDoX1(); }
  void GrajDzwiek(int n) override { s_.GrajDzwiek(n); }
  void ZatrzymajDzwiek(int n) override { s_.ZatrzymajDzwiek(n); }
  void MigajLampka(int l) override { s_.PulpitTel->UruchomAnimacje(l, true, 0); }
  void ZapalLampke(int l) override { s_.PulpitTel->ZapalAnimacje(l); }
  void ZgasLampke(int l) override { s_.PulpitTel->ZgasAnimacje(l); }
  // True only with the volume at 0 and the page check not answering true. An unset
  // OnSprStronaLacznosci counts as a page not shown, so at volume 0 the answer is then true.
  bool PowiadomOWywolaniu() override {
    return s_.Ustawienia.Glosnosc == 0 && !(s_.OnSprStronaLacznosci && s_.OnSprStronaLacznosci());
  }
  void DodajKomunikat(const std::string& t, const std::string& x) override { s_.DodajKomunikat(t, x); }
  // The two lookups cover different lines (0, 5, 6 and 9 against 3), so at most one post rings; on
  // the other lines nothing happens.
  void Dzwon(int linia) override {
    if (TPostR* p = PostLinii(linia)) p->Dzwon();
    if (TPostD* d = PostDLinii(linia)) d->Dzwon();
  }
  bool BezPowtTel() override { return s_.Ustawienia.BezPowtTel; }
  bool BezTelKoniec() override { return s_.Ustawienia.BezTelKoniec; }
  void DodajLog(const std::string& k, const std::string& t) override { s_.DodajLog(k, t); }
  bool PotwTel() override { return s_.Ustawienia.PotwTel; }
  std::string Nazwisko() override { return s_.Ustawienia.Nazwisko; }
  // The host keeps ownership of the post. Null means that the line has no TPostR behind it, so a
  // caller must test the result, as Dzwon does.
  TPostR* PostLinii(int linia) override {
    switch (linia) {
      case 0: return s_.VEZUZU.get();
      case 5: return s_.TestowoW.get();
      case 6: return s_.TestowoZ.get();
      case 9: return s_.Wilamowice.get();
      default: return nullptr;
    }
  }
  TPostD* PostDLinii(int linia) override { return linia == 3 ? s_.PostSKPTW.get() : nullptr; }

 private:
  TStacja& s_;
};

class TStacjaDlaPosterunkow : public IStacjaPosterunkow {
 public:
  explicit TStacjaDlaPosterunkow(TStacja& s) : s_(s) {}
  void DodajLog(const std::string& k, const std::string& t) override { s_.DodajLog(k, t); }
  void ObnizTempo() override { s_.ObnizTempoDoX1(); }
  // Collects Pole27 from each index entry with this number, in index order and with repeats kept;
  // an unknown number gives an empty list.
  std::vector<std::string> SygnalyTrasy(const std::string& numer) override {
    std::vector<std::string> w;
    for (const TIndeksRozkladu& r : s_.IndeksRozkladu)
      if (r.Numer == numer) w.push_back(r.Pole27);
    return w;
  }
  // The posts' reports of whether their trains run and how late go to the running records; the
  // siding post's handlers report no delays.
  void UstawKursowanie(const std::string& numer, int32_t d, bool k) override {
    s_.Ewidencja->UstawKursowanie(numer, d, k);
  }
  void PotwierdzOpoznienie(const std::string& numer, int32_t d, int32_t t) override {
    s_.Ewidencja->PotwierdzOpoznienie(numer, d, t);
  }

 private:
  TStacja& s_;
};

}  // namespace

// The engine, both desks, the line blocks and the four posts must exist before this runs, because
// they are dereferenced here.
void TStacja::UtworzTelefon() {
  auto stacja = std::make_unique<TStacjaDlaTelefonu>(*this);
  Telefon = std::make_unique<TTelefon>(*stacja);
  SkrzynkaTel = std::make_unique<TSkrzynkaTel>(*Telefon, *stacja);
  // Moving the pointer hands over ownership but leaves the object where it is, so the references
  // given to the telephone and the phone box above stay good.
  stacjaTelefonu_ = std::move(stacja);
  PulpitTel->OnWcisn = [this](TPulpit*, int n) { Telefon->PulpitTelWcisn(n); };
  PulpitTel->OnZwoln = [this](TPulpit*, int n) { Telefon->PulpitTelZwoln(n); };
  stacjaPosterunkow_ = std::make_unique<TStacjaDlaPosterunkow>(*this);
  ObslugaPosterunkow = std::make_unique<TObslugaPosterunkow>(
      *SRK1, *Pulpit, *Telefon, TUrzadzeniaLinii{*BLC1W, *BLC1Z, *BLC2Z, *BLC1L, *EAP2L}, *stacjaPosterunkow_);
  ObslugaPosterunkow->Podlacz(*TestowoW, *TestowoZ, *Wilamowice, *VEZUZU);
}

// Needs UtworzTelefon to have run. The telephone takes its step before the phone box refreshes.
void TStacja::KrokTelefonu(int32_t dt) {
  Telefon->Krok(dt);
  SkrzynkaTel->OdswiezGodzine();
}

}  // namespace lumo
