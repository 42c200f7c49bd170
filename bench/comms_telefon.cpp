// The main procedure's section "łączność telefoniczna" in one tick of 10 ms with all twenty lines
// busy: every line switched in, its conversation open and sentences queued. Waiting: the speaking
// countdowns run; speaking: every line says its next sentence in the same tick (the worst tick).
#include <benchmark/benchmark.h>

#include <string>

#include "comms/Telefon.h"
#include "platform/Czas.h"
#include "platform/Losowanie.h"

namespace lumo {
namespace {

class TStacjaBench : public IStacjaTelefonu {
 public:
  double Czas() override { return KodujCzas(10, 0, 0); }
  void ObnizTempo() override { ++zdarzenia; }
  void GrajDzwiek(int) override {}
  void ZatrzymajDzwiek(int) override {}
  void MigajLampka(int) override { ++zdarzenia; }
  void ZapalLampke(int) override { ++zdarzenia; }
  void ZgasLampke(int) override { ++zdarzenia; }
  bool PowiadomOWywolaniu() override { return false; }
  void DodajKomunikat(const std::string&, const std::string&) override {}
  void Dzwon(int) override {}
  bool BezPowtTel() override { return false; }
  bool BezTelKoniec() override { return false; }
  void DodajLog(const std::string&, const std::string&) override {}
  int zdarzenia = 0;
};

const std::string Zdanie = "Pociąg 23101 odjechał o godzinie 05:15 po torze numer 1.";

struct Zajete {
  TStacjaBench st;
  TTelefon tel{st};
  Zajete() {
    UstalLosowanie(1);
    for (int i = 0; i < LiczbaLiniiTel; ++i) {
      tel.LinieTel[i].Nazwa = "Posterunek " + std::to_string(i);
      tel.PulpitTelWcisn(PierwszyKlawiszLinii + i);
    }
    // Queued before the conversations open, so that none is spoken at once.
    Dopelnij();
    for (int i = 0; i < LiczbaLiniiTel; ++i) tel.OtworzRozmowe(i);
  }
  // Keeps a few sentences waiting on every line (each line its own texts, so none is dropped).
  void Dopelnij() {
    for (int i = 0; i < LiczbaLiniiTel; ++i)
      while (tel.LinieTel[i].Kolejka() < 4)
        tel.KolejkujTel(i, "P", Zdanie + " " + std::to_string(licznik++), "23101", "23101", true, true, false);
  }
  int licznik = 0;
};

void BM_LacznoscTelefonicznaCzeka(benchmark::State& state) {
  Zajete z;
  for (TLiniaTel& l : z.tel.LinieTel) l.CzasMowy = 1000000000;
  for (auto _ : state) {
    z.tel.Krok(10);
    benchmark::DoNotOptimize(z.tel.LinieTel[0].CzasMowy);
  }
}
BENCHMARK(BM_LacznoscTelefonicznaCzeka);

void BM_LacznoscTelefonicznaMowi(benchmark::State& state) {
  Zajete z;
  int64_t tiki = 0;
  for (auto _ : state) {
    for (TLiniaTel& l : z.tel.LinieTel) l.CzasMowy = 1;
    z.tel.Krok(10);
    // Refilling the queues and emptying the log are part of the measured figure; they cost a
    // fraction of the speaking.
    z.Dopelnij();
    if (++tiki % 16 == 0) {  // the dispatcher acknowledges what he heard
      z.tel.Rozmowy.clear();
      z.tel.WyczyscListe();
    }
  }
  state.counters["zdania/tik"] = LiczbaLiniiTel;
}
BENCHMARK(BM_LacznoscTelefonicznaMowi)->Iterations(20000);

}  // namespace
}  // namespace lumo
