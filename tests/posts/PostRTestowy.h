#pragma once
// What the tests of the neighbouring stations share: a fixed seed, timetable lines in the
// timetable's format, and a post that records its log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Czas.h"
#include "platform/Losowanie.h"
#include "posts/PostRPosterunki.h"
#include "posts/TPostR.h"

namespace lumo::testy {

constexpr double Sekunda = 1.0 / 86400.0;
constexpr double Minuta = 60.0 * Sekunda;

class PostRTest : public ::testing::Test {
 protected:
  void SetUp() override { UstalLosowanie(2020); }
  void TearDown() override { ZwolnijLosowanie(); }
};

// One timetable line with the fields the posts read (0 .. 18) and the rest as the timetable
// writes them.
struct TLiniaRozkladu {
  std::string Tory = "1", Szl = "0", Dni = "1-7", Godz = "08:00", VWyj = "60", Kurs = "100",
              Wczesniej = "0", Pozniej = "0", Odchylka = "-3", Pole9 = "0", Numer = "12345",
              Kategoria = "3", ZSkladu = "none", Pole13 = "0", Zestaw = "EP07_3xA", Stops = "none",
              Wait4 = "none", Odj2 = "none";
  std::string Tekst() const {
    std::string s = Tory + " " + Szl + " " + Dni + " " + Godz + " " + VWyj + " " + Kurs + " " + Wczesniej + " " +
                    Pozniej + " " + Odchylka + " " + Pole9 + " " + Numer + " " + Kategoria + " " + ZSkladu + " " +
                    Pole13 + " 0 " + Zestaw + " " + Stops + " " + Wait4 + " " + Odj2;
    for (int i = 19; i < 47; ++i) s += " none";
    return s;
  }
};

// A post with the properties of one of the built-in instances and its log kept.
struct TPosterunekTestowy {
  TPostR Post;
  std::vector<std::string> Log;
  explicit TPosterunekTestowy(const TOpisPosterunku& o) {
    UstawPosterunek(Post, o);
    Post.OnLog = [this](TPostR*, const std::string& m) { Log.push_back(m); };
  }
  explicit TPosterunekTestowy(const std::string& tory = "1,0,1,1,0") {
    Post.UstawTory(tory);
    Post.CzasPrzej = 5;
    Post.Pojemnosc = 5;
    Post.WyprzZPoz = 2;
    Post.OnLog = [this](TPostR*, const std::string& m) { Log.push_back(m); };
  }
  int Ile(const std::string& wpis) const {
    int n = 0;
    for (const std::string& l : Log) n += l == wpis;
    return n;
  }
  // Steps of one second from the post's clock to t.
  void Do(double t) {
    while (Post.FOstatniCzas + Sekunda < t) Post.Krok(Post.FOstatniCzas + Sekunda);
    Post.Krok(t);
  }
};

inline const TOpisPosterunku& Opis(std::string_view nazwa) {
  for (const TOpisPosterunku& o : PosterunkiStacji)
    if (o.Nazwa == nazwa) return o;
  return PosterunkiStacji[0];
}

}  // namespace lumo::testy
