// Qt's messages go to the event log; those about conditions the program handles by itself (no
// sound server, no runtime folder) never reach the terminal, anything else still does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>
#include <string>
#include <vector>

#include "app/ui/KomunikatyQt.h"

namespace lumo {
namespace {

std::vector<std::string> naTerminal;

void Terminal(QtMsgType, const QMessageLogContext&, const QString& tekst) { naTerminal.push_back(tekst.toStdString()); }

TEST(KomunikatyQt, ExpectedConditionsGoToTheLogOnlyTheRestAlsoToTheTerminal) {
  struct TPrzypadek {
    const char* Tekst;
    bool Oczekiwany;
  };
  const TPrzypadek przypadki[] = {
      {"QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'", true},
      {"QStandardPaths: wrong permissions on runtime directory /run/user/1000, 0755 instead of 0700", false},
      {"PulseAudioService: pa_context_connect() failed", true},
      {"QFont::setPointSizeF: Point size <= 0 (0.000000), must be greater than 0", false},
  };
  for (const TPrzypadek& p : przypadki) EXPECT_EQ(OczekiwanyKomunikatQt(QString::fromUtf8(p.Tekst)), p.Oczekiwany) << p.Tekst;

  naTerminal.clear();
  qInstallMessageHandler(Terminal);
  PrzechwycKomunikatyQt();
  // Before the log exists the messages wait for it.
  qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'");
  std::vector<std::string> log;
  PrzekazKomunikatyQt([&log](const std::string& tekst) { log.push_back(tekst); });
  qWarning("PulseAudioService: pa_context_connect() failed");
  qWarning("QFont::setPointSizeF: Point size <= 0 (0.000000), must be greater than 0");
  // The log takes them on the window's thread, after the event that raised them.
  QApplication::processEvents();
  PrzekazKomunikatyQt({});
  qInstallMessageHandler(nullptr);

  EXPECT_EQ(log, (std::vector<std::string>{
                     "Qt: QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'",
                     "Qt: PulseAudioService: pa_context_connect() failed",
                     "Qt: QFont::setPointSizeF: Point size <= 0 (0.000000), must be greater than 0"}));
  EXPECT_EQ(naTerminal,
            (std::vector<std::string>{"QFont::setPointSizeF: Point size <= 0 (0.000000), must be greater than 0"}));
}

}  // namespace
}  // namespace lumo
