#include "platform/Czas.h"

#include <chrono>
#include <cmath>

#include "platform/Liczby.h"

namespace lumo {

namespace {

constexpr int64_t kMsDoby = 86400000;

// The clock split into whole days and the rounded milliseconds of the day; a fraction that
// rounds up to a whole day carries into the next day, so the time and the day always agree.
void Rozloz(double dni, int64_t& dzien, int64_t& ms) {
  if (!std::isfinite(dni)) {
    dzien = 0, ms = 0;
    return;
  }
  double cale = std::trunc(dni);
  dzien = Trunc(cale);
  ms = Round((dni - cale) * MsNaDobe);
  while (ms < 0) ms += kMsDoby, --dzien;
  while (ms >= kMsDoby) ms -= kMsDoby, ++dzien;
}

// Two digits each: the milliseconds lie within one day, so the hour is below 24. Written by hand,
// as a formatted print costs more than a thousand instructions a time: the timetable prints
// hundreds at start, and the host asks for the clock's text at every tick.
std::string Tekst(int64_t ms, bool sekundy) {
  const int h = int(ms / 3600000), m = int(ms / 60000 % 60), s = int(ms / 1000 % 60);
  char b[8] = {char('0' + h / 10), char('0' + h % 10), ':', char('0' + m / 10), char('0' + m % 10),
               ':', char('0' + s / 10), char('0' + s % 10)};
  return std::string(b, sekundy ? 8 : 5);
}

}  // namespace

int32_t MsDoby(double dni) {
  int64_t d, ms;
  Rozloz(dni, d, ms);
  return int32_t(ms);
}

std::string CzasDlugi(double dni) { return Tekst(MsDoby(dni), true); }

std::string CzasKrotki(double dni) { return Tekst(MsDoby(dni), false); }

int DzienTygodnia(double dni) {
  int64_t d, ms;
  Rozloz(dni, d, ms);
  return int(((d % 7) + 7) % 7);
}

double NormujTydzien(double dni) {
  if (!std::isfinite(dni)) return 0;
  double w = std::fmod(dni, 7.0);
  if (w < 0) w += 7.0;
  if (w >= 7.0) w = 0;
  return w;
}

double KodujCzas(int h, int m, int s, int ms) {
  return (double(h) * 3600000.0 + double(m) * 60000.0 + double(s) * 1000.0 + double(ms)) / MsNaDobe;
}

const char* KodDnia(int dzien) {
  static const char* const kody[7] = {"Pn", "Wt", "Śr", "Cz", "Pt", "So", "Nd"};
  return kody[((dzien % 7) + 7) % 7];
}

const char* KodDniaPliku(int dzien) {
  static const char* const kody[7] = {"pn", "wt", "sr", "cz", "pt", "so", "nd"};
  return kody[((dzien % 7) + 7) % 7];
}

int64_t ZegarRzeczywistyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace lumo
