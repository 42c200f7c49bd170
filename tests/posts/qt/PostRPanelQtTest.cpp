// The debug panels of the four neighbouring posts in the middle of a day, painted on a real
// picture and saved for a look.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "platform/qt/KanwaQt.h"
#include "posts/StronaStacji.h"

namespace lumo {
namespace {

using namespace testy;

class PostRPanelQt : public PostRTest, public ::testing::WithParamInterface<TDzien> {};

TEST_P(PostRPanelQt, PanelOfAPostAtWork) {
  const TDzien& dz = GetParam();
  const TOpisPosterunku& opis = Opis(dz.Post);
  TStronaStacji s(opis, dz.Bloki);
  size_t ile = 0;
  PlanujDzien(dz, s, ile);
  // A minute before the station's 13:00 train reaches the post: its entry given, the turnaround
  // train waiting for its consist.
  s.Przebieg(13.0 / 24 + (opis.CzasPrzej - 1) * Minuta);

  QImage obraz(900, 520, QImage::Format_RGB32);
  obraz.fill(Qt::white);
  {
    TKanwaQt k(obraz);
    s.t_.Post.RysujStan(k, std::string(opis.Tytul));
  }
  const auto plik = std::filesystem::temp_directory_path() /
                    ("lumo_posterunek_" + std::string(opis.Nazwa) + ".png");
  ASSERT_TRUE(obraz.save(QString::fromStdString(plik.string())));
  std::cout << plik.string() << "\n";

  // The title in the top left corner, the lamps of the first track in their places.
  bool tytul = false;
  for (int y = 5; y < 18 && !tytul; ++y)
    for (int x = 5; x < 40 && !tytul; ++x) tytul = obraz.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_TRUE(tytul);
  int32_t pierwszy = -1;
  for (int32_t i = 0; i < static_cast<int32_t>(s.t_.Post.FTorySzlaku.size()) && pierwszy < 0; ++i)
    if (s.t_.Post.FTorySzlaku[i].Uzyty) pierwszy = i;
  const TTor& t = s.t_.Post.FTorySzlaku[pierwszy];
  // The TZP lamp: yellow on a track worked by telephone, grey on a blocked one.
  EXPECT_EQ(obraz.pixel(-10 + 18, 20 + 126), t.TZP ? qRgb(255, 255, 0) : qRgb(192, 192, 192));
}

INSTANTIATE_TEST_SUITE_P(Posterunki, PostRPanelQt, ::testing::ValuesIn(DniPosterunkow()),
                         [](const auto& info) { return std::string(info.param.Post); });

}  // namespace
}  // namespace lumo
