#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>

#include "app/ui/TForm1.h"

namespace lumo {

TEST(TForm1, OpensWithTheStationsNameAndClosesCleanly) {
  TForm1 okno;
  okno.show();
  QApplication::processEvents();
  EXPECT_EQ(okno.windowTitle(), QStringLiteral("Davorov Evuzadove"));
  QImage grab = okno.grab().toImage();
  ASSERT_FALSE(grab.isNull());
  EXPECT_GT(grab.width(), 100);
  // Kept as an artefact so a person can look at what the window shows.
  EXPECT_TRUE(grab.save(QDir::temp().filePath("lumo_okno.png")));
  EXPECT_TRUE(okno.close());
}

}  // namespace lumo
