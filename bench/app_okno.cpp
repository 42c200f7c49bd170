// The window's tick on the built-in data, offscreen: the engine's step with the main procedure,
// the terrain painted into the view's own picture and the picture shown, at 1280 x 800 and at
// 1920 x 1080; and the same tick with the control desk's page in front (no terrain painted);
// the terrain at x100 with trains running, and paused; the idle window's wakes at x1; a state
// file loaded through the menu and the page "Łączność" shown after it; two simulated days at x100
// worked by the scripted dispatcher, with the longest ticks traced. The heap is readied first,
// as the program's start readies it. LUMO_OKNO_OBRAZ=prefix saves what the window shows at the
// first showing of "Łączność" after a load (prefix_koniec.png) and with both logs scrolled to their
// start (prefix_poczatek.png), to hold one build's pictures against another's.
#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>

#include "app/core/MenuSymulacji.h"
#include "app/core/Tempo.h"
#include "app/core/Autozapis.h"
#include "comms/Radio.h"
#include "comms/Telefon.h"
#include "comms/RozkazyPisemne.h"
#include "comms/SkrzynkaTel.h"
#include "dyspozytor/Dyspozytor.h"
#include "platform/Czas.h"
#include "app/ui/TForm1.h"
#include "app/ui/TForm14.h"
#include "app/ui/UsypianieSilnika.h"
#include "app/ui/WidokRadia.h"
#include "app/ui/WidokTelefonu.h"
#include "bench/Czasy.h"
#include "bench/GlownaQt.h"
#include "bench/Pamiec.h"
#include "engine/TSRK.h"
#include "planview/StanWidoku.h"
#include "platform/Losowanie.h"
#include "platform/PamiecDuza.h"
#include "platform/Zasoby.h"

namespace lumo {
namespace {

using bench::StronySterty;

struct TOkno {
  int64_t teraz = 0;
  TZasobyKatalogu zasoby{LUMO_DATA_DIR};
  std::unique_ptr<TForm1> okno;
  TOkno(int w, int h, int strona) {
    UstalLosowanie(1);
    TKonfiguracjaStacji k;
    k.Zasoby = &zasoby;
    k.Zegar = [this] { return teraz; };
    okno = std::make_unique<TForm1>(std::move(k));
    // The benchmark drives the ticks itself; no message box is ever shown.
    okno->TimerSilnika->stop();
    okno->Timer1->stop();
    okno->Stacja().KolejkaKomunikatow.clear();
    okno->resize(w, h);
    okno->PageControl1->setCurrentIndex(strona);
    okno->show();
    QApplication::processEvents();
    StronySterty();
  }
};

void Tik(benchmark::State& stan, int w, int h, int strona) {
  TOkno o(w, h, strona);
  for (auto _ : stan) {
    o.teraz += 10;
    o.okno->Stacja().Krok();
    QApplication::processEvents();
  }
}

// The terrain in front at x100 with two light engines running on the main tracks, one followed
// (nearly every tick shows something new), and the same window paused (nothing changes).
void TikZPociagami(benchmark::State& stan, int pozycja) {
  TOkno o(1280, 800, 0);
  TStacja& s = o.okno->Stacja();
  s.SRK1->DodajSklad("SM42-1", "SM42-111,4,1", "", "", 37, 5, false, false, false, 40, 40, -1);
  s.SRK1->DodajSklad("SM42-2", "SM42-111,4,1", "", "", 121, 5, false, false, false, 40, 40, -1);
  s.Widok->TekstSkladu = "SM42-1";
  s.Widok->SledzenieSkladu = true;
  s.TrackBar1.UstawPozycje(pozycja);
  for (auto _ : stan) {
    o.teraz += 10;
    s.Krok();
    QApplication::processEvents();
  }
}
void BM_TikZTerenemX100ZPociagami(benchmark::State& s) { TikZPociagami(s, 9); }
void BM_TikZTerenemPauza(benchmark::State& s) { TikZPociagami(s, 0); }
BENCHMARK(BM_TikZTerenemX100ZPociagami)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_TikZTerenemPauza)->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_TikZTerenem1280(benchmark::State& s) { Tik(s, 1280, 800, 0); }
void BM_TikZTerenem1920(benchmark::State& s) { Tik(s, 1920, 1080, 0); }
void BM_TikZPulpitem1280(benchmark::State& s) { Tik(s, 1280, 800, 1); }

BENCHMARK(BM_TikZTerenem1280)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TikZTerenem1920)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TikZPulpitem1280)->Unit(benchmark::kMicrosecond);

// The idle ticks again, a fixed number of them, for counting instructions under callgrind (the
// counts do not depend on the machine's load): the terrain at x1 with no trains, the same paused,
// the desk's page at x1.
void BM_Bezczynnosc(benchmark::State& stan, int strona, int pozycja) {
  TOkno o(1280, 800, strona);
  o.okno->Stacja().TrackBar1.UstawPozycje(pozycja);
  for (int i = 0; i < 10; ++i) {
    o.teraz += 10;
    o.okno->Stacja().Krok();
    QApplication::processEvents();
  }
  for (auto _ : stan) {
    o.teraz += 10;
    o.okno->Stacja().Krok();
    QApplication::processEvents();
  }
}
void BM_BezczynnyTerenX1(benchmark::State& s) { BM_Bezczynnosc(s, 0, PozycjaTempaX1); }
void BM_BezczynnyTerenPauza(benchmark::State& s) { BM_Bezczynnosc(s, 0, 0); }
void BM_BezczynnyPulpitX1(benchmark::State& s) { BM_Bezczynnosc(s, 1, PozycjaTempaX1); }
BENCHMARK(BM_BezczynnyTerenX1)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(BM_BezczynnyTerenPauza)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(BM_BezczynnyPulpitX1)->Unit(benchmark::kMicrosecond)->Iterations(500);

// The terrain at x1 with no trains as the window's timer drives it once it wakes seldom: one
// iteration is a wake every 100 ms that makes up its ten ticks; fixed in number for callgrind too.
void BM_BezczynnyTerenX1Budzenia(benchmark::State& stan) {
  TOkno o(1280, 800, 0);
  o.okno->Stacja().TrackBar1.UstawPozycje(PozycjaTempaX1);
  TUsypianieSilnika& u = *o.okno->Usypianie;
  auto budz = [&](int ms) {
    o.teraz += ms;
    u.Tik();
    u.PoTiku();
    QApplication::processEvents();
  };
  for (int i = 0; i < 2 * TUsypianieSilnika::CichychTikow && !u.Rzadko(); ++i) budz(10);
  if (!u.Rzadko()) stan.SkipWithError("the timer never came to wake seldom");
  for (auto _ : stan) budz(100);
}
BENCHMARK(BM_BezczynnyTerenX1Budzenia)->Unit(benchmark::kMicrosecond)->Iterations(100);

// The state file the loads take: LUMO_STAN=plik.sav (the week's last state, which
// bench/app_tydzien_zapisy writes to LUMO_TYDZIEN_STAN), else the first start state.
std::string PlikStanu() {
  const char* plik = std::getenv("LUMO_STAN");
  return plik ? plik : LUMO_DATA_DIR "/START1.sav";
}

int64_t NsOd(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
}

// "Symulacja → Wczytaj stan symulacji..." with the file dialog's answer given, then the window's
// events the load left (layout, painting): what the user waits for before the window answers.
// Not inlined, so that callgrind can count it alone (--toggle-collect='*WczytajZMenu*').
[[gnu::noinline]] bool WczytajZMenu(TForm1& okno) {
  const bool wczytany = okno.Stacja().MenuSymulacji->Wczytajstansymulacji1Click();
  QApplication::processEvents();
  return wczytany;
}

// The state file loaded through the menu over and over into the window of 1280 x 800 (the first
// load over the fresh start, the others over the file's own state): wall and processor time of
// each, their median and maximum. The arguments: the page in front (0 the terrain's, 3
// "Łączność"), and the debug window with its copy of the event log: 0 never opened, 1 open beside
// the window, 2 opened and closed again.
void BM_WczytanieWOknie(benchmark::State& stan) {
  TOkno o(1280, 800, static_cast<int>(stan.range(0)));
  if (stan.range(1)) {
    o.okno->OknoDebugowania().Pokaz();
    QApplication::processEvents();
    if (stan.range(1) == 2) o.okno->Form14->close();
  }
  TStacja& s = o.okno->Stacja();
  const std::string plik = PlikStanu();
  s.MenuSymulacji->WybierzPlikOdczytu = [&plik](std::string& p) {
    p = plik;
    return true;
  };
  std::vector<int64_t> sciana, procesor, bledy;
  for (auto _ : stan) {
    const int64_t bledy0 = bench::BledyStronWatku();
    const int64_t cpu0 = bench::CzasWatku();
    const auto t0 = std::chrono::steady_clock::now();
    if (!WczytajZMenu(*o.okno)) {
      stan.SkipWithError(s.BladWczytania.c_str());
      break;
    }
    sciana.push_back(NsOd(t0));
    procesor.push_back(bench::CzasWatku() - cpu0);
    bledy.push_back(bench::BledyStronWatku() - bledy0);
    stan.PauseTiming();
    s.KolejkaKomunikatow.clear();
    StronySterty();
    stan.ResumeTiming();
  }
  bench::Percentyle(stan, "wczytanie", sciana);
  bench::Percentyle(stan, "wczytanie_cpu", procesor);
  if (!sciana.empty()) {
    stan.counters["pierwsze_ms"] = sciana.front() / 1e6;
    stan.counters["pierwsze_cpu_ms"] = procesor.front() / 1e6;
    // The page faults of the first load (the heap grows for it) and the most of the others'.
    stan.counters["pierwsze_bledy_stron"] = static_cast<double>(bledy.front());
    if (bledy.size() > 1)
      stan.counters["bledy_stron_max"] = static_cast<double>(*std::max_element(bledy.begin() + 1, bledy.end()));
  }
  // What the logs hold in the file loaded: the telephone's rows, the radio's lines, the event log's.
  stan.counters["wiersze_telefonu"] = static_cast<double>(s.Telefon->Rozmowy.size());
  stan.counters["linie_radia"] = static_cast<double>(s.Radio->Log.size());
  stan.counters["linie_logu"] = static_cast<double>(s.LinieLogu.size());
}
// Twenty for the times; one, the load into the freshly started window, for counting instructions
// under callgrind.
BENCHMARK(BM_WczytanieWOknie)->Unit(benchmark::kMillisecond)->Iterations(20)->Args({0, 0})->Args({3, 0})->Args({0, 1})->Args({0, 2});
BENCHMARK(BM_WczytanieWOknie)->Unit(benchmark::kMillisecond)->Iterations(1)->Args({0, 0})->Args({3, 0})->Args({0, 1})->Args({0, 2});

// The page "Łączność" put in front and painted. Not inlined, for callgrind
// (--toggle-collect='*PokazLacznosc*').
[[gnu::noinline]] void PokazLacznosc(TForm1& okno) {
  okno.PageControl1->setCurrentIndex(3);
  QApplication::processEvents();
}

// The page "Łączność" (the telephone's and the radio's logs) shown for the first time after each
// load, and painted; the terrain's page put in front again before the next load. The argument: the
// milliseconds the window's events run for between the load and the showing (at most; less when
// nothing is left to do), 0 for a showing at once.
void BM_PierwszePokazanieLacznosci(benchmark::State& stan) {
  const int czekaj = static_cast<int>(stan.range(0));
  TOkno o(1280, 800, 0);
  TStacja& s = o.okno->Stacja();
  const std::string plik = PlikStanu();
  s.MenuSymulacji->WybierzPlikOdczytu = [&plik](std::string& p) {
    p = plik;
    return true;
  };
  std::vector<int64_t> sciana, procesor;
  for (auto _ : stan) {
    stan.PauseTiming();
    if (!WczytajZMenu(*o.okno)) {
      stan.SkipWithError(s.BladWczytania.c_str());
      break;
    }
    s.KolejkaKomunikatow.clear();
    if (czekaj > 0) QApplication::processEvents(QEventLoop::AllEvents, czekaj);
    stan.ResumeTiming();
    const int64_t cpu0 = bench::CzasWatku();
    const auto t0 = std::chrono::steady_clock::now();
    PokazLacznosc(*o.okno);
    sciana.push_back(NsOd(t0));
    procesor.push_back(bench::CzasWatku() - cpu0);
    stan.PauseTiming();
    if (const char* obraz = std::getenv("LUMO_OKNO_OBRAZ"); obraz && sciana.size() == 1) {
      o.okno->grab().toImage().save(QString::fromUtf8(obraz) + "_koniec.png");
      for (QAbstractScrollArea* log : std::initializer_list<QAbstractScrollArea*>{
               o.okno->WidokTelefonu1->RichEdit1, o.okno->WidokRadia1->RichEdit2})
        log->verticalScrollBar()->setValue(0);
      QApplication::processEvents();
      o.okno->grab().toImage().save(QString::fromUtf8(obraz) + "_poczatek.png");
    }
    o.okno->PageControl1->setCurrentIndex(0);
    QApplication::processEvents();
    stan.ResumeTiming();
  }
  bench::Percentyle(stan, "pokazanie", sciana);
  bench::Percentyle(stan, "pokazanie_cpu", procesor);
}
BENCHMARK(BM_PierwszePokazanieLacznosci)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(0)->Arg(2000);
// One for callgrind, whose run is some fifty times slower: the events may run for a minute.
BENCHMARK(BM_PierwszePokazanieLacznosci)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(0)->Arg(60000);

// ---- Two simulated days in the window at x100.

// A part of the window's tick: its processor time and page faults.
struct TFaza {
  std::string Nazwa;
  int64_t Cpu = 0, Bledy = 0;
};

// A tick over the bound, with its parts and how far the heap's top reached into memory never
// touched before (2 MiB pages; the heap may be backed by pages of that size).
struct TDlugiTik {
  double Czas = 0;
  int64_t Ns = 0, Cpu = 0, Bledy = 0;
  int NoweStrony = 0;
  double SzczytMiB = 0, KoniecMiB = 0;
  std::vector<TFaza> Fazy;
};

// The start of the heap's free top, below which the heap has been written.
uintptr_t SzczytSterty() { return reinterpret_cast<uintptr_t>(sbrk(0)) - mallinfo2().keepcost; }

// The window of 1280 x 800 with the terrain in front from Monday 00:00, run at x100 for two
// simulated days by the scripted dispatcher (whose looks lie outside the times), one tick as the
// window's timer makes it (the main procedure, the telephone's view) and the window's events
// after it (the painting): its wall and processor time (median, 99th percentile, maximum), the
// ticks over 5 ms of processor time and their page faults. Each such tick is listed on stderr with
// its parts (each section of the main procedure, the engine moving the trains after it, the
// telephone's view, the window's events), those with page faults or over 0.5 ms, and the
// 2 MiB pages of fresh heap its top reached. The autosave written in the background is given its
// time outside the ticks a simulated minute before the next, as the day's runs give it.
void BM_DwaDniWOknie(benchmark::State& stan) {
  constexpr int64_t Prog = 5'000'000;  // ns of processor time
  constexpr uintptr_t DuzaStrona = uintptr_t(2) << 20;
  for (auto _ : stan) {
    const std::filesystem::path katalog =
        std::filesystem::temp_directory_path() / ("lumo_bench_okno_" + std::to_string(::getpid()));
    std::filesystem::create_directories(katalog);
    const std::string ini = (katalog / "lumo.ini").string();
    {
      // As the day's runs: random faults off, every other setting the program's own.
      std::ofstream f(ini, std::ios::binary | std::ios::trunc);
      f << "[Ustawienia]\r\nUsterki=0\r\n[Debugowanie]\r\nStart=1 00:00\r\n";
    }
    UstalLosowanie(20240611);
    TZasobyKatalogu zasoby(LUMO_DATA_DIR);
    int64_t teraz = 1000;
    TKonfiguracjaStacji k;
    k.Zasoby = &zasoby;
    k.PlikUstawien = ini;
    k.FolderZapisow = katalog.string();
    k.Zegar = [&teraz] { return teraz; };
    auto okno = std::make_unique<TForm1>(std::move(k));
    TStacja& s = okno->Stacja();
    // No box waits for a person: the dispatcher's telephonograms and orders go as headless.
    okno->TimerSilnika->stop();
    okno->Timer1->stop();
    s.PokazKomunikat = [](const TKomunikat&) {};
    s.PytajONazwisko = [](std::string& n) {
      n = "Testowy";
      return true;
    };
    s.SkrzynkaTel->OnPotwierdz = nullptr;
    s.SkrzynkaTel->OnJazdaDo = nullptr;
    s.SkrzynkaTel->OnWyborKmSSP = nullptr;
    s.RozkazyPisemne->OnPokazFormularz = nullptr;
    s.KolejkaKomunikatow.clear();
    okno->resize(1280, 800);
    okno->PageControl1->setCurrentIndex(0);
    okno->show();
    QApplication::processEvents();
    // The window's first tick from its own timer, at the start's moment: after it the window opens
    // the sound module and the audio output, in an event of their own, as at the program's start.
    okno->TimerSilnika->start();
    {
      QEventLoop petla;
      QTimer::singleShot(100, &petla, &QEventLoop::quit);
      petla.exec();
    }
    okno->TimerSilnika->stop();
    QApplication::processEvents();
    TDyspozytor dyspozytor(s);

    std::vector<TFaza> fazy;
    int64_t cpuFazy = 0, bledyFazy = 0;
    auto faza = [&](const std::string& nazwa) {
      const int64_t cpu = bench::CzasWatku(), bledy = bench::BledyStronWatku();
      if (!fazy.empty()) {
        fazy.back().Cpu = cpu - cpuFazy;
        fazy.back().Bledy = bledy - bledyFazy;
      }
      cpuFazy = cpu;
      bledyFazy = bledy;
      if (!nazwa.empty()) fazy.push_back({nazwa});
    };
    s.PrzedSekcja = [&faza](const std::string& sekcja) { faza(sekcja); };
    // The engine runs the main procedure first, then moves the trains.
    const auto procedura = s.SRK1->OnTimer;
    s.SRK1->OnTimer = [&faza, procedura](TSRK* z, int32_t dt, int32_t dtr, double czas) {
      procedura(z, dt, dtr, czas);
      faza("silnik: jazda");
    };

    std::vector<int64_t> sciana, procesor;
    std::vector<TDlugiTik> dlugie;
    auto wypisz = [](const TDlugiTik& t) {
      std::fprintf(stderr, "  %s %s  %.2f ms, procesor %.2f ms, błędy stron %lld, nowe strony sterty %d (szczyt %+.1f MiB, koniec %+.1f MiB):",
                   KodDnia(DzienTygodnia(t.Czas)), CzasDlugi(t.Czas).c_str(), t.Ns / 1e6, t.Cpu / 1e6,
                   static_cast<long long>(t.Bledy), t.NoweStrony, t.SzczytMiB, t.KoniecMiB);
      for (const TFaza& f : t.Fazy)
        if (f.Bledy > 0 || f.Cpu > 500'000)
          std::fprintf(stderr, " %s %.2f ms/%lld", f.Nazwa.c_str(), f.Cpu / 1e6, static_cast<long long>(f.Bledy));
      std::fprintf(stderr, "\n");
    };
    std::fprintf(stderr, "Tiki okna ponad %.0f ms procesora:\n", Prog / 1e6);
    int64_t bledyWszystkie = 0, bledyDlugich = 0, cpuStronSterty = 0, cpuStronStertyMax = 0;
    uintptr_t szczyt = SzczytSterty();
    const uintptr_t szczyt0 = szczyt;
    double minuty = 0, poprzedni = s.SRK1->Czas();
    while (minuty < 2 * 1440.0) {
      if (s.ZapisWToku() && AutozapisNalezny(s.Ustawienia.ZapisujCo,
                                             (MinutaTygodnia(s.SRK1->Czas()) + 1) % MinutTygodnia,
                                             s.MinutaAutozapisu))
        s.DokonczZapis();
      teraz += 10;
      fazy.clear();
      const int64_t bledy0 = bench::BledyStronWatku(), cpu0 = bench::CzasWatku();
      const auto t0 = std::chrono::steady_clock::now();
      faza("silnik: zegar");
      s.Krok();
      faza("okno: telefon");
      okno->WidokTelefonu1->Odswiez();
      okno->Usypianie->PoTiku();
      faza("okno: zdarzenia");
      QApplication::processEvents();
      faza("");
      const int64_t ns = NsOd(t0), cpu = bench::CzasWatku() - cpu0, bledy = bench::BledyStronWatku() - bledy0;
      const uintptr_t szczytPo = SzczytSterty();
      int noweStrony = 0;
      if (szczytPo > szczyt) {
        noweStrony = static_cast<int>((szczytPo + DuzaStrona - 1) / DuzaStrona - (szczyt + DuzaStrona - 1) / DuzaStrona);
        szczyt = szczytPo;
      }
      sciana.push_back(ns);
      procesor.push_back(cpu);
      bledyWszystkie += bledy;
      if (cpu > Prog) {
        bledyDlugich += bledy;
        dlugie.push_back({s.SRK1->Czas(), ns, cpu, bledy, noweStrony, (double(szczytPo) - double(szczyt0)) / 1048576.0,
                          (double(reinterpret_cast<uintptr_t>(sbrk(0))) - double(szczyt0)) / 1048576.0, fazy});
        wypisz(dlugie.back());
      }
      s.KolejkaKomunikatow.clear();
      // The heap's fresh pages written between ticks, as the window's timers write them: looked
      // for every tenth tick (100 ms), written a megabyte at a time.
      if (procesor.size() % 10 == 0) {
        const int64_t cpuStron = bench::CzasWatku();
        StronySterty();
        const int64_t ns = bench::CzasWatku() - cpuStron;
        cpuStronSterty += ns;
        cpuStronStertyMax = std::max(cpuStronStertyMax, ns);
      }
      dyspozytor.Krok();
      const double czas = s.SRK1->Czas();
      double d = czas - poprzedni;
      if (d < 0) d += 7;
      minuty += d * 1440.0;
      poprzedni = czas;
    }
    s.PrzedSekcja = nullptr;
    s.SRK1->OnTimer = procedura;
    s.DokonczZapis();
    stan.counters["tikow"] = static_cast<double>(procesor.size());
    stan.counters["tikow_ponad_5ms"] = static_cast<double>(dlugie.size());
    stan.counters["bledy_stron"] = static_cast<double>(bledyWszystkie);
    stan.counters["bledy_stron_tikow_ponad_5ms"] = static_cast<double>(bledyDlugich);
    // The heap's pages written between ticks: the processor time of it all and of the longest go.
    stan.counters["strony_sterty_ms"] = cpuStronSterty / 1e6;
    stan.counters["strony_sterty_max_ms"] = cpuStronStertyMax / 1e6;
    bench::Percentyle(stan, "tik", sciana);
    bench::Percentyle(stan, "tik_cpu", procesor);
    okno.reset();
    std::error_code e;
    std::filesystem::remove_all(katalog, e);
  }
}
BENCHMARK(BM_DwaDniWOknie)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace lumo

int main(int argc, char** argv) {
  lumo::PrzygotujSterte();
  return lumo::GlownaBenchmarkuQt(argc, argv);
}
