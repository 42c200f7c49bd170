// The plan view painted on a real QImage through the Qt canvas, compared pixel for pixel with
// pictures kept in tests/planview/obrazy: the built-in terrain at its starting view, as a whole,
// zoomed in and in debug drawing, and a throat with every kind of trackside device. The pictures
// hold text, so they are compared only where the fonts measure text as they did when the pictures
// were made. LUMO_ZAPISZ_WZORCE=1 writes the pictures anew from the present drawing.
#ifdef LUMO_TESTY_QT
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "Glowica.h"
#include "planview/Plan.h"
#include "planview/StanWidoku.h"
#include "platform/Losowanie.h"
#include "platform/qt/KanwaQt.h"

namespace lumo::testy {
namespace {

namespace fs = std::filesystem;

constexpr int W = 960, H = 540;

fs::path Katalog() { return fs::path(LUMO_WZORCE_DIR); }
bool Zapisuj() { return std::getenv("LUMO_ZAPISZ_WZORCE") != nullptr; }

// How this machine's fonts measure a label, written beside the pictures.
std::string MiaraCzcionki() {
  QImage o(10, 10, QImage::Format_RGB32);
  TKanwaQt k(o);
  const std::string t = "Davorov Evuzadove 12345 [0] typ=E";
  std::string wynik;
  for (int rozmiar : {7, 8, 10}) {
    TCzcionka f;
    f.rozmiar = rozmiar;
    k.UstawCzcionke(f);
    wynik += std::to_string(k.SzerokoscTekstu(t)) + "x" + std::to_string(k.WysokoscTekstu(t)) + " ";
  }
  return wynik;
}

class ObrazyWzorcowe : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const fs::path plik = Katalog() / "czcionki.txt";
    if (Zapisuj()) {
      std::ofstream(plik) << MiaraCzcionki() << "\n";
      return;
    }
    std::ifstream f(plik);
    std::string zapisana;
    std::getline(f, zapisana);
    inneCzcionki_ = zapisana != MiaraCzcionki();
  }

  // Paints with `maluj` and compares with (or, when asked, writes) the picture `nazwa`.
  void Porownaj(const std::string& nazwa, const std::function<void(ICanvas&)>& maluj) {
    QImage obraz(W, H, QImage::Format_RGB32);
    obraz.fill(Qt::magenta);  // nothing may be left unpainted
    {
      TKanwaQt k(obraz);
      maluj(k);
    }
    const fs::path plik = Katalog() / (nazwa + ".png");
    if (Zapisuj()) {
      ASSERT_TRUE(obraz.save(QString::fromStdString(plik.string())));
      return;
    }
    if (inneCzcionki_) GTEST_SKIP() << "the fonts here measure text otherwise than where the pictures were made";
    QImage wzor(QString::fromStdString(plik.string()));
    ASSERT_FALSE(wzor.isNull()) << plik;
    wzor = wzor.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(wzor.size(), obraz.size()) << nazwa;
    int rozne = 0, px = -1, py = -1;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (wzor.pixel(x, y) != obraz.pixel(x, y) && rozne++ == 0) px = x, py = y;
    if (rozne) {
      const fs::path inny = fs::temp_directory_path() / ("lumo_wzorzec_" + nazwa + ".png");
      obraz.save(QString::fromStdString(inny.string()));
      ADD_FAILURE() << nazwa << ": " << rozne << " pixels differ, the first at (" << px << ", " << py
                    << "); the picture painted now: " << inny;
    }
  }

  static inline bool inneCzcionki_ = false;
};

// The built-in station with three standing trains near its starting view.
struct TTeren {
  TSRK srk{[] { return int64_t(0); }};
  TStanWidoku stan{srk};
  bool jest = false;
  TTeren() {
    // The vehicles' drawn-at-random details are the same in every run.
    UstalLosowanie(20240611);
    const auto linie = LinieUkladuWbudowanego();
    if (linie.empty()) return;
    srk.WczytajUklad(linie);
    jest = PostawSkladyWidoczne(srk, -37.5f, -24.8f) == 3;
  }
  ~TTeren() { ZwolnijLosowanie(); }
  void Widok(float cx, float cy, float skala) {
    stan.WidokX = cx, stan.WidokY = cy, stan.WidokSkala = skala;
  }
  std::function<void(ICanvas&)> Maluj() {
    return [this](ICanvas& k) { stan.Rysuj(k); };
  }
};

TEST_F(ObrazyWzorcowe, BuiltInTerrainAtSeveralViews) {
  TTeren t;
  if (!t.jest) GTEST_SKIP() << "no built-in layout";
  t.Widok(-37.5f, -24.8f, 5.0f);
  Porownaj("teren_start", t.Maluj());
  // The whole layout in the picture.
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const TOdcinek& o : t.srk.FTory)
    x0 = std::min(x0, o.MinX), x1 = std::max(x1, o.MaxX), y0 = std::min(y0, o.MinY), y1 = std::max(y1, o.MaxY);
  t.Widok((x0 + x1) / 2, (y0 + y1) / 2, std::min((W - 20) / (x1 - x0), (H - 20) / (y1 - y0)));
  Porownaj("teren_calosc", t.Maluj());
  t.Widok(-37.5f, -24.8f, 30.0f);
  Porownaj("teren_zblizenie", t.Maluj());
  // Debug mode only adds its overlay: switched off again, the picture is the ordinary one.
  t.srk.Debugmode = true;
  t.Widok(-37.5f, -24.8f, 5.0f);
  Porownaj("teren_debug", t.Maluj());
  t.srk.Debugmode = false;
  Porownaj("teren_start", t.Maluj());
}

TEST_F(ObrazyWzorcowe, ThroatsWithEveryKindOfDevice) {
  for (bool wbudowany : {false, true}) {
    const std::vector<std::string> linie =
        wbudowany ? LinieUkladuWbudowanego() : std::vector<std::string>{std::begin(Glowica), std::end(Glowica)};
    if (linie.empty()) continue;
    TSRK srk([] { return int64_t(0); });
    srk.WczytajUklad(linie);
    float cx, cy, skala;
    ASSERT_TRUE(PrzygotujGlowice(srk, wbudowany, cx, cy, skala));
    const std::string nazwa = wbudowany ? "glowica_zachodnia" : "glowica";
    // The view made for 1920 x 1080, at half the scale for half the size.
    auto maluj = [&](float x, float y, float s) {
      return [&srk, x, y, s](ICanvas& k) { RysujPlan(srk, k, x, y, s); };
    };
    Porownaj(nazwa, maluj(cx, cy, skala / 2));
    // Closer, on the station's signals and derailers: thick pens and large discs.
    Porownaj(nazwa + "_zblizenie", maluj(cx + (wbudowany ? 0 : 50), cy, skala * 2));
    srk.Debugmode = true;
    Porownaj(nazwa + "_debug", maluj(cx, cy, skala / 2));
    srk.Debugmode = false;
    Porownaj(nazwa, maluj(cx, cy, skala / 2));
  }
}

}  // namespace
}  // namespace lumo::testy
#endif
