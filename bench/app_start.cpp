// The program's start as a whole process: from exec to the first tick of the engine's timer in
// the shown window, then out at once. Run as the program is run (the embedded scenario, the
// settings and saves folders the program finds), timed from outside beside `lumo --version`:
//
//   /usr/bin/time -f '%U %S' build/bench/app_start
//   /usr/bin/time -f '%U %S' build/app/ui/lumo --version
//
// With -platform offscreen it needs no display. The settings should hold a surname, or the first
// tick is preceded by the question for it.
//
// Sound: Qt Multimedia lives in the module liblumo_dzwiek.so, opened just after the first tick,
// so it is not in this measure. Side by side at load 18-19, the settings holding a surname, a
// sound server with a null sink: under callgrind 155.9 M instructions to the first tick with the
// library linked into the program, 144.3 M with the module (152.99 M and 144.23 M without a
// sound server); `lumo --version` 25.5 M and 16.9 M. farm-bench medians of 15 runs each in turn:
// 0.398 s CPU and 0.316 s (A/B 0.75) with the sound server, 0.357 s and 0.318 s (0.86) without;
// `lumo --version` 0.132 s and 0.100 s (0.80).
//
// Where the window's start goes beyond the headless host (callgrind, 137.2 M instructions to the
// first tick, load 20-27): the dynamic loader before main 16.7 M (the libraries Qt itself needs;
// the program links only Qt Widgets, Gui, Core and fmt); fontconfig's settings 24 M and the first
// two fonts 5 M, paid by the first widget that measures text (any page's label would); the
// layout of all eight pages at show() 7.8 M (a hidden page's size hints give the window its
// least size); the widgets 10 M; the first tick 9.3 M, of which the terrain's first frame 6.6 M;
// Qt's image plugins, loaded to ask them about the menu bar's own icon, 2.2 M. The system time is
// about as large as the user time, most of it first touches of memory, the panels' pictures the
// most (5,190 page faults; `lumo --version` 825). Handing each panel its own pictures: 137.21 M
// -> 135.96 M instructions, 6,040 -> 5,190 page faults; farm-bench 15 runs in turn at load 20
// with the test suite running: 0.368 s CPU against 0.422 s (A/B 0.89, spread 0.68-1.08).
//
// The built-in pictures, clips and start state read where they lie in the program (no copy of
// each resource into fresh memory first), and each picture's rows written once into a bitmap
// not filled beforehand: side by side at load 9-12, callgrind 130.05 M -> 121.33 M instructions
// to the first tick; perf stat (11 runs each) 5,186 -> 3,902 page faults; farm-bench 31 runs in
// turn, medians 0.177 s CPU (user 0.091, sys 0.079) against 0.189 s (user 0.104, sys 0.084),
// A/B 0.89 (spread 0.62-1.37); `lumo --version` beside them 0.058 s and 0.051 s.
// The terrain's picture, painted whole at the first tick, on 2 MiB pages (bench/platform_obrazy):
// side by side at load 9-12, 5,170-5,390 page faults before, 4,670-4,700 after; 130.05 M and
// 130.11 M instructions; farm-bench 21 runs each in turn at load 11: 0.160 s CPU before, 0.155 s
// after (A/B median 0.95, spread 0.66-1.10), `lumo --version` 0.047 s and 0.044 s. Showing every
// page once besides (LUMO_START_OBRAZ, the panels and the timetable sheet on large pages too):
// 19,630 page faults before, 12,860 after; peak resident memory 84.5-85.3 MB before, 86.4-86.6 MB
// after (the large pages' unused ends).
//
// Qt's painter handed the fills of the first showing to a pool of six threads it started for
// them; held to one thread (TAplikacja), farm-bench 21 runs each in turn on a quiet machine
// (load 0.5): A/B CPU median 0.914 (spread 0.64-1.24), 0.102 s against 0.111 s; one thread
// started where seven were, 2,742 page faults where 2,798.
// The heap readied before the window is built (PrzygotujSterte: 32 MiB steps marked for 2 MiB
// pages, blocks up to 32 MiB kept in it), 30 runs each in turn at load 16 (perf stat): 1,728
// page faults where 2,872, 185.7 ms of processor time against 224.9 ms. With the panels' lamps
// drawn from their sheet in one pass and the layout's, the timetables' and the interlocking's
// texts read as views besides, callgrind to the first tick 104.31 M instructions where 121.58 M
// (104.95 M once the layout's numbers went back to the shared reader; `lumo --version` 16.85 M);
// on a quiet machine (load 1-2), farm-bench 31 runs each in turn,
// 0.081 s CPU where 0.111 s (A/B median 0.74), 21 runs 0.092 s where 0.116 s, `lumo --version`
// 0.034 s; perf stat 21 pairs, 75-84 ms where 112.5 ms, 1,650 page faults where 2,805.
// The font configuration is part of the count: the system's installed fonts and their settings
// (FcInit, at the first text) took 24.2 M instructions here with 22 fonts and 27.6 M with 131.
//
// LUMO_START_OBRAZ=prefix saves, at that first tick, what each page shows (prefix0.png ..), the
// timetable's train list (prefixL.png) and the debug window opened then (prefixD.png): what the
// user would see, to hold one build against another. The first of them (prefixS.png, the window
// as the first tick finds it) depends on how far the window's showing has gone by then and
// differs between two runs of one build; the pages' pictures, taken once events are handled, do
// not.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <cstdlib>

#include "app/ui/Aplikacja.h"
#include "app/ui/KomunikatyQt.h"
#include "app/ui/Program.h"
#include "app/ui/StronaRozkladu.h"
#include "app/ui/TForm1.h"
#include "app/ui/TForm14.h"
#include "platform/PamiecDuza.h"

namespace {

void ZapiszStrony(lumo::TForm1& okno, const QString& prefiks) {
  // The simulation stands still while the pages are looked at, so each shows the first tick.
  okno.TimerSilnika->stop();
  okno.grab().save(prefiks + QStringLiteral("S.png"));
  for (int i = 0; i < okno.PageControl1->count(); ++i) {
    okno.PageControl1->setCurrentIndex(i);
    QApplication::processEvents();
    okno.grab().save(prefiks + QString::number(i) + QStringLiteral(".png"));
  }
  // The timetable's train list, first opened.
  for (int i = 0; i < okno.PageControl1->count(); ++i)
    if (okno.PageControl1->tabText(i) == QStringLiteral("Rozkład jazdy")) okno.PageControl1->setCurrentIndex(i);
  okno.StronaRozkladu1->Button59->click();
  QApplication::processEvents();
  okno.grab().save(prefiks + QStringLiteral("L.png"));
  okno.Debugowanie1->trigger();
  QApplication::processEvents();
  if (auto* d = okno.findChild<lumo::TForm14*>()) d->grab().save(prefiks + QStringLiteral("D.png"));
}

}  // namespace

int main(int argc, char** argv) {
  // As the program starts: its heap readied, Qt's messages kept for the event log, its
  // application object, name, icon and texts.
  lumo::PrzygotujSterte();
  lumo::PrzechwycKomunikatyQt();
  lumo::TAplikacja app(argc, argv);
  lumo::UstawProgram();
  lumo::TForm1 okno;
  // Connected after the window's own handler, so it runs once the first tick has been made;
  // what the program does at its end is no part of its start.
  QObject::connect(okno.TimerSilnika, &QTimer::timeout, &app, [&okno] {
    if (const char* prefiks = std::getenv("LUMO_START_OBRAZ")) ZapiszStrony(okno, QString::fromLocal8Bit(prefiks));
    std::_Exit(0);
  });
  okno.show();
  return app.exec();
}
